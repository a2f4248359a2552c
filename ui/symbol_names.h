#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ui {

// What the artwork of symbols 1 to 4 shows, for screen readers.
inline constexpr std::array<std::string_view, 4> kSymbolNames{"cherries", "bell", "lemon", "seven"};

// The name of a symbol 1..4, or empty for any other.
constexpr std::string_view SymbolName(std::int16_t symbol) {
  return symbol >= 1 && symbol <= 4 ? kSymbolNames[static_cast<std::size_t>(symbol - 1)]
                                    : std::string_view{};
}

}  // namespace ui

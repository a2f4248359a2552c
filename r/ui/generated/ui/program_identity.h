#pragma once

#include <cstdint>
#include <string>

namespace ui {

// The program's title and version, fixed when it is built; the About window reads it.
struct ProgramIdentity {
  std::string strTitle;
  std::int16_t intMajor = 0;
  std::int16_t intMinor = 0;
  std::int16_t intRevision = 0;
};

inline ProgramIdentity BuiltProgramIdentity() {
  return {"Zarnel Slots", 1, 0,
          0};
}

}  // namespace ui

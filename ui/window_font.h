#pragma once

#include "app/toolkit.h"

namespace ui {

// The font of both windows, and of every control that names none of its own.
inline const tk::FontDef kWindowFont{"MS Sans Serif", 8.25, tk::kFontWeightRegular,
                                     tk::kCharsetAnsi};

}  // namespace ui

#pragma once

#include "toolkit/toolkit.h"

namespace ui {

// The font of both windows, and of every control that names none of its own.
inline const toolkit::FontDef kWindowFont{"MS Sans Serif", 8.25, toolkit::kFontWeightRegular,
                                          toolkit::kCharsetAnsi};

}  // namespace ui

#pragma once

// A frame's group box, painted by the window: its top edge broken around the caption with a gap
// on each side that grows with the density. The system's own drawing breaks the edge only for the
// caption's advance box, so that under Wine the edge ran into the caption's first and last letters
// at every density. Internal to toolkit/win32.

#include <windows.h>

namespace toolkit::win32 {

// Paints the group box `box` into `dc` at `dpi`, in the box's own font: the edge as the box's
// visual style draws it, or etched in the system's colours where the box has no style; the
// caption in the style's text colour, or in the colour of its parent's WM_CTLCOLORSTATIC reply,
// on the background brush of that reply.
void PaintGroupBox(HWND box, HDC dc, UINT dpi);

}  // namespace toolkit::win32

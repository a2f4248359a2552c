#pragma once

#include "toolkit/toolkit.h"

namespace app {

// The program's start-up on any toolkit: build and load the main window (which starts a game),
// show it, run the event loop. Returns the process exit status.
int RunProgram(toolkit::Toolkit& toolkit);

}  // namespace app

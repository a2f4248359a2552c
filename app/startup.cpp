#include "app/startup.h"

#include <exception>

#include "game/random_source.h"
#include "ui/frmSlots.h"
#include "ui/program_identity.h"

namespace app {

int RunProgram(toolkit::Toolkit& toolkit) {
  // Declared before the main window, so that it outlives it.
  game::ClockRandomSource random;
  try {
    ui::frmSlots mainWindow(toolkit, random, ui::BuiltProgramIdentity());
    mainWindow.Load();
    mainWindow.Show();
    return toolkit.Run();
  } catch (const std::exception& error) {
    toolkit.ReportUnhandledError(error.what());
  }
  return 1;  // not reached: the report ends the program
}

}  // namespace app

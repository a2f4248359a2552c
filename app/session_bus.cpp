#include "app/session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace app {

void StartNoSessionBus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return;
  // The user's bus at its well-known place, which the D-Bus library finds by itself.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') {
    struct stat bus {};
    if (stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode) &&
        bus.st_uid == getuid()) {
      return;
    }
  }
  // An address of no transport: the library fails at once and starts nothing.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

void StayOnTheAccessibilityBus() {
  setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 0);
}

}  // namespace app

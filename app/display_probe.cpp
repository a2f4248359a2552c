/*
 * Checks, before Qt starts, that a display Qt would pick actually answers. The constructor walks
 * the platforms in Qt's order and calls TryX11 or TryWayland for each. It stops at the first that
 * connects, leaving failure_ empty and that connection open in x11_ or wayland_ until Close or
 * destruction. Each refusal adds its reason to failure_, joined with ", nor ".
 */
#include "app/display_probe.h"

#include <wayland-client.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace app {
namespace {

enum class Platform { X11, Wayland, Unchecked };

// Returns an empty string for an unset variable, so callers cannot tell unset from set-but-empty;
// IsSet can.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool IsSet(const char* name) {
  return std::getenv(name) != nullptr;
}

Platform PlatformNamed(std::string_view entry) {
  // Only the part before any ':' names the platform: "xcb:foo" gives "xcb"; with no ':' find
  // returns npos and the whole entry is kept.
  const std::string_view base = entry.substr(0, entry.find(':'));  // "xcb:arguments"
  if (base == "xcb") return Platform::X11;
  // A prefix match, so "wayland-egl" counts as Wayland too; anything else, such as "offscreen", is
  // unchecked.
  if (base.starts_with("wayland")) return Platform::Wayland;
  return Platform::Unchecked;
}

// The platforms Qt tries, in its order; it takes the first that connects.
std::vector<Platform> PlatformsQtTries() {
  std::vector<Platform> platforms;
  const std::string chosen = Env("QT_QPA_PLATFORM");
  if (!chosen.empty()) {
    std::string_view rest = chosen;
    while (!rest.empty()) {
      const std::size_t end = rest.find(';');
      platforms.push_back(PlatformNamed(rest.substr(0, end)));
      // Each ';'-separated entry becomes one platform: "wayland;xcb" yields Wayland then X11, and
      // a trailing ';' adds nothing because the loop stops on an empty rest.
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return platforms;
  }
  // Qt's own choice on Linux: Wayland first where the session names it, then X11.
  if (IsSet("WAYLAND_DISPLAY") || Env("XDG_SESSION_TYPE") == "wayland") {
    platforms.push_back(Platform::Wayland);
  }
  // X11 is also the fallback when nothing else was added, so the list is never empty.
  if (IsSet("DISPLAY") || platforms.empty()) platforms.push_back(Platform::X11);
  return platforms;
}

const char* XcbFailure(int error) {
  switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
      return "the display name is not valid";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
      return "the X server has no such screen";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
      return "out of memory";
    default:
      return "no X server answers there, or it refused the connection (see DISPLAY and "
             "XAUTHORITY)";
  }
}

}  // namespace

void DisplayProbe::X11Closer::operator()(xcb_connection_t* connection) const {
  xcb_disconnect(connection);
}

void DisplayProbe::WaylandCloser::operator()(wl_display* display) const {
  wl_display_disconnect(display);
}

DisplayProbe::DisplayProbe() {
  std::string reasons;
  for (const Platform platform : PlatformsQtTries()) {
    std::optional<std::string> reason;
    switch (platform) {
      case Platform::X11:
        reason = TryX11();
        break;
      case Platform::Wayland:
        reason = TryWayland();
        break;
      case Platform::Unchecked:
        break;
    }
    // An unchecked platform leaves reason empty as well, so it ends probing with no failure.
    if (!reason) return;  // Qt connects to this one
    reasons += (reasons.empty() ? "" : ", nor ") + *reason;
  }
  if (!reasons.empty()) failure_ = reasons;
}

DisplayProbe::~DisplayProbe() = default;

void DisplayProbe::Close() {
  x11_.reset();
  wayland_.reset();
}

std::optional<std::string> DisplayProbe::TryX11() {
  const std::string name = Env("DISPLAY");
  if (name.empty()) return "the X11 display: DISPLAY is not set";
  x11_.reset(xcb_connect(name.c_str(), nullptr));  // never null; a failed one holds its error
  const int error = xcb_connection_has_error(x11_.get());
  if (error == 0) return std::nullopt;
  x11_.reset();
  return "the X11 display " + name + ": " + XcbFailure(error);
}

std::optional<std::string> DisplayProbe::TryWayland() {
  // A socket handed over by the compositor can be taken only once: it is Qt's.
  if (IsSet("WAYLAND_SOCKET")) return std::nullopt;
  std::string name = Env("WAYLAND_DISPLAY");
  if (name.empty()) name = "wayland-0";  // as the Wayland library does
  const std::string runtime = Env("XDG_RUNTIME_DIR");
  // An absolute name is a path as it stands; only a relative one needs XDG_RUNTIME_DIR.
  if (name.front() != '/' && runtime.empty()) {
    return "the Wayland display " + name + ": XDG_RUNTIME_DIR is not set";
  }
  // Cleared so that the errno read after a failed connect belongs to this call.
  errno = 0;
  // With no name the library chooses the display from the environment itself; name and path here
  // only build the message.
  wayland_.reset(wl_display_connect(nullptr));
  if (wayland_) return std::nullopt;
  const int error = errno;
  const std::string path = name.front() == '/' ? name : runtime + "/" + name;
  return "the Wayland display " + name + ": no compositor answers at " + path + " (" +
         std::strerror(error) + ")";
}

}  // namespace app

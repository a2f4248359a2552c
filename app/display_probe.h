#pragma once

#include <memory>
#include <optional>
#include <string>

struct wl_display;
struct xcb_connection_t;

namespace app {

// The display that Qt is about to connect to, tried before Qt as Qt chooses its platform.
// The connection that answered is held until Close: an X server whose last client leaves
// resets, and refuses the connections that arrive while it does, Qt's among them.
class DisplayProbe {
 public:
  DisplayProbe();
  ~DisplayProbe();
  DisplayProbe(const DisplayProbe&) = delete;
  DisplayProbe& operator=(const DisplayProbe&) = delete;

  // Why no display answers, naming each that Qt would try; nothing when one does, or when Qt
  // uses a platform that needs no display.
  const std::optional<std::string>& failure() const { return failure_; }

  // Once Qt has connected.
  void Close();

 private:
  struct X11Closer {
    void operator()(xcb_connection_t* connection) const;
  };
  struct WaylandCloser {
    void operator()(wl_display* display) const;
  };

  std::optional<std::string> TryX11();
  std::optional<std::string> TryWayland();

  std::unique_ptr<xcb_connection_t, X11Closer> x11_;
  std::unique_ptr<wl_display, WaylandCloser> wayland_;
  std::optional<std::string> failure_;
};

}  // namespace app

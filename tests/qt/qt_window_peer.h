#pragma once

#include <QPointer>
#include <QWidget>

#include "toolkit/qt/qt_window.h"

namespace toolkit::qt::testing {
namespace {

// The top-level widget of a window that the Qt toolkit built, which the window keeps to itself.
// The tests open no door in it for this: an explicit instantiation may name a private member,
// and this one hands out that member's address. Everything here is local to each test file, so
// each may instantiate it once.
using SurfaceMember = QPointer<WindowSurface> QtWindow::*;

template <SurfaceMember member>
struct SurfaceAccess {
  friend SurfaceMember PrivateSurface() { return member; }
};
SurfaceMember PrivateSurface();
template struct SurfaceAccess<&QtWindow::surface_>;

// Null once the window's widgets are gone.
inline QWidget* SurfaceOf(QtWindow& window) {
  return (window.*PrivateSurface()).data();
}

}  // namespace
}  // namespace toolkit::qt::testing

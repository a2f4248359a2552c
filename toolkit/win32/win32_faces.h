#pragma once

// The window face's scalable stand-in, carried by the program as resources (faces.rc): a
// Windows machine does not have it. Registered for this process alone, and only once a font
// needs it, so that a start at 100 % does not read it.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace toolkit::win32 {

class EmbeddedFaces {
 public:
  // Makes the faces among `instance`'s resources known to this process; ToolkitError when one
  // is not there or is refused.
  explicit EmbeddedFaces(HINSTANCE instance);

 private:
  struct Unregister {
    void operator()(HANDLE face) const { RemoveFontMemResourceEx(face); }
  };
  std::vector<std::unique_ptr<void, Unregister>> registered_;
};

// Whether the system has a face of this family itself, not one that it would put in its place.
bool FaceInstalled(const std::wstring& family);

}  // namespace toolkit::win32

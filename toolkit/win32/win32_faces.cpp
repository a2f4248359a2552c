/*
 * Registers the program's embedded window faces for this process alone, and tells whether the
 * system itself has a given family. The constructor loads each kFaces entry from the module's
 * RCDATA resources and registers its bytes; the handles kept in registered_ remove the faces when
 * the object goes.
 */
#include "toolkit/win32/win32_faces.h"

#include <string>

#include "toolkit/toolkit.h"

namespace toolkit::win32 {
namespace {

struct FaceResource {
  const wchar_t* name;  // as faces.rc names it
  const char* what;
};
constexpr FaceResource kFaces[] = {{L"STANDIN_REGULAR", "regular"}, {L"STANDIN_BOLD", "bold"}};

}  // namespace

EmbeddedFaces::EmbeddedFaces(HINSTANCE instance) {
  for (const FaceResource& face : kFaces) {
    HRSRC found = FindResourceW(instance, face.name, MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    void* bytes = loaded ? LockResource(loaded) : nullptr;
    // Null when finding, loading or locking failed.
    if (!bytes) {
      throw toolkit::ToolkitError(std::string("The program does not carry its ") + face.what +
                                  " window face");
    }
    DWORD count = 0;
    HANDLE handle = AddFontMemResourceEx(bytes, SizeofResource(instance, found), nullptr, &count);
    if (!handle) {
      throw toolkit::ToolkitError(std::string("The program's ") + face.what +
                                  " window face cannot be registered");
    }
    // Should a later face throw, the handles already kept are removed as the member is destroyed.
    registered_.emplace_back(handle);
  }
}

bool FaceInstalled(const std::wstring& family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  // At most LF_FACESIZE - 1 characters; the zeroed struct supplies the terminator.
  family.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  struct Search {
    const std::wstring& family;
    bool found = false;
  } search{family};
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(
      screen, &wanted,
      [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) -> int {
        auto& state = *reinterpret_cast<Search*>(data);
        // The family's own name: the system may answer for a family it substitutes.
        state.found = lstrcmpiW(font->lfFaceName, state.family.c_str()) == 0;
        // Returning 0 stops the enumeration at the first exact match, so found is not overwritten
        // by later fonts.
        return state.found ? 0 : 1;
      },
      reinterpret_cast<LPARAM>(&search), 0);
  ReleaseDC(nullptr, screen);
  return search.found;
}

}  // namespace toolkit::win32

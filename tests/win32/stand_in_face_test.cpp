// The window font where the host has no Liberation Sans Narrow (without-host-face.sh), at the
// density the tests run at (at_dpi.h): above 100 % it draws with the program's own copy of the
// face, the bold captions with its bold face; at 100 % that copy is not even registered. Where
// the system has no MS Sans Serif either (without-host-face.sh --without-bitmap-face), the
// program's copy draws at 100 % too, rather than a face that the system picks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/random_source.h"
#include "tests/support/scripted_random_source.h"
#include "tests/win32/at_dpi.h"
#include "tests/win32/toolkit_peer.h"
#include "toolkit/win32/win32_toolkit.h"
#include "ui/frmSlots.h"
#include "ui/program_identity.h"

namespace {

using toolkit::win32::testing::NativeHandle;

constexpr wchar_t kStandIn[] = L"Liberation Sans Narrow";
constexpr wchar_t kBitmapFace[] = L"MS Sans Serif";

struct DrawnFace {
  std::wstring family;
  std::wstring style;  // from the face's own names: "Bold" only for a real bold face
  LONG weight = 0;
};

DrawnFace Describe(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  DrawnFace drawn;
  wchar_t family[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, family);
  drawn.family = family;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  drawn.weight = metrics.tmWeight;
  if (const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr)) {
    std::vector<char> buffer(size);
    auto* outline = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    if (GetOutlineTextMetricsW(dc, size, outline)) {
      drawn.style = reinterpret_cast<const wchar_t*>(
          buffer.data() + reinterpret_cast<std::size_t>(outline->otmpStyleName));
    }
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return drawn;
}

// The face that asking for a face by name gets this process.
std::wstring FaceByName(const wchar_t* face, int pixels) {
  HFONT font = CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, face);
  std::wstring family = Describe(font).family;
  DeleteObject(font);
  return family;
}

std::wstring StandInByName() {
  return FaceByName(kStandIn, 20);
}

TEST(StandInFaceTest, ComesFromTheProgramWhereTheHostHasNone) {
  const std::wstring fallback = StandInByName();
  ASSERT_NE(fallback, kStandIn) << "the host's face is in sight: run this test through "
                                   "without-host-face.sh";
  const bool bitmapFaceGone = std::getenv("ZARNEL_TEST_WITHOUT_BITMAP_FACE") != nullptr;
  if (bitmapFaceGone) {
    ASSERT_NE(FaceByName(kBitmapFace, 11), kBitmapFace) << "MS Sans Serif is still in sight";
  }
  toolkit::win32::Win32Toolkit toolkit(GetModuleHandleW(nullptr));
  game::testing::ScriptedRandomSource random;
  ui::frmSlots main(toolkit, random, ui::BuiltProgramIdentity());
  main.Load();
  main.Show();
  toolkit::win32::testing::PumpMessages();
  const UINT dpi = GetDpiForWindow(NativeHandle(main.window()));
  SCOPED_TRACE(std::to_string(dpi) + " dpi" + (bitmapFaceGone ? ", no MS Sans Serif" : ""));
  const bool drawnAsNamed = dpi == USER_DEFAULT_SCREEN_DPI && !bitmapFaceGone;

  struct Case {
    const char* control;
    LONG weight;
    const wchar_t* style;
  };
  for (const Case& c : {Case{"cmdPull", FW_BOLD, L"Bold"}, Case{"fraPayouts", FW_BOLD, L"Bold"},
                        Case{"lblYourTokens", FW_NORMAL, L"Regular"}}) {
    HWND control = NativeHandle(main.control(c.control));
    const DrawnFace drawn =
        Describe(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    if (drawnAsNamed) {
      EXPECT_EQ(drawn.family, kBitmapFace) << c.control;
      continue;
    }
    EXPECT_EQ(drawn.family, kStandIn) << c.control;
    EXPECT_EQ(drawn.style, c.style) << c.control;
    EXPECT_EQ(drawn.weight, c.weight) << c.control;
  }
  // At 100 % the program's copy is not registered: asking by name still gets the fallback.
  if (drawnAsNamed) {
    EXPECT_EQ(StandInByName(), fallback);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> status = wintest::RunAtRequestedDpi()) return *status;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

#include "toolkit/win32/win32_toolkit.h"

#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "toolkit/win32/form_window.h"

namespace toolkit::win32 {
namespace {

constexpr wchar_t kFormClass[] = L"ZarnelSlotsForm";
constexpr wchar_t kPictureClass[] = L"ZarnelSlotsPicture";

// Owns one COM reference.
template <typename T>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() {
    if (p_) p_->Release();
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T** out() { return &p_; }

 private:
  T* p_ = nullptr;
};

void Check(HRESULT result, const char* what) {
  if (FAILED(result)) {
    char code[16];
    wsprintfA(code, "%08lX", static_cast<unsigned long>(result));
    throw toolkit::ToolkitError(std::string(what) + " failed (error 0x" + code + ")");
  }
}

// A decoded picture: a top-down 32-bit DIB section that every box showing it paints from.
class BitmapPicture final : public toolkit::Picture {
 public:
  BitmapPicture(HBITMAP bitmap, int width, int height)
      : bitmap_(bitmap), width_(width), height_(height) {}
  ~BitmapPicture() override { DeleteObject(bitmap_); }
  BitmapPicture(const BitmapPicture&) = delete;
  BitmapPicture& operator=(const BitmapPicture&) = delete;

  HBITMAP bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  HBITMAP bitmap_;
  int width_;
  int height_;
};

// Averages each target pixel over the source pixels it covers: a clean reduction by the
// fifteen-fold that the boxes need, the same on every Windows (and on Wine, whose imaging
// scaler only picks nearest pixels).
void Reduce(const std::uint8_t* source, int sourceWidth, int sourceHeight, std::uint8_t* target,
            int targetWidth, int targetHeight) {
  for (int ty = 0; ty < targetHeight; ++ty) {
    const int y0 = ty * sourceHeight / targetHeight;
    const int y1 = std::max(y0 + 1, (ty + 1) * sourceHeight / targetHeight);
    for (int tx = 0; tx < targetWidth; ++tx) {
      const int x0 = tx * sourceWidth / targetWidth;
      const int x1 = std::max(x0 + 1, (tx + 1) * sourceWidth / targetWidth);
      std::uint32_t sum[4] = {0, 0, 0, 0};
      for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = source + (static_cast<std::size_t>(y) * sourceWidth + x0) * 4;
        for (int x = x0; x < x1; ++x, row += 4) {
          for (int c = 0; c < 4; ++c) sum[c] += row[c];
        }
      }
      const std::uint32_t count = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
      std::uint8_t* out = target + (static_cast<std::size_t>(ty) * targetWidth + tx) * 4;
      for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
}

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* window = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
  return window->HandleMessage(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK PictureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* box = reinterpret_cast<ControlWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_ERASEBKGND:
      // A box with a picture covers itself; an empty one shows the dialog colour behind it.
      if (box && box->Picture()) return 1;
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      const auto* picture =
          box ? dynamic_cast<const BitmapPicture*>(box->Picture().get()) : nullptr;
      if (picture) {
        RECT client;
        GetClientRect(hwnd, &client);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, picture->bitmap());
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, picture->width(),
                   picture->height(), SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
      }
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // clicks go to what lies behind, as nothing handles them here
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

class ImagingFactory {
 public:
  ImagingFactory() {
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_PPV_ARGS(factory_.out())),
          "Starting the Windows Imaging Component");
  }
  IWICImagingFactory* operator->() const { return factory_.get(); }

 private:
  ComRef<IWICImagingFactory> factory_;
};

Win32Toolkit::Win32Toolkit(HINSTANCE instance) : instance_(instance) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  Check(com, "Starting COM");
  comStarted_ = true;
  imaging_ = std::make_unique<ImagingFactory>();

  WNDCLASSEXW form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = FormProc;
  form.hInstance = instance_;
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form.lpszClassName = kFormClass;
  // The program's icon group 1; a build without it gets the system's default icon.
  form.hIcon = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXICON),
                                             GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  form.hIconSm = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  formClass_ = RegisterClassExW(&form);

  WNDCLASSEXW picture{};
  picture.cbSize = sizeof picture;
  picture.lpfnWndProc = PictureProc;
  picture.hInstance = instance_;
  picture.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  picture.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  picture.lpszClassName = kPictureClass;
  pictureClass_ = RegisterClassExW(&picture);

  if (!formClass_ || !pictureClass_)
    throw toolkit::ToolkitError("Registering the window classes failed");
}

Win32Toolkit::~Win32Toolkit() {
  // Windows still on the screen belong to forms that outlive us by mistake; take them down
  // before their classes go.
  for (FormWindow* window : std::vector<FormWindow*>(windows_)) window->DestroyNow();
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  if (pictureClass_) UnregisterClassW(kPictureClass, instance_);
  if (formClass_) UnregisterClassW(kFormClass, instance_);
  imaging_.reset();
  if (comStarted_) CoUninitialize();
}

std::unique_ptr<toolkit::Window> Win32Toolkit::BuildWindow(const toolkit::FormDef& definition,
                                                           toolkit::WindowEvents& events) {
  return std::make_unique<FormWindow>(*this, definition, events, kFormClass, kPictureClass);
}

void Win32Toolkit::Dispatch(MSG& message) {
  // Tab, Enter and Esc work the dialog way in every window of ours.
  HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (root && static_cast<ATOM>(GetClassLongPtrW(root, GCW_ATOM)) == formClass_ &&
      IsDialogMessageW(root, &message)) {
    return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int Win32Toolkit::Run() {
  MSG message;
  while (!quitTaken_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == -1) ReportUnhandledError("The window system's message queue failed");
    if (got == 0) {
      quitTaken_ = true;
      exitCode_ = static_cast<int>(message.wParam);
      break;
    }
    Dispatch(message);
  }
  return exitCode_;
}

bool Win32Toolkit::ProcessPendingMessages() {
  MSG message;
  while (!quitTaken_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quitTaken_ = true;
      exitCode_ = static_cast<int>(message.wParam);
      break;
    }
    Dispatch(message);
  }
  return !quitTaken_;
}

void Win32Toolkit::EndProgram() {
  if (ended_) return;
  ended_ = true;
  for (FormWindow* window : std::vector<FormWindow*>(windows_)) window->DestroyNow();
  PostQuitMessage(0);
}

void Win32Toolkit::ReportUnhandledError(const std::string& message) {
  // Task-modal: no window of ours takes input while the report is up.
  MessageBoxW(nullptr, Widen(toolkit::UnhandledErrorText(message)).c_str(), L"Zarnel Slots",
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
  ExitProcess(1);
}

void Win32Toolkit::WindowCreated(FormWindow* window) {
  windows_.push_back(window);
}

void Win32Toolkit::WindowDestroyed(FormWindow* window) {
  std::erase(windows_, window);
  // The program ends with its last window.
  if (windows_.empty() && !ended_) {
    ended_ = true;
    PostQuitMessage(0);
  }
}

toolkit::PictureRef Win32Toolkit::DecodePicture(const std::string& name, int sizePixels) {
  std::wstring resourceName = Widen(name);
  CharUpperW(resourceName.data());
  HRSRC resource = FindResourceW(instance_, resourceName.c_str(), RT_RCDATA);
  if (!resource) throw toolkit::ToolkitError("The picture " + name + " is not in the program");
  HGLOBAL loaded = LoadResource(instance_, resource);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  const DWORD size = SizeofResource(instance_, resource);
  if (!bytes || size == 0) throw toolkit::ToolkitError("The picture " + name + " cannot be read");

  const std::string what = "Decoding the picture " + name;
  ComRef<IWICStream> stream;
  Check((*imaging_)->CreateStream(stream.out()), what.c_str());
  Check(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)), size),
        what.c_str());
  ComRef<IWICBitmapDecoder> decoder;
  Check((*imaging_)->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                             decoder.out()),
        what.c_str());
  ComRef<IWICBitmapFrameDecode> frame;
  Check(decoder->GetFrame(0, frame.out()), what.c_str());
  ComRef<IWICFormatConverter> converter;
  Check((*imaging_)->CreateFormatConverter(converter.out()), what.c_str());
  Check(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                              nullptr, 0.0, WICBitmapPaletteTypeCustom),
        what.c_str());
  UINT width = 0;
  UINT height = 0;
  Check(converter->GetSize(&width, &height), what.c_str());
  if (width == 0 || height == 0 || width > 16384 || height > 16384) {
    throw toolkit::ToolkitError("The picture " + name + " has an unusable size");
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  Check(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.size()), pixels.data()),
        what.c_str());

  // Kept at the size the boxes show it, so painting only scales by a pixel or so.
  int targetWidth = static_cast<int>(width);
  int targetHeight = static_cast<int>(height);
  if (sizePixels > 0 && sizePixels < targetWidth && sizePixels < targetHeight) {
    targetWidth = sizePixels;
    targetHeight = sizePixels;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = targetWidth;
  info.bmiHeader.biHeight = -targetHeight;  // top-down rows, as the imaging component gives them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) throw toolkit::ToolkitError("No memory for the picture " + name);
  auto picture = std::make_shared<const BitmapPicture>(bitmap, targetWidth, targetHeight);
  Reduce(pixels.data(), static_cast<int>(width), static_cast<int>(height),
         static_cast<std::uint8_t*>(bits), targetWidth, targetHeight);
  GdiFlush();
  return picture;
}

HWND NativeHandle(toolkit::Window& window) {
  auto* form = dynamic_cast<FormWindow*>(&window);
  if (!form) throw toolkit::ToolkitError("The window was not built by the Win32 toolkit");
  return form->hwnd();
}

HWND NativeHandle(toolkit::Control& control) {
  auto* native = dynamic_cast<ControlWindow*>(&control);
  if (!native) throw toolkit::ToolkitError("The control was not built by the Win32 toolkit");
  return native->hwnd();
}

std::wstring Widen(const std::string& text) {
  if (text.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length,
                      nullptr, nullptr);
  return narrow;
}

}  // namespace toolkit::win32

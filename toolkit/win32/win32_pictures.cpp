#include "toolkit/win32/win32_pictures.h"

#include <wincodec.h>

#include <algorithm>
#include <utility>

namespace toolkit::win32 {
namespace {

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

void Check(HRESULT result, const std::string& what) {
  if (FAILED(result)) {
    char code[16];
    wsprintfA(code, "%08lX", static_cast<unsigned long>(result));
    throw toolkit::ToolkitError(what + " failed (error 0x" + code + ")");
  }
}

// IWICBitmapSourceTransform, which MinGW-w64's wincodec.h does not declare: a decoder that
// scales while it decodes (a JPEG decoder by its DCT, to a half, a quarter or an eighth).
constexpr IID kSourceTransformIid = {
    0x3b16811b, 0x6a43, 0x4ec9, {0xb7, 0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40}};
struct ScalingDecoder : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT width, UINT height,
                                               WICPixelFormatGUID* format,
                                               WICBitmapTransformOptions transform, UINT stride,
                                               UINT bufferSize, BYTE* buffer) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform,
                                                         BOOL* supported) = 0;
};

// COM for the calling thread, for as long as it lives; a thread that has it already (the
// windows' own thread) keeps its own.
class ComApartment {
 public:
  ComApartment() {
    const HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (result == RPC_E_CHANGED_MODE) return;
    Check(result, "Starting COM for the pictures");
    started_ = true;
  }
  ~ComApartment() {
    if (started_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool started_ = false;
};

// The smallest of the full size and its half, quarter and eighth (rounded up, as a JPEG decoder
// scales) that is not below `side`.
UINT ScaledSide(UINT full, int side) {
  UINT scaled = full;
  for (const UINT divisor : {2u, 4u, 8u}) {
    const UINT candidate = (full + divisor - 1) / divisor;
    if (side > 0 && candidate >= static_cast<UINT>(side)) scaled = candidate;
  }
  return scaled;
}

// Scaled by the decoder itself; empty when it cannot scale to this size or give these pixels.
Pixels DecodeScaledByDecoder(IWICBitmapFrameDecode& frame, UINT width, UINT height,
                             const std::string& what) {
  ComRef<ScalingDecoder> decoder;
  if (FAILED(frame.QueryInterface(kSourceTransformIid, reinterpret_cast<void**>(decoder.out()))))
    return {};
  UINT closestWidth = width;
  UINT closestHeight = height;
  if (FAILED(decoder->GetClosestSize(&closestWidth, &closestHeight)) || closestWidth != width ||
      closestHeight != height) {
    return {};
  }
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  if (FAILED(decoder->GetClosestPixelFormat(&format)) ||
      (format != GUID_WICPixelFormat24bppBGR && format != GUID_WICPixelFormat32bppBGR &&
       format != GUID_WICPixelFormat32bppBGRA)) {
    return {};
  }
  const UINT bytesPerPixel = format == GUID_WICPixelFormat24bppBGR ? 3 : 4;
  const UINT stride = (width * bytesPerPixel + 3) & ~3u;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * height);
  Check(decoder->CopyPixels(nullptr, width, height, &format, WICBitmapTransformRotate0, stride,
                            static_cast<UINT>(rows.size()), rows.data()),
        what);
  Pixels pixels{static_cast<int>(width), static_cast<int>(height),
                std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (UINT y = 0; y < height; ++y) {
    const std::uint8_t* from = rows.data() + static_cast<std::size_t>(y) * stride;
    std::uint8_t* to = pixels.bgra.data() + static_cast<std::size_t>(y) * width * 4;
    for (UINT x = 0; x < width; ++x, from += bytesPerPixel, to += 4) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
      to[3] = 0xFF;  // opaque, as a JPEG is
    }
  }
  return pixels;
}

Pixels DecodeOne(IWICImagingFactory& factory, const PictureJob& job) {
  const std::string what = "Decoding the picture " + job.name;
  ComRef<IWICStream> stream;
  Check(factory.CreateStream(stream.out()), what);
  Check(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(job.bytes)), job.size),
        what);
  ComRef<IWICBitmapDecoder> decoder;
  Check(factory.CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                        decoder.out()),
        what);
  ComRef<IWICBitmapFrameDecode> frame;
  Check(decoder->GetFrame(0, frame.out()), what);
  UINT width = 0;
  UINT height = 0;
  Check(frame->GetSize(&width, &height), what);
  if (width == 0 || height == 0 || width > 16384 || height > 16384) {
    throw toolkit::ToolkitError("The picture " + job.name + " has an unusable size");
  }
  const UINT scaledWidth = ScaledSide(width, job.side);
  const UINT scaledHeight = ScaledSide(height, job.side);
  if (scaledWidth != width || scaledHeight != height) {
    Pixels scaled = DecodeScaledByDecoder(*frame.get(), scaledWidth, scaledHeight, what);
    if (!scaled.bgra.empty()) return scaled;
  }

  // In full, then averaged down to the size that the decoder would have given.
  ComRef<IWICFormatConverter> converter;
  Check(factory.CreateFormatConverter(converter.out()), what);
  Check(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                              nullptr, 0.0, WICBitmapPaletteTypeCustom),
        what);
  Pixels full{static_cast<int>(width), static_cast<int>(height),
              std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  Check(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(full.bgra.size()),
                              full.bgra.data()),
        what);
  if (scaledWidth == width && scaledHeight == height) return full;
  return Reduce(full, static_cast<int>(scaledWidth), static_cast<int>(scaledHeight));
}

}  // namespace

Pixels Reduce(const Pixels& source, int width, int height) {
  // One axis at a time: each target pixel takes the source pixels it covers, weighted by how much
  // of each it covers, so that a reduction in two steps comes out as one in a single step.
  struct Span {
    int first = 0;
    std::vector<double> weights;
  };
  const auto spans = [](int from, int to) {
    std::vector<Span> result(static_cast<std::size_t>(to));
    const double scale = static_cast<double>(from) / to;
    for (int t = 0; t < to; ++t) {
      const double begin = t * scale;
      const double end = (t + 1) * scale;
      Span& span = result[static_cast<std::size_t>(t)];
      span.first = static_cast<int>(begin);
      for (int s = span.first; s < from && s < end; ++s) {
        span.weights.push_back((std::min(end, s + 1.0) - std::max(begin, double(s))) / scale);
      }
    }
    return result;
  };
  const std::vector<Span> across = spans(source.width, width);
  const std::vector<Span> down = spans(source.height, height);

  std::vector<double> rows(static_cast<std::size_t>(source.height) * width * 4);
  for (int y = 0; y < source.height; ++y) {
    const std::uint8_t* in = source.bgra.data() + static_cast<std::size_t>(y) * source.width * 4;
    double* out = rows.data() + static_cast<std::size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x, out += 4) {
      const Span& span = across[static_cast<std::size_t>(x)];
      for (std::size_t k = 0; k < span.weights.size(); ++k) {
        const std::uint8_t* pixel = in + (static_cast<std::size_t>(span.first) + k) * 4;
        for (int c = 0; c < 4; ++c) out[c] += span.weights[k] * pixel[c];
      }
    }
  }
  Pixels target{width, height,
                std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    const Span& span = down[static_cast<std::size_t>(y)];
    std::uint8_t* out = target.bgra.data() + static_cast<std::size_t>(y) * width * 4;
    for (int i = 0; i < width * 4; ++i) {
      double sum = 0;
      for (std::size_t k = 0; k < span.weights.size(); ++k) {
        sum += span.weights[k] * rows[(static_cast<std::size_t>(span.first) + k) * width * 4 +
                                      static_cast<std::size_t>(i)];
      }
      out[i] = static_cast<std::uint8_t>(std::clamp(sum + 0.5, 0.0, 255.0));
    }
  }
  return target;
}

std::vector<Pixels> DecodePictures(const std::vector<PictureJob>& jobs) {
  const ComApartment apartment;
  ComRef<IWICImagingFactory> factory;
  Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_PPV_ARGS(factory.out())),
        "Starting the Windows Imaging Component");
  std::vector<Pixels> decoded;
  for (const PictureJob& job : jobs) decoded.push_back(DecodeOne(*factory.get(), job));
  return decoded;
}

BitmapPicture::~BitmapPicture() {
  if (bitmap_) DeleteObject(bitmap_);
}

void BitmapPicture::ScaleTo(int side) const {
  const int width = side > 0 ? side : decoded_.width;
  const int height = side > 0 ? side : decoded_.height;
  if (bitmap_ && width == width_ && height == height_) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows, as the pixels are kept
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) throw toolkit::ToolkitError("No memory for a picture");
  if (width == decoded_.width && height == decoded_.height) {
    std::copy(decoded_.bgra.begin(), decoded_.bgra.end(), static_cast<std::uint8_t*>(bits));
  } else {
    const Pixels scaled = Reduce(decoded_, width, height);
    std::copy(scaled.bgra.begin(), scaled.bgra.end(), static_cast<std::uint8_t*>(bits));
  }
  GdiFlush();
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = bitmap;
  width_ = width;
  height_ = height;
}

}  // namespace toolkit::win32

#include "toolkit/win32/win32_pictures.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <utility>

#include "toolkit/rules/picture_decode_size.h"

namespace toolkit::win32 {
namespace {

using Microsoft::WRL::ComPtr;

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

// The smallest of the full size and its half, quarter and eighth that is not below `side`.
UINT ScaledSide(UINT full, int side) {
  const int eighths = toolkit::DecodeEighths(static_cast<int>(full), side, toolkit::kHalvings);
  return static_cast<UINT>(toolkit::ScaledSide(static_cast<int>(full), eighths));
}

// Scaled by the decoder itself; empty when it cannot scale to this size or give these pixels.
Pixels DecodeScaledByDecoder(IWICBitmapFrameDecode& frame, UINT width, UINT height,
                             const std::string& what) {
  ComPtr<ScalingDecoder> decoder;
  if (FAILED(frame.QueryInterface(kSourceTransformIid,
                                  reinterpret_cast<void**>(decoder.GetAddressOf()))))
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
  // Opaque, as a JPEG is.
  return Copy({rows.data(), static_cast<int>(width), static_cast<int>(height), stride,
               static_cast<int>(bytesPerPixel), false});
}

// `full` holds a picture decoded in full on its way down; pictures decoded in turn share it.
Pixels DecodeOne(IWICImagingFactory& factory, const PictureJob& job,
                 std::vector<std::uint8_t>& full) {
  const std::string what = "Decoding the picture " + job.name;
  ComPtr<IWICStream> stream;
  Check(factory.CreateStream(stream.GetAddressOf()), what);
  Check(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(job.bytes)), job.size),
        what);
  ComPtr<IWICBitmapDecoder> decoder;
  Check(factory.CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                        decoder.GetAddressOf()),
        what);
  ComPtr<IWICBitmapFrameDecode> frame;
  Check(decoder->GetFrame(0, frame.GetAddressOf()), what);
  UINT width = 0;
  UINT height = 0;
  Check(frame->GetSize(&width, &height), what);
  if (width == 0 || height == 0 || width > 16384 || height > 16384) {
    throw toolkit::ToolkitError("The picture " + job.name + " has an unusable size");
  }
  const UINT scaledWidth = ScaledSide(width, job.side);
  const UINT scaledHeight = ScaledSide(height, job.side);
  if (scaledWidth != width || scaledHeight != height) {
    Pixels scaled = DecodeScaledByDecoder(*frame.Get(), scaledWidth, scaledHeight, what);
    if (!scaled.bgra.empty()) return scaled;
  }

  // In full, then averaged down to the size that the decoder would have given. A decoder's own
  // BGR pixels are read as they are: a format converter would take as long again.
  WICPixelFormatGUID format{};
  Check(frame->GetPixelFormat(&format), what);
  int bytesPerPixel = 4;
  bool alpha = false;
  ComPtr<IWICFormatConverter> converter;
  IWICBitmapSource* source = frame.Get();
  if (format == GUID_WICPixelFormat24bppBGR) {
    bytesPerPixel = 3;
  } else if (format != GUID_WICPixelFormat32bppBGR) {
    Check(factory.CreateFormatConverter(converter.GetAddressOf()), what);
    Check(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                nullptr, 0.0, WICBitmapPaletteTypeCustom),
          what);
    source = converter.Get();
    alpha = true;
  }
  const std::size_t stride =
      (std::size_t{width} * static_cast<std::size_t>(bytesPerPixel) + 3) & ~std::size_t{3};
  full.resize(stride * height);
  Check(source->CopyPixels(nullptr, static_cast<UINT>(stride), static_cast<UINT>(full.size()),
                           full.data()),
        what);
  return Reduce({full.data(), static_cast<int>(width), static_cast<int>(height), stride,
                 bytesPerPixel, alpha},
                static_cast<int>(scaledWidth), static_cast<int>(scaledHeight));
}

}  // namespace

Pixels Copy(const PixelView& source) {
  Pixels pixels{source.width, source.height,
                std::vector<std::uint8_t>(static_cast<std::size_t>(source.width) *
                                          static_cast<std::size_t>(source.height) * 4)};
  std::uint8_t* to = pixels.bgra.data();
  for (int y = 0; y < source.height; ++y) {
    const std::uint8_t* from = source.data + static_cast<std::size_t>(y) * source.stride;
    for (int x = 0; x < source.width; ++x, from += source.bytesPerPixel, to += 4) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
      to[3] = source.alpha ? from[3] : std::uint8_t{0xFF};
    }
  }
  return pixels;
}

namespace {

// Along an axis of `from` source pixels and `to` target pixels, measured in 1/to of a source
// pixel: target t covers [t * from, (t + 1) * from), source s covers [s * to, (s + 1) * to), and
// each overlap is a whole number. A target pixel's weights add up to `from`.
struct Span {
  int first = 0;
  std::vector<std::uint32_t> weights;
};

std::vector<Span> Spans(int from, int to) {
  std::vector<Span> spans(static_cast<std::size_t>(to));
  const auto f = static_cast<std::uint64_t>(from);
  const auto t = static_cast<std::uint64_t>(to);
  for (std::uint64_t i = 0; i < t; ++i) {
    const std::uint64_t begin = i * f;
    const std::uint64_t end = begin + f;
    Span& span = spans[i];
    span.first = static_cast<int>(begin / t);
    for (std::uint64_t s = begin / t; s * t < end; ++s) {
      span.weights.push_back(
          static_cast<std::uint32_t>(std::min(end, (s + 1) * t) - std::max(begin, s * t)));
    }
  }
  return spans;
}

// Source rows summed down, each value (a byte of a row, whichever channel it is) weighted: at
// most 255 times the source's height. Plain enough for the compiler to do many at once.
void AddRow(const std::uint8_t* row, std::size_t bytes, std::uint32_t weight, std::uint32_t* sums) {
  for (std::size_t i = 0; i < bytes; ++i) sums[i] += weight * row[i];
}

}  // namespace

Pixels Reduce(const PixelView& source, int width, int height) {
  if (width == source.width && height == source.height) return Copy(source);
  const std::vector<Span> across = Spans(source.width, width);
  const std::vector<Span> down = Spans(source.height, height);
  const int channels = source.alpha ? 4 : 3;
  const auto rowBytes =
      static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.bytesPerPixel);
  std::vector<std::uint32_t> columns(rowBytes);
  // Below 2^37 over below 2^29: a double holds both exactly and rounds their quotient correctly,
  // so its floor is the whole-number quotient (and much quicker to have).
  const double area = static_cast<double>(source.width) * source.height;
  const std::uint64_t half = static_cast<std::uint64_t>(source.width) * source.height / 2;

  Pixels target{width, height,
                std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  std::uint8_t* out = target.bgra.data();
  for (const Span& rows : down) {
    // Down first, over whole rows, then across.
    std::fill(columns.begin(), columns.end(), 0);
    for (std::size_t k = 0; k < rows.weights.size(); ++k) {
      const std::size_t row = static_cast<std::size_t>(rows.first) + k;
      AddRow(source.data + row * source.stride, rowBytes, rows.weights[k], columns.data());
    }
    for (const Span& span : across) {
      std::uint64_t sum[4] = {0, 0, 0, 0};
      const std::uint32_t* column =
          columns.data() + static_cast<std::size_t>(span.first) * source.bytesPerPixel;
      for (const std::uint32_t weight : span.weights) {
        for (int c = 0; c < channels; ++c) sum[c] += std::uint64_t{weight} * column[c];
        column += source.bytesPerPixel;
      }
      for (int c = 0; c < 3; ++c) {
        out[c] = static_cast<std::uint8_t>(static_cast<double>(sum[c] + half) / area);
      }
      out[3] = source.alpha ? static_cast<std::uint8_t>(static_cast<double>(sum[3] + half) / area)
                            : std::uint8_t{0xFF};
      out += 4;
    }
  }
  return target;
}

Pixels Reduce(const Pixels& source, int width, int height) {
  return Reduce(PixelView{source.bgra.data(), source.width, source.height,
                          static_cast<std::size_t>(source.width) * 4, 4, true},
                width, height);
}

std::vector<Pixels> DecodePictures(const std::vector<PictureJob>& jobs) {
  const ComApartment apartment;
  ComPtr<IWICImagingFactory> factory;
  Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_PPV_ARGS(factory.GetAddressOf())),
        "Starting the Windows Imaging Component");
  std::vector<Pixels> decoded;
  std::vector<std::uint8_t> full;
  for (const PictureJob& job : jobs) decoded.push_back(DecodeOne(*factory.Get(), job, full));
  return decoded;
}

BitmapPicture::BitmapHandle BitmapPicture::Make(BoxSize size) const {
  if (size.width <= 0 || size.height <= 0) throw toolkit::ToolkitError("A picture box has no size");
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.width;
  info.bmiHeader.biHeight = -size.height;  // top-down rows, as the pixels are kept
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) throw toolkit::ToolkitError("No memory for a picture");
  if (size.width == decoded_.width && size.height == decoded_.height) {
    std::copy(decoded_.bgra.begin(), decoded_.bgra.end(), static_cast<std::uint8_t*>(bits));
  } else {
    const Pixels reduced = Reduce(decoded_, size.width, size.height);
    std::copy(reduced.bgra.begin(), reduced.bgra.end(), static_cast<std::uint8_t*>(bits));
  }
  GdiFlush();
  return bitmap;
}

void BitmapPicture::KeepSizes(const std::vector<BoxSize>& sizes) const {
  std::vector<Sized> kept;
  for (const BoxSize size : sizes) {
    if (std::any_of(kept.begin(), kept.end(), [&](const Sized& s) { return s.size == size; }))
      continue;
    const auto held = std::find_if(bitmaps_.begin(), bitmaps_.end(),
                                   [&](const Sized& s) { return s.size == size; });
    kept.push_back({size, held != bitmaps_.end() ? std::move(held->bitmap) : Make(size)});
  }
  bitmaps_ = std::move(kept);
}

HBITMAP BitmapPicture::Kept(BoxSize size) const {
  const auto held = std::find_if(bitmaps_.begin(), bitmaps_.end(),
                                 [&](const Sized& s) { return s.size == size; });
  return held != bitmaps_.end() ? held->bitmap.get() : nullptr;
}

HBITMAP BitmapPicture::BitmapFor(BoxSize size) const {
  if (HBITMAP kept = Kept(size)) return kept;
  BitmapHandle made = Make(size);
  if (bitmaps_.size() >= kMostSizes) bitmaps_.erase(bitmaps_.begin());
  bitmaps_.push_back({size, std::move(made)});
  return bitmaps_.back().bitmap.get();
}

}  // namespace toolkit::win32

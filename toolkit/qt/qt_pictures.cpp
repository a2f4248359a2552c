#include "toolkit/qt/qt_pictures.h"

#include <QByteArray>
#include <QResource>
#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <string>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace toolkit::qt {
namespace {

// Where libjpeg reports to: an error or a warning about damaged data ends the decode, with
// the library's own text.
struct JpegErrors {
  jpeg_error_mgr manager;  // first, so that libjpeg's pointer to it leads here
  std::jmp_buf failed;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Fail(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->failed, 1);
}

void FailOnDamage(j_common_ptr info, int level) {
  if (level < 0) Fail(info);  // trace messages (level >= 0) are not wanted
}

// The DCT scale M/8 (M = 1..8) that gives the smallest picture not below `target` pixels.
int DctScaleFor(int pictureSide, int target) {
  return std::clamp((8 * target + pictureSide - 1) / pictureSide, 1, 8);
}

// At the 1/8 DCT scale libjpeg draws each 8 x 8 block as one pixel made from its DC
// coefficient alone, so the scans of a progressive file that carry only AC coefficients
// (most of its bytes) would be decoded for nothing. Returns the file without them, or the
// file unchanged when it is not laid out as expected; libjpeg then judges it whole.
QByteArray WithoutAcScans(const QByteArray& jpeg) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(jpeg.constData());
  const qsizetype size = jpeg.size();
  if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return jpeg;
  QByteArray kept;
  kept.reserve(size);
  kept.append(jpeg.constData(), 2);
  qsizetype at = 2;
  while (at + 2 <= size) {
    if (bytes[at] != 0xFF) return jpeg;
    const unsigned char marker = bytes[at + 1];
    if (marker == 0xFF) {  // a fill byte before a marker
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      kept.append(jpeg.constData() + at, 2);
      at += 2;
      continue;
    }
    if (marker == 0xD9) {  // end of image
      kept.append(jpeg.constData() + at, 2);
      return kept;
    }
    if (at + 4 > size) return jpeg;
    const qsizetype segmentEnd = at + 2 + (bytes[at + 2] << 8 | bytes[at + 3]);
    if (segmentEnd > size) return jpeg;
    qsizetype end = segmentEnd;
    bool keep = true;
    if (marker == 0xDA) {  // start of scan: header, then entropy-coded data up to a marker
      const int components = at + 4 < size ? bytes[at + 4] : 0;
      const qsizetype spectralStart = at + 5 + 2 * components;
      if (spectralStart >= segmentEnd) return jpeg;
      keep = bytes[spectralStart] == 0;  // a DC scan, first or refining
      // In the data 0xFF is followed by a stuffed 0x00 or a restart marker.
      while (end + 1 < size &&
             !(bytes[end] == 0xFF && bytes[end + 1] != 0x00 &&
               (bytes[end + 1] < 0xD0 || bytes[end + 1] > 0xD7) && bytes[end + 1] != 0xFF)) {
        ++end;
      }
      if (end + 1 >= size) return jpeg;
    }
    if (keep) kept.append(jpeg.constData() + at, end - at);
    at = end;
  }
  return jpeg;
}

// Decodes a JPEG file with libjpeg-turbo at the DCT scale `scaleNum`/8, straight into 32-bit
// pixels. Returns a null image and sets `error` when the file cannot be decoded.
QImage DecodeJpeg(const QByteArray& jpeg, int scaleNum, std::string& error) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = Fail;
  errors.manager.emit_message = FailOnDamage;
  // No C++ object is made or changed between a setjmp and the failures that return to it.
  if (setjmp(errors.failed) != 0) {
    jpeg_destroy_decompress(&info);
    error = errors.message;
    return {};
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
               static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  info.scale_num = static_cast<unsigned int>(scaleNum);
  info.scale_denom = 8;
  // Smoothing guesses missing low AC coefficients from the neighbouring blocks, for pictures
  // shown before all their scans have come in; here every scan that the scale draws is there.
  info.do_block_smoothing = FALSE;
  // QImage::Format_RGB32 holds 0xffRRGGBB in a native 32-bit word.
  info.out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
  jpeg_start_decompress(&info);

  QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
               QImage::Format_RGB32);
  if (setjmp(errors.failed) != 0) {
    jpeg_destroy_decompress(&info);
    error = errors.message;
    return {};
  }
  if (image.isNull()) {
    jpeg_destroy_decompress(&info);
    error = "not enough memory for the picture";
    return {};
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}

// The size of a picture as its start-of-frame segment gives it; empty when there is none.
QSize PictureSize(const QByteArray& jpeg) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(jpeg.constData());
  qsizetype at = 2;
  while (at + 9 <= jpeg.size() && bytes[at] == 0xFF) {
    const unsigned char marker = bytes[at + 1];
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame)
      return {bytes[at + 7] << 8 | bytes[at + 8], bytes[at + 5] << 8 | bytes[at + 6]};
    at += 2 + (bytes[at + 2] << 8 | bytes[at + 3]);
  }
  return {};
}

}  // namespace

QString EmbeddedPicturePath(std::string_view name) {
  return QStringLiteral(":/symbols/") +
         QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
         QStringLiteral(".jpg");
}

QImage DecodeEmbeddedPicture(std::string_view name, QSize size) {
  const QResource resource(EmbeddedPicturePath(name));
  if (!resource.isValid()) {
    throw toolkit::ToolkitError("The picture " + std::string(name) + " is not in the program");
  }
  // Points into the executable; nothing is copied for a picture stored uncompressed.
  return DecodePicture(resource.uncompressedData(), name, size);
}

QImage DecodePicture(const QByteArray& file, std::string_view name, QSize size) {
  int scale = 8;
  if (const QSize full = PictureSize(file); size.isValid() && !full.isEmpty()) {
    scale = std::max(DctScaleFor(full.width(), size.width()),
                     DctScaleFor(full.height(), size.height()));
  }
  std::string error;
  QImage image = DecodeJpeg(scale == 1 ? WithoutAcScans(file) : file, scale, error);
  if (image.isNull()) {
    throw toolkit::ToolkitError("The picture " + std::string(name) +
                                " could not be decoded: " + error);
  }
  if (size.isValid() && image.size() != size) {
    image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return image;
}

}  // namespace toolkit::qt

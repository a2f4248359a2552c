#include "toolkit/qt/qt_pictures.h"

#include <QByteArray>
#include <QResource>
#include <algorithm>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <string>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "toolkit/qt/jpeg_coefficient_memory.h"
#include "toolkit/rules/picture_decode_size.h"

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

// At the 1/8 DCT scale libjpeg draws each 8 x 8 block as one pixel from its DC coefficient
// alone, so once a progressive file's DC scans are in, its AC scans (most of its bytes) would
// be decoded for nothing.
bool DcComplete(const jpeg_decompress_struct& info) {
  if (!info.progressive_mode || info.coef_bits == nullptr) return false;
  for (int c = 0; c < info.num_components; ++c) {
    if (info.coef_bits[c][0] != 0) return false;  // -1: no DC yet; above 0: bits still to come
  }
  return true;
}

// Decodes a JPEG file with libjpeg-turbo at the DCT scale `scaleNum`/8, straight into 32-bit
// pixels, reading its scans only as far as that scale draws from them (libjpeg's buffered-image
// mode). Returns a null image and sets `error` when the file cannot be decoded.
QImage DecodeJpeg(const QByteArray& jpeg, QSize target, JpegCoefficientMemory* memory,
                  std::string& error) {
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
  if (memory != nullptr) memory->Serve(info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
               static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  int scale = 8;
  if (target.isValid()) {
    scale = std::max(toolkit::DecodeEighths(static_cast<int>(info.image_width), target.width(),
                                            toolkit::kEveryEighth),
                     toolkit::DecodeEighths(static_cast<int>(info.image_height), target.height(),
                                            toolkit::kEveryEighth));
  }
  info.scale_num = static_cast<unsigned int>(scale);
  info.scale_denom = 8;
  // Smoothing guesses missing low AC coefficients from the neighbouring blocks, for pictures
  // shown before all their scans have come in; here every coefficient that the scale draws is in.
  info.do_block_smoothing = FALSE;
  info.buffered_image = TRUE;
  // QImage::Format_RGB32 holds 0xffRRGGBB in a native 32-bit word.
  info.out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
  jpeg_start_decompress(&info);
  for (;;) {
    const int status = jpeg_consume_input(&info);
    if (status == JPEG_REACHED_EOI) break;
    if (status == JPEG_SCAN_COMPLETED && scale == 1 && DcComplete(info)) {
      // Only the DC scans are read at this scale, so a file cut short in a later scan would
      // pass unseen: it must at least end as a whole JPEG file does.
      const auto* bytes = reinterpret_cast<const unsigned char*>(jpeg.constData());
      if (jpeg.size() < 2 || bytes[jpeg.size() - 2] != 0xFF || bytes[jpeg.size() - 1] != 0xD9) {
        jpeg_destroy_decompress(&info);
        error = "the file ends before its last scan";
        return {};
      }
      break;
    }
  }
  jpeg_start_output(&info, info.input_scan_number);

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
  // The scans not read stay unread: nothing more is wanted of the file.
  jpeg_destroy_decompress(&info);
  return image;
}

}  // namespace

QString EmbeddedPicturePath(std::string_view name) {
  return QStringLiteral(":/symbols/") +
         QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
         QStringLiteral(".jpg");
}

QByteArray EmbeddedPictureBytes(std::string_view name) {
  const QResource resource(EmbeddedPicturePath(name));
  if (!resource.isValid()) {
    throw toolkit::ToolkitError("The picture " + std::string(name) + " is not in the program");
  }
  // Points into the executable; nothing is copied for a picture stored uncompressed.
  return resource.uncompressedData();
}

QImage DecodeScaled(const QByteArray& file, std::string_view name, QSize size,
                    JpegCoefficientMemory* memory) {
  std::string error;
  QImage image = DecodeJpeg(file, size, memory, error);
  if (image.isNull()) {
    throw toolkit::ToolkitError("The picture " + std::string(name) +
                                " could not be decoded: " + error);
  }
  return image;
}

QImage ScaledForDisplay(const QImage& decoded, QSize displaySize, qreal devicePixelRatio) {
  const QSize side(static_cast<int>(std::ceil(displaySize.width() * devicePixelRatio)),
                   static_cast<int>(std::ceil(displaySize.height() * devicePixelRatio)));
  if (side == decoded.size()) return decoded;
  return decoded.scaled(side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QtPicture::QtPicture(QImage decoded, QSize displaySize, qreal devicePixelRatio, QImage shown)
    : decoded_(std::move(decoded)),
      displaySize_(displaySize.isValid() ? displaySize : decoded_.size()) {
  if (shown.isNull()) shown = ScaledForDisplay(decoded_, displaySize_, devicePixelRatio);
  pixmap_ = QPixmap::fromImage(std::move(shown));
  pixmap_.setDevicePixelRatio(devicePixelRatio);
  devicePixelRatio_ = devicePixelRatio;
}

const QPixmap& QtPicture::PixmapFor(qreal devicePixelRatio) const {
  if (devicePixelRatio == devicePixelRatio_) return pixmap_;
  // A new pixmap object: boxes still share it, and painting caches see that it changed.
  pixmap_ = QPixmap::fromImage(ScaledForDisplay(decoded_, displaySize_, devicePixelRatio));
  pixmap_.setDevicePixelRatio(devicePixelRatio);
  devicePixelRatio_ = devicePixelRatio;
  return pixmap_;
}

}  // namespace toolkit::qt

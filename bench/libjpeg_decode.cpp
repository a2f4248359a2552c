#include "bench/libjpeg_decode.h"

#include <cstdio>
#include <cstdlib>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "toolkit/qt/jpeg_coefficient_memory.h"

namespace bench {
namespace {

// The inputs are the shipped pictures; a decoding error is a broken benchmark, not a case to
// handle.
[[noreturn]] void Fail(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, message);
  std::fprintf(stderr, "libjpeg: %s\n", message);
  std::abort();
}

}  // namespace

int DctScaleFor(int pictureSize, int target) {
  const int m = (8 * target + pictureSize - 1) / pictureSize;
  return m < 1 ? 1 : (m > 8 ? 8 : m);
}

DecodedImage DecodeWithLibjpeg(std::span<const unsigned char> jpeg, int scaleNum,
                               toolkit::qt::JpegCoefficientMemory* memory) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  errors.error_exit = Fail;
  jpeg_create_decompress(&info);
  if (memory != nullptr) memory->Serve(info);
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  info.scale_num = static_cast<unsigned int>(scaleNum);
  info.scale_denom = 8;
  info.out_color_space = JCS_EXT_BGRA;
  info.do_block_smoothing = FALSE;
  // The least work for these pixels: at the eighth scale only the DC coefficients are drawn, so
  // the scans stop being read once they are complete (buffered-image mode).
  info.buffered_image = TRUE;
  jpeg_start_decompress(&info);
  for (;;) {
    const int status = jpeg_consume_input(&info);
    if (status == JPEG_REACHED_EOI) break;
    if (status != JPEG_SCAN_COMPLETED || scaleNum != 1 || !info.progressive_mode) continue;
    bool dcComplete = true;
    for (int c = 0; c < info.num_components; ++c) dcComplete &= info.coef_bits[c][0] == 0;
    if (dcComplete) break;
  }
  jpeg_start_output(&info, info.input_scan_number);

  DecodedImage image;
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  const std::size_t stride = std::size_t{info.output_width} * 4;
  image.bgra.resize(stride * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.bgra.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_destroy_decompress(&info);
  return image;
}

}  // namespace bench

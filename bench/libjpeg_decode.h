#pragma once

#include <span>
#include <vector>

namespace toolkit::qt {
class JpegCoefficientMemory;
}

namespace bench {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> bgra;  // width * height * 4 bytes, top row first
};

// The DCT scale M/8 (M = 1..8) that the program asks libjpeg-turbo for when a picture of
// `pictureSize` pixels is decoded for `target` pixels: the smallest one not below the target.
int DctScaleFor(int pictureSize, int target);

// Decodes a complete JPEG file with libjpeg-turbo alone, scaled by scaleNum/8 in its inverse
// DCT, straight into 32-bit BGRA: the least work any decoder built on it can do. Pictures decoded
// in turn may keep their coefficients in one `memory`, mapped once.
DecodedImage DecodeWithLibjpeg(std::span<const unsigned char> jpeg, int scaleNum,
                               toolkit::qt::JpegCoefficientMemory* memory = nullptr);

}  // namespace bench

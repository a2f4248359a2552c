#pragma once

#include <array>
#include <cstddef>
#include <cstdio>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace toolkit::qt {

// The memory in which libjpeg keeps a progressive picture's coefficients, all of them, while it
// decodes it: several megabytes for a picture that is drawn a fraction of that size. Pictures
// decoded in turn with one JpegCoefficientMemory share it, so they pay for mapping and first
// touching it once instead of once each; it goes back to the system with the object, at once,
// rather than staying with the allocator of the thread that decoded.
// One decoder at a time; the object must outlive every decoder that it serves.
class JpegCoefficientMemory {
 public:
  JpegCoefficientMemory() = default;
  ~JpegCoefficientMemory();
  JpegCoefficientMemory(const JpegCoefficientMemory&) = delete;
  JpegCoefficientMemory& operator=(const JpegCoefficientMemory&) = delete;

  // From now on the coefficient arrays of `info`'s pictures come from this memory. Call between
  // jpeg_create_decompress and jpeg_start_decompress.
  void Serve(jpeg_decompress_struct& info);

 private:
  struct Array {
    JDIMENSION blocksPerRow = 0;
    JDIMENSION rows = 0;
    bool preZero = false;
    JBLOCKROW* rowStarts = nullptr;  // inside the mapping once realized
  };

  static JpegCoefficientMemory& Of(j_common_ptr info);
  static jvirt_barray_ptr Request(j_common_ptr info, int pool, boolean preZero,
                                  JDIMENSION blocksPerRow, JDIMENSION rows, JDIMENSION maxAccess);
  static void Realize(j_common_ptr info);
  static JBLOCKARRAY Access(j_common_ptr info, jvirt_barray_ptr array, JDIMENSION startRow,
                            JDIMENSION rows, boolean writable);
  static void FreePool(j_common_ptr info, int pool);

  Array* Find(jvirt_barray_ptr handle);
  // False when the memory cannot be had; the caller reports it through libjpeg.
  bool Lay();
  void Release();

  // The library's own methods, for everything else.
  decltype(jpeg_memory_mgr::request_virt_barray) libraryRequest_ = nullptr;
  decltype(jpeg_memory_mgr::realize_virt_arrays) libraryRealize_ = nullptr;
  decltype(jpeg_memory_mgr::access_virt_barray) libraryAccess_ = nullptr;
  decltype(jpeg_memory_mgr::free_pool) libraryFreePool_ = nullptr;

  std::array<Array, MAX_COMPONENTS> arrays_{};
  std::size_t arrayCount_ = 0;
  bool realized_ = false;
  void* mapping_ = nullptr;
  std::size_t mappedBytes_ = 0;
  // Whether the mapping holds nothing but the zeros that it came with.
  bool untouched_ = false;
};

}  // namespace toolkit::qt

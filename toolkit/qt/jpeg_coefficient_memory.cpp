#include "toolkit/qt/jpeg_coefficient_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <jerror.h>

namespace toolkit::qt {
namespace {

// Called from inside libjpeg: a failure leaves through the decoder's own error handler, which
// does not return to the library (no C++ exception may cross it).
[[noreturn]] void Exit(j_common_ptr info, int code) {
  info->err->msg_code = code;
  (*info->err->error_exit)(info);
  std::abort();  // an error handler must not return
}

// Anonymous memory of at least `bytes`, in huge pages where the system offers them (transparent
// huge pages) and `bytes` fills at least one: megabytes then come mapped and zeroed in a few
// faults instead of one per 4 KiB page. Sets `bytes` to the size mapped; null when there is no
// memory.
void* Map(std::size_t& bytes) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  if (bytes < kHugePage) {
    void* mapping =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return mapping == MAP_FAILED ? nullptr : mapping;
  }
  bytes = (bytes + kHugePage - 1) & ~(kHugePage - 1);
  // Reserved with room to start on a huge-page boundary; the rest is given back.
  const std::size_t reservedBytes = bytes + kHugePage;
  void* reserved =
      mmap(nullptr, reservedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (reserved == MAP_FAILED) return nullptr;
  const auto first = reinterpret_cast<std::uintptr_t>(reserved);
  const std::uintptr_t start = (first + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
  if (start > first) munmap(reserved, start - first);
  munmap(reinterpret_cast<void*>(start + bytes), first + reservedBytes - (start + bytes));
#ifdef MADV_HUGEPAGE
  madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(start);
}

}  // namespace

JpegCoefficientMemory::~JpegCoefficientMemory() {
  Release();
}

void JpegCoefficientMemory::Serve(jpeg_decompress_struct& info) {
  jpeg_memory_mgr& memory = *info.mem;
  libraryRequest_ = memory.request_virt_barray;
  libraryRealize_ = memory.realize_virt_arrays;
  libraryAccess_ = memory.access_virt_barray;
  libraryFreePool_ = memory.free_pool;
  memory.request_virt_barray = Request;
  memory.realize_virt_arrays = Realize;
  memory.access_virt_barray = Access;
  memory.free_pool = FreePool;
  info.client_data = this;
  arrayCount_ = 0;
  realized_ = false;
}

JpegCoefficientMemory& JpegCoefficientMemory::Of(j_common_ptr info) {
  return *static_cast<JpegCoefficientMemory*>(info->client_data);
}

JpegCoefficientMemory::Array* JpegCoefficientMemory::Find(jvirt_barray_ptr handle) {
  for (std::size_t i = 0; i < arrayCount_; ++i) {
    if (reinterpret_cast<jvirt_barray_ptr>(&arrays_[i]) == handle) return &arrays_[i];
  }
  return nullptr;
}

jvirt_barray_ptr JpegCoefficientMemory::Request(j_common_ptr info, int pool, boolean preZero,
                                                JDIMENSION blocksPerRow, JDIMENSION rows,
                                                JDIMENSION maxAccess) {
  JpegCoefficientMemory& self = Of(info);
  // Arrays of another lifetime, or more than a picture has components, stay with the library.
  if (pool != JPOOL_IMAGE || self.realized_ || self.arrayCount_ == self.arrays_.size()) {
    return self.libraryRequest_(info, pool, preZero, blocksPerRow, rows, maxAccess);
  }
  Array& array = self.arrays_[self.arrayCount_++];
  array = Array{blocksPerRow, rows, preZero != FALSE, nullptr};
  return reinterpret_cast<jvirt_barray_ptr>(&array);
}

void JpegCoefficientMemory::Realize(j_common_ptr info) {
  JpegCoefficientMemory& self = Of(info);
  if (self.arrayCount_ > 0 && !self.realized_) {
    if (!self.Lay()) Exit(info, JERR_OUT_OF_MEMORY);
    self.realized_ = true;
  }
  self.libraryRealize_(info);
}

bool JpegCoefficientMemory::Lay() {
  // The blocks of every array first, then the tables of where their rows start.
  std::size_t blockBytes = 0;
  std::size_t tableBytes = 0;
  for (std::size_t i = 0; i < arrayCount_; ++i) {
    blockBytes += std::size_t{arrays_[i].blocksPerRow} * arrays_[i].rows * sizeof(JBLOCK);
    tableBytes += std::size_t{arrays_[i].rows} * sizeof(JBLOCKROW);
  }
  const std::size_t needed = blockBytes + tableBytes;
  if (needed > mappedBytes_) {
    Release();
    std::size_t bytes = needed;
    void* mapping = Map(bytes);
    if (mapping == nullptr) return false;
    mapping_ = mapping;
    mappedBytes_ = bytes;
    untouched_ = true;  // fresh pages read as zeros
  }
  auto* blocks = static_cast<JBLOCK*>(mapping_);
  auto* tables = reinterpret_cast<JBLOCKROW*>(static_cast<char*>(mapping_) + blockBytes);
  for (std::size_t i = 0; i < arrayCount_; ++i) {
    Array& array = arrays_[i];
    const std::size_t count = std::size_t{array.blocksPerRow} * array.rows;
    if (array.preZero && !untouched_) std::memset(blocks, 0, count * sizeof(JBLOCK));
    array.rowStarts = tables;
    for (JDIMENSION row = 0; row < array.rows; ++row) {
      tables[row] = blocks + std::size_t{row} * array.blocksPerRow;
    }
    blocks += count;
    tables += array.rows;
  }
  untouched_ = false;
  return true;
}

JBLOCKARRAY JpegCoefficientMemory::Access(j_common_ptr info, jvirt_barray_ptr handle,
                                          JDIMENSION startRow, JDIMENSION rows, boolean writable) {
  JpegCoefficientMemory& self = Of(info);
  const Array* array = self.Find(handle);
  if (array == nullptr) return self.libraryAccess_(info, handle, startRow, rows, writable);
  if (!self.realized_ || startRow > array->rows || rows > array->rows - startRow) {
    Exit(info, JERR_BAD_VIRTUAL_ACCESS);
  }
  return array->rowStarts + startRow;
}

void JpegCoefficientMemory::FreePool(j_common_ptr info, int pool) {
  JpegCoefficientMemory& self = Of(info);
  if (pool == JPOOL_IMAGE) {
    // The picture is done with (jpeg_abort, jpeg_finish_decompress); the mapping stays for the
    // next one.
    self.arrayCount_ = 0;
    self.realized_ = false;
  }
  self.libraryFreePool_(info, pool);
}

void JpegCoefficientMemory::Release() {
  if (mapping_ != nullptr) munmap(mapping_, mappedBytes_);
  mapping_ = nullptr;
  mappedBytes_ = 0;
}

}  // namespace toolkit::qt

// Working memory of index builds whose bytes are always written before they are read.
//
// It grows without being zeroed and keeps its pages when asked for less, so that the builds
// after the first find their memory touched already: on a virtual machine a page's first touch
// costs more than the work done in it. It holds as much as the largest request made of it.
#pragma once

#include <cstddef>
#include <memory>

namespace xfer {

class Scratch {
 public:
  // At least `bytes` bytes. Their contents are undefined when the scratch had to grow for them,
  // else what was written there before.
  char* Bytes(std::size_t bytes) {
    if (bytes > size_) {
      memory_ = std::make_unique_for_overwrite<std::byte[]>(bytes);
      size_ = bytes;
    }
    return reinterpret_cast<char*>(memory_.get());
  }

  // Bytes(bytes), with the pages it grew by touched first: for a thread with nothing better to do
  // before the memory is needed.
  char* Touched(std::size_t bytes) {
    const bool grows = bytes > size_;
    char* const start = Bytes(bytes);
    if (grows) {
      for (std::size_t at = 0; at < bytes; at += kPageBytes) start[at] = 0;
    }
    return start;
  }

  // Room for `count` objects of a trivially copyable type, of undefined values as Bytes.
  template <typename T>
  T* Array(std::size_t count) {
    return reinterpret_cast<T*>(Bytes(count * sizeof(T)));
  }

 private:
  static constexpr std::size_t kPageBytes = 4096;

  std::unique_ptr<std::byte[]> memory_;
  std::size_t size_ = 0;
};

}  // namespace xfer

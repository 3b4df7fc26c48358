#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

namespace zorve {

// A block of bytes that is not cleared when made: every byte is written
// before it is read, and clearing megabytes for each run would cost a small
// drawing more than its conversion.
class ByteBuffer {
 public:
  explicit ByteBuffer(std::size_t size)
      : bytes_(std::make_unique_for_overwrite<char[]>(size)), size_(size) {}

  char* data() { return bytes_.get(); }
  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  char& operator[](std::size_t i) { return bytes_[i]; }

  // Doubles the size, keeping the first `kept` bytes.
  void grow(std::size_t kept) {
    auto larger = std::make_unique_for_overwrite<char[]>(2 * size_);
    std::memcpy(larger.get(), bytes_.get(), kept);
    bytes_ = std::move(larger);
    size_ *= 2;
  }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_;
};

}  // namespace zorve

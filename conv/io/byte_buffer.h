#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace zorve {

// A block of bytes that is not cleared when made: every byte is written
// before it is read, and clearing megabytes for each run would cost a small
// drawing more than its conversion.
class ByteBuffer {
 public:
  explicit ByteBuffer(std::size_t size)
      : bytes_(static_cast<char*>(std::malloc(size))), size_(size) {
    if (bytes_ == nullptr) throw std::bad_alloc();
  }
  ~ByteBuffer() { std::free(bytes_); }
  ByteBuffer(ByteBuffer&& other) noexcept
      : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  ByteBuffer& operator=(ByteBuffer&& other) noexcept {
    std::swap(bytes_, other.bytes_);
    std::swap(size_, other.size_);
    return *this;
  }

  char* data() { return bytes_; }
  const char* data() const { return bytes_; }
  std::size_t size() const { return size_; }
  char& operator[](std::size_t i) { return bytes_[i]; }

  // Doubles the size, keeping the bytes. A large block grows where it is
  // mapped, without a copy, its pages touched once.
  void grow() {
    void* larger = std::realloc(bytes_, 2 * size_);
    if (larger == nullptr) throw std::bad_alloc();  // the buffer keeps the old block
    bytes_ = static_cast<char*>(larger);
    size_ *= 2;
  }

 private:
  char* bytes_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace zorve

#include "conv/io/read_window.h"

#include <cstring>
#include <utility>

namespace zorve {

ReadWindow::ReadWindow(SystemFile file)
    : file_(file), buffer_(headroom + block_Size), ahead_(headroom + block_Size) {
  read_Ahead();
}

void ReadWindow::read_Ahead() {
  reader_.start([this] { ahead_Read_ = read_Some(file_, ahead_.data() + headroom, block_Size); });
}

bool ReadWindow::read_More() {
  if (end_Reached_ || full_) return false;
  reader_.wait();
  Transfer read = ahead_Read_;
  if (read.bytes == 0) {
    error_ = read.error;
    end_Reached_ = true;
    return false;
  }
  std::size_t kept = end_ - pin_;
  if (kept <= headroom) {
    // The few pinned bytes go in front of the block, which becomes the window.
    std::size_t new_Pin = headroom - kept;
    std::memcpy(ahead_.data() + new_Pin, buffer_.data() + pin_, kept);
    std::swap(buffer_, ahead_);
    begin_ = new_Pin + (begin_ - pin_);
    pin_ = new_Pin;
    end_ = headroom + read.bytes;
  } else {
    if (!make_Room(read.bytes)) return false;
    std::memcpy(buffer_.data() + end_, ahead_.data() + headroom, read.bytes);
    end_ += read.bytes;
  }
  bytes_Read_ += read.bytes;
  if (observer_) observer_(bytes_Read_);
  read_Ahead();
  return true;
}

// Moves the pinned bytes to the front and grows the buffer while they and
// `size` more do not fit.
bool ReadWindow::make_Room(std::size_t size) {
  std::memmove(buffer_.data(), buffer_.data() + pin_, end_ - pin_);
  end_ -= pin_;
  begin_ -= pin_;
  pin_ = 0;
  while (buffer_.size() - end_ < size) {
    if (buffer_.size() >= most_Kept) {
      full_ = true;
      return false;
    }
    buffer_.grow(end_);
  }
  return true;
}

}  // namespace zorve

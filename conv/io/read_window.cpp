#include "conv/io/read_window.h"

#include <cstring>

namespace zorve {

ReadWindow::ReadWindow(SystemFile file) : file_(file), buffer_(block_Size) {}

// Moves the bytes from the pin on to the front, grows the buffer when they
// fill it, and reads what fits behind them.
bool ReadWindow::read_More() {
  if (end_Reached_ || full_) return false;
  std::memmove(buffer_.data(), buffer_.data() + pin_, end_ - pin_);
  end_ -= pin_;
  begin_ -= pin_;
  pin_ = 0;
  if (end_ == buffer_.size()) {
    if (buffer_.size() >= most_Kept) {
      full_ = true;
      return false;
    }
    buffer_.grow(end_);
  }
  Transfer read = read_Some(file_, buffer_.data() + end_, buffer_.size() - end_);
  if (read.bytes == 0) {
    error_ = read.error;
    end_Reached_ = true;
    return false;
  }
  end_ += read.bytes;
  bytes_Read_ += read.bytes;
  if (observer_) observer_(bytes_Read_);
  return true;
}

}  // namespace zorve

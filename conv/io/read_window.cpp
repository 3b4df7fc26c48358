#include "conv/io/read_window.h"

#include <cstring>
#include <utility>

namespace zorve {

ReadWindow::ReadWindow(ByteSource& source, Reading reading)
    : source_(source), buffer_(headroom + block_Size), next_(headroom + block_Size) {
  if (reading == Reading::ahead) {
    reader_.emplace();
    read_Next();
  }
}

void ReadWindow::read_Next() {
  auto read = [this] { next_Read_ = source_.read_Some(next_.data() + headroom, block_Size); };
  if (reader_)
    reader_->start(read);
  else
    read();
}

bool ReadWindow::read_More() {
  if (end_Reached_ || full_) return false;
  if (reader_)
    reader_->wait();
  else
    read_Next();
  Transfer read = next_Read_;
  if (read.bytes == 0) {
    error_ = read.error;
    end_Reached_ = true;
    return false;
  }
  std::size_t kept = end_ - pin_;
  if (kept <= headroom) {
    // The few pinned bytes go in front of the block, which becomes the window.
    std::size_t new_Pin = headroom - kept;
    std::memcpy(next_.data() + new_Pin, buffer_.data() + pin_, kept);
    std::swap(buffer_, next_);
    begin_ = new_Pin + (begin_ - pin_);
    pin_ = new_Pin;
    end_ = headroom + read.bytes;
  } else {
    if (!make_Room(read.bytes)) return false;
    std::memcpy(buffer_.data() + end_, next_.data() + headroom, read.bytes);
    end_ += read.bytes;
  }
  bytes_Read_ += read.bytes;
  if (observer_) observer_(bytes_Read_);
  if (reader_) read_Next();
  return true;
}

// Moves the pinned bytes to the front and grows the buffer while they and
// `size` more do not fit.
bool ReadWindow::make_Room(std::size_t size) {
  // Once at the front, a long hold stays there: moving it again for every
  // block would copy it over itself again and again.
  if (pin_ != 0) {
    std::memmove(buffer_.data(), buffer_.data() + pin_, end_ - pin_);
    end_ -= pin_;
    begin_ -= pin_;
    pin_ = 0;
  }
  while (buffer_.size() - end_ < size) {
    if (buffer_.size() >= most_Kept) {
      full_ = true;
      return false;
    }
    buffer_.grow();
  }
  return true;
}

}  // namespace zorve

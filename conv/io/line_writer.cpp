/*
 * Collects lines ending in CR LF in a buffer of block_Size bytes and hands it to the sink when it
 * fills or on flush(). put_Lines_Slowly picks a path by line ends: CR LF input is copied as it is,
 * LF input is expanded, and mixed input is split and put line by line. The first failed write
 * stays in error_, and every later send drops its bytes.
 */
#include "conv/io/line_writer.h"

#include <algorithm>

#include "conv/io/byte_scan.h"
#include "conv/io/crlf_expansion.h"

namespace zorve {

namespace {
constexpr std::size_t block_Size = 1 << 18;
}  // namespace

LineWriter::LineWriter(ByteSink& sink) : sink_(sink), buffer_(block_Size) {}

void LineWriter::send() {
  // used_ is reset even after an error, so bytes are dropped but the buffer can still take more.
  if (used_ > 0 && !error_) error_ = sink_.write(std::string_view(buffer_.data(), used_));
  used_ = 0;
}

bool LineWriter::flush() {
  send();
  return !error_;
}

void LineWriter::put_Lines_Slowly(std::string_view lines, LineEnds ends) {
  switch (ends) {
    case LineEnds::crlf:
      return put_Raw(lines);
    case LineEnds::lf:
      return put_Lf_Lines(lines);
    case LineEnds::mixed:
      return put_Mixed_Lines(lines);
  }
}

void LineWriter::put_Raw(std::string_view bytes) {
  // Runs of at least direct_Size (32768) bytes skip the copy and go out together with the buffered
  // bytes.
  if (bytes.size() >= direct_Size) return write_Directly(bytes);
  // Fills the buffer to the brim and sends it, so the copy never overruns.
  while (bytes.size() > buffer_.size() - used_) {
    std::size_t part = buffer_.size() - used_;
    bytes.copy(buffer_.data() + used_, part);
    used_ += part;
    bytes.remove_prefix(part);
    send();
  }
  bytes.copy(buffer_.data() + used_, bytes.size());
  used_ += bytes.size();
}

void LineWriter::put_Lf_Lines(std::string_view bytes) {
  while (!bytes.empty() && !error_) {
    // Every byte may be a LF that becomes two.
    std::size_t room = buffer_.size() - used_;
    // Each input byte may become two, so only half the room (less the slack) is taken. Example:
    // with 200000 bytes of room, (200000 - expansion_Slack) / 2 input bytes are taken. With a
    // quarter of the buffer or less left, the buffer is sent first rather than filled in small
    // pieces.
    std::size_t part = room > buffer_.size() / 4 ? (room - expansion_Slack) / 2 : 0;
    if (part == 0) {
      send();
      continue;
    }
    part = std::min(part, bytes.size());
    char* end = expand_Lf(bytes.substr(0, part), buffer_.data() + used_);
    used_ = static_cast<std::size_t>(end - buffer_.data());
    bytes.remove_prefix(part);
  }
}

void LineWriter::put_Mixed_Lines(std::string_view bytes) {
  const char* end = bytes.data() + bytes.size();
  for (const char* line = bytes.data(); line < end;) {
    const char* line_End = byte_scan::find_Line_End(line, end);
    put_Line(std::string_view(line, static_cast<std::size_t>(line_End - line)));
    // A CR LF end skips two bytes; a CR or LF alone skips one.
    bool crlf = line_End + 1 < end && line_End[0] == '\r' && line_End[1] == '\n';
    line = line_End + (crlf ? 2 : 1);
  }
}

void LineWriter::write_Directly(std::string_view bytes) {
  if (!error_) error_ = sink_.write(std::string_view(buffer_.data(), used_), bytes);
  used_ = 0;
}

// A line longer than the whole buffer goes out in its own writes.
void LineWriter::write_Through(std::string_view text) {
  put_Raw(text);
  put_Raw("\r\n");
}

}  // namespace zorve

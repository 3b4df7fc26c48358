#include "conv/dxf/drawing_format.h"

#include "conv/dxf/markers.h"
#include "conv/dxf/pair_cursor.h"

namespace zorve {

namespace {

bool is_Blank(char c) { return c == ' ' || c == '\t'; }
bool is_Digit(char c) { return c >= '0' && c <= '9'; }

// Every byte a group code line holds; the first other one ends the line, or
// shows that it is none.
constexpr std::string_view group_Code_Bytes = " \t+-0123456789";

RunError::Kind binary_Format(std::string_view start) {
  if (start.starts_with(markers::binary_Sentinel)) return RunError::Kind::binary_Input;
  if (start.size() >= markers::dwg_Version_Size && start.starts_with(markers::dwg_Version_Start) &&
      start.substr(2, 4).find_first_not_of("0123456789.") == std::string_view::npos)
    return RunError::Kind::dwg_Input;
  return RunError::Kind::none;
}

// Whether a line is a group code as DXF readers take it: an integer, with
// blanks or tabs around it.
bool is_Group_Code(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && is_Blank(line[i])) ++i;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
  std::size_t digits = i;
  while (i < line.size() && is_Digit(line[i])) ++i;
  if (i == digits) return false;
  while (i < line.size() && is_Blank(line[i])) ++i;
  return i == line.size();
}

}  // namespace

RunError::Kind drawing_Format_Error(PairCursor& in) {
  while (in.unread().size() < markers::binary_Sentinel.size() && in.read_More()) {
  }
  if (RunError::Kind binary = binary_Format(in.unread()); binary != RunError::Kind::none)
    return binary;
  std::size_t first = in.unread().starts_with(markers::utf8_Byte_Order_Mark)
                          ? markers::utf8_Byte_Order_Mark.size()
                          : 0;
  // A huge text with no line end is told by its first letter, not read
  // whole; the bytes up to `scanned` are a group code's.
  for (std::size_t scanned = first;;) {
    std::string_view bytes = in.unread();
    std::size_t stop = bytes.find_first_not_of(group_Code_Bytes, scanned);
    if (stop != std::string_view::npos) {
      if (bytes[stop] != '\r' && bytes[stop] != '\n') return RunError::Kind::not_Dxf_Input;
      return is_Group_Code(bytes.substr(first, stop - first)) ? RunError::Kind::none
                                                              : RunError::Kind::not_Dxf_Input;
    }
    scanned = bytes.size();
    // At the input's end, the last line ends there; an input empty but for
    // the byte order mark is an empty drawing. A failed read, or a line too
    // long to keep, is for the conversion to meet and report.
    if (!in.read_More()) {
      if (in.full() || in.reading_Error() || scanned == first) return RunError::Kind::none;
      return is_Group_Code(in.unread().substr(first)) ? RunError::Kind::none
                                                      : RunError::Kind::not_Dxf_Input;
    }
  }
}

}  // namespace zorve

#include "conv/dxf/pair_reader.h"

namespace zorve {

namespace {

// Group codes are mostly written three characters wide; such a line, ended
// by CR LF or LF, is taken without a scan.
std::optional<std::string_view> short_Code_Line(ReadWindow& window) {
  std::string_view bytes = window.unread();
  if (bytes.size() < 5) return std::nullopt;
  auto is_Text = [](char c) { return static_cast<unsigned char>(c) > '\r'; };
  if (!is_Text(bytes[0]) || !is_Text(bytes[1]) || !is_Text(bytes[2])) return std::nullopt;
  std::size_t end_Size = bytes[3] == '\n' ? 1 : bytes[3] == '\r' && bytes[4] == '\n' ? 2 : 0;
  if (end_Size == 0) return std::nullopt;
  window.consume(3 + end_Size);
  return bytes.substr(0, 3);
}

}  // namespace

PairRead PairReader::get_Pair(GroupPair& pair) {
  // The pin keeps the code line in the window while the value line is read.
  if (!holding_) window_.pin();
  pair_Start_ = window_.since_Pin();
  std::optional<std::string_view> code = short_Code_Line(window_);
  if (code)
    lines_.count(1);
  else
    code = lines_.next_Line();
  if (!code) return PairRead::end;
  std::size_t code_Offset = window_.offset_From_Pin(code->data());
  std::size_t code_Size = code->size();
  std::optional<std::string_view> value = lines_.next_Line();
  pair.code = window_.pinned(code_Offset, code_Size);
  if (!value) return PairRead::code_Only;
  pair.value = *value;
  // Each line end takes one or two bytes: four in all means two CR LF.
  pair.crlf = window_.since_Pin() - pair_Start_ == code_Size + value->size() + 4;
  return PairRead::pair;
}

void PairReader::put_Back() {
  window_.unread_From_Pin(pair_Start_);
  lines_.count(-2);
}

}  // namespace zorve

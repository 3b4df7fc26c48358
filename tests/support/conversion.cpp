#include "support/conversion.h"

#include <filesystem>

namespace zorve::testing {

ConvServices RecordedServices::services() {
  return {[this](std::string_view message) { messages.emplace_back(message); },
          [this](bool enabled) { start_States.push_back(enabled); }};
}

std::string dxf(std::initializer_list<std::string_view> lines, std::string_view eol) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += eol;
  }
  return text;
}

const std::string kDrawing =
    dxf({"  0", "ATTRIB", " 10", "1", "  2", "T", " 70", "     0", "  0", "EOF"});
const std::string kMoved =
    dxf({"  0", "ATTRIB", " 10", "3", "  2", "T", " 70", "     0", "  0", "EOF"});

Conversion convert(std::string_view input, std::string_view tag, std::string_view x,
                   std::string_view y, std::string_view height) {
  TempDir dir;
  write_File(dir / "in.dxf", input);
  ConvFields fields{(dir / "in.dxf").string(),
                    (dir / "out.dxf").string(),
                    std::string(tag),
                    std::string(x),
                    std::string(y),
                    std::string(height)};
  Conversion conversion;
  conversion.result = conv_Start(fields, conversion.recorded.services());
  if (std::filesystem::exists(dir / "out.dxf")) conversion.output = read_File(dir / "out.dxf");
  return conversion;
}

}  // namespace zorve::testing

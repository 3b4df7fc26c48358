#include "ui/form1_events.h"

#include <cmath>

#include "ui/form1_table.h"

namespace zorve::form1 {

Point centred_Frame(Point screen_Origin, int screen_Width, int screen_Height, int frame_Width,
                    int frame_Height) {
  return {screen_Origin.x + (screen_Width - frame_Width) / 2,
          screen_Origin.y + (screen_Height - frame_Height) / 2};
}

int set_Lbl_cnt(int top_A, int height_A, int height_B) {
  double top = top_A + (height_A - height_B) / 2.0;
  return static_cast<int>(std::lround(top));
}

bool CommonDialog::show(Kind kind) {
  std::optional<std::string> chosen = dialog_(kind, FileName);
  if (!chosen) return false;
  FileName = *chosen;
  return true;
}

ConvResult cmd_Trn_Click(const std::function<std::string(std::string_view box)>& text_Of,
                         const ConvServices& services) {
  ConvFields fields{text_Of(input_Box), text_Of(output_Box), text_Of(tag_Box),
                    text_Of(x_Box),     text_Of(y_Box),      text_Of(height_Box)};
  return conv_Start(fields, services);
}

}  // namespace zorve::form1

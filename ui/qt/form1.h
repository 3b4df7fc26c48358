#pragma once

#include <QWidget>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zorve {

class FileDialog;

// The tool's one window, made from the table of ui/form1_table.h: six text
// boxes, their labels, two browse buttons and the start button. It gathers
// the texts and shows what the conversion reports; the conversion itself
// happens in conv_Start.
class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* widget(std::string_view name) const;
  QLabel* label(std::string_view name) const;
  QLineEdit* box(std::string_view name) const;

  void Load();
  static void set_Lbl_cnt(const QWidget* ctl_A, QWidget* ctl_B);
  void centre_Frame();
  void cmd_Br_Click();
  void cmd_Obr_Click();
  void cmd_Trn_Click();

  // The two services that conv_Start borrows.
  void show_Message(std::string_view message);
  void enable_Start(bool enabled);

  QLineEdit* txt_Input;
  QLineEdit* txt_Oname;
  QPushButton* cmd_Trn;
  FileDialog* Cdg;

  bool loaded_ = false;
  bool frame_Pending_ = false;  // centred before the window manager added the frame
};

}  // namespace zorve

#pragma once

#include <QWidget>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zorve {

class FileDialog;

// The tool's one window: six text boxes, their labels, two browse buttons and
// the start button. It gathers the texts and shows what the conversion
// reports; the conversion itself happens in conv_Start.
class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Load();
  void centre_Frame();
  void cmd_Br_Click();
  void cmd_Obr_Click();
  void cmd_Trn_Click();

  // The two services that conv_Start borrows.
  void show_Message(std::string_view message);
  void enable_Start(bool enabled);

  QLabel* lbl_Input;
  QLineEdit* txt_Input;
  QPushButton* cmd_Br;
  QLabel* lbl_Oname;
  QLineEdit* txt_Oname;
  QPushButton* cmd_Obr;
  QLabel* lbl_Att;
  QLineEdit* txt_Attname;
  QLabel* lbl_X;
  QLineEdit* txt_X;
  QLabel* lbl_Y;
  QLineEdit* txt_Y;
  QLabel* lbl_strH;
  QLineEdit* txt_StrH;
  QLabel* Label1;
  QPushButton* cmd_Trn;
  FileDialog* Cdg;

  bool loaded_ = false;
  bool frame_Pending_ = false;  // centred before the window manager added the frame
};

}  // namespace zorve

#pragma once

#include <QWidget>
#include <string_view>

#include "ui/form1_run.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zorve {

class FileDialog;
class InputBlocker;

// The tool's one window, made from the table of ui/form1_table.h: six text
// boxes, their labels, two browse buttons and the start button. It gathers
// the texts and shows what the conversion reports; the conversion itself
// happens beside the window's thread, as its RunState tells: the window
// repaints and answers the system but takes no input, which it drops; a
// request to close it waits for the run's end.
class Form1 : public QWidget, private form1::RunView {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

  // The files given to the program, into the input box as the Open dialog
  // puts them there.
  void open_Files(const QStringList& names);

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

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

  // What the run tells the window.
  void show_Message(std::string_view message) override;
  void show_Running(bool running) override;
  void answer_System() override;
  void repaint_Strip() override;
  void focus_On(std::string_view control) override;
  void close_Later() override;
  QRect progress_Strip() const;

  QLineEdit* txt_Input;
  QLineEdit* txt_Oname;
  QPushButton* cmd_Trn;
  FileDialog* Cdg;

  InputBlocker* input_Blocker_;
  form1::RunState run_{*this};

  bool loaded_ = false;
  bool frame_Pending_ = false;  // centred before the window manager added the frame
};

}  // namespace zorve

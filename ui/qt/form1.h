#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/form1_events.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zorve {

class FileDialog;
class InputBlocker;

// The tool's one window, made from the table of ui/form1_table.h: six text
// boxes, their labels, two browse buttons and the start button. It gathers
// the texts and shows what the conversion reports; the conversion itself
// happens in conv_Start, on the window's thread. During a run the window
// repaints and answers the system but takes no input, which it drops; a
// request to close it waits for the run's end.
class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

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

  // The services that conv_Start borrows.
  void show_Message(std::string_view message);
  void enable_Start(bool enabled);
  void show_Progress(std::uint64_t bytes_Read, std::uint64_t input_Size);
  QRect progress_Strip() const;

  QLineEdit* txt_Input;
  QLineEdit* txt_Oname;
  QPushButton* cmd_Trn;
  FileDialog* Cdg;

  InputBlocker* input_Blocker_;
  std::optional<form1::RunPacing> pacing_;  // while a run goes on
  std::uint64_t bytes_Read_ = 0;
  std::uint64_t input_Size_ = 0;
  bool close_Pending_ = false;  // asked to close during a run

  bool loaded_ = false;
  bool frame_Pending_ = false;  // centred before the window manager added the frame
};

}  // namespace zorve

#include "ui/form1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "conv/conv_request.h"
#include "ui/file_dialog.h"
#include "ui/file_drop.h"
#include "ui/twips.h"

namespace zorve {

namespace {

// The stored sizes were made for 9-point text in a font with little line
// spacing; the CJK fonts here have much more, so the text is a point smaller
// to keep every caption clear of the boxes, and the note smaller still to keep
// its three lines inside its border.
constexpr double text_Points = 8;
constexpr double note_Points = 7.5;

QLabel* sized_Label(QWidget* form, const char* name, const char* caption, int left, int top) {
  auto* label = new QLabel(QString::fromUtf8(caption), form);
  label->setObjectName(name);
  label->move(pixels(left), pixels(top));
  label->adjustSize();
  return label;
}

QLineEdit* text_Box(QWidget* form, const char* name, const char* text, QRect geometry) {
  auto* box = new QLineEdit(QString::fromUtf8(text), form);
  box->setObjectName(name);
  box->setGeometry(geometry);
  return box;
}

QPushButton* button(QWidget* form, const char* name, const char* caption, QRect geometry) {
  auto* push = new QPushButton(QString::fromUtf8(caption), form);
  push->setObjectName(name);
  push->setGeometry(geometry);
  return push;
}

// Centres the label ctl_B vertically on the text box ctl_A; only its top moves.
void set_Lbl_cnt(const QWidget* ctl_A, QWidget* ctl_B) {
  double top = ctl_A->y() + (ctl_A->height() - ctl_B->height()) / 2.0;
  ctl_B->move(ctl_B->x(), static_cast<int>(std::lround(top)));
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("ZORVE"));
  setFixedSize(pixels(4380), pixels(3945));
  QFont text_Font = font();
  text_Font.setPointSizeF(text_Points);
  setFont(text_Font);

  lbl_Input = sized_Label(this, "lbl_Input", "入力ファイル名", 120, 120);
  txt_Input = text_Box(this, "txt_Input", "", twips_Rect(120, 360, 3375, 375));
  cmd_Br = button(this, "cmd_Br", "参照", twips_Rect(3600, 360, 735, 375));
  lbl_Oname = sized_Label(this, "lbl_Oname", "出力ファイル名", 120, 840);
  txt_Oname = text_Box(this, "txt_Oname", "", twips_Rect(120, 1080, 3375, 375));
  cmd_Obr = button(this, "cmd_Obr", "参照", twips_Rect(3600, 1080, 735, 375));
  lbl_Att = sized_Label(this, "lbl_Att", "属性名", 240, 1800);
  txt_Attname = text_Box(this, "txt_Attname", "", twips_Rect(1200, 1680, 1215, 375));
  lbl_X = sized_Label(this, "lbl_X", "移動距離Ｘ", 240, 2400);
  txt_X = text_Box(this, "txt_X", "0", twips_Rect(1200, 2280, 1215, 375));
  lbl_Y = sized_Label(this, "lbl_Y", "移動距離Y", 240, 3000);
  txt_Y = text_Box(this, "txt_Y", "0", twips_Rect(1200, 2880, 1215, 375));
  lbl_strH = sized_Label(this, "lbl_strH", "文字高さ", 240, 3600);
  txt_StrH = text_Box(this, "txt_StrH", "", twips_Rect(1200, 3480, 1215, 375));

  Label1 = new QLabel(QString::fromUtf8("文字高さ入力なしの場合は、文字高さ変更なし"), this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(twips_Rect(2520, 2400, 1695, 735));
  Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // One pixel inside the border on every side; Qt's default indent would take
  // half a letter's width from the top too.
  Label1->setIndent(0);
  Label1->setMargin(1);
  text_Font.setPointSizeF(note_Points);
  Label1->setFont(text_Font);

  cmd_Trn = button(this, "cmd_Trn", "変換開始", twips_Rect(2880, 3240, 1215, 495));

  Cdg = new FileDialog(this);
  Cdg->setObjectName("Cdg");

  // Assistive technology reads a text box's name from its label.
  lbl_Input->setBuddy(txt_Input);
  lbl_Oname->setBuddy(txt_Oname);
  lbl_Att->setBuddy(txt_Attname);
  lbl_X->setBuddy(txt_X);
  lbl_Y->setBuddy(txt_Y);
  lbl_strH->setBuddy(txt_StrH);

  // A Japanese input method would otherwise type full-width digits here.
  for (QLineEdit* number : {txt_X, txt_Y, txt_StrH})
    number->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

  QWidget* order[] = {txt_Input, cmd_Br,    txt_Attname, txt_X,  txt_Y,
                      txt_StrH,  txt_Oname, cmd_Obr,     cmd_Trn};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  txt_Input->setFocus();

  new FileDrop(this, txt_Input, txt_Oname);

  connect(cmd_Br, &QPushButton::clicked, this, &Form1::cmd_Br_Click);
  connect(cmd_Obr, &QPushButton::clicked, this, &Form1::cmd_Obr_Click);
  connect(cmd_Trn, &QPushButton::clicked, this, &Form1::cmd_Trn_Click);
}

void Form1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (loaded_) return;
  loaded_ = true;
  Load();
}

void Form1::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // On X11 the window manager adds the frame only when it maps the window, so
  // the centring at start-up saw the client area alone.
  if (frame_Pending_ && frameGeometry() != geometry()) {
    frame_Pending_ = false;
    centre_Frame();
  }
}

void Form1::Load() {
  centre_Frame();
  frame_Pending_ = frameGeometry() == geometry();
  set_Lbl_cnt(txt_Attname, lbl_Att);
  set_Lbl_cnt(txt_X, lbl_X);
  set_Lbl_cnt(txt_Y, lbl_Y);
  set_Lbl_cnt(txt_StrH, lbl_strH);
}

// The outer frame, title bar included, on the whole screen, not only the part
// that panels leave free.
void Form1::centre_Frame() {
  QRect screen_Area = screen()->geometry();
  QSize frame = frameGeometry().size();
  move(screen_Area.x() + (screen_Area.width() - frame.width()) / 2,
       screen_Area.y() + (screen_Area.height() - frame.height()) / 2);
}

// A cancelled dialog leaves the box as it was, typed text included.
void Form1::cmd_Br_Click() {
  if (Cdg->ShowOpen()) txt_Input->setText(Cdg->FileName);
}

void Form1::cmd_Obr_Click() {
  if (Cdg->ShowSave()) txt_Oname->setText(Cdg->FileName);
}

void Form1::cmd_Trn_Click() {
  ConvFields fields{txt_Input->text().toStdString(),   txt_Oname->text().toStdString(),
                    txt_Attname->text().toStdString(), txt_X->text().toStdString(),
                    txt_Y->text().toStdString(),       txt_StrH->text().toStdString()};
  conv_Start(fields, {[this](std::string_view message) { show_Message(message); },
                      [this](bool enabled) { enable_Start(enabled); }});
}

void Form1::show_Message(std::string_view message) {
  QMessageBox box(QMessageBox::NoIcon, windowTitle(),
                  QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())),
                  QMessageBox::Ok, this);
  box.exec();
}

void Form1::enable_Start(bool enabled) {
  if (cmd_Trn->isEnabled() == enabled) return;
  // The run holds the window's thread; the cursor is what shows it working.
  if (enabled)
    QApplication::restoreOverrideCursor();
  else
    QApplication::setOverrideCursor(Qt::WaitCursor);
  cmd_Trn->setEnabled(enabled);
}

}  // namespace zorve

#include "ui/qt/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <vector>

#include "ui/form1_inputs.h"
#include "ui/form1_table.h"
#include "ui/qt/file_dialog.h"
#include "ui/qt/file_drop.h"
#include "ui/qt/twips.h"

namespace zorve {

namespace {

// The stored sizes were made for 9-point text in a font with little line
// spacing; the CJK fonts here have much more, so the text is a point smaller
// to keep every caption clear of the boxes.
constexpr double text_Points = 8;
// The smallest the note's text becomes to wrap into two lines.
constexpr double least_Note_Points = 6;

QString text_Of(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The lines that a text takes, wrapped as a label wraps it to the width.
int wrapped_Lines(const QString& text, const QFont& font, int width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  int lines = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    ++lines;
  }
  layout.endLayout();
  return lines;
}

// The note's font: the window's, or as much smaller, by half points, as its
// caption needs to wrap into two lines inside the border, as it does on
// Windows; the CJK fonts here are wider than the Windows ones.
QFont note_Font(const QLabel& note) {
  QFont font = note.font();
  int width = note.contentsRect().width() - 2 * note.margin();
  for (double points = text_Points; points > least_Note_Points; points -= 0.5) {
    font.setPointSizeF(points);
    if (wrapped_Lines(note.text(), font, width) <= 2) return font;
  }
  font.setPointSizeF(least_Note_Points);
  return font;
}

QWidget* make_Control(QWidget* form, const form1::Control& control) {
  QWidget* made = nullptr;
  switch (control.kind) {
    case form1::Kind::label: {
      auto* label = new QLabel(text_Of(control.text), form);
      label->move(pixels(control.place.left), pixels(control.place.top));
      label->adjustSize();
      made = label;
      break;
    }
    case form1::Kind::note: {
      auto* note = new QLabel(text_Of(control.text), form);
      note->setGeometry(twips_Rect(control.place));
      note->setFrameStyle(QFrame::Box | QFrame::Plain);
      note->setWordWrap(true);
      note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      // One pixel inside the border on every side; Qt's default indent would
      // take half a letter's width from the top too.
      note->setIndent(0);
      note->setMargin(1);
      note->setFont(note_Font(*note));
      made = note;
      break;
    }
    case form1::Kind::text_Box: {
      auto* box = new QLineEdit(text_Of(control.text), form);
      box->setGeometry(twips_Rect(control.place));
      // A Japanese input method would otherwise type full-width digits here.
      if (control.number) box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
      made = box;
      break;
    }
    case form1::Kind::button:
      made = new QPushButton(text_Of(control.text), form);
      made->setGeometry(twips_Rect(control.place));
      break;
  }
  made->setObjectName(text_Of(control.name));
  return made;
}

}  // namespace

// Drops the user's input to the whole program while it is installed: a
// click, a key or a drop during a run must not wait in the queue to act
// once the run is over.
class InputBlocker : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::InputMethod:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletRelease:
      case QEvent::TabletMove:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        return true;
      default:
        return false;
    }
  }
};

Form1::Form1(QWidget* parent) : QWidget(parent) {
  setWindowTitle(text_Of(form1::caption));
  // Built in: no installed theme gives one to a window started from the
  // build folder. Its dialogs show it too.
  setWindowIcon(QIcon(QStringLiteral(":/icon/zorve.ico")));
  setFixedSize(pixels(form1::client_Width), pixels(form1::client_Height));
  QFont text_Font = font();
  text_Font.setPointSizeF(text_Points);
  setFont(text_Font);

  std::vector<const form1::Control*> focus_Order;
  for (const form1::Control& control : form1::controls) {
    make_Control(this, control);
    if (form1::takes_Focus(control)) focus_Order.push_back(&control);
  }
  // Assistive technology reads a text box's name from its label.
  for (const form1::Control& control : form1::controls)
    if (!control.buddy.empty()) label(control.name)->setBuddy(widget(control.buddy));

  std::sort(focus_Order.begin(), focus_Order.end(),
            [](auto* a, auto* b) { return a->tab_Index < b->tab_Index; });
  for (std::size_t i = 1; i < focus_Order.size(); ++i)
    setTabOrder(widget(focus_Order[i - 1]->name), widget(focus_Order[i]->name));
  widget(focus_Order.front()->name)->setFocus();

  txt_Input = box(form1::input_Box);
  txt_Oname = box(form1::output_Box);
  cmd_Trn = findChild<QPushButton*>(text_Of(form1::start_Button));
  Cdg = new FileDialog(this);
  Cdg->setObjectName("Cdg");
  new FileDrop(this);
  input_Blocker_ = new InputBlocker(this);

  // Enter presses the button that has the focus, as Space does.
  for (QPushButton* button : findChildren<QPushButton*>()) button->installEventFilter(this);
  // What a Japanese input method types into a number box becomes ASCII as
  // it is typed; each character stays one, so the cursor keeps its place.
  for (const form1::Control& control : form1::controls) {
    if (!control.number) continue;
    QLineEdit* number = box(control.name);
    connect(number, &QLineEdit::textEdited, number, [number](const QString& typed) {
      QString ascii = QString::fromStdString(form1::ascii_Number_Text(typed.toStdString()));
      if (ascii == typed) return;
      int cursor = number->cursorPosition();
      number->setText(ascii);
      number->setCursorPosition(cursor);
    });
  }

  connect(findChild<QPushButton*>(text_Of(form1::open_Button)), &QPushButton::clicked, this,
          &Form1::cmd_Br_Click);
  connect(findChild<QPushButton*>(text_Of(form1::save_Button)), &QPushButton::clicked, this,
          &Form1::cmd_Obr_Click);
  connect(cmd_Trn, &QPushButton::clicked, this, &Form1::cmd_Trn_Click);
}

QWidget* Form1::widget(std::string_view name) const {
  return findChild<QWidget*>(text_Of(name), Qt::FindDirectChildrenOnly);
}

QLabel* Form1::label(std::string_view name) const { return qobject_cast<QLabel*>(widget(name)); }

QLineEdit* Form1::box(std::string_view name) const {
  return qobject_cast<QLineEdit*>(widget(name));
}

void Form1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (loaded_) return;
  loaded_ = true;
  Load();
}

void Form1::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QRect strip = progress_Strip();
  form1::StripPart part = run_.strip_Part(strip.width());
  if (part.right > part.left) {
    QPainter painter(this);
    painter.fillRect(strip.left() + part.left, strip.top(), part.right - part.left, strip.height(),
                     palette().color(QPalette::Highlight));
  }
  // On X11 the window manager adds the frame only when it maps the window, so
  // the centring at start-up saw the client area alone.
  if (frame_Pending_ && frameGeometry() != geometry()) {
    frame_Pending_ = false;
    centre_Frame();
  }
}

void Form1::closeEvent(QCloseEvent* event) {
  if (!run_.close_Requested()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  static_cast<QPushButton*>(watched)->click();
  return true;
}

void Form1::Load() {
  centre_Frame();
  frame_Pending_ = frameGeometry() == geometry();
  for (const form1::Centring& pair : form1::centred_Labels)
    set_Lbl_cnt(widget(pair.box), widget(pair.label));
}

// Centres the label ctl_B vertically on the text box ctl_A; only its top moves.
void Form1::set_Lbl_cnt(const QWidget* ctl_A, QWidget* ctl_B) {
  ctl_B->move(ctl_B->x(), form1::set_Lbl_cnt(ctl_A->y(), ctl_A->height(), ctl_B->height()));
}

// The outer frame, title bar included, on the whole screen, not only the part
// that panels leave free.
void Form1::centre_Frame() {
  QRect screen_Area = screen()->geometry();
  QSize frame = frameGeometry().size();
  form1::Point place = form1::centred_Frame({screen_Area.x(), screen_Area.y()}, screen_Area.width(),
                                            screen_Area.height(), frame.width(), frame.height());
  move(place.x, place.y);
}

// A cancelled dialog leaves the box as it was, typed text included.
void Form1::cmd_Br_Click() {
  if (Cdg->ShowOpen()) txt_Input->setText(Cdg->FileName());
}

// Several inputs go into a folder.
void Form1::cmd_Obr_Click() {
  bool chosen = form1::output_Is_Folder(txt_Input->text().toStdString()) ? Cdg->ShowFolder()
                                                                         : Cdg->ShowSave();
  if (chosen) txt_Oname->setText(Cdg->FileName());
}

void Form1::open_Files(const QStringList& names) {
  std::vector<std::string> paths;
  for (const QString& name : names)
    paths.push_back(QFileInfo(name).absoluteFilePath().toStdString());
  Cdg->set_FileName(QString::fromStdString(form1::input_Box_Text(paths)));
  txt_Input->setText(Cdg->FileName());
}

void Form1::cmd_Trn_Click() {
  run_.cmd_Trn_Click([this](std::string_view name) { return box(name)->text().toStdString(); });
}

void Form1::show_Message(std::string_view message) {
  QMessageBox box(QMessageBox::NoIcon, windowTitle(), text_Of(message), QMessageBox::Ok, this);
  box.exec();
}

void Form1::show_Running(bool running) {
  if (running) {
    // The run holds the window's thread; the cursor is what shows it working.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(input_Blocker_);
  } else {
    qApp->removeEventFilter(input_Blocker_);
    QApplication::restoreOverrideCursor();
  }
  cmd_Trn->setEnabled(!running);
}

void Form1::answer_System() { QCoreApplication::processEvents(); }

void Form1::repaint_Strip() { update(progress_Strip()); }

void Form1::focus_On(std::string_view control) {
  if (control.empty()) {
    setFocus();
    return;
  }
  widget(control)->setFocus();
  if (QLineEdit* text = box(control)) text->selectAll();
}

void Form1::close_Later() {
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

QRect Form1::progress_Strip() const {
  return {0, pixels(form1::progress_Strip_Top), width(), pixels(form1::progress_Strip_Height)};
}

}  // namespace zorve

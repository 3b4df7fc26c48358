// The start button: the six texts go to the conversion, its messages come
// back in message boxes, and the button is off while a run goes on.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <vector>

#include "conv/messages.h"
#include "modal_closer.h"
#include "ui/qt/form1.h"

namespace zorve {

namespace {

QString from(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What a message box showed.
struct Shown {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  QWidget* owner;
  bool modal;
  bool start_Enabled;  // cmd_Trn's state while the box was open
  bool wait_Cursor;    // a wait cursor over the box
};

// The window, with every message box it opens recorded and closed.
struct Window {
  Form1 form;
  QPushButton* cmd_Trn = form.findChild<QPushButton*>("cmd_Trn");
  std::vector<Shown> shown;
  testing::ModalCloser closer{[this](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    QVERIFY(box != nullptr);
    shown.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                     box->parentWidget(), box->isModal(), cmd_Trn->isEnabled(),
                     QApplication::overrideCursor() != nullptr});
  }};

  void type(const char* box, const QString& text) {
    form.findChild<QLineEdit*>(box)->setText(text);
  }
  void start() {
    form.show();
    QTest::mouseClick(cmd_Trn, Qt::LeftButton);
  }
};

// Records cmd_Trn's state, and whether a wait cursor was up, at each change.
class StateLog : public QObject {
 public:
  explicit StateLog(QWidget* button) { button->installEventFilter(this); }
  std::vector<std::pair<bool, bool>> changes;  // enabled, wait cursor

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange) {
      const QCursor* cursor = QApplication::overrideCursor();
      changes.emplace_back(static_cast<QWidget*>(watched)->isEnabled(),
                           cursor != nullptr && cursor->shape() == Qt::WaitCursor);
    }
    return false;
  }
};

void write_File(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray read_File(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class StartButtonTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row needs the right box in the right field to get its message.
  void fieldMessages_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("message");

    // clang-format off
    QTest::newRow("all empty") << "" << "" << "" << "" << "" << from(messages::no_Input_Name);
    QTest::newRow("no output name") << "a.dxf" << "" << "0" << "0" << ""
                                    << from(messages::no_Output_Name);
    QTest::newRow("same names") << "a.dxf" << "a.dxf" << "0" << "0" << ""
                                << from(messages::same_File);
    QTest::newRow("X not a number") << "a.dxf" << "b.dxf" << "12abc" << "0" << ""
                                    << from(messages::bad_Number);
    QTest::newRow("Y not a number") << "a.dxf" << "b.dxf" << "0" << "y" << ""
                                    << from(messages::bad_Number);
    QTest::newRow("height not a number") << "a.dxf" << "b.dxf" << "0" << "0" << "abc"
                                         << from(messages::bad_Number);
    // clang-format on
  }

  void fieldMessages() {
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, height);
    QFETCH(QString, message);

    Window window;
    window.type("txt_Input", input);
    window.type("txt_Oname", output);
    window.type("txt_X", x);
    window.type("txt_Y", y);
    window.type("txt_StrH", height);
    window.start();

    QCOMPARE(window.shown.size(), std::size_t{1});
    const Shown& box = window.shown[0];
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, QString("ZORVE"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.owner, &window.form);
    QVERIFY(box.modal);
    QVERIFY(!box.wait_Cursor);
    QVERIFY(window.cmd_Trn->isEnabled());
  }

  void convertsThroughTheWindow() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("図面"));
    QString input = dir.filePath("図面/in.dxf");
    QString output = dir.filePath("図面/out.dxf");
    write_File(input,
               "  0\nATTRIB\n 10\n1\n 20\n1\n 40\n1\n  2\nNAME\n 70\n     0\n"
               "  0\nATTRIB\n 10\n1\n 20\n1\n 40\n1\n  2\nOTHER\n 70\n     0\n"
               "  0\nEOF\n");

    Window window;
    StateLog log(window.cmd_Trn);
    window.type("txt_Input", input);
    window.type("txt_Oname", output);
    window.type("txt_Attname", "NAME");
    window.type("txt_X", "10");
    window.type("txt_Y", "-5");
    window.type("txt_StrH", "3");
    window.start();

    QCOMPARE(window.shown.size(), std::size_t{0});
    QCOMPARE(read_File(output),
             QByteArray("  0\r\nATTRIB\r\n 10\r\n11\r\n 20\r\n-4\r\n 40\r\n3\r\n  2\r\nNAME\r\n"
                        " 70\r\n     0\r\n"
                        "  0\r\nATTRIB\r\n 10\r\n1\r\n 20\r\n1\r\n 40\r\n1\r\n  2\r\nOTHER\r\n"
                        " 70\r\n     0\r\n"
                        "  0\r\nEOF\r\n"));
    // Off with a wait cursor during the run, on again without one after it.
    using Changes = std::vector<std::pair<bool, bool>>;
    QCOMPARE(log.changes, (Changes{{false, true}, {true, false}}));
    QVERIFY(window.cmd_Trn->isEnabled());
  }

  // A run that stops after it began: its message comes with the button on
  // again and without the wait cursor, and no output is left.
  void failedRunShowsItsMessage() {
    QTemporaryDir dir;
    QByteArray too_Long = "  0\nATTRIB\n";
    for (int pair = 0; pair < 200; ++pair) too_Long += " 10\n1\n";
    write_File(dir.filePath("in.dxf"), too_Long + " 70\n     0\n  0\nEOF\n");

    Window window;
    StateLog log(window.cmd_Trn);
    window.type("txt_Input", dir.filePath("in.dxf"));
    window.type("txt_Oname", dir.filePath("out.dxf"));
    window.start();

    QCOMPARE(window.shown.size(), std::size_t{1});
    QVERIFY(window.shown[0].text.startsWith("属性のグループが多すぎるため変換できません。"));
    QVERIFY(window.shown[0].start_Enabled);
    QVERIFY(!window.shown[0].wait_Cursor);
    QCOMPARE(log.changes.size(), std::size_t{2});
    QVERIFY(!QFile::exists(dir.filePath("out.dxf")));
  }
};

}  // namespace zorve

QTEST_MAIN(zorve::StartButtonTest)
#include "start_button_test.moc"

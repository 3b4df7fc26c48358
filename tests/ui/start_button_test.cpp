// The start button: the six texts go to the conversion, its messages come
// back in message boxes, and the button is off while a run goes on.

#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "conv/messages.h"
#include "modal_closer.h"
#include "qt_files.h"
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
    QApplication::setActiveWindow(&form);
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

// The working folder for a while, where short relative names are found.
class InFolder {
 public:
  explicit InFolder(const QString& folder) : previous_(QDir::currentPath()) {
    QDir::setCurrent(folder);
  }
  ~InFolder() { QDir::setCurrent(previous_); }

 private:
  QString previous_;
};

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
    QTest::addColumn<QString>("box");  // which takes the focus, its text selected

    // clang-format off
    QTest::newRow("all empty") << "" << "" << "" << "" << "" << from(messages::no_Input_Name)
                               << "txt_Input";
    QTest::newRow("no output name") << "a.dxf" << "" << "0" << "0" << ""
                                    << from(messages::no_Output_Name) << "txt_Oname";
    QTest::newRow("same names") << "a.dxf" << "a.dxf" << "0" << "0" << ""
                                << from(messages::same_File) << "txt_Oname";
    QTest::newRow("X not a number") << "a.dxf" << "b.dxf" << "12abc" << "y" << ""
                                    << from(messages::bad_Number) << "txt_X";
    QTest::newRow("Y not a number") << "a.dxf" << "b.dxf" << "0" << "y" << "h"
                                    << from(messages::bad_Number) << "txt_Y";
    QTest::newRow("height not a number") << "a.dxf" << "b.dxf" << "0" << "0" << "abc"
                                         << from(messages::bad_Number) << "txt_StrH";
    // clang-format on
  }

  void fieldMessages() {
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, height);
    QFETCH(QString, message);
    QFETCH(QString, box);

    Window window;
    window.type("txt_Input", input);
    window.type("txt_Oname", output);
    window.type("txt_X", x);
    window.type("txt_Y", y);
    window.type("txt_StrH", height);
    window.start();

    QCOMPARE(window.shown.size(), std::size_t{1});
    const Shown& shown = window.shown[0];
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.title, QString("ZORVE"));
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(shown.owner, &window.form);
    QVERIFY(shown.modal);
    QVERIFY(!shown.wait_Cursor);
    QVERIFY(window.cmd_Trn->isEnabled());
    // Ready to be corrected, the whole text replaced by what is typed next,
    // once the window is active again.
    auto* to_Correct = window.form.findChild<QLineEdit*>(box);
    QCOMPARE(window.form.focusWidget(), to_Correct);
    QCOMPARE(to_Correct->selectedText(), to_Correct->text());
    QCOMPARE(to_Correct->cursorPosition(), to_Correct->text().size());
  }

  // After a file's message the focus is on that file's box, its text
  // selected, as after a field's; Enter there starts no run again.
  void fileMessagesTakeTheFocusToTheFilesBox_data() {
    QTest::addColumn<QString>("input");   // in the folder; a name of blanks as it is
    QTest::addColumn<QString>("output");  // likewise
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("box");

    // clang-format off
    QTest::newRow("missing input") << "missing.dxf" << "out.dxf"
                                   << "入力ファイルを開けません。" << "txt_Input";
    QTest::newRow("a DWG drawing") << "in.dwg" << "out.dxf"
                                   << "DWG形式のファイルは変換できません。" << "txt_Input";
    QTest::newRow("input of blanks") << "   " << "out.dxf"
                                     << from(messages::blank_Input_Name) << "txt_Input";
    QTest::newRow("output folder missing") << "in.dxf" << "nowhere/out.dxf"
                                           << "出力ファイルを作成できません。" << "txt_Oname";
    QTest::newRow("output of blanks") << "in.dxf" << "  "
                                      << from(messages::blank_Output_Name) << "txt_Oname";
    // clang-format on
  }

  void fileMessagesTakeTheFocusToTheFilesBox() {
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, headline);
    QFETCH(QString, box);
    QTemporaryDir dir;
    write_File(dir.filePath("in.dxf"), "  0\nEOF\n");
    write_File(dir.filePath("in.dwg"), "AC1032");
    auto named = [&](const QString& name) {
      return name.trimmed().isEmpty() ? name : dir.filePath(name);
    };

    Window window;
    window.type("txt_Input", named(input));
    window.type("txt_Oname", named(output));
    window.start();

    QCOMPARE(window.shown.size(), std::size_t{1});
    QCOMPARE(window.shown[0].text.section('\n', 0, 0), headline);
    auto* to_Correct = window.form.findChild<QLineEdit*>(box);
    QCOMPARE(window.form.focusWidget(), to_Correct);
    QCOMPARE(to_Correct->selectedText(), to_Correct->text());
    QTest::keyClick(to_Correct, Qt::Key_Return);
    QCOMPARE(window.shown.size(), std::size_t{1});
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
    // Off with a wait cursor during the run, on again without one after it,
    // and the focus on it.
    using Changes = std::vector<std::pair<bool, bool>>;
    QCOMPARE(log.changes, (Changes{{false, true}, {true, false}}));
    QVERIFY(window.cmd_Trn->isEnabled());
    QCOMPARE(QApplication::focusWidget(), window.cmd_Trn);
  }

  // A run in which no attribute carries the tag writes its output, then
  // says so: a typo or another letter case would otherwise pass unseen.
  void aRunThatMovesNothingSaysSo() {
    QTemporaryDir dir;
    QByteArray drawing = "  0\r\nATTRIB\r\n 10\r\n1\r\n  2\r\nNAME\r\n 70\r\n     0\r\n";
    write_File(dir.filePath("in.dxf"), drawing);
    Window window;
    window.type("txt_Input", dir.filePath("in.dxf"));
    window.type("txt_Oname", dir.filePath("out.dxf"));
    window.type("txt_Attname", "name");
    window.type("txt_X", "10");
    window.start();
    QCOMPARE(window.shown.size(), std::size_t{1});
    // Its first line: what follows may name the drawing's tags.
    QCOMPARE(window.shown[0].text.section('\n', 0, 0), from(messages::no_Attribute_Moved));
    QVERIFY(window.shown[0].start_Enabled);
    QCOMPARE(read_File(dir.filePath("out.dxf")), drawing);
  }

  // Enter presses the button that has the focus.
  void enterPressesTheFocusedButton() {
    Window window;
    window.form.show();
    QApplication::setActiveWindow(&window.form);
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    window.cmd_Trn->setFocus();
    QTest::keyClick(window.cmd_Trn, Qt::Key_Return);
    QCOMPARE(window.shown.size(), std::size_t{1});
    QCOMPARE(window.shown[0].text, from(messages::no_Input_Name));
  }

  // A run keeps the window painting and answering the system, shows how far
  // it is once it has taken a second, keeps the focus off the boxes, drops
  // the clicks and keys that come meanwhile, and holds a request to close
  // until it ends. The input is a pipe that another thread fills, at a
  // slow pace, until the window has shown each of these; a timer, which
  // fires only while the window answers, looks at it and queues the input
  // and the close request as the window system would. The window, once it
  // shows the progress, is the picture of a long run.
  void aRunAnswersButTakesNoInput() {
    QTemporaryDir dir;
    InFolder names_In(dir.path());  // short names for the picture
    QVERIFY(::mkfifo("平面図.dxf", 0600) == 0);
    Window window;
    StateLog log(window.cmd_Trn);
    window.type("txt_Input", "平面図.dxf");
    window.type("txt_Oname", "平面図-移動.dxf");
    window.type("txt_Attname", "DWGNO");
    window.type("txt_X", "10");
    window.type("txt_Y", "-5");
    window.type("txt_StrH", "3.5");

    int answers = 0;  // how often the window answered while the button was off
    int answers_Before_Input = -1;
    bool progress_Seen = false;
    bool focus_In_A_Box = false;
    std::atomic<bool> all_Seen{false};
    QTimer look;
    connect(&look, &QTimer::timeout, &window.form, [&] {
      if (window.cmd_Trn->isEnabled()) return;
      ++answers;
      focus_In_A_Box = focus_In_A_Box || qobject_cast<QLineEdit*>(QApplication::focusWidget());
      if (!progress_Seen) {
        QImage shot = window.form.grab().toImage();
        QColor bar = window.form.palette().color(QPalette::Highlight);
        for (int x = 0; x < shot.width(); ++x)
          progress_Seen = progress_Seen || shot.pixelColor(x, shot.height() - 2) == bar;
        if (progress_Seen) shot.save(QStringLiteral(ZORVE_RUNNING_PICTURE));
      }
      if (answers_Before_Input < 0) {
        answers_Before_Input = answers;
        QPoint inside(5, 5);
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
          QCoreApplication::postEvent(
              window.cmd_Trn, new QMouseEvent(type, inside, window.cmd_Trn->mapToGlobal(inside),
                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            window.cmd_Trn, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        QCoreApplication::postEvent(
            window.form.findChild<QLineEdit*>("txt_Attname"),
            new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("X")));
        QMetaObject::invokeMethod(&window.form, &QWidget::close, Qt::QueuedConnection);
      }
      // What was queued has been handed on by the answer after the one
      // that queued it.
      if (progress_Seen && answers > answers_Before_Input) all_Seen = true;
    });
    look.start(10);

    std::thread feeder([&] {
      QFile fifo("平面図.dxf");
      if (!fifo.open(QIODevice::WriteOnly)) return;
      fifo.write("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
      // A window that never shows it all fails the test, not hangs it.
      auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
      while (!all_Seen && std::chrono::steady_clock::now() < limit) {
        fifo.write("999\r\ncomment\r\n");
        fifo.flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the input's pace
      }
      fifo.write(
          "  0\r\nATTRIB\r\n 10\r\n1\r\n 20\r\n1\r\n 40\r\n1\r\n  2\r\nDWGNO\r\n"
          " 70\r\n     0\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    });
    window.start();
    feeder.join();

    QVERIFY(progress_Seen);
    QVERIFY(all_Seen);
    QVERIFY(!focus_In_A_Box);
    QCOMPARE(QApplication::focusWidget(), window.cmd_Trn);
    QCOMPARE(window.form.findChild<QLineEdit*>("txt_Attname")->text(), QString("DWGNO"));
    QCOMPARE(log.changes.size(), std::size_t{2});  // one run: off once, on once
    QCOMPARE(window.shown.size(), std::size_t{0});
    QVERIFY(read_File("平面図-移動.dxf").contains(" 10\r\n11\r\n 20\r\n-4\r\n 40\r\n3.5\r\n"));
    QVERIFY(window.form.isVisible());
    QTRY_VERIFY(!window.form.isVisible());  // closed as asked, once the run was over
  }

  // A run that stops after it began, or a file refused as no drawing: its
  // message, naming the file, comes with the button on again and without
  // the wait cursor, and no output is left.
  void failedRunShowsItsMessage_data() {
    QTest::addColumn<QByteArray>("drawing");
    QTest::addColumn<QString>("headline");
    // The empty tag typed matches the empty tag there; its point has no value.
    QTest::newRow("a value beyond a double")
        << QByteArray("  0\nATTRIB\n  2\n\n 10\n1E400\n 70\n     0\n  0\nEOF\n")
        << "変換後の数値が大きすぎるため変換できません。";
    QTest::newRow("a program") << QByteArray("MZ\x90\0\x03\0\0\0", 8)
                               << "DXF形式のファイルではないため変換できません。";
  }
  void failedRunShowsItsMessage() {
    QFETCH(QByteArray, drawing);
    QFETCH(QString, headline);
    QTemporaryDir dir;
    write_File(dir.filePath("in.dxf"), drawing);

    Window window;
    StateLog log(window.cmd_Trn);
    window.type("txt_Input", dir.filePath("in.dxf"));
    window.type("txt_Oname", dir.filePath("out.dxf"));
    window.start();

    QCOMPARE(window.shown.size(), std::size_t{1});
    QVERIFY(window.shown[0].text.startsWith(headline + "\n" + dir.filePath("in.dxf") + "\n"));
    QVERIFY(window.shown[0].start_Enabled);
    QVERIFY(!window.shown[0].wait_Cursor);
    QCOMPARE(log.changes.size(), std::size_t{2});
    QVERIFY(!QFile::exists(dir.filePath("out.dxf")));
  }
};

}  // namespace zorve

QTEST_MAIN(zorve::StartButtonTest)
#include "start_button_test.moc"

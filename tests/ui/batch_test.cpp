// Several drawings from the window: chosen in the Open dialog, dropped, or
// given to the program; converted in one run as zorve-cli converts them,
// with one message at the end. And an input that nothing writes yet, which
// holds no window.

#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <functional>
#include <thread>

#include "qt_files.h"
#include "ui/qt/form1.h"

namespace zorve {

namespace {

QByteArray drawing(const char* tag) {
  return QByteArray("  0\nSECTION\n  2\nENTITIES\n  0\nATTRIB\n 10\n1\n 20\n1\n 40\n1\n  2\n") +
         tag + "\n 70\n     0\n  0\nENDSEC\n  0\nEOF\n";
}

// Answers each modal dialog as it opens: a file dialog is handed to
// `choose`, which picks and accepts; a message box's text and picture are
// kept, and the box closed.
class DialogAnswers : public QObject {
 public:
  explicit DialogAnswers(std::function<void(QFileDialog*)> choose = {})
      : choose_(std::move(choose)) {
    connect(&timer_, &QTimer::timeout, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || !modal->isVisible()) return;
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        messages.push_back(box->text());
        pictures.push_back(box->grab());
        box->accept();
      } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        choose_(files);
      }
    });
    timer_.start(10);
  }

  QStringList messages;
  QList<QPixmap> pictures;

 private:
  std::function<void(QFileDialog*)> choose_;
  QTimer timer_;
};

struct Window {
  Form1 form;
  QLineEdit* box(const char* name) { return form.findChild<QLineEdit*>(name); }
  void click(const char* button) { form.findChild<QPushButton*>(button)->click(); }
  void fill(const QString& output) {
    box("txt_Oname")->setText(output);
    box("txt_Attname")->setText("TAG");
    box("txt_X")->setText("10");
    box("txt_Y")->setText("-5");
    box("txt_StrH")->setText("3.5");
  }
};

}  // namespace

class BatchTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString in(const char* name) { return dir_.filePath(name); }

 private slots:
  // a.dxf and d.dxf carry the tag, b.dxf carries another, c.dxf is none.
  void init() {
    QVERIFY(QDir(dir_.path()).removeRecursively());
    QVERIFY(QDir().mkpath(dir_.filePath("out")));
    QVERIFY(QDir().mkpath(dir_.filePath("cli")));
    write_File(in("a.dxf"), drawing("TAG"));
    write_File(in("b.dxf"), drawing("OTHER"));
    write_File(in("c.dxf"), "not a drawing");
    write_File(in("d.dxf"), drawing("TAG"));
  }

  // Chosen through the dialogs: several files in Open, then the folder; the
  // output folder then holds what zorve-cli writes for the same batch, and
  // the one message says what became of each. Its picture is the one of a
  // batch's end.
  void aBatchChosenInTheDialogs() {
    Window window;
    DialogAnswers answers([this](QFileDialog* files) {
      files->setDirectory(dir_.path());
      if (files->fileMode() == QFileDialog::ExistingFiles)
        files->selectFile("\"a.dxf\" \"b.dxf\" \"c.dxf\" \"d.dxf\"");
      else
        files->selectFile(dir_.filePath("out"));
      static_cast<QDialog*>(files)->accept();  // QFileDialog reads the chosen names
    });
    window.click("cmd_Br");
    QCOMPARE(window.box("txt_Input")->text(), "\"" + in("a.dxf") + "\" \"" + in("b.dxf") + "\" \"" +
                                                  in("c.dxf") + "\" \"" + in("d.dxf") + "\"");
    window.click("cmd_Obr");
    QCOMPARE(window.box("txt_Oname")->text(), dir_.filePath("out"));
    window.fill(window.box("txt_Oname")->text());
    window.form.show();
    QApplication::setActiveWindow(&window.form);
    window.click("cmd_Trn");

    QCOMPARE(answers.messages,
             QStringList{"3個のファイルを変換しました。\n"
                         "1個のファイルは変換できませんでした。\n"
                         "\n"
                         "属性名が一致する属性がなかった図面:\n"
                         "b.dxf: OTHER（1個）\n"
                         "\n"
                         "変換できなかった図面:\n"
                         "c.dxf: DXF形式のファイルではないため変換できません。 "
                         "1行目がグループコード（0 などの整数）のDXFファイル（アスキー形式）を"
                         "指定してください"});
    QVERIFY(answers.pictures.front().save(QStringLiteral(ZORVE_BATCH_PICTURE)));
    QProcess cli;
    cli.start(ZORVE_CLI,
              {"--tag", "TAG", "--dx", "10", "--dy", "-5", "--height", "3.5", "--out-dir",
               dir_.filePath("cli"), in("a.dxf"), in("b.dxf"), in("c.dxf"), in("d.dxf")});
    QVERIFY(cli.waitForFinished());
    QStringList written = QDir(dir_.filePath("out")).entryList(QDir::Files);
    QCOMPARE(written, (QStringList{"a.dxf", "b.dxf", "d.dxf"}));
    QCOMPARE(QDir(dir_.filePath("cli")).entryList(QDir::Files), written);
    for (const QString& name : written)
      QCOMPARE(read_File(dir_.filePath("out/" + name)), read_File(dir_.filePath("cli/" + name)));
    QCOMPARE(window.form.focusWidget(), window.form.findChild<QWidget*>("cmd_Trn"));
  }

  // Dropped on the window, or given to the program: the same batch.
  void aBatchDroppedOrGiven_data() {
    QTest::addColumn<bool>("dropped");
    QTest::newRow("dropped") << true;
    QTest::newRow("given to the program") << false;
  }

  void aBatchDroppedOrGiven() {
    QFETCH(bool, dropped);
    Window window;
    if (dropped) {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(in("a.dxf")), QUrl::fromLocalFile(in("b.dxf"))});
      QDragEnterEvent enter({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(window.box("txt_Input"), &enter);
      QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(window.box("txt_Input"), &drop);
      QVERIFY(drop.isAccepted());
    } else {
      QDir::setCurrent(dir_.path());
      window.form.open_Files({"a.dxf", in("b.dxf")});
    }
    QCOMPARE(window.box("txt_Input")->text(), "\"" + in("a.dxf") + "\" \"" + in("b.dxf") + "\"");
    window.fill(dir_.filePath("out"));
    DialogAnswers answers;
    window.click("cmd_Trn");
    QCOMPARE(answers.messages.size(), 1);
    QVERIFY(answers.messages.front().startsWith("2個のファイルを変換しました。\n\n"));
    QCOMPARE(QDir(dir_.filePath("out")).entryList(QDir::Files), (QStringList{"a.dxf", "b.dxf"}));
  }

  // An input that nothing writes yet: the window paints, answers and holds
  // a close while the run waits for it; once the window has shown all that,
  // a writer comes and the run ends, and then the window closes.
  void anInputNothingWritesYetHoldsNoWindow() {
    QVERIFY(::mkfifo(QFile::encodeName(in("fifo.dxf")).constData(), 0600) == 0);
    Window window;
    window.box("txt_Input")->setText(in("fifo.dxf"));
    window.fill(dir_.filePath("out/fifo.dxf"));
    window.form.show();

    std::thread writer;
    int answers = 0;
    bool painted = false;
    QTimer look;
    connect(&look, &QTimer::timeout, &window.form, [&] {
      if (writer.joinable() || window.form.findChild<QPushButton*>("cmd_Trn")->isEnabled()) return;
      ++answers;
      if (answers == 1) {
        window.form.grab();  // paints the window during the run
        painted = true;
        QMetaObject::invokeMethod(&window.form, &QWidget::close, Qt::QueuedConnection);
        return;
      }
      // The close has come and is held.
      writer = std::thread([&] { write_File(in("fifo.dxf"), drawing("TAG")); });
    });
    look.start(10);
    window.click("cmd_Trn");
    QVERIFY(writer.joinable());
    writer.join();
    QVERIFY(painted);
    QVERIFY(read_File(dir_.filePath("out/fifo.dxf")).contains(" 40\r\n3.5\r\n"));
    QVERIFY(window.form.isVisible());
    QTRY_VERIFY(!window.form.isVisible());
  }
};

}  // namespace zorve

QTEST_MAIN(zorve::BatchTest)
#include "batch_test.moc"

// The window's process ended in the middle of a run, however it ends: the
// output's folder holds afterwards exactly what it held before. The test
// starts itself again as that process ("--window-run"), which converts from
// a pipe that the test fills, and ends it while the new output is open.

#include <signal.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "ui/qt/form1.h"

namespace zorve {

namespace {

// In the started process: the window, converting the pipe into the output.
int run_Window(int argc, char** argv) {
  QApplication app(argc, argv);
  Form1 form;
  form.findChild<QLineEdit*>("txt_Input")->setText(QString::fromLocal8Bit(argv[2]));
  form.findChild<QLineEdit*>("txt_Oname")->setText(QString::fromLocal8Bit(argv[3]));
  form.findChild<QLineEdit*>("txt_Attname")->setText("T");
  form.show();
  form.findChild<QPushButton*>("cmd_Trn")->click();
  return 0;
}

// Whether the process holds a file in the folder open: its new output.
bool holds_File_In(qint64 pid, const QString& folder) {
  QDir descriptors(QString("/proc/%1/fd").arg(pid));
  for (const QFileInfo& fd : descriptors.entryInfoList(QDir::Files | QDir::System))
    if (fd.symLinkTarget().startsWith(folder + "/")) return true;
  return false;
}

}  // namespace

class KilledRunTest : public QObject {
  Q_OBJECT

 private slots:
  void leavesTheOutputFolderAsItWas_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("killed") << int(SIGKILL);
    QTest::newRow("terminated") << int(SIGTERM);
  }

  void leavesTheOutputFolderAsItWas() {
    QFETCH(int, signalNumber);
    QTemporaryDir dir;
    QString pipe = dir.filePath("in.fifo");
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    QVERIFY(QDir(dir.path()).mkdir("out"));
    QString folder = dir.filePath("out");
    QFile previous(folder + "/out.dxf");
    QVERIFY(previous.open(QIODevice::WriteOnly));
    previous.write("previous output");
    previous.close();

    QProcess window;
    window.start(QCoreApplication::applicationFilePath(),
                 {"--window-run", pipe, folder + "/out.dxf"});
    QVERIFY(window.waitForStarted());
    QFile feed(pipe);
    QVERIFY(feed.open(QIODevice::WriteOnly));  // once the window has opened its input
    feed.write("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
    feed.flush();
    QTRY_VERIFY_WITH_TIMEOUT(holds_File_In(window.processId(), folder), 10000);
    ::kill(static_cast<pid_t>(window.processId()), signalNumber);
    QVERIFY(window.waitForFinished());
    feed.close();

    QCOMPARE(window.exitStatus(), QProcess::CrashExit);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"out.dxf"});
    QVERIFY(previous.open(QIODevice::ReadOnly));
    QCOMPARE(previous.readAll(), QByteArray("previous output"));
  }
};

}  // namespace zorve

int main(int argc, char** argv) {
  if (argc == 4 && QByteArray(argv[1]) == "--window-run") return zorve::run_Window(argc, argv);
  QApplication app(argc, argv);
  zorve::KilledRunTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "killed_run_test.moc"

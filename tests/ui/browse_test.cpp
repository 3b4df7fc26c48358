// The two browse buttons and their shared file dialog object Cdg: first
// through a stand-in for the modal dialog, then the real dialogs, closed from
// a timer.

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "modal_closer.h"
#include "ui/qt/file_dialog.h"
#include "ui/qt/form1.h"
#include "ui/qt/qt_japanese.h"

namespace zorve {

namespace {

using Kind = FileDialog::Kind;

// The window with Cdg's dialog replaced: each dialog takes the next answer
// (nothing for Cancel) and records what it was asked.
struct Browse {
  Form1 form;
  FileDialog* Cdg = form.findChild<FileDialog*>("Cdg");
  QLineEdit* txt_Input = form.findChild<QLineEdit*>("txt_Input");
  QLineEdit* txt_Oname = form.findChild<QLineEdit*>("txt_Oname");
  std::deque<std::optional<QString>> answers;
  std::vector<std::pair<Kind, QString>> asked;

  Browse() {
    Cdg->set_Stand_In([this](Kind kind, const QString& proposed) {
      asked.emplace_back(kind, proposed);
      std::optional<QString> answer = answers.front();
      answers.pop_front();
      return answer;
    });
  }
  void click(const char* button, std::optional<QString> answer) {
    answers.push_back(std::move(answer));
    form.findChild<QPushButton*>(button)->click();
  }
};

}  // namespace

class BrowseTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(use_Qt_Japanese(*QCoreApplication::instance())); }

  void chosenNameFillsItsBoxAndIsProposedByBothDialogs() {
    Browse browse;
    browse.click("cmd_Br", "/d/in.dxf");
    QCOMPARE(browse.txt_Input->text(), QString("/d/in.dxf"));
    browse.click("cmd_Obr", "/d/out.dxf");
    QCOMPARE(browse.txt_Oname->text(), QString("/d/out.dxf"));
    QCOMPARE(browse.txt_Input->text(), QString("/d/in.dxf"));
    browse.click("cmd_Br", "/d/in2.dxf");
    QCOMPARE(browse.Cdg->FileName(), QString("/d/in2.dxf"));

    using Asked = std::vector<std::pair<Kind, QString>>;
    QCOMPARE(browse.asked,
             (Asked{{Kind::open, ""}, {Kind::save, "/d/in.dxf"}, {Kind::open, "/d/out.dxf"}}));
  }

  // Several files chosen fill the input box as the dialog gives them; the
  // output's browse button then chooses a folder, in the first input's.
  void severalChosenMakeTheOutputAFolder() {
    Browse browse;
    browse.click("cmd_Br", "\"/d/a.dxf\" \"/d/b.dxf\"");
    QCOMPARE(browse.txt_Input->text(), QString("\"/d/a.dxf\" \"/d/b.dxf\""));
    browse.click("cmd_Obr", "/e/out");
    QCOMPARE(browse.txt_Oname->text(), QString("/e/out"));
    using Asked = std::vector<std::pair<Kind, QString>>;
    QCOMPARE(browse.asked, (Asked{{Kind::open, ""}, {Kind::folder, "/d"}}));
  }

  // A cancelled dialog leaves both boxes and FileName as they were.
  void cancelledDialogChangesNothing_data() {
    QTest::addColumn<QString>("chosen");  // the input chosen before; empty: none
    QTest::addColumn<QString>("input");   // then typed into txt_Input
    QTest::addColumn<QString>("output");  // then typed into txt_Oname
    QTest::addColumn<QString>("cancelled");

    // clang-format off
    QTest::newRow("Open cancelled at first use keeps a typed input")
        << "" << "typed.dxf" << "" << "cmd_Br";
    QTest::newRow("Save As cancelled after choosing an input leaves the output empty")
        << "/d/in.dxf" << "/d/in.dxf" << "" << "cmd_Obr";
    QTest::newRow("Save As cancelled keeps a typed output")
        << "/d/in.dxf" << "/d/in.dxf" << "typed.dxf" << "cmd_Obr";
    QTest::newRow("Open cancelled after a choice keeps the input typed since")
        << "/d/in.dxf" << "other.dxf" << "" << "cmd_Br";
    // clang-format on
  }

  void cancelledDialogChangesNothing() {
    QFETCH(QString, chosen);
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, cancelled);

    Browse browse;
    if (!chosen.isEmpty()) browse.click("cmd_Br", chosen);
    browse.txt_Input->setText(input);
    browse.txt_Oname->setText(output);
    browse.click(qPrintable(cancelled), std::nullopt);

    QCOMPARE(browse.txt_Input->text(), input);
    QCOMPARE(browse.txt_Oname->text(), output);
    QCOMPARE(browse.Cdg->FileName(), chosen);
  }

  // The real dialogs: modal to the window, DXF files offered first and all
  // files second, the proposed name selected, Japanese titles, Open taking
  // several files, Save As asking before it replaces a file and adding .dxf
  // to a name typed without an extension, and for several inputs a folder's
  // dialog in the first input's folder.
  void realDialogs() {
    QTemporaryDir dir;
    QString proposed = dir.filePath("in.dxf");
    QFile file(proposed);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    Form1 form;
    auto* Cdg = form.findChild<FileDialog*>("Cdg");
    Cdg->set_FileName(proposed);
    struct Seen {
      QString title;
      QFileDialog::AcceptMode mode;
      QFileDialog::FileMode files;
      bool confirms_Overwrite;
      QString default_Suffix;
      QStringList filters;
      QString filter;  // the one chosen
      QStringList selected;
      QWidget* owner;
      bool modal;
    };
    std::vector<Seen> seen;
    testing::ModalCloser closer([&seen](QWidget* dialog) {
      auto* files = qobject_cast<QFileDialog*>(dialog);
      QVERIFY(files != nullptr);
      seen.push_back({files->windowTitle(), files->acceptMode(), files->fileMode(),
                      !files->testOption(QFileDialog::DontConfirmOverwrite), files->defaultSuffix(),
                      files->nameFilters(), files->selectedNameFilter(), files->selectedFiles(),
                      files->parentWidget(), files->isModal()});
    });
    form.findChild<QPushButton*>("cmd_Br")->click();
    form.findChild<QPushButton*>("cmd_Obr")->click();
    form.findChild<QLineEdit*>("txt_Input")->setText("\"" + proposed + "\" \"/d/b.dxf\"");
    form.findChild<QPushButton*>("cmd_Obr")->click();
    form.findChild<QLineEdit*>("txt_Input")->clear();

    QCOMPARE(seen.size(), std::size_t{3});
    Seen folder = seen.back();
    seen.pop_back();
    QCOMPARE(folder.files, QFileDialog::Directory);
    QCOMPARE(folder.mode, QFileDialog::AcceptOpen);
    QCOMPARE(folder.owner, &form);
    QVERIFY(folder.modal);
    QCOMPARE(seen[0].title, QString("開く"));
    QCOMPARE(seen[0].mode, QFileDialog::AcceptOpen);
    QCOMPARE(seen[0].files, QFileDialog::ExistingFiles);
    QCOMPARE(seen[1].title, QString("名前を付けて保存"));
    QCOMPARE(seen[1].mode, QFileDialog::AcceptSave);
    QVERIFY(seen[1].confirms_Overwrite);
    QCOMPARE(seen[0].default_Suffix, QString());
    QCOMPARE(seen[1].default_Suffix, QString("dxf"));
    for (const Seen& dialog : seen) {
      QCOMPARE(dialog.selected, QStringList{proposed});
      QCOMPARE(dialog.filters, (QStringList{"DXF ファイル (*.dxf)", "すべてのファイル (*)"}));
      QCOMPARE(dialog.filter, QString("DXF ファイル (*.dxf)"));
      QCOMPARE(dialog.owner, &form);
      QVERIFY(dialog.modal);
    }
    QCOMPARE(Cdg->FileName(), proposed);
    QCOMPARE(form.findChild<QLineEdit*>("txt_Input")->text(), QString());
    QCOMPARE(form.findChild<QLineEdit*>("txt_Oname")->text(), QString());
  }
};

}  // namespace zorve

QTEST_MAIN(zorve::BrowseTest)
#include "browse_test.moc"

// Files dragged from a file manager onto the window.

#include <QDropEvent>
#include <QLineEdit>
#include <QMap>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "ui/qt/form1.h"

namespace zorve {

namespace {

// Drags the data onto the widget and drops it there; true when it was taken.
bool drop(QWidget* target, const QMimeData& data) {
  // Events go straight to the target, so the point is in its own coordinates: (5, 5) lies just
  // inside its top-left corner whatever the control.
  QPointF where(5, 5);
  QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  // As in a real drag, a refused enter means the widget never sees the drop, and the whole drag
  // counts as not taken.
  if (!enter.isAccepted()) return false;
  QDropEvent dropped(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &dropped);
  return dropped.isAccepted();
}

// The name must belong to a QLineEdit child of the form, since findChild yields null otherwise.
QString text(const Form1& form, const QString& name) {
  return form.findChild<QLineEdit*>(name)->text();
}

}  // namespace

class FileDropTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs the widget dropped on with the box that must get the path: the two file boxes
  // keep it, the output row's browse button routes to the output box, and every other control goes
  // to the input box.
  void fileGoesToTheBoxItIsDroppedOn_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("box");
    // clang-format off
    QTest::newRow("on the input box") << "txt_Input" << "txt_Input";
    QTest::newRow("on the output box") << "txt_Oname" << "txt_Oname";
    QTest::newRow("on a number box") << "txt_X" << "txt_Input";
    QTest::newRow("on the tag box") << "txt_Attname" << "txt_Input";
    QTest::newRow("on the input row's browse button") << "cmd_Br" << "txt_Input";
    QTest::newRow("on the output row's browse button") << "cmd_Obr" << "txt_Oname";
    QTest::newRow("on the start button") << "cmd_Trn" << "txt_Input";
    // Labels take no drops, so Qt hands them to the window.
    QTest::newRow("elsewhere on the window") << "" << "txt_Input";
    // clang-format on
  }

  void fileGoesToTheBoxItIsDroppedOn() {
    QFETCH(QString, target);
    QFETCH(QString, box);

    Form1 form;
    // An empty target name stands for the form itself.
    QWidget* on = target.isEmpty() ? &form : form.findChild<QWidget*>(target);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/d/図面 1.dxf")});
    // Both a URL and a text form are offered; the comparison below expects the local path from the
    // URL, not this text.
    data.setText("file:///d/%E5%9B%B3%E9%9D%A2%201.dxf");
    QVERIFY(drop(on, data));

    // Every other box must keep its start-up value (empty, or 0 for the two offsets), so a drop
    // that wrote into two boxes fails too.
    QMap<QString, QString> expected{{"txt_Input", ""}, {"txt_Oname", ""}, {"txt_Attname", ""},
                                    {"txt_X", "0"},    {"txt_Y", "0"},    {"txt_StrH", ""}};
    // Only the row's box changes; e.g. a drop on cmd_Obr sets txt_Oname and leaves txt_Input
    // empty.
    expected[box] = "/d/図面 1.dxf";
    for (auto [name, value] : expected.asKeyValueRange()) QCOMPARE(text(form, name), value);
  }

  // Several files, wherever they are dropped, go to the input box, each
  // quoted.
  void severalFilesGoToTheInputBox_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("on the window") << "";
    QTest::newRow("on the input box") << "txt_Input";
    QTest::newRow("on the output box") << "txt_Oname";
  }

  void severalFilesGoToTheInputBox() {
    QFETCH(QString, target);
    Form1 form;
    QMimeData data;
    // The second path holds a space and non-ASCII characters, so the quoting below is what keeps
    // the two names apart.
    data.setUrls({QUrl::fromLocalFile("/d/a.dxf"), QUrl::fromLocalFile("/d/図面 2.dxf")});
    QVERIFY(drop(target.isEmpty() ? &form : form.findChild<QWidget*>(target), data));
    QCOMPARE(text(form, "txt_Input"), QString("\"/d/a.dxf\" \"/d/図面 2.dxf\""));
    // The output box stays empty even when the drop lands on it.
    QCOMPARE(text(form, "txt_Oname"), QString());
  }

  // A drag is refused whole when any URL is not a local file, even if another one is.
  void otherDragsAreNotTaken_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    // clang-format off
    QTest::newRow("a web address") << QList<QUrl>{QUrl("https://example.com/a.dxf")};
    QTest::newRow("a file and a web address")
        << QList<QUrl>{QUrl::fromLocalFile("/d/a.dxf"), QUrl("https://example.com/b.dxf")};
    // clang-format on
  }

  void otherDragsAreNotTaken() {
    QFETCH(QList<QUrl>, urls);
    Form1 form;
    QMimeData data;
    data.setUrls(urls);
    QVERIFY(!drop(&form, data));
    QCOMPARE(text(form, "txt_Input"), QString());
  }

  void textDroppedOnABoxStaysText() {
    Form1 form;
    QMimeData data;
    data.setText("TAG");
    // Text with no URLs is not treated as a path: it goes into the box it was dropped on, and the
    // input box stays empty.
    QVERIFY(drop(form.findChild<QWidget*>("txt_Attname"), data));
    QCOMPARE(text(form, "txt_Attname"), QString("TAG"));
    QCOMPARE(text(form, "txt_Input"), QString());
  }
};

}  // namespace zorve

// QTEST_MAIN supplies main() and the QApplication the widgets need.
QTEST_MAIN(zorve::FileDropTest)
#include "file_drop_test.moc"

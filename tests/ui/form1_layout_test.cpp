// The window as it opens: its controls, their places and focus order, the
// start-up placement, and a picture of it.

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>

#include "ui/qt/form1.h"
#include "ui/qt/twips.h"

namespace zorve {

namespace {

// Gives the caption of a label, box or button; any other kind gives an empty string, which must
// then match an empty expected text.
QString text_Of(const QWidget* control) {
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* box = qobject_cast<const QLineEdit*>(control)) return box->text();
  if (auto* button = qobject_cast<const QPushButton*>(control)) return button->text();
  return {};
}

// A double, so an odd height gives a half pixel instead of being truncated; e.g. y 10, height 25
// gives 22.5.
double centre_Y(const QWidget* control) { return control->y() + control->height() / 2.0; }

}  // namespace

class Form1LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // Tab counts are relative to txt_Input, which must hold the focus when the window opens.
  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("twips");       // left, top, width, height as stored
    QTest::addColumn<bool>("sizedToText");  // then only left and top are stored
    QTest::addColumn<int>("tabs");          // Tab presses from txt_Input; -1: takes no focus
    QTest::addColumn<QString>("buddy");
    QTest::addColumn<bool>("numeric");

    // buddy and numeric default to empty and false, so only labels and the three number boxes pass
    // them.
    auto row = [](const char* name, const char* kind, const char* text, QRect twips, bool sized,
                  int tabs, const char* buddy = "", bool numeric = false) {
      // clang-format off
      QTest::newRow(name) << QString(name) << QString(kind) << QString::fromUtf8(text) << twips
                          << sized << tabs << QString(buddy) << numeric;
      // clang-format on
    };
    // By the tab counts the order is txt_Input, cmd_Br, txt_Attname, txt_X, txt_Y, txt_StrH,
    // txt_Oname, cmd_Obr, cmd_Trn: the output row comes after the number boxes, not in screen
    // order.
    row("lbl_Input", "QLabel", "入力ファイル名", {120, 120, 1155, 180}, true, -1, "txt_Input");
    row("txt_Input", "QLineEdit", "", {120, 360, 3375, 375}, false, 0);
    row("cmd_Br", "QPushButton", "参照", {3600, 360, 735, 375}, false, 1);
    row("lbl_Oname", "QLabel", "出力ファイル名", {120, 840, 1155, 180}, true, -1, "txt_Oname");
    row("txt_Oname", "QLineEdit", "", {120, 1080, 3375, 375}, false, 6);
    row("cmd_Obr", "QPushButton", "参照", {3600, 1080, 735, 375}, false, 7);
    row("lbl_Att", "QLabel", "属性名", {240, 1800, 540, 180}, true, -1, "txt_Attname");
    row("txt_Attname", "QLineEdit", "", {1200, 1680, 1215, 375}, false, 2);
    row("lbl_X", "QLabel", "移動距離Ｘ", {240, 2400, 840, 180}, true, -1, "txt_X");
    row("txt_X", "QLineEdit", "0", {1200, 2280, 1215, 375}, false, 3, "", true);
    row("lbl_Y", "QLabel", "移動距離Y", {240, 3000, 825, 180}, true, -1, "txt_Y");
    row("txt_Y", "QLineEdit", "0", {1200, 2880, 1215, 375}, false, 4, "", true);
    row("lbl_strH", "QLabel", "文字高さ", {240, 3600, 675, 180}, true, -1, "txt_StrH");
    row("txt_StrH", "QLineEdit", "", {1200, 3480, 1215, 375}, false, 5, "", true);
    // Label1 wraps its text in a fixed box, so unlike the other labels its whole rectangle is
    // compared.
    row("Label1", "QLabel", "文字高さ入力なしの場合は、文字高さ変更なし", {2520, 2400, 1695, 735},
        false, -1);
    row("cmd_Trn", "QPushButton", "変換開始", {2880, 3240, 1215, 495}, false, 8);
  }

  void controls() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    QFETCH(bool, sizedToText);
    QFETCH(int, tabs);
    QFETCH(QString, buddy);
    QFETCH(bool, numeric);

    Form1 form;
    auto* control = form.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(QString(control->metaObject()->className()), kind);
    QCOMPARE(text_Of(control), text);
    // Every stored rectangle goes through twips_Rect, and the comparisons below are exact pixel
    // equality, with no tolerance.
    QRect stored = twips_Rect(twips.x(), twips.y(), twips.width(), twips.height());
    if (sizedToText) {
      QCOMPARE(control->pos(), stored.topLeft());
      // A label sized to its text has exactly its size hint, so a longer caption or another font
      // changes the size but still passes.
      QCOMPARE(control->size(), control->sizeHint());
    } else {
      QCOMPARE(control->geometry(), stored);
    }
    // A label without a buddy must expect an empty name.
    if (auto* label = qobject_cast<QLabel*>(control))
      QCOMPARE(label->buddy() ? label->buddy()->objectName() : QString(), buddy);
    // The number flag is checked on every control, so any control outside the three number boxes
    // must not have it.
    QCOMPARE(control->inputMethodHints().testFlag(Qt::ImhFormattedNumbersOnly), numeric);

    form.show();
    QApplication::setActiveWindow(&form);
    // Without the wait for activation the focus widget could still be null.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.findChild<QWidget*>("txt_Input"));
    // Labels take no focus, so their check ends at the policy.
    if (tabs < 0) {
      QCOMPARE(control->focusPolicy(), Qt::NoFocus);
      return;
    }
    // Each press goes to whichever widget holds the focus, so the count walks the chain; e.g. 3
    // presses reach txt_X.
    for (int i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control);
  }

  void window() {
    Form1 form;
    QCOMPARE(form.windowTitle(), QString("ZORVE"));
    // 4380 x 3945 twips, fixed.
    QCOMPARE(form.minimumSize(), QSize(292, 263));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(form.maximumSize(), QSize(292, 263));
    // A child named Cdg must exist; its type is not checked.
    QVERIFY(form.findChild<QObject*>("Cdg") != nullptr);
    // Its own icon, which no installed theme has to give: the sizes of
    // zorve.ico.
    QCOMPARE(form.windowIcon().availableSizes(),
             (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {256, 256}}));

    // The ninth Tab press from the last control comes back to the first.
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // From txt_Input eight presses reach cmd_Trn and the ninth wraps, so the chain holds exactly
    // the nine controls with tab counts.
    for (int i = 0; i < 9; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.findChild<QWidget*>("txt_Input"));
  }

  void startUp() {
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Centring is measured on the frame, title bar included, against the whole screen geometry.
    QRect screen = form.screen()->geometry();
    QRect frame = form.frameGeometry();
    QVERIFY(frame.height() > form.height());  // the frame counts, not only the client area
    // The two gaps may differ by one pixel, for an odd leftover; e.g. gaps 100 and 101 pass, 100
    // and 102 fail.
    QVERIFY(qAbs((frame.left() - screen.left()) - (screen.right() - frame.right())) <= 1);
    QVERIFY(qAbs((frame.top() - screen.top()) - (screen.bottom() - frame.bottom())) <= 1);

    // Once shown, each of these labels must sit within half a pixel of its box's vertical centre
    // and at the 240-twip left edge.
    for (auto [label_Name, box_Name] : {std::pair{"lbl_Att", "txt_Attname"},
                                        {"lbl_X", "txt_X"},
                                        {"lbl_Y", "txt_Y"},
                                        {"lbl_strH", "txt_StrH"}}) {
      auto* label = form.findChild<QLabel*>(label_Name);
      auto* box = form.findChild<QLineEdit*>(box_Name);
      QVERIFY2(qAbs(centre_Y(label) - centre_Y(box)) <= 0.5, label_Name);
      QCOMPARE(label->x(), pixels(240));
    }
    // The two file-row labels and Label1 keep their stored top-left once shown.
    QCOMPARE(form.findChild<QLabel*>("lbl_Input")->pos(), QPoint(pixels(120), pixels(120)));
    QCOMPARE(form.findChild<QLabel*>("lbl_Oname")->pos(), QPoint(pixels(120), pixels(840)));
    QCOMPARE(form.findChild<QLabel*>("Label1")->pos(), QPoint(pixels(2520), pixels(2400)));
  }

  // A Japanese input method types full-width digits, signs, point, E and
  // space; the number boxes show them as ASCII as they are typed, other
  // boxes keep them.
  void numberBoxesTakeFullWidthTyping_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("digits and point") << "txt_X" << "１０．５" << "10.5";
    QTest::newRow("minus") << "txt_Y" << "－３" << "-3";
    QTest::newRow("minus sign") << "txt_Y" << "−３" << "-3";
    QTest::newRow("plus and exponent") << "txt_StrH" << "＋１Ｅ３" << "+1E3";
    QTest::newRow("small e") << "txt_StrH" << "２ｅ－１" << "2e-1";
    // A full-width space becomes an ASCII space where it stands, before or after the number, and
    // is not trimmed.
    QTest::newRow("full-width space after") << "txt_X" << "５　" << "5 ";
    QTest::newRow("full-width space before") << "txt_StrH" << "　２．５" << " 2.5";
    // Only characters a number can hold are mapped; a full-width letter other than E stays as
    // typed.
    QTest::newRow("other letters stay") << "txt_X" << "１ａ" << "1ａ";
    QTest::newRow("the tag box keeps them") << "txt_Attname" << "図番１" << "図番１";
    // clang-format on
  }

  void numberBoxesTakeFullWidthTyping() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Form1 form;
    auto* edit = form.findChild<QLineEdit*>(box);
    // Cleared first, since the number boxes open holding 0.
    edit->clear();
    // One character at a time, as the input method commits them.
    for (QChar character : typed) {
      QInputMethodEvent commit;
      commit.setCommitString(character);
      QCoreApplication::sendEvent(edit, &commit);
    }
    QCOMPARE(edit->text(), shown);
    // The cursor must end after the last character; e.g. "１０．５" leaves it at 4.
    QCOMPARE(edit->cursorPosition(), shown.size());
  }

  // Leaves form1.png in the build folder for anyone to look at.
  void picture() {
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // ZORVE_PICTURE is a path given by the build; the test fails if the picture cannot be written
    // there.
    QVERIFY(form.grab().save(QStringLiteral(ZORVE_PICTURE)));

    // Labels are sized to their captions, so a caption is whole unless
    // something covers it.
    QList<QWidget*> controls = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Only direct children are checked, each against every other: each must lie wholly inside the
    // client area and touch no sibling.
    for (QWidget* control : controls) {
      QVERIFY2(form.rect().contains(control->geometry()), qPrintable(control->objectName()));
      for (QWidget* other : controls)
        QVERIFY2(control == other || !control->geometry().intersects(other->geometry()),
                 qPrintable(control->objectName() + " overlaps " + other->objectName()));
    }

    auto* note = form.findChild<QLabel*>("Label1");
    QCOMPARE(note->frameShape(), QFrame::Box);
    QCOMPARE(note->frameShadow(), QFrame::Plain);
    QCOMPARE(note->lineWidth(), 1);
    QVERIFY(!note->autoFillBackground());
    QVERIFY(note->wordWrap());
    // With word wrap the text must fit the label's current width without needing more height than
    // it has.
    QVERIFY(note->heightForWidth(note->width()) <= note->height());
    // In two lines, as on Windows, none of them a character alone: as high
    // as two lines broken by hand.
    QFontMetrics note_Metrics(note->font());
    // The area QLabel lays its text in: the contents rect shrunk by the margin on every side.
    QRect inside = note->contentsRect().adjusted(note->margin(), note->margin(), -note->margin(),
                                                 -note->margin());
    // Wrapping into three lines, or leaving one, would give a height other than the two-line
    // reference in the same font and rectangle.
    QCOMPARE(note_Metrics.boundingRect(inside, Qt::TextWordWrap, note->text()).height(),
             note_Metrics.boundingRect(inside, 0, "文字\n高さ").height());
    // A floor on the point size, so the caption cannot be made to fit by shrinking the font far.
    QVERIFY(note->font().pointSizeF() >= 6);

    for (QPushButton* button : form.findChildren<QPushButton*>()) {
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      // The style's contents rect is what is left inside the bevel and padding, so the caption
      // must fit there, not merely in the button's geometry.
      QRect inside =
          button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      QFontMetrics metrics = button->fontMetrics();
      QVERIFY2(metrics.horizontalAdvance(button->text()) <= inside.width() &&
                   metrics.height() <= inside.height(),
               qPrintable(button->objectName()));
    }
    // Every box must be at least as tall as its minimum size hint.
    for (QLineEdit* box : form.findChildren<QLineEdit*>())
      QVERIFY2(box->minimumSizeHint().height() <= box->height(), qPrintable(box->objectName()));
  }
};

}  // namespace zorve

// QTEST_MAIN supplies main() and the QApplication the widgets need.
QTEST_MAIN(zorve::Form1LayoutTest)
#include "form1_layout_test.moc"

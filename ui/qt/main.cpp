// zorve: the window of the attribute conversion.

#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "ui/qt/form1.h"
#include "ui/qt/qt_japanese.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setDesktopFileName(QStringLiteral("zorve"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("zorve")));
  if (!zorve::use_Qt_Japanese(app))
    std::fputs(
        "zorve: Qt の日本語訳がありません "
        "(qt6-translations-l10n)。ダイアログは英語で表示されます。\n",
        stderr);
  zorve::Form1 form;
  form.show();
  return QApplication::exec();
}

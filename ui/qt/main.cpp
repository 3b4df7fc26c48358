// zorve: the window of the attribute conversion.

#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "conv/io/file_access.h"
#include "conv/messages.h"
#include "ui/qt/form1.h"
#include "ui/qt/qt_japanese.h"

int main(int argc, char** argv) {
  // Else what Qt writes on standard error could land in a drawing.
  zorve::hold_Standard_Streams();
  QApplication app(argc, argv);
  QApplication::setDesktopFileName(QStringLiteral("zorve"));
  if (!zorve::use_Qt_Japanese(app))
    std::fprintf(stderr, "%.*s\n", static_cast<int>(zorve::messages::no_Qt_Japanese.size()),
                 zorve::messages::no_Qt_Japanese.data());
  zorve::Form1 form;
  // What a file manager's "open with" or a dropped icon hands the program.
  QStringList files = QApplication::arguments().mid(1);
  if (!files.isEmpty()) form.open_Files(files);
  form.show();
  return QApplication::exec();
}

/*
 * Installs Qt's Japanese qtbase translation from Qt's own translations folder on the application,
 * whatever the system's locale.
 */
#include "ui/qt/qt_japanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zorve {

bool use_Qt_Japanese(QCoreApplication& app) {
  QLocale japanese(QLocale::Japanese, QLocale::Japan);
  auto* translator = new QTranslator(&app);
  if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Freed now rather than left to its parent, the application, until exit.
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace zorve

#include "ui/qt/file_dialog.h"

#include <QFileDialog>
#include <QWidget>

namespace zorve {

FileDialog::FileDialog(QWidget* owner)
    : QObject(owner),
      owner_(owner),
      common_([this](Kind kind, const std::string& proposed) -> std::optional<std::string> {
        std::optional<QString> chosen = show(kind, QString::fromStdString(proposed));
        if (!chosen) return std::nullopt;
        return chosen->toStdString();
      }) {}

std::optional<QString> FileDialog::show(Kind kind, const QString& proposed) {
  if (stand_In_) return stand_In_(kind, proposed);
  // No caption and no filter: the standard titles and all files.
  QString name;
  switch (kind) {
    case Kind::open:
      name = QFileDialog::getOpenFileName(owner_, {}, proposed);
      break;
    case Kind::save:
      name = QFileDialog::getSaveFileName(owner_, {}, proposed);
      break;
    case Kind::folder:
      name = QFileDialog::getExistingDirectory(owner_, {}, proposed);
      break;
  }
  if (name.isEmpty()) return std::nullopt;
  return name;
}

}  // namespace zorve

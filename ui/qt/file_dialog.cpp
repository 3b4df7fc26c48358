#include "ui/qt/file_dialog.h"

#include <QFileDialog>
#include <QStringList>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/form1_inputs.h"
#include "ui/form1_table.h"

namespace zorve {

FileDialog::FileDialog(QWidget* owner)
    : QObject(owner),
      owner_(owner),
      common_([this](Kind kind, const std::string& proposed) -> std::optional<std::string> {
        std::optional<QString> chosen = show(kind, QString::fromStdString(proposed));
        if (!chosen) return std::nullopt;
        return chosen->toStdString();
      }) {}

namespace {

// The file types in Qt's form: the labels, which name their patterns.
QString filter() {
  QStringList labels;
  for (const form1::FileType& type : form1::file_Types)
    labels.append(QString::fromUtf8(type.label.data(), static_cast<qsizetype>(type.label.size())));
  // Qt separates filter entries with ";;" and finds each pattern in its label's parentheses.
  return labels.join(";;");
}

}  // namespace

std::optional<QString> FileDialog::show(Kind kind, const QString& proposed) {
  if (stand_In_) return stand_In_(kind, proposed);
  // No caption: the standard titles.
  QString name;
  switch (kind) {
    case Kind::open: {
      std::vector<std::string> names;
      for (const QString& chosen : QFileDialog::getOpenFileNames(owner_, {}, proposed, filter()))
        names.push_back(chosen.toStdString());
      // Several chosen files become one text, the way the input box shows several.
      if (!names.empty()) name = QString::fromStdString(form1::input_Box_Text(names));
      break;
    }
    case Kind::save: {
      QFileDialog dialog(owner_, {}, proposed, filter());
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      // Adds the drawing extension to a name typed without one.
      dialog.setDefaultSuffix(
          QString::fromUtf8(form1::drawing_Extension.data(),
                            static_cast<qsizetype>(form1::drawing_Extension.size())));
      if (dialog.exec() == QDialog::Accepted) name = dialog.selectedFiles().value(0);
      break;
    }
    case Kind::folder:
      name = QFileDialog::getExistingDirectory(owner_, {}, proposed);
      break;
  }
  // An empty name from any kind counts as a cancelled dialog.
  if (name.isEmpty()) return std::nullopt;
  return name;
}

}  // namespace zorve

#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "ui/form1_events.h"

class QWidget;

namespace zorve {

// The window's one file dialog object, Cdg, with Qt's dialogs: modal to the
// owner, DXF files listed first and all files second, Open taking several
// files, Save As asking before it replaces a file.
class FileDialog : public QObject {
  Q_OBJECT

 public:
  using Kind = form1::CommonDialog::Kind;

  // Stands in for the modal dialog, in tests: gets the kind and the proposed
  // name, returns the chosen name, or nothing for a cancelled dialog.
  using Stand_In = std::function<std::optional<QString>(Kind kind, const QString& proposed)>;

  explicit FileDialog(QWidget* owner);

  bool ShowOpen() { return common_.ShowOpen(); }
  bool ShowSave() { return common_.ShowSave(); }
  bool ShowFolder() { return common_.ShowFolder(); }
  QString FileName() const { return QString::fromStdString(common_.FileName); }
  void set_FileName(const QString& name) { common_.FileName = name.toStdString(); }

  void set_Stand_In(Stand_In stand_In) { stand_In_ = std::move(stand_In); }

 private:
  std::optional<QString> show(Kind kind, const QString& proposed);

  QWidget* owner_;
  Stand_In stand_In_;
  form1::CommonDialog common_;
};

}  // namespace zorve

#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace zorve {

// The window's one file dialog object: the Open and the Save As dialog share
// FileName, so each proposes the name that the last confirmed use of either
// left. The dialogs list all files and are modal to the owner.
class FileDialog : public QObject {
  Q_OBJECT

 public:
  enum class Kind { open, save };

  // Stands in for the modal dialog, in tests: gets the kind and the proposed
  // name, returns the chosen name, or nothing for a cancelled dialog.
  using Stand_In = std::function<std::optional<QString>(Kind kind, const QString& proposed)>;

  explicit FileDialog(QWidget* owner);

  // Each shows its dialog and returns true when the user chose a file, which is
  // then FileName; a cancelled dialog returns false and changes nothing. The
  // Save As dialog asks before an existing file is chosen.
  bool ShowOpen();
  bool ShowSave();

  QString FileName;

  void set_Stand_In(Stand_In stand_In) { stand_In_ = std::move(stand_In); }

 private:
  bool show(Kind kind);

  QWidget* owner_;
  Stand_In stand_In_;
};

}  // namespace zorve

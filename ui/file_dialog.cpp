/*
 * Shows Qt's Open or Save As dialog, or calls the function given to set_Stand_In when one is set,
 * proposing FileName each time, and stores a confirmed name back into FileName.
 */
#include "ui/file_dialog.h"

#include <QFileDialog>
#include <QWidget>

namespace zorve {

FileDialog::FileDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

bool FileDialog::ShowOpen() { return show(Kind::open); }

bool FileDialog::ShowSave() { return show(Kind::save); }

bool FileDialog::show(Kind kind) {
  std::optional<QString> chosen;
  if (stand_In_) {
    chosen = stand_In_(kind, FileName);
  } else {
    // No caption and no filter: the standard titles and all files.
    QString name = kind == Kind::open ? QFileDialog::getOpenFileName(owner_, {}, FileName)
                                      : QFileDialog::getSaveFileName(owner_, {}, FileName);
    // Qt's dialogs return an empty name when cancelled, so chosen stays unset and FileName keeps
    // its value.
    if (!name.isEmpty()) chosen = name;
  }
  if (!chosen) return false;
  FileName = *chosen;
  return true;
}

}  // namespace zorve

#include "ui/qt/file_drop.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/form1_events.h"
#include "ui/form1_inputs.h"

namespace zorve {

namespace {

// The paths of the local files the drag carries: none when it carries
// anything else.
std::vector<std::string> dropped_Paths(const QMimeData* data) {
  if (!data->hasUrls()) return {};
  std::vector<std::string> paths;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return {};
    paths.push_back(url.toLocalFile().toStdString());
  }
  return paths;
}

}  // namespace

FileDrop::FileDrop(QWidget* window) : QObject(window), window_(window) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
  // Text boxes take drops themselves and would insert the file's URL as
  // text; buttons take none, and would hand theirs to the window.
  for (QLineEdit* box : window->findChildren<QLineEdit*>()) box->installEventFilter(this);
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    button->setAcceptDrops(true);
    button->installEventFilter(this);
  }
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (dropped_Paths(drag->mimeData()).empty()) return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      std::vector<std::string> paths = dropped_Paths(drop->mimeData());
      if (paths.empty()) return false;
      std::string_view target =
          form1::drop_Target(watched->objectName().toStdString(), paths.size());
      window_->findChild<QLineEdit*>(QString::fromUtf8(target.data(), target.size()))
          ->setText(QString::fromStdString(form1::input_Box_Text(paths)));
      drop->acceptProposedAction();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace zorve

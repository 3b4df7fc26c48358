#include "ui/qt/file_drop.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QWidget>

#include "ui/form1_events.h"

namespace zorve {

namespace {

// The path of the one local file the drag carries, or an empty text.
QString dropped_Path(const QMimeData* data) {
  if (!data->hasUrls()) return {};
  QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
  return urls.front().toLocalFile();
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
      if (dropped_Path(drag->mimeData()).isEmpty()) return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      QString path = dropped_Path(drop->mimeData());
      if (path.isEmpty()) return false;
      std::string_view target = form1::drop_Target(watched->objectName().toStdString(), 1);
      window_->findChild<QLineEdit*>(QString::fromUtf8(target.data(), target.size()))
          ->setText(path);
      drop->acceptProposedAction();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace zorve

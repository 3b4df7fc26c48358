#pragma once

#include <QObject>

class QWidget;

namespace zorve {

// Takes one file dragged from a file manager onto the window: dropped on a
// path row's box or browse button its path goes to that box, dropped
// anywhere else to the input box. Other drags, such as text between boxes,
// pass through untouched.
class FileDrop : public QObject {
  Q_OBJECT

 public:
  // Watches the window, its text boxes and its buttons; lives as long as the
  // window.
  explicit FileDrop(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
};

}  // namespace zorve

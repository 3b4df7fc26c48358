#pragma once

#include <QObject>

class QWidget;

namespace zorve {

// Takes files dragged from a file manager onto the window: one dropped on a
// path row's box or browse button goes to that box, dropped anywhere else,
// and several anywhere, to the input box, as the input box shows several.
// Other drags, such as text between boxes, pass through untouched.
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

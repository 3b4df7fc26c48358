#pragma once

#include <QObject>

class QLineEdit;
class QWidget;

namespace zorve {

// Takes one file dragged from a file manager onto the window: dropped on the
// output box its path goes there, dropped anywhere else it goes to the input
// box. Other drags, such as text between boxes, pass through untouched.
class FileDrop : public QObject {
  Q_OBJECT

 public:
  // Watches the window and every text box in it; lives as long as the window.
  FileDrop(QWidget* window, QLineEdit* input, QLineEdit* output);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* input_;
  QLineEdit* output_;
};

}  // namespace zorve

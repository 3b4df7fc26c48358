#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

namespace zorve::testing {

// Closes every modal dialog that opens while it lives, from a timer, so that
// no dialog blocks a test. Each dialog is first handed to `inspect`.
class ModalCloser : public QObject {
 public:
  explicit ModalCloser(std::function<void(QWidget* dialog)> inspect = {});

  int closed() const { return closed_; }

 private:
  void close_Modal();

  std::function<void(QWidget*)> inspect_;
  QTimer timer_;
  int closed_ = 0;
};

}  // namespace zorve::testing

/*
 * Polls every 10 ms for the active modal widget; each visible QDialog found is counted, passed to
 * the optional inspect callback, then rejected, which ends its exec().
 */
#include "modal_closer.h"

#include <QApplication>
#include <QDialog>

namespace zorve::testing {

ModalCloser::ModalCloser(std::function<void(QWidget*)> inspect) : inspect_(std::move(inspect)) {
  connect(&timer_, &QTimer::timeout, this, &ModalCloser::close_Modal);
  timer_.start(10);
}

void ModalCloser::close_Modal() {
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr || !dialog->isVisible()) return;
  ++closed_;
  if (inspect_) inspect_(dialog);
  dialog->reject();
}

}  // namespace zorve::testing

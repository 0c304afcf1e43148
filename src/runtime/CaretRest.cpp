#include "runtime/CaretRest.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace orlin {

CaretRest::CaretRest(QObject* parent, int restAfterMs)
    : QObject(parent), flashTime_(QGuiApplication::styleHints()->cursorFlashTime()) {
  idle_.setSingleShot(true);
  idle_.setInterval(restAfterMs);
  connect(&idle_, &QTimer::timeout, this, &CaretRest::rest);
  QCoreApplication::instance()->installEventFilter(this);
  idle_.start();
}

void CaretRest::rest() {
  resting_ = true;
  QGuiApplication::styleHints()->setCursorFlashTime(0);
}

bool CaretRest::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
    case QEvent::InputMethod:
      if (resting_) {
        resting_ = false;
        QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
      }
      idle_.start();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace orlin

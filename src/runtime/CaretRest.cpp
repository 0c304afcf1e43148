/*
 * Rests the caret after a quiet spell. A single-shot timer, started at construction, calls rest,
 * which saves the flash time and sets it to 0. The application-wide filter, on each key, click,
 * focus or input-method event, calls wake and restarts the timer. wake restores the saved time
 * only while resting.
 */
#include "runtime/CaretRest.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace orlin {

CaretRest::CaretRest(QObject* parent, int restAfterMs) : QObject(parent) {
  idle_.setSingleShot(true);
  idle_.setInterval(restAfterMs);
  connect(&idle_, &QTimer::timeout, this, &CaretRest::rest);
  QCoreApplication::instance()->installEventFilter(this);
  idle_.start();
}

CaretRest::~CaretRest() {
  // Destroyed with the application, there is no caret left to give it back to.
  if (!QCoreApplication::closingDown()) wake();
}

void CaretRest::rest() {
  resting_ = true;
  flashTime_ = QGuiApplication::styleHints()->cursorFlashTime();
  QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void CaretRest::wake() {
  if (!resting_) return;
  resting_ = false;
  QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
}

bool CaretRest::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
    case QEvent::InputMethod:
      wake();
      idle_.start();
      break;
    default:
      break;
  }
  // Returning false lets every event go on to its target unchanged.
  return false;
}

}  // namespace orlin

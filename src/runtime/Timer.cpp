#include "runtime/Timer.h"

#include <QDateTime>
#include <QTimerEvent>

#include "runtime/Forms.h"

namespace orlin {

Timer::Timer(QObject* parent, int interval, bool enabled)
    : QObject(parent), interval_(interval), enabled_(enabled) {
  restart();
}

void Timer::setInterval(int milliseconds) {
  interval_ = qMax(0, milliseconds);
  restart();
}

void Timer::setEnabled(bool enabled) {
  enabled_ = enabled;
  restart();
}

void Timer::setSecondsOnly(bool secondsOnly) {
  secondsOnly_ = secondsOnly;
  restart();
}

void Timer::restart() {
  if (!enabled_ || interval_ == 0) {
    timer_.stop();
    return;
  }
  // Precise: a coarse timer may be 5% late, which a 4.5 s splash would show.
  timer_.start(interval_ == 1 ? untilNextGridPoint() : interval_, Qt::PreciseTimer, this);
}

int Timer::untilNextGridPoint() const {
  // One millisecond past the grid point, so that the new second has begun.
  const qint64 grid = secondsOnly_ ? 1000 : kFastestInterval;
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  return int(grid - now % grid) + 1;
}

void Timer::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_.timerId()) return QObject::timerEvent(event);
  if (forms().ending()) return;
  if (interval_ == 1) timer_.start(untilNextGridPoint(), Qt::PreciseTimer, this);
  Q_EMIT timeout();
}

}  // namespace orlin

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

namespace {

// How long after its grid point a tick may come and still count as on the
// grid: well within the few milliseconds a clock may show a second late.
constexpr qint64 kStrayMs = 5;

}  // namespace

void Timer::restart() {
  if (!enabled_ || interval_ == 0) {
    timer_.stop();
    return;
  }
  onGrid_ = false;
  // Precise: a coarse timer may be 5% late, which a 4.5 s splash would show.
  timer_.start(interval_ == 1 ? untilNextGridPoint() : interval_, Qt::PreciseTimer, this);
}

qint64 Timer::grid() const { return secondsOnly_ ? 1000 : kFastestInterval; }

int Timer::untilNextGridPoint() const {
  // One millisecond past the grid point, so that the new second has begun.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  return int(grid() - now % grid()) + 1;
}

void Timer::keepToGrid() {
  // Never at the grid point itself or before it: a tick there could still
  // read the old second.
  const qint64 sincePoint = QDateTime::currentMSecsSinceEpoch() % grid();
  const bool onTime = sincePoint >= 1 && sincePoint <= kStrayMs;
  if (onTime && onGrid_) return;
  // Qt's precise timers keep their phase from tick to tick, so a periodic
  // timer started now keeps ticking this far past each grid point.
  onGrid_ = onTime;
  timer_.start(onTime ? int(grid()) : untilNextGridPoint(), Qt::PreciseTimer, this);
}

void Timer::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_.timerId()) return QObject::timerEvent(event);
  if (forms().ending()) return;
  if (interval_ == 1) keepToGrid();
  Q_EMIT timeout();
}

}  // namespace orlin

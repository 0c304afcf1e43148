#pragma once

#include <QBasicTimer>
#include <QObject>

namespace orlin {

// A timer of the designs: raises timeout every interval milliseconds while
// enabled. Interval 0 never fires; setting the interval, or enabling the
// timer, starts the count afresh.
//
// Interval 1 ("as often as the host allows") ticks on a grid of the wall
// clock: just after every multiple of kFastestInterval milliseconds, so an
// idle program wakes only ten times a second (each wake-up costs far more
// than the tick's own work). A window whose handler shows nothing but the
// time of day says so with setSecondsOnly(): its interval-1 timer then ticks
// once a second, just after the second turns, and the clock still shows each
// new second within a few milliseconds. Once a tick has landed just after a
// grid point, a periodic timer keeps the beat; it is aimed anew only when a
// tick strays from the grid (the wall clock was set, the machine slept, or
// the program was busy through a tick).
class Timer : public QObject {
  Q_OBJECT

 public:
  static constexpr int kFastestInterval = 100;

  explicit Timer(QObject* parent = nullptr, int interval = 0, bool enabled = true);

  int interval() const { return interval_; }
  bool isEnabled() const { return enabled_; }
  void setInterval(int milliseconds);
  void setEnabled(bool enabled);
  bool secondsOnly() const { return secondsOnly_; }
  void setSecondsOnly(bool secondsOnly);

 Q_SIGNALS:
  void timeout();

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  void restart();
  void keepToGrid();
  qint64 grid() const;
  int untilNextGridPoint() const;

  QBasicTimer timer_;
  int interval_;
  bool enabled_;
  bool secondsOnly_ = false;
  bool onGrid_ = false;
};

}  // namespace orlin

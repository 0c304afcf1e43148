#pragma once

#include <QBasicTimer>
#include <QObject>

namespace orlin {

// A timer of the designs: raises timeout every interval milliseconds while
// enabled. Interval 0 never fires; setting the interval, or enabling the
// timer, starts the count afresh.
//
// Interval 1 ("as often as the host allows") runs at kFastestInterval: often
// enough that a clock driven by it shows each new second within a few tens of
// milliseconds, rarely enough that an idle program stays cheap.
class Timer : public QObject {
  Q_OBJECT

 public:
  static constexpr int kFastestInterval = 25;

  explicit Timer(QObject* parent = nullptr, int interval = 0, bool enabled = true);

  int interval() const { return interval_; }
  bool isEnabled() const { return enabled_; }
  void setInterval(int milliseconds);
  void setEnabled(bool enabled);

 Q_SIGNALS:
  void timeout();

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  void restart();

  QBasicTimer timer_;
  int interval_;
  bool enabled_;
};

}  // namespace orlin

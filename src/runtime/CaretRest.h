#pragma once

#include <QObject>
#include <QTimer>

namespace orlin {

// Text carets stop blinking after a while without input, as on the common
// desktops, and blink again at the next key press or click. An idle window
// with the focus in a text box then wakes only for its own timers.
//
// Outside itself it changes the application's caret flash time (set to 0
// while resting, given back on waking) and filters the application's events.
// The flash time given back is the one in force when the caret came to rest,
// and a rest still running when it is destroyed is ended.
class CaretRest : public QObject {
  Q_OBJECT

 public:
  static constexpr int kRestAfterMs = 10000;

  explicit CaretRest(QObject* parent = nullptr, int restAfterMs = kRestAfterMs);
  ~CaretRest() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rest();
  void wake();

  QTimer idle_;
  int flashTime_ = 0;
  bool resting_ = false;
};

}  // namespace orlin

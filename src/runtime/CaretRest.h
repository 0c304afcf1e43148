#pragma once

#include <QObject>
#include <QTimer>

namespace orlin {

// Text carets stop blinking after a while without input, as on the common
// desktops, and blink again at the next key press or click. An idle window
// with the focus in a text box then wakes only for its own timers.
class CaretRest : public QObject {
  Q_OBJECT

 public:
  static constexpr int kRestAfterMs = 10000;

  explicit CaretRest(QObject* parent = nullptr, int restAfterMs = kRestAfterMs);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rest();

  QTimer idle_;
  int flashTime_;
  bool resting_ = false;
};

}  // namespace orlin

#include "runtime/StartWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace orlin::startWindow {

namespace {

struct Work {
  QPointer<QObject> context;
  std::function<void()> run;
};

// Holds the waiting work and watches the start window for its first paint.
class Watch : public QObject {
 public:
  using QObject::QObject;
  QList<Work> waiting;

  static Watch*& current() {
    static Watch* watch = nullptr;
    return watch;
  }

  // Ends the wait; the work runs unless dropped.
  void finish(bool runWork) {
    if (current() == this) current() = nullptr;
    const QList<Work> work = std::exchange(waiting, {});
    deleteLater();
    if (!runWork) return;
    // Work may ask for more work; with the wait over it runs at once.
    for (const Work& item : work)
      if (item.context) item.run();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The window paints before its controls do: the work is done before any
    // of the frame is drawn, so the frame shows its result.
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      watched->removeEventFilter(this);
      finish(true);
    }
    return false;
  }
};

}  // namespace

void expect() {
  if (Watch::current() || !QCoreApplication::instance()) return;
  Watch::current() = new Watch(QCoreApplication::instance());
}

void watch(QWidget* window) {
  Watch* watch = Watch::current();
  if (!watch || !window) return;
  window->installEventFilter(watch);
  QObject::connect(window, &QObject::destroyed, watch, [watch] { watch->finish(true); });
}

bool pending() { return Watch::current() != nullptr; }

void later(QObject* context, std::function<void()> work) {
  if (Watch* watch = Watch::current())
    watch->waiting.append({context, std::move(work)});
  else
    work();
}

void reset() {
  if (Watch* watch = Watch::current()) watch->finish(false);
}

}  // namespace orlin::startWindow

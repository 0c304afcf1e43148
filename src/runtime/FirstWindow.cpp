/*
 * Queues work and widgets to restyle on one watch object, installed as an event filter on the
 * application, until any exposed window gets its first Expose event. expect creates the watch,
 * later and restyleLater add to it while it exists, and the first such Expose removes the filter
 * and clears the shared pointer before it runs the work and sends each widget a StyleChange event.
 */
#include "runtime/FirstWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace orlin::firstWindow {

namespace {

struct Work {
  QPointer<QObject> context;
  std::function<void()> run;
};

// Catches the first expose of any of the program's windows.
class ExposeWatch : public QObject {
 public:
  using QObject::QObject;
  QList<Work> waiting;
  QList<QPointer<QWidget>> restyle;

 protected:
  // The filter sees every object's events; it returns false, so the Expose still reaches its
  // window.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && watched->isWindowType() &&
        static_cast<QWindow*>(watched)->isExposed()) {
      QCoreApplication::instance()->removeEventFilter(this);
      // Work may queue more work; with the watch gone it runs at once.
      const QList<Work> work = std::exchange(waiting, {});
      const QList<QPointer<QWidget>> widgets = std::exchange(restyle, {});
      // The lists were moved out first, so deleting the watch later cannot touch the work being
      // run.
      deleteLater();
      watch() = nullptr;
      for (const Work& item : work)
        if (item.context) item.run();
      for (const auto& widget : widgets) {
        if (!widget) continue;
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(widget, &change);
      }
    }
    return false;
  }

 public:
  // A function-local static pointer, null whenever no watch is waiting; the watch itself is a
  // child of the application.
  static ExposeWatch*& watch() {
    static ExposeWatch* current = nullptr;
    return current;
  }
};

}  // namespace

void expect() {
  // A second call while waiting, or a call before the application exists, does nothing.
  if (ExposeWatch::watch() || !QCoreApplication::instance()) return;
  ExposeWatch::watch() = new ExposeWatch(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(ExposeWatch::watch());
}

bool pending() { return ExposeWatch::watch() != nullptr; }

void later(QObject* context, std::function<void()> work) {
  if (ExposeWatch* watch = ExposeWatch::watch())
    watch->waiting.append({context, std::move(work)});
  else
    work();
}

void restyleLater(const QWidget* widget) {
  ExposeWatch* watch = ExposeWatch::watch();
  // Stored as a guarded pointer, so a widget destroyed before the expose is skipped.
  auto* changing = const_cast<QWidget*>(widget);
  // Outside the wait nothing is recorded and the widget gets no StyleChange event.
  if (watch && !watch->restyle.contains(changing)) watch->restyle.append(changing);
}

}  // namespace orlin::firstWindow

#include "runtime/WindowShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace orlin {

namespace {

bool hasShortcut(const QList<QAction*>& actions, const QKeySequence& pressed) {
  for (const QAction* action : actions) {
    if (!action->isEnabled()) continue;
    if (action->shortcuts().contains(pressed)) return true;
    if (action->menu() && hasShortcut(action->menu()->actions(), pressed)) return true;
  }
  return false;
}

}  // namespace

bool WindowShortcuts::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return false;
  // Only the focused control's override matters. `watched` is compared, never
  // used: the web engine passes keys on to objects of its own that are built
  // without the type information a checked call on them needs.
  QWidget* focus = QApplication::focusWidget();
  if (!focus || watched != focus) return false;
  auto* window = qobject_cast<QMainWindow*>(focus->window());
  if (!window || !window->menuWidget()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (!hasShortcut(window->menuWidget()->actions(), QKeySequence(key->keyCombination())))
    return false;
  // Leave the override unaccepted and stop the control from taking it: the
  // key then goes to the window's shortcut.
  key->ignore();
  return true;
}

}  // namespace orlin

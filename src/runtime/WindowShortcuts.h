#pragma once

#include <QObject>

namespace orlin {

// Makes a window's menu shortcuts win over the keys that the focused control
// would otherwise keep for its own editing (Ctrl+A, Ctrl+C, Ctrl+V in a text
// box): a shortcut of the window's menus acts wherever the focus is inside it.
class WindowShortcuts : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace orlin

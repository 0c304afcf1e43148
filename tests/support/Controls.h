#pragma once

#include <QLatin1String>
#include <QWidget>
#include <QtGlobal>

namespace orlin::testing {

// A window's control by its design name; a test that names a control the
// window lacks stops at once.
template <class T = QWidget>
T* control(QWidget* window, const char* name) {
  T* found = window->findChild<T*>(QLatin1String(name));
  if (!found) qFatal("no control %s", name);
  return found;
}

}  // namespace orlin::testing

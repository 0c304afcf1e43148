#include "runtime/ComboBox.h"

#include <QChildEvent>
#include <QLineEdit>

namespace orlin {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) { setInsertPolicy(QComboBox::NoInsert); }

bool ComboBox::event(QEvent* event) {
  // QComboBox gives the line edit it makes a completer of its own once the
  // box turns editable. The line edit is polished before the user can reach
  // it, at the latest when it is shown, and always after that completer came.
  if (event->type() == QEvent::ChildPolished && lineEdit() &&
      static_cast<QChildEvent*>(event)->child() == lineEdit())
    setCompleter(nullptr);
  return QComboBox::event(event);
}

}  // namespace orlin

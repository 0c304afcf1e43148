#pragma once

#include <QStringList>

class QWidget;

namespace orlin::testing {

// What a screen reader reads for a control: its accessible name.
QString accessibleName(QWidget* control);

// Walks the accessibility tree of a window as a screen reader would and lists
// what it would read wrongly: a control named after its internal name, a
// focusable control with no name (a tab strip's tabs speak for the strip),
// or a label that does not read the text the program gives it (which the
// walk sets on every label without a description, and puts back).
QStringList accessibilityFaults(QWidget* window);

}  // namespace orlin::testing

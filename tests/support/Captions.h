#pragma once

#include <QStringList>

namespace orlin {
class Form;
}

namespace orlin::testing {

// Every caption of the window that does not show whole, as
// `window control: "text"`, each page of a tab strip in turn: what the
// design shows on one line must fit its control's width, and a caption of
// several lines must show all of them within the control's height. A
// caption that a control stacked above it covers in part is shown in part
// on purpose and left out.
QStringList cutCaptions(orlin::Form* window);

}  // namespace orlin::testing

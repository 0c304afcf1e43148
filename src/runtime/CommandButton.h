#pragma once

#include <QPushButton>

namespace orlin {

// The command button of the designs: a QPushButton that shows its whole
// caption. A caption too wide for the button breaks into lines between
// words, and inside a word only where the word alone is too wide (a narrow
// button stacks the letters of its one word); QPushButton would cut it off.
class CommandButton : public QPushButton {
  Q_OBJECT

 public:
  explicit CommandButton(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orlin

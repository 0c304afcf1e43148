#pragma once

#include <QPoint>
#include <memory>

#include "runtime/Form.h"

namespace orlin::accessories {

namespace Ui {
class Form18;
}

// Orlin Sketch: every movement of the pointer over the window plots a point
// under it, in the pen width chosen from the Draw menu.
class Form18 : public Form {
  Q_OBJECT

 public:
  explicit Form18(QWidget* parent = nullptr);
  ~Form18() override;

 private:
  void Form_MouseMove(Qt::MouseButtons buttons,
                      QPoint position);  // the mouse moved over the drawing
  void mpix_Click(int index);            // Draw > "1 Pixel" and the other pen sizes
  void mde_Click();                      // Draw > "Erase"
  void drawex_Click();                   // Draw > "Quit"
  void mab_Click();                      // Help > "About Orlin Sketch"

  std::unique_ptr<Ui::Form18> ui;
};

}  // namespace orlin::accessories

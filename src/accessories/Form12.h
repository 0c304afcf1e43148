#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::accessories {

namespace Ui {
class Form12;
}

// The office launcher: opens the word processor in its own place, or the
// sketch pad beside it.
class Form12 : public Form {
  Q_OBJECT

 public:
  explicit Form12(QWidget* parent = nullptr);
  ~Form12() override;

 private:
  void Command1_Click();  // "Orlin Word"
  void Command3_Click();  // "Orlin Sketch"
  void Command2_Click();  // "Quit"
  void Label2_Click();    // "About"

  std::unique_ptr<Ui::Form12> ui;
};

}  // namespace orlin::accessories

#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::shell {

namespace Ui {
class Form2;
}

// The shutdown dialog: ends the program, or restarts the desktop.
class Form2 : public Form {
  Q_OBJECT

 public:
  explicit Form2(QWidget* parent = nullptr);
  ~Form2() override;

 private:
  void Command1_Click();  // "Shutdown"
  void Command2_Click();  // "Restart"

  std::unique_ptr<Ui::Form2> ui;
};

}  // namespace orlin::shell

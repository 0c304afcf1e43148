#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::shell {

namespace Ui {
class Form3;
}

// The hard disk: its folders and programs, and a fixed note of what it holds.
class Form3 : public Form {
  Q_OBJECT

 public:
  explicit Form3(QWidget* parent = nullptr);
  ~Form3() override;

 private:
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();

  std::unique_ptr<Ui::Form3> ui;
};

}  // namespace orlin::shell

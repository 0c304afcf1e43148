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
  void Command1_Click();  // "Orlin Draw 10"
  void Command2_Click();  // "Orlin Works"
  void Command3_Click();  // "Orlin Notepad"
  void Command4_Click();  // "System Folder"
  void Command5_Click();  // "Applications"

  std::unique_ptr<Ui::Form3> ui;
};

}  // namespace orlin::shell

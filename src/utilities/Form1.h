#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::utilities {

namespace Ui {
class Form1;
}

// "About this computer": make-believe facts about the machine, three memory
// gauges nothing reads, and two blank labels that show the running program's
// folder and version when clicked.
class Form1 : public Form {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);
  ~Form1() override;

 private:
  void Label22_Click();  // the blank line under the picture: shows the program's folder
  void Label3_Click();   // the blank line beside "Build 9A00": shows the version

  std::unique_ptr<Ui::Form1> ui;
};

}  // namespace orlin::utilities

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
  void Label22_Click();
  void Label3_Click();

  std::unique_ptr<Ui::Form1> ui;
};

}  // namespace orlin::utilities

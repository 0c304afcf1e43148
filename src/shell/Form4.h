#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::shell {

namespace Ui {
class Form4;
}

// The Works folder: the office launcher and a fixed note of the space left.
class Form4 : public Form {
  Q_OBJECT

 public:
  explicit Form4(QWidget* parent = nullptr);
  ~Form4() override;

 private:
  void Command1_Click();  // "Orlin Works"

  std::unique_ptr<Ui::Form4> ui;
};

}  // namespace orlin::shell

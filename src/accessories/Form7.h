#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::accessories {

namespace Ui {
class Form7;
}

// ZodoZevovo: a pad for short notes that takes text dropped on it; its
// "Quit" ends the whole program.
class Form7 : public Form {
  Q_OBJECT

 public:
  explicit Form7(QWidget* parent = nullptr);
  ~Form7() override;

 private:
  void Command1_Click();  // "Quit"

  std::unique_ptr<Ui::Form7> ui;
};

}  // namespace orlin::accessories

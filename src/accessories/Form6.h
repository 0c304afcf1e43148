#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::accessories {

namespace Ui {
class Form6;
}

// The system's help: a fixed text that may be edited while the window stays
// loaded. Its "Quit" ends the whole program.
class Form6 : public Form {
  Q_OBJECT

 public:
  explicit Form6(QWidget* parent = nullptr);
  ~Form6() override;

 private:
  void Label2_Click();  // "Quit"
  void Label3_Click();  // the version, "4.1"

  std::unique_ptr<Ui::Form6> ui;
};

}  // namespace orlin::accessories

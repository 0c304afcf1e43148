#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::shell {

namespace Ui {
class Form14;
}

// The System Folder: the command prompt.
class Form14 : public Form {
  Q_OBJECT

 public:
  explicit Form14(QWidget* parent = nullptr);
  ~Form14() override;

 private:
  void Command1_Click();  // "Command prompt"

  std::unique_ptr<Ui::Form14> ui;
};

}  // namespace orlin::shell

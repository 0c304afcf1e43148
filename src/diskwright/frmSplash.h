#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::diskwright {

namespace Ui {
class frmSplash;
}

// The borderless about window of the drive set-up program.
class frmSplash : public Form {
  Q_OBJECT

 public:
  explicit frmSplash(QWidget* parent = nullptr);
  ~frmSplash() override;

 private:
  void Command1_Click();  // "OK"

  std::unique_ptr<Ui::frmSplash> ui;
};

}  // namespace orlin::diskwright

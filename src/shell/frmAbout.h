#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::shell {

namespace Ui {
class frmAbout;
}

// The about box: the running program's title and version.
class frmAbout : public Form {
  Q_OBJECT

 public:
  explicit frmAbout(QWidget* parent = nullptr);
  ~frmAbout() override;

  void Form_Load() override;

 private:
  void cmdOK_Click();  // "OK"

  std::unique_ptr<Ui::frmAbout> ui;
};

}  // namespace orlin::shell

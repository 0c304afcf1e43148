#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::accessories {

namespace Ui {
class frmprntcnr;
}

// Print Center: a text box whose text "Print" sends to the default printer.
class frmprntcnr : public Form {
  Q_OBJECT

 public:
  explicit frmprntcnr(QWidget* parent = nullptr);
  ~frmprntcnr() override;

 private:
  void Command1_Click();  // "Print"
  void Label2_Click();    // the version, "v 3.0"

  std::unique_ptr<Ui::frmprntcnr> ui;
};

}  // namespace orlin::accessories

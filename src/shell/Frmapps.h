#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::shell {

namespace Ui {
class Frmapps;
}

// The Applications folder: the profiler, the memo pad and the print centre.
class Frmapps : public Form {
  Q_OBJECT

 public:
  explicit Frmapps(QWidget* parent = nullptr);
  ~Frmapps() override;

 private:
  void Command1_Click();  // "Print Center"
  void Command2_Click();  // "ZodoZevovo"
  void Command3_Click();  // "Orlin System Profiler"

  std::unique_ptr<Ui::Frmapps> ui;
};

}  // namespace orlin::shell

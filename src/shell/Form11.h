#pragma once

#include <memory>

#include "runtime/Form.h"
#include "runtime/Timer.h"

namespace orlin::shell {

namespace Ui {
class Form11;
}

// The desktop: clock, notes, launchers and the menu bar from which every
// other window of the program is reached.
class Form11 : public Form {
  Q_OBJECT

 public:
  explicit Form11(QWidget* parent = nullptr);
  ~Form11() override;

 private:
  void Timer1_Timer();
  void lbltime_Click();
  void Label1_Click();
  void Label4_Click();
  void Command1_Click();
  void Command2_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();
  void mnuorls_Click();
  void bmab_Click();
  void mnucp_Click();
  void mnuspr_Click();
  void mnucmd_Click();
  void mqu_Click();
  void mnufilepr_Click();
  void mnushut_Click();
  void mnuecopy_Click();
  void mnyvs_Click();
  void mnyh_Click();
  void muhlp_Click();
  void setIconsVisible(bool visible);

  std::unique_ptr<Ui::Form11> ui;
  Timer Timer1{this, 1};
};

}  // namespace orlin::shell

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
  void Timer1_Timer();     // each second: the clock
  void lbltime_Click();    // the clock
  void Label1_Click();     // "Launcher V 6.0"
  void Label4_Click();     // "Print:"
  void Command1_Click();   // "Orlin HD"
  void Command2_Click();   // "Orlin Works 7"
  void Command4_Click();   // "Recycle Bin"
  void Command5_Click();   // "WordPad"
  void Command6_Click();   // "Orlin Office"
  void Command7_Click();   // "Orlin Browser"
  void mnuorls_Click();    // Orlin Menu > "About Orlin System"
  void bmab_Click();       // Orlin Menu > "About this computer"
  void mnucp_Click();      // Services > "Settara"
  void mnuspr_Click();     // Services > "System Profiler"
  void mnucmd_Click();     // Services > "Command prompt"
  void mqu_Click();        // Orlin Menu > "Quit"
  void mnufilepr_Click();  // File > "Print Desktop"
  void mnushut_Click();    // File > "Shutdown"
  void mnuecopy_Click();   // Edit > "Copy a file"
  void mnyvs_Click();      // View > "Hide desktop icons"
  void mnyh_Click();       // View > "Show desktop icons"
  void muhlp_Click();      // Help > "Orlin System Help"
  void setIconsVisible(bool visible);

  std::unique_ptr<Ui::Form11> ui;
  Timer Timer1{this, 1};
};

}  // namespace orlin::shell

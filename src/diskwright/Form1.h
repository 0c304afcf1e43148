#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::diskwright {

namespace Ui {
class Form1;
}

// The drive set-up window: make-believe volumes, and format and verify
// transcripts printed on the window's own surface. No disk is touched.
class Form1 : public Form {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);
  ~Form1() override;

 private:
  void Command1_Click();      // "Format"
  void List1_Click();         // a drive picked
  void Label1_Click();        // the version, "3.0"
  void Label2_Click();        // "Quit"
  void mnufvr_Click();        // Drive Utilties > "Verify Drive"
  void mnufiledrive_Click();  // Drive Utilties > "Format Drive"
  void mnufilequit_Click();   // File > "Quit"
  void mnuhelpabout_Click();  // Help > "About Orlin Diskwright"
  void printFormatTranscript();

  std::unique_ptr<Ui::Form1> ui;
};

}  // namespace orlin::diskwright

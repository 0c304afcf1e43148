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
  void Command1_Click();
  void List1_Click();
  void Label1_Click();
  void Label2_Click();
  void mnufvr_Click();
  void mnufiledrive_Click();
  void mnufilequit_Click();
  void mnuhelpabout_Click();
  void printFormatTranscript();

  std::unique_ptr<Ui::Form1> ui;
};

}  // namespace orlin::diskwright

#pragma once

#include <memory>

#include "runtime/CommonDialog.h"
#include "runtime/FileCopy.h"
#include "runtime/Form.h"

namespace orlin::accessories {

namespace Ui {
class frmcopy;
}

// Copies one chosen file into the folder opened in the folder list, under the
// file's own name. The copy runs off the event loop; quitting or closing the
// window stops it and leaves no partial file.
class frmcopy : public Form {
  Q_OBJECT

 public:
  explicit frmcopy(QWidget* parent = nullptr);
  ~frmcopy() override;

 private:
  void Drive1_Change();                             // a drive chosen
  void Dir1_Change();                               // a folder opened
  void Command2_Click();                            // "Browse"
  void Command1_Click();                            // "Copy File to Target Directory"
  void Label4_Click();                              // "Quit"
  void Label2_Click();                              // the version, "3.0"
  void copy_Progress(qint64 copied, qint64 total);  // the copy under way moved on
  void copy_Finished(const Result<>& copied);       // the copy ended
  QString status() const;

  std::unique_ptr<Ui::frmcopy> ui;
  CommonDialog CommonDialog1{this};
  std::unique_ptr<FileCopy> copy;
};

}  // namespace orlin::accessories

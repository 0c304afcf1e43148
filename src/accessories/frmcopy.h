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
  void Drive1_Change();
  void Dir1_Change();
  void Command2_Click();
  void Command1_Click();
  void Label4_Click();
  void Label2_Click();
  void copy_Progress(qint64 copied, qint64 total);
  void copy_Finished(const Result<>& copied);
  QString status() const;

  std::unique_ptr<Ui::frmcopy> ui;
  CommonDialog CommonDialog1{this};
  std::unique_ptr<FileCopy> copy;
};

}  // namespace orlin::accessories

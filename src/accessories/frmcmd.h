#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::accessories {

namespace Ui {
class frmcmd;
}

// The command prompt, a toy: whatever is typed into the input is shown again,
// whole and in large letters, in the display above. Nothing typed is ever
// parsed or run.
class frmcmd : public Form {
  Q_OBJECT

 public:
  explicit frmcmd(QWidget* parent = nullptr);
  ~frmcmd() override;

 private:
  void Text1_Change();    // the command typed, each change
  void Command2_Click();  // "GO!"
  void Command1_Click();  // "Q"

  std::unique_ptr<Ui::frmcmd> ui;
};

}  // namespace orlin::accessories

/*
 * Shows a window with one button, which opens the command-prompt window through forms().
 */
#include "shell/Form14.h"

#include "accessories/frmcmd.h"
#include "runtime/Forms.h"
#include "ui_Form14.h"

namespace orlin::shell {

Form14::Form14(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form14>()) {
  ui->setupUi(this);
  connect(ui->Command1, &QAbstractButton::clicked, this, &Form14::Command1_Click);
}

Form14::~Form14() = default;

void Form14::Command1_Click() { forms().show<accessories::frmcmd>(); }

}  // namespace orlin::shell

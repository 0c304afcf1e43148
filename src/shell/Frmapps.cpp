#include "shell/Frmapps.h"

#include "accessories/Form7.h"
#include "accessories/frmprntcnr.h"
#include "runtime/Forms.h"
#include "ui_Frmapps.h"
#include "utilities/Form8.h"

namespace orlin::shell {

Frmapps::Frmapps(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Frmapps>()) {
  ui->setupUi(this);
  connect(ui->Command1, &QAbstractButton::clicked, this, &Frmapps::Command1_Click);
  connect(ui->Command2, &QAbstractButton::clicked, this, &Frmapps::Command2_Click);
  connect(ui->Command3, &QAbstractButton::clicked, this, &Frmapps::Command3_Click);
}

Frmapps::~Frmapps() = default;

void Frmapps::Command1_Click() { forms().show<accessories::frmprntcnr>(); }

void Frmapps::Command2_Click() { forms().show<accessories::Form7>(); }

void Frmapps::Command3_Click() { forms().show<utilities::Form8>(); }

}  // namespace orlin::shell

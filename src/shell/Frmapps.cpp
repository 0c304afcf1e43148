#include "shell/Frmapps.h"

#include "runtime/Forms.h"
#include "ui_Frmapps.h"
#include "utilities/Form8.h"

namespace orlin::shell {

Frmapps::Frmapps(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Frmapps>()) {
  ui->setupUi(this);
  connect(ui->Command3, &QAbstractButton::clicked, this, &Frmapps::Command3_Click);
}

Frmapps::~Frmapps() = default;

void Frmapps::Command3_Click() { forms().show<utilities::Form8>(); }

}  // namespace orlin::shell

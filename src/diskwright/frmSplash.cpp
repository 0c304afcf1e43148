#include "diskwright/frmSplash.h"

#include "diskwright/Form1.h"
#include "runtime/Forms.h"
#include "ui_frmSplash.h"

namespace orlin::diskwright {

frmSplash::frmSplash(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::frmSplash>()) {
  ui->setupUi(this);
  connect(ui->Command1, &QPushButton::clicked, this, &frmSplash::Command1_Click);
}

frmSplash::~frmSplash() = default;

// Brings the main window back, a fresh one if it was closed meanwhile.
void frmSplash::Command1_Click() {
  forms().unload(this);
  forms().show<Form1>();
}

}  // namespace orlin::diskwright

#include "shell/FrmTrash.h"

#include "runtime/Host.h"
#include "ui_FrmTrash.h"

namespace orlin::shell {

FrmTrash::FrmTrash(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::FrmTrash>()) {
  ui->setupUi(this);
  connect(ui->Command2, &QAbstractButton::clicked, this, &FrmTrash::Command2_Click);
}

FrmTrash::~FrmTrash() = default;

void FrmTrash::Command2_Click() { beep(); }

}  // namespace orlin::shell

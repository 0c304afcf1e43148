#include "shell/Frmapps.h"

#include "ui_Frmapps.h"

namespace orlin::shell {

Frmapps::Frmapps(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Frmapps>()) {
  ui->setupUi(this);
}

Frmapps::~Frmapps() = default;

}  // namespace orlin::shell

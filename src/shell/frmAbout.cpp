#include "shell/frmAbout.h"

#include "runtime/Forms.h"
#include "runtime/Program.h"
#include "ui_frmAbout.h"

namespace orlin::shell {

frmAbout::frmAbout(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::frmAbout>()) {
  ui->setupUi(this);
  connect(ui->cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

frmAbout::~frmAbout() = default;

void frmAbout::Form_Load() {
  setWindowTitle(QStringLiteral("About ") + Program::title());
  ui->lblVersion->setText(QStringLiteral("Version ") + Program::version().text());
}

void frmAbout::cmdOK_Click() { forms().unload(this); }

}  // namespace orlin::shell

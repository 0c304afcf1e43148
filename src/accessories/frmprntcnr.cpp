#include "accessories/frmprntcnr.h"

#include "runtime/Host.h"
#include "ui_frmprntcnr.h"

namespace orlin::accessories {

frmprntcnr::frmprntcnr(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::frmprntcnr>()) {
  ui->setupUi(this);
  connect(ui->Command1, &QPushButton::clicked, this, &frmprntcnr::Command1_Click);
  connect(ui->Label2, &Label::Click, this, &frmprntcnr::Label2_Click);
}

frmprntcnr::~frmprntcnr() = default;

void frmprntcnr::Command1_Click() {
  host().printer().print(ui->btext->text());
  // Set after the only line, so nothing prints in it: the design does the same.
  host().printer().setFontSize(20);
  host().printer().endDoc();
}

void frmprntcnr::Label2_Click() {
  msgBox(QStringLiteral("Orlin Print Center v 3.0"));
  msgBox(QStringLiteral("Copyright \u00A9 2002 Dunmere Software"));
}

}  // namespace orlin::accessories

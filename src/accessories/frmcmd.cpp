#include "accessories/frmcmd.h"

#include "runtime/Forms.h"
#include "ui_frmcmd.h"

namespace orlin::accessories {

frmcmd::frmcmd(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::frmcmd>()) {
  ui->setupUi(this);
  connect(ui->Text1, &TextBox::Change, this, &frmcmd::Text1_Change);
  connect(ui->Command2, &QPushButton::clicked, this, &frmcmd::Command2_Click);
  connect(ui->Command1, &QPushButton::clicked, this, &frmcmd::Command1_Click);
  // The input comes last in the tab order but has the focus when the window opens.
  ui->Text1->setFocus();
}

frmcmd::~frmcmd() = default;

void frmcmd::Text1_Change() { ui->Text2->setText(ui->Text1->text()); }

void frmcmd::Command2_Click() { ui->Text2->setText(ui->Text1->text()); }

void frmcmd::Command1_Click() { forms().end(); }

}  // namespace orlin::accessories

/*
 * Shows a dialog of two buttons: one ends the program through forms().end(), the other hides the
 * desktop and this dialog, then shows the desktop again.
 */
#include "shell/Form2.h"

#include "runtime/Forms.h"
#include "shell/Form11.h"
#include "ui_Form2.h"

namespace orlin::shell {

Form2::Form2(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form2>()) {
  ui->setupUi(this);
  connect(ui->Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
  connect(ui->Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
}

Form2::~Form2() = default;

void Form2::Command1_Click() { forms().end(); }

void Form2::Command2_Click() {
  forms().hide<Form11>();
  forms().hide<Form2>();
  forms().show<Form11>();
}

}  // namespace orlin::shell

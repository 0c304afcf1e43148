#include "shell/Form4.h"

#include "accessories/Form12.h"
#include "runtime/Forms.h"
#include "ui_Form4.h"

namespace orlin::shell {

Form4::Form4(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form4>()) {
  ui->setupUi(this);
  connect(ui->Command1, &QAbstractButton::clicked, this, &Form4::Command1_Click);
}

Form4::~Form4() = default;

void Form4::Command1_Click() { forms().show<accessories::Form12>(); }

}  // namespace orlin::shell

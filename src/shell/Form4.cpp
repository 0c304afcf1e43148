#include "shell/Form4.h"

#include "ui_Form4.h"

namespace orlin::shell {

Form4::Form4(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form4>()) {
  ui->setupUi(this);
}

Form4::~Form4() = default;

}  // namespace orlin::shell

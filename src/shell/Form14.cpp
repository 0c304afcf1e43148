#include "shell/Form14.h"

#include "ui_Form14.h"

namespace orlin::shell {

Form14::Form14(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form14>()) {
  ui->setupUi(this);
}

Form14::~Form14() = default;

}  // namespace orlin::shell

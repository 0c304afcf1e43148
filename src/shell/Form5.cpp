#include "shell/Form5.h"

#include "runtime/Forms.h"
#include "shell/Form11.h"
#include "ui_Form5.h"

namespace orlin::shell {

Form5::Form5(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form5>()) {
  ui->setupUi(this);
  connect(ui->Picture1, &Label::Click, this, &Form5::Picture1_Click);
  connect(&Timer1, &Timer::timeout, this, &Form5::Timer1_Timer);
}

Form5::~Form5() = default;

void Form5::Form_Load() {
  Timer1.setInterval(kShownFor);
  Timer1.setEnabled(true);
}

void Form5::Picture1_Click() { forms().show<Form11>(); }

void Form5::Timer1_Timer() {
  forms().unload(this);
  forms().show<Form11>();
}

}  // namespace orlin::shell

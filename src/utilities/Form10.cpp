#include "utilities/Form10.h"

#include "runtime/Forms.h"
#include "ui_Form10.h"
#include "utilities/Form0.h"

namespace orlin::utilities {

Form10::Form10(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form10>()) {
  ui->setupUi(this);
  connect(ui->Command1, &QPushButton::clicked, this, &Form10::Command1_Click);
}

Form10::~Form10() = default;

// A settings window unloaded meanwhile comes back fresh from its design.
void Form10::Command1_Click() {
  forms().unload(this);
  forms().show<Form0>();
}

}  // namespace orlin::utilities

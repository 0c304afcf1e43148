/*
 * Connects the note pad's only button to a handler that ends the whole program through the form
 * registry.
 */
#include "accessories/Form7.h"

#include "runtime/Forms.h"
#include "ui_Form7.h"

namespace orlin::accessories {

Form7::Form7(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form7>()) {
  ui->setupUi(this);
  connect(ui->Command1, &QPushButton::clicked, this, &Form7::Command1_Click);
}

Form7::~Form7() = default;

void Form7::Command1_Click() { forms().end(); }

}  // namespace orlin::accessories

#include "utilities/Form8.h"

#include <QPushButton>

#include "runtime/Forms.h"
#include "ui_Form8.h"

namespace orlin::utilities {

Form8::Form8(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form8>()) {
  ui->setupUi(this);
  connect(ui->Command1, &QPushButton::clicked, this, &Form8::Command1_Click);
  connect(ui->Label9, &Label::Click, this, &Form8::Label9_Click);
}

Form8::~Form8() = default;

void Form8::Command1_Click() { forms().unload(this); }

void Form8::Label9_Click() {
  ui->Label10->setText(QStringLiteral(" Release 7.0, ") +
                       QStringLiteral("Copyright \u00A9 2002-2003 Dunmere Software"));
}

}  // namespace orlin::utilities

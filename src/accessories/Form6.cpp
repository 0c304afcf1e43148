#include "accessories/Form6.h"

#include "runtime/Forms.h"
#include "runtime/Host.h"
#include "ui_Form6.h"

namespace orlin::accessories {

Form6::Form6(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form6>()) {
  ui->setupUi(this);
  connect(ui->Label2, &Label::Click, this, &Form6::Label2_Click);
  connect(ui->Label3, &Label::Click, this, &Form6::Label3_Click);
}

Form6::~Form6() = default;

void Form6::Label2_Click() { forms().end(); }

void Form6::Label3_Click() {
  msgBox(QStringLiteral("Copyright \u00A9 1998-2002 Dunmere Software"));
}

}  // namespace orlin::accessories

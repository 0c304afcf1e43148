#include "utilities/Form1.h"

#include <QDir>

#include "runtime/Program.h"
#include "ui_Form1.h"

namespace orlin::utilities {

Form1::Form1(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form1>()) {
  ui->setupUi(this);
  connect(ui->Label22, &Label::Click, this, &Form1::Label22_Click);
  connect(ui->Label3, &Label::Click, this, &Form1::Label3_Click);
}

Form1::~Form1() = default;

void Form1::Label22_Click() { ui->Label22->setText(QDir::toNativeSeparators(Program::folder())); }

void Form1::Label3_Click() {
  const Version version = Program::version();
  ui->Label3->setText(
      QStringLiteral("Version %1.%2").arg(version.majorNumber).arg(version.minorNumber));
}

}  // namespace orlin::utilities

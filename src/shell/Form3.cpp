/*
 * Connects the five buttons of the hard-disk window to their actions. One beeps, three open other
 * windows of the program through forms(), and one starts an outside program through the host.
 */
#include "shell/Form3.h"

#include "accessories/Form12.h"
#include "runtime/Forms.h"
#include "runtime/Host.h"
#include "shell/Form14.h"
#include "shell/Frmapps.h"
#include "ui_Form3.h"

namespace orlin::shell {

Form3::Form3(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form3>()) {
  ui->setupUi(this);
  connect(ui->Command1, &QAbstractButton::clicked, this, &Form3::Command1_Click);
  connect(ui->Command2, &QAbstractButton::clicked, this, &Form3::Command2_Click);
  connect(ui->Command3, &QAbstractButton::clicked, this, &Form3::Command3_Click);
  connect(ui->Command4, &QAbstractButton::clicked, this, &Form3::Command4_Click);
  connect(ui->Command5, &QAbstractButton::clicked, this, &Form3::Command5_Click);
}

Form3::~Form3() = default;

// Opens nothing; the button only beeps.
void Form3::Command1_Click() { beep(); }

void Form3::Command2_Click() { forms().show<accessories::Form12>(); }

void Form3::Command3_Click() {
  // The program is started by name through the host, not opened as a window of this program, with
  // the window style passed here.
  host().startProgram(QStringLiteral("notepad.exe"), WindowStyle::MinimizedFocus);
}

void Form3::Command4_Click() { forms().show<Form14>(); }

void Form3::Command5_Click() { forms().show<Frmapps>(); }

}  // namespace orlin::shell

/*
 * Connects the launcher's three buttons and its label to handlers that act through the shared form
 * registry. One replaces the launcher with the word processor, one opens the sketch pad beside it,
 * one ends the program, and the label shows a message box.
 */
#include "accessories/Form12.h"

#include "accessories/Form13.h"
#include "accessories/Form18.h"
#include "runtime/Forms.h"
#include "runtime/Host.h"
#include "ui_Form12.h"

namespace orlin::accessories {

Form12::Form12(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form12>()) {
  ui->setupUi(this);
  connect(ui->Command1, &QAbstractButton::clicked, this, &Form12::Command1_Click);
  connect(ui->Command3, &QAbstractButton::clicked, this, &Form12::Command3_Click);
  connect(ui->Command2, &QAbstractButton::clicked, this, &Form12::Command2_Click);
  connect(ui->Label2, &Label::Click, this, &Form12::Label2_Click);
}

Form12::~Form12() = default;

void Form12::Command1_Click() {
  // The launcher is unloaded before the editor is shown, so the editor takes its place rather than
  // opening beside it.
  forms().unload(this);
  forms().show<Form13>();
}

void Form12::Command3_Click() { forms().show<Form18>(); }

void Form12::Command2_Click() { forms().end(); }

void Form12::Label2_Click() { msgBox(QStringLiteral("Orlin Office, version 2")); }

}  // namespace orlin::accessories

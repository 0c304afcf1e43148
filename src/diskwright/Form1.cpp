/*
 * Drives the drive set-up window. The constructor tags each listed volume with a number and wires
 * the buttons, labels and menu items to their handlers. The Format button and the menu's Format
 * Drive print one fixed transcript, and Verify prints its own, only onto the client surface. About
 * shows frmSplash, and both quit paths end the whole program.
 */
#include "diskwright/Form1.h"

#include "diskwright/frmSplash.h"
#include "runtime/Forms.h"
#include "runtime/Host.h"
#include "ui_Form1.h"

namespace orlin::diskwright {

Form1::Form1(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form1>()) {
  ui->setupUi(this);
  // The number each volume keeps as its item data; nothing reads it yet.
  const int volumeData[] = {4, 2, 650, 40, 40, 120, 200, 300, 0, 0};
  // Row n takes volumeData[n], so the designed list must hold no more than the ten rows the array
  // covers.
  for (int row = 0; row < ui->List1->count(); ++row)
    ui->List1->item(row)->setData(Qt::UserRole, volumeData[row]);

  connect(ui->Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
  connect(ui->List1, &ListBox::Click, this, &Form1::List1_Click);
  connect(ui->Label1, &Label::Click, this, &Form1::Label1_Click);
  connect(ui->Label2, &Label::Click, this, &Form1::Label2_Click);
  connect(ui->mnufvr, &QAction::triggered, this, &Form1::mnufvr_Click);
  connect(ui->mnufiledrive, &QAction::triggered, this, &Form1::mnufiledrive_Click);
  connect(ui->mnufilequit, &QAction::triggered, this, &Form1::mnufilequit_Click);
  connect(ui->mnuhelpabout, &QAction::triggered, this, &Form1::mnuhelpabout_Click);
}

Form1::~Form1() = default;

void Form1::Command1_Click() { printFormatTranscript(); }

void Form1::List1_Click() { beep(13); }

void Form1::Label1_Click() {
  msgBox(QStringLiteral("Copyright \u00A9 1997-2002 Dunmere Software"), MessageIcon::None,
         QStringLiteral("Orlin Diskwright"));
}

// Ends the whole program, the same as File > Quit, not just this window.
void Form1::Label2_Click() { forms().end(); }

void Form1::mnufvr_Click() {
  ui->client->print(QStringLiteral("Verifing disk"));
  ui->client->print(QStringLiteral("Starting verify process "));
  ui->client->print(QStringLiteral("Checking file and disk contents"));
  ui->client->print(QStringLiteral("Checking boot record"));
  ui->client->print(QStringLiteral("Checking Orlin File System  record"));
  // Closes with the same last line as the format transcript.
  ui->client->print(QStringLiteral("Finished formatting"));
}

void Form1::mnufiledrive_Click() { printFormatTranscript(); }

void Form1::mnufilequit_Click() { forms().end(); }

// frmSplash's OK button unloads itself and shows Form1 again.
void Form1::mnuhelpabout_Click() { forms().show<frmSplash>(); }

// Shared by the Format button and the Format Drive menu item, so both print these five lines in
// this order.
void Form1::printFormatTranscript() {
  ui->client->print(QStringLiteral("Formatting"));
  ui->client->print(QStringLiteral("Starting formatting"));
  ui->client->print(QStringLiteral("Checking file and disk contents"));
  ui->client->print(QStringLiteral("Checking boot record"));
  ui->client->print(QStringLiteral("Finished formatting"));
}

}  // namespace orlin::diskwright

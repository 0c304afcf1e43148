#include "shell/Form11.h"

#include "accessories/Form12.h"
#include "accessories/Form6.h"
#include "accessories/frmcmd.h"
#include "accessories/frmcopy.h"
#include "runtime/Forms.h"
#include "runtime/Host.h"
#include "shell/Form2.h"
#include "shell/Form3.h"
#include "shell/Form4.h"
#include "shell/FrmTrash.h"
#include "shell/frmAbout.h"
#include "ui_Form11.h"
#include "utilities/Form0.h"
#include "utilities/Form1.h"
#include "utilities/Form8.h"

namespace orlin::shell {

Form11::Form11(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form11>()) {
  ui->setupUi(this);
  // The clock's handler shows nothing but the time of day.
  Timer1.setSecondsOnly(true);
  // The clock is drawn again every second, most of the day with nobody at
  // the desktop. Filled with its frame's colour, it is drawn alone, not the
  // frame and the window behind it; and as its size never changes, a new
  // time asks its frame for no layout. It is drawn as the time is set, in
  // the one wake-up of the tick.
  ui->lbltime->setAutoFillBackground(true);
  ui->lbltime->setFixedSize(ui->lbltime->size());
  connect(&Timer1, &Timer::timeout, this, &Form11::Timer1_Timer);
  connect(ui->lbltime, &Label::Click, this, &Form11::lbltime_Click);
  connect(ui->Label1, &Label::Click, this, &Form11::Label1_Click);
  connect(ui->Label4, &Label::Click, this, &Form11::Label4_Click);
  connect(ui->Command1, &QAbstractButton::clicked, this, &Form11::Command1_Click);
  connect(ui->Command2, &QAbstractButton::clicked, this, &Form11::Command2_Click);
  connect(ui->Command4, &QAbstractButton::clicked, this, &Form11::Command4_Click);
  connect(ui->Command5, &QAbstractButton::clicked, this, &Form11::Command5_Click);
  connect(ui->Command6, &QAbstractButton::clicked, this, &Form11::Command6_Click);
  connect(ui->Command7, &QAbstractButton::clicked, this, &Form11::Command7_Click);
  connect(ui->mnuorls, &QAction::triggered, this, &Form11::mnuorls_Click);
  connect(ui->bmab, &QAction::triggered, this, &Form11::bmab_Click);
  connect(ui->mnucp, &QAction::triggered, this, &Form11::mnucp_Click);
  connect(ui->mnuspr, &QAction::triggered, this, &Form11::mnuspr_Click);
  connect(ui->mnucmd, &QAction::triggered, this, &Form11::mnucmd_Click);
  connect(ui->mqu, &QAction::triggered, this, &Form11::mqu_Click);
  connect(ui->mnufilepr, &QAction::triggered, this, &Form11::mnufilepr_Click);
  connect(ui->mnushut, &QAction::triggered, this, &Form11::mnushut_Click);
  connect(ui->mnuecopy, &QAction::triggered, this, &Form11::mnuecopy_Click);
  connect(ui->mnyvs, &QAction::triggered, this, &Form11::mnyvs_Click);
  connect(ui->mnyh, &QAction::triggered, this, &Form11::mnyh_Click);
  connect(ui->muhlp, &QAction::triggered, this, &Form11::muhlp_Click);
  forms().preloadOnHover(ui->Command7, QStringLiteral("frmBrowser"));
}

Form11::~Form11() = default;

void Form11::Timer1_Timer() { ui->lbltime->setTextDrawnAtOnce(host().timeOfDay()); }

void Form11::lbltime_Click() { msgBox(host().timeOfDay()); }

void Form11::Label1_Click() {
  msgBox(QStringLiteral("Orlin Launcher 6.0") + QStringLiteral("-") +
         QStringLiteral("Copyright \u00A9 2002 Dunmere Software"));
}

void Form11::Label4_Click() {
  host().printer().print(ui->btext->text());
  // Set after the only line, so nothing prints in it: the design does the same.
  host().printer().setFontSize(20);
  host().printer().endDoc();
}

void Form11::Command1_Click() { forms().show<Form3>(); }

void Form11::Command2_Click() { forms().show<Form4>(); }

void Form11::Command4_Click() { forms().show<FrmTrash>(); }

void Form11::Command5_Click() {
  host().startProgram(QStringLiteral("write.exe"), WindowStyle::MinimizedFocus);
}

void Form11::Command6_Click() { forms().show<accessories::Form12>(); }

void Form11::Command7_Click() { forms().show(QStringLiteral("frmBrowser")); }

void Form11::mnuorls_Click() { forms().show<frmAbout>(); }

void Form11::bmab_Click() { forms().show<utilities::Form1>(); }

void Form11::mnucp_Click() { forms().show<utilities::Form0>(); }

void Form11::mnuspr_Click() { forms().show<utilities::Form8>(); }

void Form11::mnucmd_Click() { forms().show<accessories::frmcmd>(); }

void Form11::mqu_Click() { forms().end(); }

void Form11::mnufilepr_Click() { host().printer().printImage(this); }

void Form11::mnushut_Click() { forms().show<Form2>(); }

void Form11::mnuecopy_Click() { forms().show<accessories::frmcopy>(); }

void Form11::mnyvs_Click() { setIconsVisible(false); }

void Form11::mnyh_Click() { setIconsVisible(true); }

void Form11::muhlp_Click() { forms().show<accessories::Form6>(); }

void Form11::setIconsVisible(bool visible) {
  const std::initializer_list<QWidget*> icons = {
      ui->Command1, ui->Command2, ui->Command4, ui->lbltime, ui->Frame1, ui->Command7,
      ui->Label4,   ui->Label2,   ui->btext,    ui->Label1,  ui->Line1};
  for (QWidget* control : icons) control->setVisible(visible);
}

}  // namespace orlin::shell

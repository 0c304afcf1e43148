#include "accessories/frmcopy.h"

#include <QDir>

#include "runtime/Forms.h"
#include "runtime/Host.h"
#include "ui_frmcopy.h"

namespace orlin::accessories {

namespace {
const QString kTitle = QStringLiteral("Orlin File Copy");
}

frmcopy::frmcopy(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::frmcopy>()) {
  ui->setupUi(this);
  ui->Command1->setFocus();
  connect(ui->Drive1, &DriveList::Change, this, &frmcopy::Drive1_Change);
  connect(ui->Dir1, &FolderList::Change, this, &frmcopy::Dir1_Change);
  connect(ui->Command2, &QPushButton::clicked, this, &frmcopy::Command2_Click);
  connect(ui->Command1, &QPushButton::clicked, this, &frmcopy::Command1_Click);
  connect(ui->Label4, &Label::Click, this, &frmcopy::Label4_Click);
  connect(ui->Label2, &Label::Click, this, &frmcopy::Label2_Click);
}

// Destroying the copy asks it to stop and returns at once, even when the copy
// is stuck; a stopped copy leaves no partial file.
frmcopy::~frmcopy() = default;

void frmcopy::Drive1_Change() {
  if (ui->Dir1->openDrive(ui->Drive1->drive())) return;
  msgBox(QStringLiteral("The drive %1 cannot be read. Check that it is ready, or choose another.")
             .arg(ui->Drive1->currentText()),
         MessageIcon::Error, kTitle);
  ui->Drive1->setDrive(ui->Dir1->path());
}

void frmcopy::Dir1_Change() { ui->Label1->setText(status()); }

void frmcopy::Command2_Click() {
  if (!CommonDialog1.showOpen()) {
    ui->Text2->clear();
    return;
  }
  ui->Text2->setText(CommonDialog1.fileName());
  ui->Label1->setText(status());
}

void frmcopy::Command1_Click() {
  // One copy at a time: the button comes back when the copy has ended.
  ui->Command1->setEnabled(false);
  // Joined as text: QDir would take a name beginning with ":" for a path of
  // its own (a resource) and drop the folder.
  // No folder at all (the program's own was removed) leaves the target
  // without one, which the copy refuses.
  QString folder = ui->Dir1->path();
  if (!folder.isEmpty() && !folder.endsWith(QDir::separator())) folder += QDir::separator();
  copy = host().copyFile(CommonDialog1.fileName(), folder + CommonDialog1.fileTitle());
  connect(copy.get(), &FileCopy::progress, this, &frmcopy::copy_Progress);
  connect(copy.get(), &FileCopy::finished, this, &frmcopy::copy_Finished);
}

void frmcopy::Label4_Click() { forms().unload(this); }

void frmcopy::Label2_Click() {
  msgBox(QStringLiteral("Copyright \u00A9 2001-2002 Dunmere Software"));
}

void frmcopy::copy_Progress(qint64 copied, qint64 total) {
  // The copy's own file and folder: the user may choose others meanwhile.
  const QString& target = copy->target();
  const qsizetype separator = target.lastIndexOf(QDir::separator());
  ui->Label1->setText(QStringLiteral("Copying ") + target.mid(separator + 1) +
                      QStringLiteral(" to ") + target.left(qMax<qsizetype>(separator, 1)) +
                      QStringLiteral(" (%1%)").arg(total > 0 ? copied * 100 / total : 0));
}

void frmcopy::copy_Finished(const Result<>& copied) {
  ui->Command1->setEnabled(true);
  if (copied) {
    ui->Label1->setText(status());
    return;
  }
  // The design answers every failed copy with this one message, whatever the
  // cause; the status line says what the cause was, until the file or the
  // folder changes.
  ui->Label1->setText(copied.error());
  msgBox(QStringLiteral("First tell Orlin File Copy the file you want it to copy"),
         MessageIcon::Error, kTitle);
  beep();
}

QString frmcopy::status() const {
  return QStringLiteral("Copying ") + CommonDialog1.fileTitle() + QStringLiteral(" to ") +
         ui->Dir1->path();
}

}  // namespace orlin::accessories

#include "accessories/Form13.h"

#include "runtime/Forms.h"
#include "runtime/Host.h"
#include "runtime/TextFile.h"
#include "ui_Form13.h"

namespace orlin::accessories {

Form13::Form13(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form13>()) {
  ui->setupUi(this);
  // Paste (Ctrl+V) and the Tools menu are there to be seen and do nothing.
  connect(ui->mfs, &QAction::triggered, this, &Form13::mfs_Click);
  connect(ui->mop, &QAction::triggered, this, &Form13::mop_Click);
  connect(ui->mfn, &QAction::triggered, this, &Form13::mfn_Click);
  connect(ui->mpr, &QAction::triggered, this, &Form13::mpr_Click);
  connect(ui->mqu, &QAction::triggered, this, &Form13::mqu_Click);
  connect(ui->mco, &QAction::triggered, this, &Form13::mco_Click);
  connect(ui->mhab, &QAction::triggered, this, &Form13::mhab_Click);
}

Form13::~Form13() = default;

void Form13::mfs_Click() { ui->Text1->setText(QString()); }

void Form13::mop_Click() {
  // The text read is let go before the message box: the editor keeps its
  // own, and a large document would otherwise be held twice while the box
  // is open.
  {
    const Result<QString> document =
        readOrCreateTextFile(QStringLiteral("document.txt"), kMaxDocumentBytes);
    if (!document) {
      msgBox(document.error(), MessageIcon::Error);
      return;
    }
    ui->Text1->setText(document.value());
  }
  msgBox(QStringLiteral("Document loaded"));
}

// Save writes nothing: it clears the editor, as New does.
void Form13::mfn_Click() { mfs_Click(); }

void Form13::mpr_Click() {
  host().printer().print(ui->Text1->text());
  host().printer().endDoc();
}

void Form13::mqu_Click() { forms().end(); }

void Form13::mco_Click() { host().setClipboardText(ui->Text1->text()); }

void Form13::mhab_Click() {
  msgBox(QStringLiteral("Orlin Office, version 2.0. Copyright \u00A9 2002 Dunmere Software"));
}

}  // namespace orlin::accessories

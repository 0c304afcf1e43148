#include "accessories/Form18.h"

#include "runtime/DrawingSurface.h"
#include "runtime/Forms.h"
#include "runtime/Host.h"
#include "ui_Form18.h"

namespace orlin::accessories {

Form18::Form18(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form18>()) {
  ui->setupUi(this);
  connect(ui->client, &DrawingSurface::MouseMove, this, &Form18::Form_MouseMove);
  // "&1 Pixel", "&2 Pixel" and "&3 Pixel" pass their index, the pen width.
  connect(ui->mpix, &QAction::triggered, this, [this] { mpix_Click(1); });
  connect(ui->mpix2, &QAction::triggered, this, [this] { mpix_Click(2); });
  connect(ui->mpix3, &QAction::triggered, this, [this] { mpix_Click(3); });
  connect(ui->mde, &QAction::triggered, this, &Form18::mde_Click);
  connect(ui->drawex, &QAction::triggered, this, &Form18::drawex_Click);
  connect(ui->mab, &QAction::triggered, this, &Form18::mab_Click);
}

Form18::~Form18() = default;

void Form18::Form_MouseMove(Qt::MouseButtons buttons, QPoint position) {
  ui->client->pset(position);
  // With the left button alone the line ends where it starts: the same spot again.
  if (buttons == Qt::LeftButton) ui->client->lineTo(position);
}

void Form18::mpix_Click(int index) { ui->client->setDrawWidth(index); }

void Form18::mde_Click() { ui->client->clear(); }

void Form18::drawex_Click() { forms().end(); }

void Form18::mab_Click() { msgBox(QStringLiteral("Version 1.0")); }

}  // namespace orlin::accessories

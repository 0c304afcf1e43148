/*
 * Fills a start window with the program's title as its caption, centres it on screen, and shows a
 * centred label with the trimmed title, the version text and a line saying the window is not built
 * yet.
 */
#include "companions/Placeholder.h"

#include <QLabel>

#include "runtime/Program.h"

namespace orlin::companions {

Placeholder::Placeholder(QWidget* parent) : Form(parent) {
  setWindowTitle(Program::title());
  setProperty("startUpPosition", QStringLiteral("CenterScreen"));
  auto* label = new QLabel(QStringLiteral("%1 %2\n\nThis program's window is not built yet.")
                               .arg(Program::title().trimmed(), Program::version().text()),
                           this);
  label->setAlignment(Qt::AlignCenter);
  setCentralWidget(label);
  resize(360, 140);
}

}  // namespace orlin::companions

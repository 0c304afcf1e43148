#include "runtime/CommonDialog.h"

#include <QDir>
#include <QFileInfo>

#include "runtime/Host.h"

namespace orlin {

void CommonDialog::showOpen() {
  if (const auto chosen = host().openFileName(owner_)) {
    fileName_ = QDir::toNativeSeparators(*chosen);
    fileTitle_ = QFileInfo(*chosen).fileName();
  }
}

}  // namespace orlin

/*
 * Shows the host's open-file dialog over the owner and keeps the accepted path, with native
 * separators, and its bare file name; a host failure changes neither name.
 */
#include "runtime/CommonDialog.h"

#include <QDir>
#include <QFileInfo>

#include "runtime/Host.h"

namespace orlin {

Result<> CommonDialog::showOpen() {
  const Result<std::optional<QString>> chosen = host().openFileName(owner_);
  if (!chosen) return Failure{chosen.error()};
  if (const std::optional<QString>& accepted = chosen.value()) {
    fileName_ = QDir::toNativeSeparators(*accepted);
    fileTitle_ = QFileInfo(*accepted).fileName();
  }
  return {};
}

}  // namespace orlin

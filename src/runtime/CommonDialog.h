#pragma once

#include <QString>

#include "runtime/Result.h"

class QWidget;

namespace orlin {

// A window's common file-open dialog: shows the host's modal dialog and keeps
// the last accepted file. Cancelling keeps the previous file; both names are
// empty until a file is accepted.
class CommonDialog {
 public:
  explicit CommonDialog(QWidget* owner) : owner_(owner) {}

  // Shows the dialog and returns once it is closed; why not when it cannot
  // be shown.
  Result<> showOpen();
  // The accepted file's full path.
  const QString& fileName() const { return fileName_; }
  // The accepted file's name without its folder.
  const QString& fileTitle() const { return fileTitle_; }

 private:
  QWidget* owner_;
  QString fileName_;
  QString fileTitle_;
};

}  // namespace orlin

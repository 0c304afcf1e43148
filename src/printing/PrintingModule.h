#pragma once

#include <QObject>

#include "runtime/PrinterModule.h"

namespace orlin::printing {

// The module that prints through Qt's printing support; programs load it the
// first time something is printed.
class PrintingModule : public QObject, public PrinterModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID OrlinPrinterModule_iid)
  Q_INTERFACES(orlin::PrinterModule)

 public:
  std::unique_ptr<Printer> defaultPrinter() override;
};

}  // namespace orlin::printing

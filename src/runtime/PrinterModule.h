#pragma once

#include <QObject>
#include <memory>

#include "runtime/Host.h"

namespace orlin {

// A module that brings the real printer (Qt's printing support).
class PrinterModule {
 public:
  virtual ~PrinterModule() = default;
  // A printer that sends each document to the system's default printer.
  virtual std::unique_ptr<Printer> defaultPrinter() = 0;
};

}  // namespace orlin

#define OrlinPrinterModule_iid "org.orlin.PrinterModule/1.0"
Q_DECLARE_INTERFACE(orlin::PrinterModule, OrlinPrinterModule_iid)

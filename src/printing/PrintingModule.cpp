#include "printing/PrintingModule.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "runtime/PagedPrinter.h"
#include "runtime/Program.h"

namespace orlin::printing {

namespace {

// Sends each document to the default printer. Without one, or with one that
// is stopped, the user is told once per job and nothing else changes.
class DefaultPrinter : public PagedPrinter {
 protected:
  Result<std::unique_ptr<QPagedPaintDevice>> openDevice() override {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
      return Failure{
          QStringLiteral("No printer is installed on this computer, so nothing was printed. "
                         "Install a printer and try again.")};
    // A paused printer reads as one in error; a job sent to it would wait
    // there unseen.
    if (info.state() == QPrinter::Error)
      return Failure{QStringLiteral("The printer \"%1\" is stopped or has a fault, so nothing was "
                                    "printed. Check the printer and try again.")
                         .arg(info.printerName())};
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(Program::title().trimmed());
    return printer;
  }

  Result<> printed(QPagedPaintDevice& device) override {
    const auto& printer = static_cast<QPrinter&>(device);
    if (printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted)
      return {};
    return Failure{QStringLiteral("The printer \"%1\" failed while printing, so the document may "
                                  "not have been printed. Check the printer and try again.")
                       .arg(printer.printerName())};
  }
};

}  // namespace

std::unique_ptr<Printer> PrintingModule::defaultPrinter() {
  return std::make_unique<DefaultPrinter>();
}

}  // namespace orlin::printing

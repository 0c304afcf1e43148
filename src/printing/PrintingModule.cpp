#include "printing/PrintingModule.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "runtime/PrintLayout.h"
#include "runtime/Program.h"

namespace orlin::printing {

namespace {

// Sends each document to the default printer. Without one, the user is told
// once per job and nothing else changes.
class DefaultPrinter : public Printer {
 protected:
  void send(const PrintDocument& document) override {
    if (auto printer = open()) renderDocument(document, *printer);
  }
  void sendImage(const QImage& image) override {
    if (auto printer = open()) renderImage(image, *printer);
  }

 private:
  static std::unique_ptr<QPrinter> open() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
      msgBox(QStringLiteral("No printer is installed on this computer, so nothing was printed. "
                            "Install a printer and try again."),
             MessageIcon::Error);
      return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(Program::title().trimmed());
    return printer;
  }
};

}  // namespace

std::unique_ptr<Printer> PrintingModule::defaultPrinter() {
  return std::make_unique<DefaultPrinter>();
}

}  // namespace orlin::printing

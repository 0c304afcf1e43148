#include "runtime/QtHost.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTime>

#include "runtime/HostPrograms.h"
#include "runtime/PrintLayout.h"
#include "runtime/Program.h"

namespace orlin {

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

QString timeOfDayFormat(const QLocale& locale) {
  QString format = locale.timeFormat(QLocale::LongFormat);
  format.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
  return format.trimmed();
}

QtHost::QtHost()
    : printer_(std::make_unique<DefaultPrinter>()),
      locale_(QLocale::system()),
      timeFormat_(timeOfDayFormat(locale_)) {}

QtHost::~QtHost() = default;

void QtHost::beep() { QApplication::beep(); }

void QtHost::messageBox(const QString& text, const QString& title, MessageIcon icon) {
  QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, title,
                  text, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

Printer& QtHost::printer() { return *printer_; }

void QtHost::startProgram(const QString& commandLine, WindowStyle) {
  // Window styles have no portable meaning outside Windows; the started
  // program opens its window as it likes.
  const HostProgram wanted = hostProgramFor(commandLine);
  if (const auto found = firstInstalled(wanted);
      found && QProcess::startDetached(found->program, found->arguments))
    return;
  msgBox(QStringLiteral(
             "No %1 could be started on this computer for \"%2\". Install one and try again.")
             .arg(wanted.purpose, commandLine),
         MessageIcon::Error);
}

void QtHost::setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString QtHost::timeOfDay() { return locale_.toString(QTime::currentTime(), timeFormat_); }

std::unique_ptr<FileCopy> QtHost::copyFile(const QString& source, const QString& target) {
  return std::make_unique<FileCopy>(source, target);
}

std::optional<QString> QtHost::openFileName(QWidget* parent) {
  const QString chosen = QFileDialog::getOpenFileName(parent);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

}  // namespace orlin

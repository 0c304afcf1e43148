#pragma once

#include <QLocale>

#include "runtime/Host.h"

namespace orlin {

// The real host: the system's bell (the desktop's bell sound where the
// platform has none), modal message boxes, the default printer,
// detached processes, the clipboard, the locale's time format, the file system
// and Qt's file dialog.
class QtHost : public Host {
 public:
  QtHost();
  ~QtHost() override;

  void beep() override;
  void messageBox(const QString& text, const QString& title, MessageIcon icon) override;
  Printer& printer() override;
  void startProgram(const QString& commandLine, WindowStyle style) override;
  void setClipboardText(const QString& text) override;
  QString timeOfDay() override;
  std::unique_ptr<FileCopy> copyFile(const QString& source, const QString& target) override;
  Result<std::optional<QString>> openFileName(QWidget* parent) override;

 private:
  std::unique_ptr<Printer> printer_;
  // Read once: the desktop's clock asks for the time ten times a second.
  QLocale locale_;
  QString timeFormat_;
};

// The locale's long time format without its time-zone part: "h:mm:ss AP" in
// English, "HH:mm:ss" in most others.
QString timeOfDayFormat(const QLocale& locale);

}  // namespace orlin

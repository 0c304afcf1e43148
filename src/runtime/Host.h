#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "runtime/FileCopy.h"
#include "runtime/Result.h"

class QWidget;

namespace orlin {

enum class MessageIcon { None, Error };

// How a started program's window first appears.
enum class WindowStyle { NormalFocus, MinimizedFocus };

// One print job: lines of text, each in the font size in force when it was
// printed.
struct PrintDocument {
  struct Run {
    QString text;
    double fontSize;
  };
  QList<Run> runs;
};

// The default printer, as the windows see it. Text accumulates until
// endDoc() sends the document; a font size applies only to later text and is
// forgotten when the document is sent.
class Printer {
 public:
  static constexpr double kDefaultFontSize = 10.0;

  virtual ~Printer() = default;
  void print(const QString& text);
  void setFontSize(double points);
  void endDoc();
  // Prints the client area of a window, with every visible control, as one page.
  void printImage(QWidget* window);

 protected:
  virtual void send(const PrintDocument& document) = 0;
  virtual void sendImage(const QImage& image) = 0;

 private:
  PrintDocument pending_;
  double fontSize_ = kDefaultFontSize;
};

// Everything a window does outside itself. QtHost does it for real; tests
// install a recording host.
class Host {
 public:
  virtual ~Host() = default;
  virtual void beep() = 0;
  virtual void messageBox(const QString& text, const QString& title, MessageIcon icon) = 0;
  virtual Printer& printer() = 0;
  // Starts a program and returns at once. Never goes through a shell.
  virtual void startProgram(const QString& commandLine, WindowStyle style) = 0;
  virtual void setClipboardText(const QString& text) = 0;
  virtual QString timeOfDay() = 0;
  // Starts copying source to target off the event loop; the copy reports its
  // end (and any failure) by signal. It never replaces an existing target and
  // never leaves a partial one behind.
  virtual std::unique_ptr<FileCopy> copyFile(const QString& source, const QString& target) = 0;
  // The modal file-open dialog over `parent`: the accepted file's full path,
  // or nothing when the user cancels; why not when it cannot be shown.
  virtual Result<std::optional<QString>> openFileName(QWidget* parent) = 0;
};

Host& host();
// Installs the host and returns the previous one.
std::unique_ptr<Host> setHost(std::unique_ptr<Host> next);

// Beeps `times` times in a row.
void beep(int times = 1);
// A modal message box with an OK button; the title defaults to the program's.
void msgBox(const QString& text, MessageIcon icon = MessageIcon::None, const QString& title = {});

}  // namespace orlin

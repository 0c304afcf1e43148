#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include "runtime/Host.h"
#include "runtime/Program.h"

namespace orlin::testing {

// A host that remembers everything: the number of beeps, message boxes
// (answered at once), print jobs, started programs, clipboard text and file
// copies. Only the copies are real, so that tests can look at the files; the
// file dialog takes its answers from the test. Its time of day is whatever
// the test sets.
class RecordingHost : public Host {
 public:
  struct Message {
    QString title;
    QString text;
    MessageIcon icon;
    int beepsBefore = 0;  // beeps heard before the box was shown
  };
  struct Started {
    QString commandLine;
    WindowStyle style;
  };

  int beeps = 0;
  QList<Message> messages;
  QList<PrintDocument> documents;
  QList<QImage> images;
  QList<Started> started;
  QString clipboard;
  QString time = QStringLiteral("10:20:30");
  QStringList copies;        // "source -> target", as each copy starts
  QStringList copyFailures;  // the error of each copy that failed, as it ends
  // The file dialog's answers, one per dialog shown: a full path accepts it,
  // an empty string cancels. With none left the dialog is cancelled.
  QStringList fileDialogAnswers;
  int fileDialogs = 0;
  bool fileDialogFails = false;  // the dialog cannot be shown

  void beep() override { ++beeps; }
  void messageBox(const QString& text, const QString& title, MessageIcon icon) override {
    messages.append({title, text, icon, beeps});
  }
  Printer& printer() override { return printer_; }
  void startProgram(const QString& commandLine, WindowStyle style) override {
    started.append({commandLine, style});
  }
  void setClipboardText(const QString& text) override { clipboard = text; }
  QString timeOfDay() override { return time; }
  std::unique_ptr<FileCopy> copyFile(const QString& source, const QString& target) override;
  Result<std::optional<QString>> openFileName(QWidget* parent) override;

 private:
  class RecordingPrinter : public Printer {
   public:
    explicit RecordingPrinter(RecordingHost& host) : host_(host) {}

   protected:
    void send(const PrintDocument& document) override { host_.documents.append(document); }
    void sendImage(const QImage& image) override { host_.images.append(image); }

   private:
    RecordingHost& host_;
  };
  RecordingPrinter printer_{*this};
};

// Installs a fresh recording host and the program identity for one test, and
// on destruction unloads every window and restores a clean runtime.
class TestProgram {
 public:
  explicit TestProgram(const QString& title = QStringLiteral("Orlin Vestra"),
                       Version version = {11, 20, 9000});
  ~TestProgram();
  RecordingHost& host() { return *host_; }

 private:
  RecordingHost* host_;
};

}  // namespace orlin::testing

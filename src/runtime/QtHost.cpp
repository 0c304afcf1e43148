#include "runtime/QtHost.h"

#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QTime>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "runtime/HostPrograms.h"
#include "runtime/PrinterModule.h"
#include "runtime/Program.h"
#include "runtime/RegularFile.h"
#include "runtime/SoundThemeBell.h"

namespace orlin {

namespace {

// Stands in for the printer when the printing module cannot be loaded: each
// job tells the user why nothing was printed.
class UnavailablePrinter : public Printer {
 public:
  explicit UnavailablePrinter(QString reason) : reason_(std::move(reason)) {}

 protected:
  void send(const PrintDocument&) override { tell(); }
  void sendImage(const QImage&) override { tell(); }

 private:
  void tell() const {
    msgBox(QStringLiteral("Printing is not available, so nothing was printed: %1").arg(reason_),
           MessageIcon::Error);
  }
  QString reason_;
};

// The beep log: lines a beep adds to the file ORLIN_BEEP_LOG names, so that
// the end-to-end tests count what a user hears, and through which path, on
// displays where no X tool can listen. Written on a thread of its own: the
// file may be on a share that does not answer.
class BeepLog {
 public:
  static BeepLog& instance() {
    // Never destroyed: the writer may be stuck while the program ends.
    static auto* const log = new BeepLog;
    return *log;
  }

  // Adds `line`; waits a short while for it to be written when no earlier
  // line is still being written, so that a test reading the log right
  // after the beep finds it; never longer.
  void add(const QByteArray& path, const QByteArray& line) {
    std::unique_lock guard(lock_);
    if (waiting_.size() >= kMostWaiting) return;
    waiting_.append({path, line});
    if (writing_) return;
    try {
      std::thread([this] { write(); }).detach();
    } catch (const std::system_error&) {
      waiting_.clear();
      return;
    }
    writing_ = true;
    written_.wait_for(guard, std::chrono::milliseconds(250), [this] { return !writing_; });
  }

 private:
  // Lines kept while the writer is stuck: more are dropped.
  static constexpr qsizetype kMostWaiting = 64;

  void write() {
    std::unique_lock guard(lock_);
    while (!waiting_.isEmpty()) {
      const auto [path, line] = waiting_.takeFirst();
      guard.unlock();
      append(path, line);
      guard.lock();
    }
    writing_ = false;
    guard.unlock();
    written_.notify_all();
  }

  // Only the user's own plain file of one name, reached through no link:
  // a pipe would hold the writer until someone reads it, a device would be
  // acted on, and a link or a second name (hard link) could point the
  // superuser's program at any file.
  static void append(const QByteArray& path, const QByteArray& line) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArrayLiteral(".") : path.left(qMax(slash, 1));
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    // Where the kernel cannot refuse links on the way, nothing is written.
    const FileDescriptor in(
        int(::syscall(SYS_openat2, AT_FDCWD, folder.constData(), &how, sizeof how)));
    if (!in.isOpen()) return;
    const RegularFile file =
        openRegularFile(path.mid(slash + 1), O_WRONLY | O_APPEND | O_NOFOLLOW, in.get());
    if (file.status != RegularFile::Opened || file.info.st_uid != ::geteuid() ||
        file.info.st_nlink != 1)
      return;
    [[maybe_unused]] const ssize_t written = ::write(file.fd.get(), line.data(), line.size());
  }

  std::mutex lock_;
  std::condition_variable written_;
  QList<std::pair<QByteArray, QByteArray>> waiting_;  // guarded by lock_
  bool writing_ = false;                              // guarded by lock_
};

}  // namespace

QString timeOfDayFormat(const QLocale& locale) {
  // Each zone field ("t", "tt", ...) goes, with the blanks on both sides and
  // the brackets that hold nothing else ("HH:mm:ss (t)"). By hand: a regular
  // expression here would load and compile the pattern library into every
  // program for one string at start.
  const QString format = locale.timeFormat(QLocale::LongFormat);
  const auto skipBlanks = [&format](qsizetype i) {
    while (i < format.size() && format[i].isSpace()) ++i;
    return i;
  };
  QString kept;
  for (qsizetype i = 0; i < format.size();) {
    if (format[i] != QLatin1Char('t')) {
      kept += format[i++];
      continue;
    }
    while (!kept.isEmpty() && kept.back().isSpace()) kept.chop(1);
    while (i < format.size() && format[i] == QLatin1Char('t')) ++i;
    i = skipBlanks(i);
    const qsizetype open = kept.isEmpty() ? -1 : QStringView(u"([").indexOf(kept.back());
    if (open >= 0 && i < format.size() && format[i] == QStringView(u")]")[open]) {
      kept.chop(1);
      while (!kept.isEmpty() && kept.back().isSpace()) kept.chop(1);
      i = skipBlanks(i + 1);
    }
  }
  return kept.trimmed();
}

QtHost::QtHost() : locale_(QLocale::system()), timeFormat_(timeOfDayFormat(locale_)) {}

QtHost::~QtHost() = default;

void QtHost::beep() {
  // Qt has no bell on Wayland: its beep is silent there.
  const bool themed =
      QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && ringSoundThemeBell();
  if (!themed) QApplication::beep();
  if (const QByteArray log = qgetenv("ORLIN_BEEP_LOG"); !log.isEmpty())
    BeepLog::instance().add(log, themed ? "sound theme\n" : "platform\n");
}

void QtHost::messageBox(const QString& text, const QString& title, MessageIcon icon) {
  QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, title,
                  text, QMessageBox::Ok, QApplication::activeWindow());
  // Messages carry file and drive names; a name is never markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

Printer& QtHost::printer() {
  if (!printer_) {
    const Result<QObject*> loaded = Program::loadModule(QStringLiteral("orlin_printing"));
    if (!loaded)
      printer_ = std::make_unique<UnavailablePrinter>(loaded.error());
    else if (auto* module = qobject_cast<PrinterModule*>(loaded.value()))
      printer_ = module->defaultPrinter();
    else
      printer_ =
          std::make_unique<UnavailablePrinter>(QStringLiteral("orlin_printing brings no printer"));
  }
  return *printer_;
}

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

Result<std::optional<QString>> QtHost::openFileName(QWidget* parent) {
  const QString chosen = QFileDialog::getOpenFileName(parent);
  if (chosen.isEmpty()) return std::optional<QString>();
  return std::optional<QString>(chosen);
}

}  // namespace orlin

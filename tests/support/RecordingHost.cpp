/*
 * Gives RecordingHost a logged FileCopy and a scripted file dialog, and lets TestProgram install a
 * fresh RecordingHost with the program's identity for one test. Each copy is logged when it is
 * requested, and its error is logged when its finished signal reports a failure. The dialog counts
 * each call and uses up the queued answers in order.
 */
#include "RecordingHost.h"

#include "runtime/Forms.h"
#include "runtime/Program.h"

namespace orlin::testing {

std::unique_ptr<FileCopy> RecordingHost::copyFile(const QString& source, const QString& target) {
  copies.append(source + QStringLiteral(" -> ") + target);
  auto copy = std::make_unique<FileCopy>(source, target);
  QObject::connect(copy.get(), &FileCopy::finished, [this](const Result<>& copied) {
    if (!copied) copyFailures.append(copied.error());
  });
  return copy;
}

Result<std::optional<QString>> RecordingHost::openFileName(QWidget*) {
  ++fileDialogs;
  if (fileDialogFails) return Failure{QStringLiteral("The file dialog could not be shown.")};
  const QString answer = fileDialogAnswers.isEmpty() ? QString() : fileDialogAnswers.takeFirst();
  if (answer.isEmpty()) return std::optional<QString>();
  return std::optional<QString>(answer);
}

TestProgram::TestProgram(const QString& title, Version version) {
  Program::set(title, version);
  auto recording = std::make_unique<RecordingHost>();
  host_ = recording.get();
  setHost(std::move(recording));
}

TestProgram::~TestProgram() {
  // Windows are unloaded while the recording host is still installed.
  forms().reset();
  setHost(nullptr);
}
}  // namespace orlin::testing

#include "RecordingHost.h"

#include "runtime/Forms.h"
#include "runtime/Program.h"

namespace orlin::testing {

std::unique_ptr<FileCopy> RecordingHost::copyFile(const QString& source, const QString& target) {
  copies.append(source + QStringLiteral(" -> ") + target);
  auto copy = std::make_unique<FileCopy>(source, target);
  QObject::connect(copy.get(), &FileCopy::finished, [this](const QString& error) {
    if (!error.isEmpty()) copyFailures.append(error);
  });
  return copy;
}

std::optional<QString> RecordingHost::openFileName(QWidget*) {
  ++fileDialogs;
  if (fileDialogFails) throw HostError(QStringLiteral("The file dialog could not be shown."));
  const QString answer = fileDialogAnswers.isEmpty() ? QString() : fileDialogAnswers.takeFirst();
  if (answer.isEmpty()) return std::nullopt;
  return answer;
}

TestProgram::TestProgram(const QString& title, Version version) {
  Program::set(title, version);
  auto recording = std::make_unique<RecordingHost>();
  host_ = recording.get();
  setHost(std::move(recording));
}

TestProgram::~TestProgram() {
  forms().reset();
  setHost(nullptr);
}
}  // namespace orlin::testing

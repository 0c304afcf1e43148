#include "RecordingHost.h"

#include <QApplication>
#include <QStyleFactory>

#include "runtime/Forms.h"
#include "runtime/Program.h"
#include "runtime/Units.h"

namespace orlin::testing {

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

void prepareApplication() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setQuitOnLastWindowClosed(false);
  installFontSubstitutes();
  QApplication::setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25));
}

}  // namespace orlin::testing

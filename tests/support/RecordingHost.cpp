#include "RecordingHost.h"

#include "runtime/Forms.h"
#include "runtime/Program.h"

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


}  // namespace orlin::testing

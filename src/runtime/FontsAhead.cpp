#include "runtime/FontsAhead.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>

namespace orlin {

FontsAhead::FontsAhead()
    : thread_([this] {
        FcInit();
        advance(Step::Configured);
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return step_ != Step::Configured; });
        if (step_ != Step::ApplicationReady) return;
        lock.unlock();
        QFontDatabase::families();
      }) {}

FontsAhead::~FontsAhead() { finish(); }

void FontsAhead::finish() {
  if (!thread_.joinable()) return;
  advance(Step::Abandoned);
  thread_.join();
}

void FontsAhead::advance(Step step) {
  {
    const std::lock_guard lock(mutex_);
    if (step_ == Step::Abandoned || step_ == Step::ApplicationReady) return;
    step_ = step;
  }
  changed_.notify_all();
}

void FontsAhead::applicationReady() {
  std::unique_lock lock(mutex_);
  // Two threads loading the configuration at once would each load it whole.
  changed_.wait(lock, [this] { return step_ != Step::Configuring; });
  lock.unlock();
  advance(Step::ApplicationReady);
}

}  // namespace orlin

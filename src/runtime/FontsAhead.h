#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace orlin {

// Reads the system's font configuration and list on the second processor
// while the program connects to the display and builds its first window.
// Both are read once per process, before any text can be measured, and
// reading them is the largest single cost of a start; on one thread it
// comes before the window's first frame.
//
// Made before the application: the thread starts with the configuration
// (fontconfig's own, which needs no application). `applicationReady()` once
// the application exists lets it go on to Qt's font list, and waits for the
// configuration: from then on Qt finds it loaded, and a font asked for
// before the list is read waits for it inside Qt (its font database is
// safe to use from any thread). `finish()`, before the application ends,
// waits for the thread.
class FontsAhead {
 public:
  FontsAhead();
  ~FontsAhead();
  FontsAhead(const FontsAhead&) = delete;
  FontsAhead& operator=(const FontsAhead&) = delete;

  void applicationReady();
  void finish();

 private:
  enum class Step { Configuring, Configured, ApplicationReady, Abandoned };
  void advance(Step step);

  std::mutex mutex_;
  std::condition_variable changed_;
  Step step_ = Step::Configuring;
  std::thread thread_;
};

}  // namespace orlin

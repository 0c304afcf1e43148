#pragma once

#include <thread>

namespace orlin {

// Reads the system's font configuration on a second processor while the
// program loads its platform plugin and connects to the display. Every
// program needs it before it measures its first text, and reading it is the
// largest single cost of a start (fontconfig parses all of /etc/fonts).
//
// Made before the application. `wait()`, once the application exists and
// before any window is built, waits for the configuration: Qt then finds it
// loaded. The thread is gone by then, so nothing else the program starts
// (D-Bus's own processes, say) runs beside it. Destroyed without a wait, it
// waits for the thread too.
class FontsAhead {
 public:
  FontsAhead();
  ~FontsAhead();
  FontsAhead(const FontsAhead&) = delete;
  FontsAhead& operator=(const FontsAhead&) = delete;

  void wait();

 private:
  std::thread thread_;
};

}  // namespace orlin

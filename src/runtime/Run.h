#pragma once

#include <QString>
#include <functional>

#include "runtime/Program.h"

namespace orlin {

class Form;

// A program's main(): answers --help and --version (see CommandLine, `about`
// says in a sentence what the program shows), sets its identity, starts Qt,
// runs `start`, which shows the start window and returns it, and the event
// loop until the program ends.
//
// Without a display it says so in one line instead of letting Qt abort.
// With ORLIN_BENCH_FIRST_PAINT set it prints the wall-clock time of the first
// window's first paint (nanoseconds since the epoch) and ends, so a test can
// see a program start, draw its window and end.
int run(int argc, char** argv, const QString& title, Version version, const QString& about,
        const std::function<Form&()>& start);

// The application settings every program runs with (style, font stand-ins,
// the default font, no quit on the last window closed); tests and benchmarks
// call it after creating their QApplication.
void prepareApplication();

}  // namespace orlin

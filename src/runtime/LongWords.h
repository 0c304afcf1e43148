#pragma once

#include <QStringView>

namespace orlin {

// Qt wraps a word longer than a line at word boundaries in time that grows
// with the square of the word's length (it looks for a boundary again for
// every line of it). Printed text holding a word longer than this is wrapped
// anywhere instead; a text box never holds one on a display line.
inline constexpr qsizetype kLongWord = 2000;

inline bool hasLongWord(QStringView text) {
  qsizetype run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongWord) return true;
  }
  return false;
}

}  // namespace orlin

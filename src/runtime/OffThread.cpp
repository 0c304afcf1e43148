#include "runtime/OffThread.h"

#include <QSet>

namespace orlin::offthread {

namespace {
struct Unanswered {
  std::mutex lock;
  QSet<QString> subjects;
};

Unanswered& unanswered() {
  // Never destroyed: a question may be answered while the program ends.
  static auto* const all = new Unanswered;
  return *all;
}
}  // namespace

bool startAsking(const QString& subject) {
  const std::lock_guard guard(unanswered().lock);
  if (unanswered().subjects.contains(subject)) return false;
  unanswered().subjects.insert(subject);
  return true;
}

void doneAsking(const QString& subject) {
  const std::lock_guard guard(unanswered().lock);
  unanswered().subjects.remove(subject);
}

}  // namespace orlin::offthread

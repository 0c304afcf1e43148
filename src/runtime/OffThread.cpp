#include "runtime/OffThread.h"

#include <QHash>

namespace orlin::offthread {

namespace {
// A late answer nobody takes within this while is stale: the next question
// is put afresh.
constexpr std::chrono::seconds kKeepLateAnswer{5};

struct Pending {
  std::mutex lock;
  QHash<QString, std::shared_ptr<ReplyBase>> replies;
};

Pending& all() {
  // Never destroyed: a question may be answered while the program ends.
  static auto* const pending = new Pending;
  return *pending;
}

bool stale(ReplyBase& reply, std::chrono::steady_clock::time_point now) {
  const std::lock_guard guard(reply.lock);
  return reply.answered && now - reply.answeredAt > kKeepLateAnswer;
}
}  // namespace

std::shared_ptr<ReplyBase> pending(const QString& subject) {
  const std::lock_guard guard(all().lock);
  const auto now = std::chrono::steady_clock::now();
  all().replies.removeIf([now](const auto& entry) { return stale(*entry.value(), now); });
  return all().replies.value(subject);
}

void putPending(const QString& subject, std::shared_ptr<ReplyBase> reply) {
  const std::lock_guard guard(all().lock);
  all().replies.insert(subject, std::move(reply));
}

void take(const QString& subject, const ReplyBase* reply) {
  const std::lock_guard guard(all().lock);
  if (const auto found = all().replies.constFind(subject);
      found != all().replies.cend() && found->get() == reply)
    all().replies.erase(found);
}

}  // namespace orlin::offthread

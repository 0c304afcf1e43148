#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace orlin {

namespace offthread {
// Marks `subject` as being asked; false while an earlier question about it
// is still unanswered.
bool startAsking(const QString& subject);
void doneAsking(const QString& subject);
}  // namespace offthread

// A question about the outside world (a drive, a folder) put on a thread of
// its own, so that the GUI thread waits for its answer only as long as it
// chooses: a dead network share may never answer. The thread is never
// waited for to end; it ends when the kernel lets it go, or with the
// program. While a question about a subject is unanswered, the same
// question is not put again: it gets no answer at once, so that a dead
// share holds one thread, however often it is asked about.
template <typename Answer>
class Asked {
 public:
  template <typename Question>
  Asked(const QString& subject, Question question) {
    if (!offthread::startAsking(subject)) return;
    reply_ = std::make_shared<Reply>();
    std::thread([reply = reply_, subject, question = std::move(question)]() mutable {
      Answer answer = question();
      offthread::doneAsking(subject);
      {
        const std::lock_guard guard(reply->lock);
        reply->answer = std::move(answer);
      }
      reply->ready.notify_all();
    }).detach();
  }

  // The answer, if it comes by `deadline`.
  std::optional<Answer> answerBy(std::chrono::steady_clock::time_point deadline) const {
    if (!reply_) return std::nullopt;
    std::unique_lock guard(reply_->lock);
    reply_->ready.wait_until(guard, deadline, [this] { return reply_->answer.has_value(); });
    return reply_->answer;
  }

 private:
  struct Reply {
    std::mutex lock;
    std::condition_variable ready;
    std::optional<Answer> answer;
  };
  std::shared_ptr<Reply> reply_;
};

// How long a window waits for its drives and folders to answer before it
// shows them as not answering.
inline constexpr std::chrono::milliseconds kAnswerTime{500};

}  // namespace orlin

#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace orlin {

namespace offthread {
struct ReplyBase {
  virtual ~ReplyBase() = default;
  std::mutex lock;
  std::condition_variable ready;
  bool answered = false;  // guarded by lock
  std::chrono::steady_clock::time_point answeredAt;
};
// The reply to an earlier question about `subject` that nobody has taken:
// unanswered still, or answered a short while ago, after its asker gave up.
std::shared_ptr<ReplyBase> pending(const QString& subject);
void putPending(const QString& subject, std::shared_ptr<ReplyBase> reply);
// The reply is taken: the next question about `subject` is put afresh.
void take(const QString& subject, const ReplyBase* reply);
}  // namespace offthread

// A question about the outside world (a drive, a folder) put on a thread of
// its own, so that the GUI thread waits for its answer only as long as it
// chooses: a dead network share may never answer. The thread is never
// waited for to end; it ends when the kernel lets it go, or with the
// program.
//
// While a question about a subject is unanswered, the same question is not
// put again but waits for that answer: a dead share holds one thread,
// however often it is asked about, and a large folder that takes long to
// read is read once, its late answer kept a short while for the next asker.
template <typename Answer>
class Asked {
 public:
  template <typename Question>
  Asked(const QString& subject, Question question)
      : subject_(subject), reply_(std::dynamic_pointer_cast<Reply>(offthread::pending(subject))) {
    if (reply_) return;
    reply_ = std::make_shared<Reply>();
    offthread::putPending(subject, reply_);
    try {
      std::thread([reply = reply_, question = std::move(question)]() mutable {
        Answer answer = question();
        {
          const std::lock_guard guard(reply->lock);
          reply->answer = std::move(answer);
          reply->answered = true;
          reply->answeredAt = std::chrono::steady_clock::now();
        }
        reply->ready.notify_all();
      }).detach();
    } catch (const std::system_error&) {
      // No thread to be had (a full process table): answered at once, with
      // no answer, as a subject that does not answer.
      const std::lock_guard guard(reply_->lock);
      reply_->answered = true;
      reply_->answeredAt = std::chrono::steady_clock::now();
    }
  }

  // The answer, if it comes by `deadline`.
  std::optional<Answer> answerBy(std::chrono::steady_clock::time_point deadline) const {
    std::unique_lock guard(reply_->lock);
    if (!reply_->ready.wait_until(guard, deadline, [this] { return reply_->answered; }))
      return std::nullopt;
    guard.unlock();
    offthread::take(subject_, reply_.get());
    // Never changed once answered.
    return reply_->answer;
  }

 private:
  struct Reply : offthread::ReplyBase {
    std::optional<Answer> answer;
  };
  QString subject_;
  std::shared_ptr<Reply> reply_;
};

// How long a window waits for its drives to answer before it lists them as
// not answering, and for a folder to be read before it says the folder does
// not answer.
inline constexpr std::chrono::milliseconds kDriveAnswerTime{500};
inline constexpr std::chrono::milliseconds kFolderAnswerTime{2000};

}  // namespace orlin

#pragma once

#include <QString>
#include <concepts>
#include <optional>
#include <utility>

namespace orlin {

// Why a call failed, in words for the user; it makes a Result of any type.
struct Failure {
  QString message;
};

// What a call that can fail gave: its value, or a message for the user that
// says why there is none. The caller decides whether and how the user is told.
// Result<> carries no value: only whether the call succeeded.
template <typename T = void>
class [[nodiscard]] Result {
 public:
  // From anything that converts to T by itself, a move-only one included.
  template <std::convertible_to<T> U = T>
  Result(U&& value) : value_(std::in_place, std::forward<U>(value)) {}
  Result(Failure failure) : error_(std::move(failure.message)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // The value, only when ok().
  const T& value() const& {
    Q_ASSERT(ok());
    return *value_;
  }
  T&& value() && {
    Q_ASSERT(ok());
    return std::move(*value_);
  }
  // The message for the user; empty when ok().
  const QString& error() const { return error_; }

 private:
  std::optional<T> value_;
  QString error_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : error_(std::move(failure.message)), ok_(false) {}

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // The message for the user; empty when ok().
  const QString& error() const { return error_; }

 private:
  QString error_;
  bool ok_ = true;
};

}  // namespace orlin

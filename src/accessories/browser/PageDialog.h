#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace orlin::accessories {

// A page's alert, question, prompt or leave question, as the browser shows
// it: the page's words as plain text, in a box that fits the screen and
// scrolls when they are long, and, once a page has asked a few times, an
// offer to stop its dialogs. Every part of it is there from the start, so it
// can be changed before it is shown.
class PageDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Kind { Alert, Confirm, Prompt };

  PageDialog(Kind kind, const QString& title, const QString& message,
             const QString& defaultValue = QString());

  void offerStop();
  bool stopChosen() const;
  // What the user typed in a prompt.
  QString value() const;

 private:
  QLineEdit* value_ = nullptr;
  QCheckBox* stop_;
};

}  // namespace orlin::accessories

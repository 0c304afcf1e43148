/*
 * Builds the dialog the browser shows for a page's alert, confirm or prompt. readable() shortens
 * the page's message and breaks up its long runs. The message goes into a fixed-width scroll area
 * whose height is capped at a share of the screen. Below it come an optional text field, a hidden
 * stop checkbox and OK or OK/Cancel buttons. offerStop reveals the checkbox, and stopChosen and
 * value read what the user chose.
 */
#include "accessories/browser/PageDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace orlin::accessories {

namespace {

// A page's message is shown up to this length, with no run of characters
// longer than a line: the dialog's layout time must not grow with the page.
constexpr int kMessageLength = 1000;
constexpr int kLineLength = 60;
// The message's width, in average characters; its height is at most this
// share of the screen, and the rest scrolls.
constexpr int kMessageColumns = 60;
constexpr double kScreenShare = 0.5;

// Example: a 1500-character message keeps its first 1000 characters plus an ellipsis. A run of 130
// characters with no spaces gets a newline before its 61st and its 121st character, giving lines
// of 60, 60 and 10.
QString readable(const QString& message) {
  QString text = message.left(kMessageLength);
  if (message.size() > kMessageLength) text += QChar(0x2026);
  int run = 0;
  for (int i = 0; i < text.size(); ++i) {
    run = text.at(i).isSpace() ? 0 : run + 1;
    if (run > kLineLength) {
      text.insert(i, QLatin1Char('\n'));
      run = 0;
    }
  }
  return text;
}

}  // namespace

PageDialog::PageDialog(Kind kind, const QString& title, const QString& message,
                       const QString& defaultValue)
    : stop_(new QCheckBox(QStringLiteral("&Stop this page's dialogs"))) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);

  auto* text = new QLabel(readable(message));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  const int width = text->fontMetrics().averageCharWidth() * kMessageColumns;
  text->setFixedWidth(width);
  auto* scroll = new QScrollArea;
  scroll->setWidget(text);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text->adjustSize();
  const int most = qRound(screen()->availableGeometry().height() * kScreenShare);
  // The label's width is fixed before adjustSize, so its wrapped height is known here. The area
  // takes that height, up to half the available screen height, and adds the scroll bar's width so
  // that scrolling text is not covered.
  scroll->setFixedSize(width + scroll->verticalScrollBar()->sizeHint().width(),
                       std::min(text->height(), most));
  layout->addWidget(scroll);

  if (kind == Kind::Prompt) {
    // The default value is cut to the same length as the message.
    value_ = new QLineEdit(defaultValue.left(kMessageLength));
    text->setBuddy(value_);
    layout->addWidget(value_);
  }
  stop_->hide();
  layout->addWidget(stop_);

  auto* buttons = new QDialogButtonBox(
      kind == Kind::Alert ? QDialogButtonBox::Ok : QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // The dialog keeps to its layout's size, so revealing the stop box later makes it grow.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void PageDialog::offerStop() { stop_->show(); }

// A box that was never offered counts as not chosen.
bool PageDialog::stopChosen() const { return !stop_->isHidden() && stop_->isChecked(); }

QString PageDialog::value() const { return value_ ? value_->text() : QString(); }

}  // namespace orlin::accessories

#include "accessories/browser/WebBrowser.h"

#include <QChildEvent>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace orlin::accessories {

namespace {

// The engine starts a requested load some milliseconds later (tens of them
// for the first page of a view), so a request counts as busy until the
// engine reports the load. A request the engine drops without a word (a
// "javascript:" address, one too long to load) stops counting after this.
constexpr qint64 kRequestTimeout = 2000;
// Back goes through at most this many changes between files and web pages.
constexpr qsizetype kKeptPages = 16;
// How often, at most, a page's new name reaches the caption.
constexpr int kRenameInterval = 250;

}  // namespace

WebBrowser::WebBrowser(QWidget* parent) : QWebEngineView(parent) {
  turnTo(false);
  connect(this, &QWebEngineView::loadStarted, this, [this] {
    pending_.invalidate();
    Q_EMIT statusTextChanged(QString());
  });
  connect(this, &QWebEngineView::loadFinished, this, [this] {
    pending_.invalidate();
    Q_EMIT downloadComplete();
  });
  // The engine does not always end a load it started when the page's own
  // navigation and the user's cross: the page's name is then taken up when
  // it comes, as it would be at the end of a load.
  renamed_.setSingleShot(true);
  renamed_.setInterval(kRenameInterval);
  connect(this, &QWebEngineView::titleChanged, this, [this] {
    if (!renamed_.isActive()) renamed_.start();
  });
  connect(&renamed_, &QTimer::timeout, this, [this] {
    if (!isBusy()) Q_EMIT downloadComplete();
  });
}

WebBrowser::~WebBrowser() {
  // A page dialog still waiting has the page on the call stack.
  if (page_->isAsking()) page_->releaseWhenAnswered();
}

void WebBrowser::startAfresh() {
  pending_.invalidate();
  WebPage* shown = page_;
  const QList<WebPage*> before = std::exchange(pages_, {});
  turnTo(false);
  // The pages go, and their processes with them; one whose dialog still
  // waits has the page on the call stack, and goes once it is answered.
  for (WebPage* page : before) {
    if (page == shown && shown->isAsking())
      shown->releaseWhenAnswered();
    else
      delete page;
  }
}

void WebBrowser::turnTo(bool local) {
  auto* page = new WebPage(this, local);
  connect(page, &WebPage::notice, this, &WebBrowser::statusTextChanged);
  // The local page is left from its own navigation: the new page comes once
  // that has returned.
  connect(page, &WebPage::leaves, this, [this](const QUrl& url) {
    QTimer::singleShot(0, this, [this, url] { request(url, WebPage::Request::Address); });
  });
  if (!pages_.isEmpty()) dropFrom(shown_ + 1);
  pages_.append(page);
  show(pages_.size() - 1);
  // The earliest pages, resting, are forgotten.
  while (pages_.size() > kKeptPages) {
    delete pages_.takeFirst();
    --shown_;
  }
  // The engine builds a page, and starts its process, only when first asked
  // for something. Asked now, while the window is built or hidden, the page
  // is ready to draw when the view shows: the page area is drawn again when
  // the process sends its first frame, and the window counts as drawn only
  // after it.
  page->runJavaScript(QString(), QWebEngineScript::ApplicationWorld);
}

void WebBrowser::show(qsizetype index) {
  WebPage* before = page_;
  shown_ = index;
  page_ = pages_.at(index);
  page_->setLifecycleState(QWebEnginePage::LifecycleState::Active);
  setPage(page_);
  if (before && before != page_ && pages_.contains(before))
    before->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
}

void WebBrowser::dropFrom(qsizetype index) {
  while (pages_.size() > index) {
    WebPage* page = pages_.takeLast();
    if (page->isAsking())
      page->releaseWhenAnswered();
    else
      delete page;
  }
}

void WebBrowser::navigate(const QString& address) {
  const QUrl url = QUrl::fromUserInput(address);
  if (!url.isEmpty() && !WebPage::opens(url)) {
    Q_EMIT statusTextChanged(
        QStringLiteral(
            "This browser opens web pages and files only: \u201c%1\u201d was not opened.")
            .arg(shownName(address)));
    return;
  }
  request(url, WebPage::Request::Address);
}

void WebBrowser::goBack() {
  if (history()->canGoBack())
    userRequest(WebPage::Request::History, [this] { back(); });
  else if (shown_ > 0)
    show(shown_ - 1);
}

void WebBrowser::goForward() {
  if (history()->canGoForward())
    userRequest(WebPage::Request::History, [this] { forward(); });
  else if (shown_ + 1 < pages_.size())
    show(shown_ + 1);
}

void WebBrowser::goHome() {
  request(QUrl(QStringLiteral("qrc:/browser/home.html")), WebPage::Request::Address);
}

void WebBrowser::goSearch() {
  request(QUrl(QStringLiteral("qrc:/browser/search.html")), WebPage::Request::Address);
}

void WebBrowser::refresh() {
  if (url().isEmpty()) return;
  userRequest(WebPage::Request::Reload, [this] { reload(); });
}

void WebBrowser::stopLoading() {
  pending_.invalidate();
  page_->userStops();
  stop();
  // Stopped before it showed anything, a page of the other kind gives way
  // to the page shown before it.
  if (history()->count() == 0 && shown_ > 0) {
    show(shown_ - 1);
    dropFrom(shown_ + 1);
  }
}

bool WebBrowser::isBusy() const {
  return page()->isLoading() || (pending_.isValid() && !pending_.hasExpired(kRequestTimeout));
}

QString WebBrowser::locationName() const { return title(); }

void WebBrowser::request(const QUrl& url, WebPage::Request kind) {
  if (WebPage::isLocal(url) != page_->showsLocal()) turnTo(WebPage::isLocal(url));
  userRequest(kind, [this, url] { load(url); });
}

void WebBrowser::userRequest(WebPage::Request kind, const std::function<void()>& action) {
  pending_.start();
  page_->userAsks(kind, action);
  action();
}

void WebBrowser::childEvent(QChildEvent* event) {
  QWebEngineView::childEvent(event);
  // The engine adds the widget that shows the page (and takes the focus for
  // the view) only once the view is shown, at the end of the window's focus
  // chain; it belongs where the view stands in the tab order.
  if (event->added() && event->child()->isWidgetType())
    setTabOrder(this, static_cast<QWidget*>(event->child()));
}

}  // namespace orlin::accessories

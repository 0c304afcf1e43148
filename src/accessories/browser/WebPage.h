#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <functional>

#include "accessories/browser/PageDialog.h"

namespace orlin::accessories {

// A site's host as the window's own texts show it: cut to a line's length
// from its start, so that the end that names the site stays.
QString shownHost(const QString& host);
// A name from outside (a file, an address) as the window's own texts show it
// in quotes: without characters that turn the direction of the text after it
// (the window's own words then keep their order), cut to a line's length.
QString shownName(const QString& name);

// What a page may fetch: a local page nothing but local files (no web
// address, no web socket), and the suite's own pages and pictures are for
// the user and the suite's own pages alone.
class RequestGuard : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT

 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

// A page treated as code from a stranger: it reads no local file but itself,
// a local page runs no scripts and reaches the web only by being left for it, its dialogs hold
// only the browser window, and nothing it asks for is granted. What the page
// was refused is reported by notice(), for the window to show.
class WebPage : public QWebEnginePage {
  Q_OBJECT

 public:
  // `view` is the widget the page is shown in; its window holds the dialogs.
  // A page shows local files (`local`) or else web pages and the suite's own.
  WebPage(QWidget* view, bool local);
  ~WebPage() override;

  // Whether the address box may open an address: web pages, local files and
  // the suite's own pages.
  static bool opens(const QUrl& url);
  static bool isLocal(const QUrl& url);
  bool showsLocal() const { return local_; }
  // The user asks for an address, or to move in the history, or to load the
  // page again. What the user asks for wins over the page's own navigation,
  // and the page that follows starts with its dialogs counted afresh.
  enum class Request { Address, History, Reload };
  // `again` asks for the same once more: a page shown whose process does not
  // answer holds up the user's request, and the process is then ended and
  // the request made again.
  void userAsks(Request request, std::function<void()> again);
  // The user stopped loading.
  void userStops();

  // Whether a dialog of the page waits for an answer.
  bool isAsking() const { return dialog_ != nullptr; }
  // The view goes away while a dialog waits: the page ends once the engine
  // has its answer, not before (it is still on the call stack).
  void releaseWhenAnswered();

 Q_SIGNALS:
  void notice(const QString& text);
  // A local page's link leads to the web, for a page of the other kind.
  void leaves(const QUrl& url);

 protected:
  void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                        QString* result) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int lineNumber, const QString& sourceID) override;
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

 private:
  void openNewWindow(QWebEngineNewWindowRequest& request);
  void refusePermission(const QUrl& securityOrigin, Feature feature);
  void pageStopped(RenderProcessTerminationStatus status);
  // Has the kernel end the page's process first when memory runs out.
  void scoreProcess();
  // The page the user asked for has replaced the page shown.
  void userArrived();
  // The page shown has not let the user's request start.
  void holdsUp();
  // Whether the page shown may start a navigation of this kind now.
  bool acceptsMainFrame(const QUrl& url, NavigationType type);
  // Says so when a local page that has scripts is shown.
  void tellOfScripts(bool loaded);
  // Shows a page's dialog over the browser window and waits for its answer;
  // false when the dialog was dismissed, its window closed, or the user has
  // stopped this page's dialogs.
  bool ask(PageDialog* dialog);
  bool silenced() const { return released_ || silenced_; }

  RequestGuard guard_;
  QPointer<QWidget> view_;
  const bool local_;
  QPointer<PageDialog> dialog_;
  bool released_ = false;
  // Dialogs since the user last went to a page, from every frame of it:
  // after a few the user may stop them.
  int dialogs_ = 0;
  bool silenced_ = false;
  // From the user's request until the page it asked for replaces the page
  // shown, the page shown starts no navigation of its own.
  enum class UserRequest { None, Asked, Started };
  UserRequest user_ = UserRequest::None;
  Request userRequest_ = Request::Address;
  // Where the user's request goes, once the engine has taken it up.
  QUrl userTarget_;
  QElapsedTimer userAsked_;
  QTimer unanswered_;
  std::function<void()> again_;
  bool askingAgain_ = false;
  qint64 scored_ = 0;
};

}  // namespace orlin::accessories

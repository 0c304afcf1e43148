#include "accessories/browser/WebPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <algorithm>
#include <csignal>
#include <memory>

#include "accessories/browser/PageDialog.h"

namespace orlin::accessories {

namespace {

// From this many dialogs of one page on, each offers to stop them.
constexpr int kDialogsBeforeStop = 3;
// A user's request that the engine has not taken up within this time, it
// has dropped.
constexpr qint64 kUserRequestTimeout = 2000;
// A page whose process keeps the user's request from starting this long
// does not answer.
constexpr int kUnansweredTimeout = 5000;
constexpr int kPingTimeout = 2000;
// The kernel ends a page's process before the program's own when memory
// runs out: page processes count this much more in its choice (out of 1000).
constexpr char kPageOomScore[] = "300";

QString speaker(const QUrl& securityOrigin) {
  const QString host = securityOrigin.host();
  return host.isEmpty() ? QStringLiteral("This page says")
                        : QStringLiteral("%1 says").arg(shownHost(host));
}

// The suite's own pages and their pictures, and nothing else of the
// program's resources.
bool isOwnPage(const QUrl& url) {
  // The path as the program's resources will read it: decoded, and with
  // its "." and ".." taken out.
  const QString path =
      QDir::cleanPath(QUrl::fromPercentEncoding(url.path(QUrl::FullyEncoded).toUtf8()));
  return url.scheme() == QLatin1String("qrc") && path.startsWith(QLatin1String("/browser/")) &&
         !path.contains(QLatin1Char('\\'));
}

// The question the engine asks, through a confirm dialog, when a page with a
// leave-page handler is about to be left.
bool isLeaveQuestion(const QString& message) {
  return message == QCoreApplication::translate(
                        "QWebEnginePage",
                        "Are you sure you want to leave this page? Changes that you made may not "
                        "be saved.");
}

QString featureName(QWebEnginePage::Feature feature) {
  switch (feature) {
    case QWebEnginePage::Notifications:
      return QStringLiteral("show notifications");
    case QWebEnginePage::Geolocation:
      return QStringLiteral("know your location");
    case QWebEnginePage::MediaAudioCapture:
      return QStringLiteral("use your microphone");
    case QWebEnginePage::MediaVideoCapture:
      return QStringLiteral("use your camera");
    case QWebEnginePage::MediaAudioVideoCapture:
      return QStringLiteral("use your camera and microphone");
    case QWebEnginePage::MouseLock:
      return QStringLiteral("take the mouse pointer");
    case QWebEnginePage::DesktopVideoCapture:
      return QStringLiteral("record your screen");
    case QWebEnginePage::DesktopAudioVideoCapture:
      return QStringLiteral("record your screen and sound");
  }
  return QStringLiteral("use a device");
}

}  // namespace

bool WebPage::isLocal(const QUrl& url) { return url.isLocalFile(); }

namespace {

// Names are shown up to this length.
constexpr qsizetype kNameLength = 60;

// Without the characters that turn the direction of the text after them, or
// that move the text.
QString plain(const QString& name) {
  QString shown;
  shown.reserve(name.size());
  for (const QChar c : name) {
    const char16_t u = c.unicode();
    const bool turns = u == 0x061c || u == 0x200e || u == 0x200f || (u >= 0x202a && u <= 0x202e) ||
                       (u >= 0x2066 && u <= 0x2069);
    if (!turns && c.category() != QChar::Other_Control) shown += c;
  }
  return shown;
}

}  // namespace

QString shownHost(const QString& host) {
  const QString shown = plain(host);
  return shown.size() > kNameLength ? QChar(0x2026) + shown.right(kNameLength) : shown;
}

QString shownName(const QString& name) {
  const QString shown = plain(name);
  return shown.size() > kNameLength ? shown.left(kNameLength) + QChar(0x2026) : shown;
}

void RequestGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl target = info.requestUrl();
  // The suite's own pages are opened by the user (the address box, Home,
  // Search), and they alone show the suite's pictures and link to each other.
  if (target.scheme() == QLatin1String("qrc")) {
    const bool byUser = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame &&
                        info.initiator().isEmpty() &&
                        info.navigationType() != QWebEngineUrlRequestInfo::NavigationTypeRedirect;
    const bool byOwnPage = info.initiator().scheme() == QLatin1String("qrc");
    if (!isOwnPage(target) || !(byUser || byOwnPage)) info.block(true);
    return;
  }
  // A local page reaches nothing but local files, by any way of asking (web
  // sockets included); it reaches the web only by being left for it, and the
  // page that replaces it is then its own first party.
  if (WebPage::isLocal(info.firstPartyUrl()) && !WebPage::isLocal(target)) info.block(true);
}

WebPage::WebPage(QWidget* view, bool local) : QWebEnginePage(view), view_(view), local_(local) {
  setUrlRequestInterceptor(&guard_);
  QWebEngineSettings* options = settings();
  // A page opened from disk runs no scripts: a script could reach past the
  // engine's fetching, where a local page's requests are held (WebRTC from a
  // blank frame of its own). It is shown as written, with the pictures and
  // pages beside it that it shows or links to. Where scripts run, local
  // files are not for them. Both are fixed for the page's whole life: the
  // engine takes a change of them up only some time later.
  options->setAttribute(QWebEngineSettings::JavascriptEnabled, !local);
  options->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, local);
  options->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  options->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  options->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  options->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
  options->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
  options->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
  options->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
  // Full screen stays on so that the page's request reaches this page and is
  // refused in words; off, the engine drops it silently.
  options->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);

  connect(this, &QWebEnginePage::newWindowRequested, this, &WebPage::openNewWindow);
  connect(this, &QWebEnginePage::featurePermissionRequested, this, &WebPage::refusePermission);
  connect(this, &QWebEnginePage::renderProcessTerminated, this, &WebPage::pageStopped);
  // The engine does not announce a page's new process: it is looked for
  // whenever a load starts or ends.
  connect(this, &QWebEnginePage::loadStarted, this, &WebPage::scoreProcess);
  connect(this, &QWebEnginePage::loadFinished, this, &WebPage::scoreProcess);
  unanswered_.setSingleShot(true);
  unanswered_.setInterval(kUnansweredTimeout);
  connect(&unanswered_, &QTimer::timeout, this, &WebPage::holdsUp);
  connect(this, &QWebEnginePage::loadFinished, this, &WebPage::userArrived);
  if (local) connect(this, &QWebEnginePage::loadFinished, this, &WebPage::tellOfScripts);
  connect(this, &QWebEnginePage::certificateError, this,
          [this](const QWebEngineCertificateError& error) {
            Q_EMIT notice(QStringLiteral("%1 was not loaded: its certificate can not be trusted.")
                              .arg(shownHost(error.url().host())));
          });
  connect(this, &QWebEnginePage::fullScreenRequested, this,
          [this](QWebEngineFullScreenRequest request) {
            if (!request.toggleOn()) return request.accept();
            request.reject();
            Q_EMIT notice(QStringLiteral("This page asked to fill the screen; it was refused."));
          });
  // The profile hears of every download, and the suite shows one browser
  // page at a time. (The request's page() is not asked: it points nowhere
  // when the page has gone before its download was requested.)
  connect(
      profile(), &QWebEngineProfile::downloadRequested, this,
      [this](QWebEngineDownloadRequest* download) {
        download->cancel();
        Q_EMIT notice(
            QStringLiteral("This browser does not save files: \u201c%1\u201d was not downloaded.")
                .arg(shownName(download->downloadFileName())));
      });
}

WebPage::~WebPage() = default;

bool WebPage::opens(const QUrl& url) {
  const QString scheme = url.scheme();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") || isLocal(url) ||
         isOwnPage(url);
}

void WebPage::userAsks(Request request, std::function<void()> again) {
  user_ = UserRequest::Asked;
  userAsked_.start();
  userRequest_ = request;
  again_ = std::move(again);
  askingAgain_ = false;
  unanswered_.start();
}

void WebPage::userStops() {
  user_ = UserRequest::None;
  unanswered_.stop();
}

void WebPage::holdsUp() {
  // A page that asks whether to leave it waits for the user, not the other
  // way round; and a slow server is no fault of the page's.
  if (user_ == UserRequest::None || isAsking()) return;
  // The page's process is asked for nothing; one that does not answer even
  // that is ended.
  const qint64 pid = renderProcessPid();
  if (pid <= 0) return;
  auto answered = std::make_shared<bool>(false);
  runJavaScript(QString(), QWebEngineScript::ApplicationWorld,
                [answered](const QVariant&) { *answered = true; });
  QTimer::singleShot(kPingTimeout, this, [this, answered, pid] {
    if (*answered || user_ == UserRequest::None || isAsking() || renderProcessPid() != pid) return;
    askingAgain_ = true;
    ::kill(pid_t(pid), SIGKILL);
  });
}

void WebPage::userArrived() {
  if (user_ == UserRequest::Started) {
    user_ = UserRequest::None;
    unanswered_.stop();
  }
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (!isMainFrame) return true;
  // What the address box does not open, a page does not open either, and a
  // server sends nobody to the suite's own pages.
  if (!opens(url) || (type == NavigationTypeRedirect && isOwnPage(url))) return false;
  // Local pages and the others are shown by pages of their own kind. A local
  // page is left for the web by its links; a web page never leads to a file.
  if (isLocal(url) != local_) {
    if (local_ && type != NavigationTypeRedirect) Q_EMIT leaves(url);
    return false;
  }
  return acceptsMainFrame(url, type);
}

bool WebPage::acceptsMainFrame(const QUrl& url, NavigationType type) {
  // A request the engine dropped without a word is given up.
  if (user_ == UserRequest::Asked && userAsked_.hasExpired(kUserRequestTimeout))
    user_ = UserRequest::None;
  switch (user_) {
    case UserRequest::None:
      return true;
    case UserRequest::Asked: {
      // The user's request is on its way: the page shown may not start a
      // navigation of its own, which would take the user's place.
      const NavigationType asked = userRequest_ == Request::Address   ? NavigationTypeTyped
                                   : userRequest_ == Request::History ? NavigationTypeBackForward
                                                                      : NavigationTypeReload;
      if (type != asked) return false;
      user_ = UserRequest::Started;
      userTarget_ = url;
      // The page the user goes to has its dialogs counted afresh.
      if (userRequest_ != Request::Reload) {
        dialogs_ = 0;
        silenced_ = false;
      }
      return true;
    }
    case UserRequest::Started:
      // The server may send the user's request on to another address.
      if (type == NavigationTypeRedirect) {
        userTarget_ = url;
        return true;
      }
      // The page the user asked for, once it has replaced the page shown
      // before, goes where it likes; the page shown before goes nowhere.
      if (history()->currentItem().url() != userTarget_) return false;
      userArrived();
      return true;
  }
  return true;
}

void WebPage::tellOfScripts(bool loaded) {
  if (!loaded || user_ != UserRequest::None) return;
  // The suite's own world runs where the page's scripts do not.
  runJavaScript(QStringLiteral("document.scripts.length > 0"), QWebEngineScript::ApplicationWorld,
                // A page that goes before the answer is answered with nothing, from
                // the engine's part of it: the page is then no longer this class.
                [this](const QVariant& hasScripts) {
                  if (hasScripts.toBool())
                    Q_EMIT notice(QStringLiteral("Pages opened from files run no scripts here."));
                });
}

void WebPage::releaseWhenAnswered() {
  released_ = true;
  setParent(nullptr);
  if (dialog_) dialog_->reject();
}

void WebPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg) {
  if (silenced()) return;
  ask(new PageDialog(PageDialog::Kind::Alert, speaker(securityOrigin), msg));
}

bool WebPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) {
  const bool leaving = isLeaveQuestion(msg);
  // A page whose dialogs the user stopped can not keep the user on it.
  if (silenced()) return leaving;
  const bool accepted =
      ask(new PageDialog(PageDialog::Kind::Confirm, speaker(securityOrigin), msg));
  // The user chose to stay: the page may go on navigating.
  if (leaving && !accepted) user_ = UserRequest::None;
  return accepted;
}

bool WebPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                               const QString& defaultValue, QString* result) {
  if (silenced()) return false;
  auto* dialog =
      new PageDialog(PageDialog::Kind::Prompt, speaker(securityOrigin), msg, defaultValue);
  const QPointer<PageDialog> answered = dialog;
  if (!ask(dialog) || !answered) return false;
  *result = answered->value();
  return true;
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                       const QString&) {
  // What a page writes to its console is the page's own business; written
  // to the program's standard error, a page could fill the user's log.
}

bool WebPage::ask(PageDialog* dialog) {
  if (++dialogs_ >= kDialogsBeforeStop) dialog->offerStop();

  // The dialog holds the browser window's controls, not the rest of the suite,
  // and leaves the window's close box working: a page that asks without end
  // must not keep its window open. So it is not modal (a message box is
  // application modal, and Qt's window modality would block the close box
  // too); the window's controls are disabled while it waits. Closing the
  // window deletes the dialog with it.
  auto* window = qobject_cast<QMainWindow*>(view_ ? view_->window() : nullptr);
  if (!window || released_) {
    delete dialog;
    return false;
  }
  dialog->setParent(window, Qt::Dialog);
  dialog->setWindowModality(Qt::NonModal);
  const QPointer<QWidget> controls = window->centralWidget();
  controls->setEnabled(false);
  dialog_ = dialog;
  QEventLoop answer;
  connect(dialog, &QDialog::finished, &answer, &QEventLoop::quit);
  connect(dialog, &QObject::destroyed, &answer, &QEventLoop::quit);
  dialog->show();
  answer.exec();
  if (controls) controls->setEnabled(true);

  const bool accepted = dialog_ && dialog_->result() == QDialog::Accepted;
  if (dialog_ && dialog_->stopChosen()) {
    silenced_ = true;
    Q_EMIT notice(QStringLiteral("This page's dialogs are stopped."));
  }
  if (dialog_) dialog_->deleteLater();
  dialog_ = nullptr;
  if (released_) deleteLater();
  return accepted;
}

void WebPage::openNewWindow(QWebEngineNewWindowRequest& request) {
  // The browser has one window: a page the user asked for by a click opens in
  // it. Anything else is a pop-up and is dropped, as is an address a web page
  // could not open itself (a local file, a script, inline data).
  const QUrl target = request.requestedUrl();
  const QString scheme = target.scheme();
  const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
  const bool sameKind =
      scheme == url().scheme() && (isLocal(target) || scheme == QLatin1String("qrc"));
  if (request.isUserInitiated() && (web || sameKind)) load(target);
}

void WebPage::refusePermission(const QUrl& securityOrigin, Feature feature) {
  setFeaturePermission(securityOrigin, feature, PermissionDeniedByUser);
  Q_EMIT notice(QStringLiteral("This page asked to %1; it was refused.").arg(featureName(feature)));
}

void WebPage::pageStopped(RenderProcessTerminationStatus status) {
  if (askingAgain_) {
    askingAgain_ = false;
    QTimer::singleShot(0, this, again_);
    Q_EMIT notice(QStringLiteral("The page shown did not answer, so it was stopped."));
    return;
  }
  if (status == NormalTerminationStatus) return;
  Q_EMIT notice(QStringLiteral("This page stopped working. Click Refresh to load it again."));
}

void WebPage::scoreProcess() {
  const qint64 pid = renderProcessPid();
  if (pid <= 0 || pid == scored_) return;
  scored_ = pid;
  QFile score(QStringLiteral("/proc/%1/oom_score_adj").arg(pid));
  if (score.open(QIODevice::WriteOnly)) score.write(kPageOomScore);
}

}  // namespace orlin::accessories

#include "accessories/browser/WebPage.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace orlin::accessories {

namespace {

// From this many dialogs of one origin in a row on, each offers to stop them.
constexpr int kDialogsBeforeStop = 3;
// A page's message is shown up to this length, with no run of characters
// longer than a line: the dialog's layout time must not grow with the page.
constexpr int kMessageLength = 1000;
constexpr int kLineLength = 60;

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

QString speaker(const QUrl& securityOrigin) {
  const QString host = securityOrigin.host();
  return host.isEmpty() ? QStringLiteral("This page says") : QStringLiteral("%1 says").arg(host);
}

bool isLocal(const QUrl& url) { return url.isLocalFile(); }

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

WebPage::WebPage(QWidget* view) : QWebEnginePage(view), view_(view) {
  QWebEngineSettings* options = settings();
  options->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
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
  connect(this, &QWebEnginePage::certificateError, this,
          [this](const QWebEngineCertificateError& error) {
            Q_EMIT notice(QStringLiteral("%1 was not loaded: its certificate can not be trusted.")
                              .arg(error.url().host()));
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
                .arg(download->downloadFileName().left(kLineLength)));
      });
}

WebPage::~WebPage() = default;

void WebPage::releaseWhenAnswered() {
  released_ = true;
  setParent(nullptr);
  if (dialog_) dialog_->reject();
}

void WebPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg) {
  if (silenced(securityOrigin)) return;
  auto* box =
      new QMessageBox(QMessageBox::NoIcon, speaker(securityOrigin), readable(msg), QMessageBox::Ok);
  box->setTextFormat(Qt::PlainText);
  ask(securityOrigin, box);
}

bool WebPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) {
  if (silenced(securityOrigin)) return false;
  auto* box = new QMessageBox(QMessageBox::NoIcon, speaker(securityOrigin), readable(msg),
                              QMessageBox::Ok | QMessageBox::Cancel);
  box->setTextFormat(Qt::PlainText);
  return ask(securityOrigin, box);
}

bool WebPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                               const QString& defaultValue, QString* result) {
  if (silenced(securityOrigin)) return false;
  auto* input = new QInputDialog;
  input->setWindowTitle(speaker(securityOrigin));
  input->setLabelText(readable(msg));
  input->setTextValue(defaultValue.left(kMessageLength));
  // The dialog would read the page's words as markup when they look like it.
  for (QLabel* label : input->findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  const QPointer<QInputDialog> answered = input;
  if (!ask(securityOrigin, input) || !answered) return false;
  *result = answered->textValue();
  return true;
}

bool WebPage::ask(const QUrl& securityOrigin, QDialog* dialog) {
  const QString origin = securityOrigin.toString();
  inARow_ = origin == lastOrigin_ ? inARow_ + 1 : 1;
  lastOrigin_ = origin;
  QCheckBox* stop = nullptr;
  if (inARow_ >= kDialogsBeforeStop) {
    stop = new QCheckBox(QStringLiteral("&Stop this page's dialogs"));
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
      box->setCheckBox(stop);
    else
      dialog->layout()->addWidget(stop);
  }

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
  if (dialog_ && stop && stop->isChecked()) {
    silenced_.insert(origin);
    Q_EMIT notice(QStringLiteral("This page's dialogs are stopped."));
  }
  if (dialog_) dialog_->deleteLater();
  dialog_ = nullptr;
  if (released_) deleteLater();
  return accepted;
}

bool WebPage::silenced(const QUrl& securityOrigin) const {
  return released_ || silenced_.contains(securityOrigin.toString());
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
  if (status == NormalTerminationStatus) return;
  Q_EMIT notice(QStringLiteral("This page stopped working. Click Refresh to load it again."));
}

}  // namespace orlin::accessories

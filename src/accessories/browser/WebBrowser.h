#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWebEngineView>

#include "accessories/browser/WebPage.h"

namespace orlin::accessories {

// The browser control: a web view with the operations its window asks of it,
// beyond the view's own stop() and loadFinished(). Local files and web pages
// are shown by pages of their own kind (WebPage): going from one kind to the
// other puts in a page of the other kind, and Back and Forward move through
// the pages shown as through one history.
class WebBrowser : public QWebEngineView {
  Q_OBJECT

 public:
  explicit WebBrowser(QWidget* parent = nullptr);
  ~WebBrowser() override;

  // Puts in a new page, with no address and no history; the pages shown
  // before go, and with them their processes, sound and dialogs.
  void startAfresh();
  // Loads an address as the user typed it; only the engine's user-input rules
  // make it a URL ("example.org" is a web site, "/home/a.html" a local file).
  // An address of any other kind than a web page, a local file or one of the
  // suite's own pages loads nothing, and the status says so.
  void navigate(const QString& address);
  void goBack();
  void goForward();
  void goHome();
  void goSearch();
  void refresh();
  void stopLoading();
  // True from a request until the engine has loaded its page (or failed to).
  bool isBusy() const;
  // The name of the page shown: its title, empty when there is none.
  QString locationName() const;

 Q_SIGNALS:
  // A load has ended, or the page shown has been given another name since.
  void downloadComplete();
  // What the user should know about the page beyond what it shows: what it
  // was refused, that it stopped. Empty when a new page starts loading.
  void statusTextChanged(const QString& text);

 protected:
  void childEvent(QChildEvent* event) override;

 private:
  void request(const QUrl& url, WebPage::Request kind);
  // Counts as busy, tells the page what the user asked for, and does it.
  void userRequest(WebPage::Request kind, const std::function<void()>& action);
  // A new page of the given kind after the page shown, in place of any that
  // followed it, and shown.
  void turnTo(bool local);
  // Shows pages_[index]; the page shown before rests, keeping its history
  // but not its process.
  void show(qsizetype index);
  // Ends pages_[index] on, now or once its dialog is answered.
  void dropFrom(qsizetype index);

  QList<WebPage*> pages_;
  qsizetype shown_ = 0;
  WebPage* page_ = nullptr;
  // Since the last request the engine has not yet taken up.
  QElapsedTimer pending_;
  // A page may rename itself without end: its new names are taken up at
  // most this often.
  QTimer renamed_;
};

}  // namespace orlin::accessories

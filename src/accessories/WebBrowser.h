#pragma once

#include <QWebEngineView>

namespace orlin::accessories {

// The browser control: a web view with the few operations its window asks of
// it beyond the view's own back(), forward(), reload(), stop() and
// loadFinished().
class WebBrowser : public QWebEngineView {
  Q_OBJECT

 public:
  using QWebEngineView::QWebEngineView;

  // Loads an address as the user typed it; only the engine's user-input rules
  // make it a URL ("example.org" is a web site, "/home/a.html" a local file).
  void navigate(const QString& address);
  void goHome();
  void goSearch();
  bool isBusy() const;
  // The name of the page shown: its title, empty when there is none.
  QString locationName() const;

 protected:
  void childEvent(QChildEvent* event) override;
};

}  // namespace orlin::accessories

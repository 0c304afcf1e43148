#include "accessories/WebBrowser.h"

#include <QChildEvent>
#include <QWebEnginePage>

namespace orlin::accessories {

void WebBrowser::navigate(const QString& address) { load(QUrl::fromUserInput(address)); }

void WebBrowser::goHome() { load(QUrl(QStringLiteral("qrc:/browser/home.html"))); }

void WebBrowser::goSearch() { load(QUrl(QStringLiteral("qrc:/browser/search.html"))); }

bool WebBrowser::isBusy() const { return page()->isLoading(); }

QString WebBrowser::locationName() const { return title(); }

void WebBrowser::childEvent(QChildEvent* event) {
  QWebEngineView::childEvent(event);
  // The engine adds the widget that shows the page (and takes the focus for
  // the view) only once the view is shown, at the end of the window's focus
  // chain; it belongs where the view stands in the tab order.
  if (event->added() && event->child()->isWidgetType())
    setTabOrder(this, static_cast<QWidget*>(event->child()));
}

}  // namespace orlin::accessories

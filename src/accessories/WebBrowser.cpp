#include "accessories/WebBrowser.h"

#include <QWebEnginePage>

namespace orlin::accessories {

void WebBrowser::navigate(const QString& address) { load(QUrl::fromUserInput(address)); }

void WebBrowser::goHome() { load(QUrl(QStringLiteral("qrc:/browser/home.html"))); }

void WebBrowser::goSearch() { load(QUrl(QStringLiteral("qrc:/browser/search.html"))); }

bool WebBrowser::isBusy() const { return page()->isLoading(); }

QString WebBrowser::locationName() const { return title(); }

}  // namespace orlin::accessories

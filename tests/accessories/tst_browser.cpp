#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "Accessibility.h"
#include "TestMain.h"
#include "runtime/Forms.h"

using orlin::forms;

namespace {

// A web server on 127.0.0.1 with three pages. "/slow" is answered only when
// release() is called, so a test can look at the window while it loads.
class PageServer : public QObject {
 public:
  PageServer() {
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }

  QString url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
  }
  QString address(const QString& path) const {
    return QStringLiteral("127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
  }
  int requests(const QString& path) const { return requests_.value(path); }
  void forgetRequests() { requests_.clear(); }

  void release() {
    for (const QPointer<QTcpSocket>& socket : std::exchange(held_, {}))
      if (socket) answer(socket, QStringLiteral("Slow Page"));
  }

 private:
  void read(QTcpSocket* socket) {
    QByteArray& request = pending_[socket];
    request += socket->readAll();
    if (!request.contains("\r\n\r\n")) return;
    const QString path = QString::fromLatin1(request.split(' ').value(1));
    pending_.remove(socket);
    ++requests_[path];
    if (path == QLatin1String("/one"))
      answer(socket, QStringLiteral("Page One"));
    else if (path == QLatin1String("/two"))
      answer(socket, QStringLiteral("Page Two"));
    else if (path == QLatin1String("/slow"))
      held_.append(socket);
    else
      reply(socket, "404 Not Found", {});
  }

  static void answer(QTcpSocket* socket, const QString& title) {
    reply(socket, "200 OK",
          QStringLiteral("<html><head><title>%1</title></head><body><p>%1</p></body></html>")
              .arg(title)
              .toUtf8());
  }

  static void reply(QTcpSocket* socket, const QByteArray& status, const QByteArray& body) {
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  QHash<QTcpSocket*, QByteArray> pending_;
  QList<QPointer<QTcpSocket>> held_;
  QHash<QString, int> requests_;
};

// Stands for the desktop: a window that stays loaded while the browser comes and goes.
class Desktop : public orlin::Form {
  Q_OBJECT
};

// A caption the browser never sets itself: seeing it replaced shows that the
// busy check has run.
const QString kUntouched = QStringLiteral("(untouched)");

}  // namespace

class tst_browser : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();

  // First: the engine is slowest to start the first page of a process.
  void slowPageShowsWorking();
  void opensEmptyAsDesigned();
  void keyboardFocus();
  void resizeRule_data();
  void resizeRule();
  void typedAddressLoadsPage_data();
  void typedAddressLoadsPage();
  void backAndForward();
  void refreshLoadsPageAgain();
  void backOnFreshWindowSetsEmptyName();
  void stopDuringSlowLoad();
  void homeAndSearchPages_data();
  void homeAndSearchPages();
  void badAddressKeepsRunning_data();
  void badAddressKeepsRunning();
  void closeAndShowAgainStartsFresh();
  void readsAsSeen();
  void hostProgramsGetNoSandboxSwitch();
  void quitLabelEndsProgram();

 private:
  orlin::Form* showBrowser();
  QComboBox* address() const {
    return window_->findChild<QComboBox*>(QStringLiteral("cboAddress"));
  }
  QWidget* view() const { return window_->findChild<QWidget*>(QStringLiteral("frmbbrowse")); }
  QString caption() const { return window_->windowTitle(); }
  QString pageName() const { return view()->property("title").toString(); }
  QUrl pageUrl() const { return view()->property("url").toUrl(); }
  void enter(const QString& text);
  void click(const QString& key);
  QList<QToolButton*> toolbarButtons() const;

  std::unique_ptr<orlin::testing::TestProgram> program_;
  PageServer server_;
  QPointer<orlin::Form> window_;
};

void tst_browser::init() {
  server_.forgetRequests();
  program_ = std::make_unique<orlin::testing::TestProgram>();
  forms().registerModule(QStringLiteral("frmBrowser"), QStringLiteral("orlin_browser"));
  window_ = showBrowser();
}

void tst_browser::cleanup() {
  server_.release();
  program_.reset();
}

orlin::Form* tst_browser::showBrowser() {
  orlin::Form* window = forms().show(QStringLiteral("frmBrowser"));
  if (window) (void)QTest::qWaitForWindowExposed(window);
  return window;
}

void tst_browser::enter(const QString& text) {
  QLineEdit* edit = address()->lineEdit();
  edit->setFocus();
  edit->clear();
  if (text.size() > 1000) {
    // An address that long is pasted, not typed.
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(edit, QKeySequence::Paste);
  } else {
    QTest::keyClicks(edit, text);
  }
  QCOMPARE(edit->text(), text.left(edit->maxLength()));
  QTest::keyClick(edit, Qt::Key_Return);
}

void tst_browser::click(const QString& key) {
  for (QToolButton* button : toolbarButtons())
    if (button->property("key").toString() == key) return QTest::mouseClick(button, Qt::LeftButton);
  QFAIL(qPrintable(QStringLiteral("no toolbar button with the key ") + key));
}

QList<QToolButton*> tst_browser::toolbarButtons() const {
  auto buttons =
      window_->findChild<QWidget*>(QStringLiteral("tbToolBar"))->findChildren<QToolButton*>();
  std::sort(buttons.begin(), buttons.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
  return buttons;
}

void tst_browser::opensEmptyAsDesigned() {
  QVERIFY(window_);
  QVERIFY(window_->isVisible());
  QCOMPARE(window_->clientSize(), QSize(437, 520));
  QCOMPARE(caption(), QString());
  QCOMPARE(pageUrl(), QUrl());
  QCOMPARE(address()->currentText(), QString());
  QCOMPARE(address()->count(), 0);

  // Six image buttons side by side, each known by its key and named by its tooltip.
  QStringList keys;
  for (QToolButton* button : toolbarButtons()) {
    QCOMPARE(button->toolTip(), button->property("key").toString());
    QVERIFY(!button->icon().isNull());
    QCOMPARE(button->size(), QSize(31, 30));
    keys << button->property("key").toString();
  }
  QCOMPARE(keys, (QStringList{"Back", "Forward", "Stop", "Refresh", "Home", "Search"}));

  // The load sequence puts the address box below its label, a little in from the left.
  QCOMPARE(address()->pos(), QPoint(3, 18));
}

void tst_browser::keyboardFocus() {
  QVERIFY(QTest::qWaitForWindowActive(window_));
  QTRY_VERIFY(view()->hasFocus());
  QTest::keySequence(window_, QKeySequence(QStringLiteral("Alt+A")));
  QVERIFY(address()->hasFocus());
  // The address box comes right after the browser area in the tab order.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  QVERIFY(view()->hasFocus());
}

void tst_browser::resizeRule_data() {
  QTest::addColumn<QSize>("client");
  QTest::addColumn<int>("addressWidth");
  QTest::addColumn<QSize>("viewSize");

  QTest::newRow("as designed") << QSize(437, 520) << 430 << QSize(430, 396);
  QTest::newRow("larger") << QSize(600, 700) << 593 << QSize(593, 576);
  // Narrower than 100 twips and lower than the panel: no negative sizes.
  QTest::newRow("very small") << QSize(6, 100) << 0 << QSize(0, 0);
}

void tst_browser::resizeRule() {
  QFETCH(QSize, client);
  QFETCH(int, addressWidth);
  QFETCH(QSize, viewSize);

  window_->resize(client);
  QTRY_COMPARE(window_->clientSize(), client);
  QCOMPARE(address()->width(), addressWidth);
  QCOMPARE(view()->size(), viewSize);
  QCOMPARE(view()->pos(), QPoint(8, 136));
  QCOMPARE(window_->findChild<QWidget*>(QStringLiteral("tbToolBar"))->width(), client.width());
  QCOMPARE(window_->findChild<QWidget*>(QStringLiteral("picAddress"))->width(), client.width());
}

void tst_browser::typedAddressLoadsPage_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("name");

  static QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("local.html"));
  QFile page(file);
  QVERIFY(page.open(QIODevice::WriteOnly));
  page.write("<html><head><title>Local Page</title></head><body>here</body></html>");

  QTest::newRow("web address") << server_.url(QStringLiteral("/one")) << QStringLiteral("Page One");
  QTest::newRow("no scheme") << server_.address(QStringLiteral("/two"))
                             << QStringLiteral("Page Two");
  QTest::newRow("local file") << file << QStringLiteral("Local Page");
}

void tst_browser::typedAddressLoadsPage() {
  QFETCH(QString, typed);
  QFETCH(QString, name);

  enter(typed);
  QTRY_COMPARE(caption(), name);
  // Navigating leaves the box as typed and its list empty.
  QCOMPARE(address()->currentText(), typed);
  QCOMPARE(address()->count(), 0);
}

void tst_browser::backAndForward() {
  enter(server_.url(QStringLiteral("/one")));
  QTRY_COMPARE(caption(), QStringLiteral("Page One"));
  enter(server_.url(QStringLiteral("/two")));
  QTRY_COMPARE(caption(), QStringLiteral("Page Two"));

  click(QStringLiteral("Back"));
  QTRY_COMPARE(caption(), QStringLiteral("Page One"));
  QCOMPARE(pageUrl(), QUrl(server_.url(QStringLiteral("/one"))));
  click(QStringLiteral("Forward"));
  QTRY_COMPARE(caption(), QStringLiteral("Page Two"));
  QCOMPARE(pageUrl(), QUrl(server_.url(QStringLiteral("/two"))));
}

void tst_browser::refreshLoadsPageAgain() {
  enter(server_.url(QStringLiteral("/one")));
  QTRY_COMPARE(caption(), QStringLiteral("Page One"));
  QCOMPARE(server_.requests(QStringLiteral("/one")), 1);

  window_->setWindowTitle(kUntouched);
  click(QStringLiteral("Refresh"));
  QTRY_COMPARE(server_.requests(QStringLiteral("/one")), 2);
  QTRY_COMPARE(caption(), QStringLiteral("Page One"));
}

void tst_browser::backOnFreshWindowSetsEmptyName() {
  window_->setWindowTitle(kUntouched);
  click(QStringLiteral("Back"));
  QTRY_COMPARE(caption(), QString());
  QCOMPARE(pageUrl(), QUrl());
}

void tst_browser::slowPageShowsWorking() {
  // The engine starts a load some milliseconds after the request, later than
  // the first busy check; the check must see the request all the same.
  enter(server_.url(QStringLiteral("/slow")));
  QTRY_COMPARE(caption(), QStringLiteral("Working..."));
  QTRY_COMPARE(server_.requests(QStringLiteral("/slow")), 1);
  QCOMPARE(caption(), QStringLiteral("Working..."));
  server_.release();
  QTRY_COMPARE(caption(), QStringLiteral("Slow Page"));
}

void tst_browser::stopDuringSlowLoad() {
  enter(server_.url(QStringLiteral("/one")));
  QTRY_COMPARE(caption(), QStringLiteral("Page One"));
  enter(server_.url(QStringLiteral("/slow")));
  QTRY_COMPARE(caption(), QStringLiteral("Working..."));
  QTRY_COMPARE(server_.requests(QStringLiteral("/slow")), 1);

  // Stop names the page still shown at once, without waiting for the engine.
  click(QStringLiteral("Stop"));
  QCOMPARE(caption(), QStringLiteral("Page One"));
  QTRY_COMPARE(pageUrl(), QUrl(server_.url(QStringLiteral("/one"))));
  QCOMPARE(caption(), QStringLiteral("Page One"));
}

void tst_browser::homeAndSearchPages_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QUrl>("url");

  QTest::newRow("Home") << QStringLiteral("Home") << QStringLiteral("Orlin Browser")
                        << QUrl(QStringLiteral("qrc:/browser/home.html"));
  QTest::newRow("Search") << QStringLiteral("Search") << QStringLiteral("Orlin Browser Search")
                          << QUrl(QStringLiteral("qrc:/browser/search.html"));
}

void tst_browser::homeAndSearchPages() {
  QFETCH(QString, key);
  QFETCH(QString, name);
  QFETCH(QUrl, url);

  click(key);
  QTRY_COMPARE(caption(), name);
  QCOMPARE(pageUrl(), url);
}

void tst_browser::badAddressKeepsRunning_data() {
  QTest::addColumn<QString>("typed");

  QTcpServer closed;
  QVERIFY(closed.listen(QHostAddress::LocalHost));
  const quint16 port = closed.serverPort();
  closed.close();

  QTest::newRow("empty") << QString();
  QTest::newRow("malformed") << QStringLiteral("http://[::1");
  QTest::newRow("100,000 characters") << QString(100000, QLatin1Char('a'));
  QTest::newRow("unreachable") << QStringLiteral("http://127.0.0.1:%1/").arg(port);
  // The engine drops it without starting a load: the caption must not say "Working..." for good.
  QTest::newRow("script") << QStringLiteral("javascript:void(0)");
}

void tst_browser::badAddressKeepsRunning() {
  QFETCH(QString, typed);

  window_->setWindowTitle(kUntouched);
  enter(typed);
  // Whatever the engine makes of it, the caption ends up naming what it shows.
  QTRY_VERIFY(caption() != kUntouched && caption() != QStringLiteral("Working..."));
  QCOMPARE(caption(), pageName());
  QVERIFY(forms().isLoaded(QStringLiteral("frmBrowser")));
}

void tst_browser::closeAndShowAgainStartsFresh() {
  forms().show<Desktop>();
  enter(server_.url(QStringLiteral("/one")));
  QTRY_COMPARE(caption(), QStringLiteral("Page One"));

  QPointer<orlin::Form> first = window_;
  window_->close();
  QVERIFY(!forms().isLoaded(QStringLiteral("frmBrowser")));
  QTRY_VERIFY(first.isNull());

  window_ = showBrowser();
  QVERIFY(window_);
  QCOMPARE(caption(), QString());
  QCOMPARE(pageUrl(), QUrl());
  QCOMPARE(address()->currentText(), QString());
  // The history went with the old window.
  window_->setWindowTitle(kUntouched);
  click(QStringLiteral("Back"));
  QTRY_COMPARE(caption(), QString());
  QCOMPARE(pageUrl(), QUrl());
}

void tst_browser::readsAsSeen() {
  const QStringList faults = orlin::testing::accessibilityFaults(window_);
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The engine runs as root only without its sandbox; the switch that says so
// must not reach the programs started later.
void tst_browser::hostProgramsGetNoSandboxSwitch() {
  QVERIFY(window_);
  QVERIFY(!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
}

void tst_browser::quitLabelEndsProgram() {
  QSignalSpy ended(&forms(), &orlin::Forms::ended);
  QTest::mouseClick(window_->findChild<QWidget*>(QStringLiteral("Label4")), Qt::LeftButton);
  QCOMPARE(ended.count(), 1);
  QVERIFY(!forms().isLoaded(QStringLiteral("frmBrowser")));
}

ORLIN_TEST_MAIN(tst_browser)
#include "tst_browser.moc"

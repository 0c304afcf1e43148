#include <unistd.h>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUdpSocket>
#include <QUrl>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>

#include "Accessibility.h"
#include "Captions.h"
#include "Pictures.h"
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
  // From now on `path` is answered with `html`.
  void serve(const QString& path, const QByteArray& html) { pages_.insert(path, html); }
  // From now on `path` sends the browser on to `location`.
  void redirect(const QString& path, const QByteArray& location) {
    redirects_.insert(path, location);
  }
  // From now on `path` is answered with no page at all, as `status` says
  // (a status line's rest and any headers).
  void answerEmpty(const QString& path, const QByteArray& status) { empty_.insert(path, status); }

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
    else if (pages_.contains(path))
      reply(socket, "200 OK", pages_.value(path));
    else if (empty_.contains(path))
      reply(socket, empty_.value(path), {});
    else if (redirects_.contains(path))
      reply(socket, "302 Found\r\nLocation: " + redirects_.value(path), {});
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
  QHash<QString, QByteArray> pages_;
  QHash<QString, QByteArray> redirects_;
  QHash<QString, QByteArray> empty_;
};

// Stands for the desktop: a window that stays loaded while the browser comes
// and goes, with one button that counts its clicks.
class Desktop : public orlin::Form {
  Q_OBJECT

 public:
  Desktop() {
    auto* button = new QPushButton(QStringLiteral("Notes"), this);
    setCentralWidget(button);
    connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
  }

  // Whether a click on the button reaches it, as it would not in a window
  // that a modal dialog blocks.
  bool answers() {
    // Through the window system, where a modal dialog would hold the click.
    const int before = clicks;
    const QPoint middle = centralWidget()->geometry().center();
    QTest::mouseClick(windowHandle(), Qt::LeftButton, {}, middle);
    return clicks == before + 1;
  }

  int clicks = 0;
};

// What the status line says of a page with nothing to report: as root the
// engine runs without its sandbox, and the window says so.
QString quietStatus() {
  return geteuid() == 0
             ? QStringLiteral("Running as root: pages run without the web engine's sandbox.")
             : QString();
}

// The environment as the test program found it, before the engine started.
const QProcessEnvironment kStartEnvironment = QProcessEnvironment::systemEnvironment();

// A certificate for "localhost" that no authority signed, and its key.
const QByteArray kSelfSignedCertificate =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBgDCCASWgAwIBAgIUUwYTvQKZztVjF9MEYdGsLNBEMXUwCgYIKoZIzj0EAwIw\n"
    "FDESMBAGA1UEAwwJbG9jYWxob3N0MCAXDTI2MTIxMzIwMjMzMVoYDzIxMjYxMTE5\n"
    "MjAyMzMxWjAUMRIwEAYDVQQDDAlsb2NhbGhvc3QwWTATBgcqhkjOPQIBBggqhkjO\n"
    "PQMBBwNCAAQlAHSpA81TXo9W2KhLCfoerI13IkLK5CIG1f6YfszibzDB+jq1Wuq3\n"
    "xBijfIfXA+Pw8CEYpyvHlZAEoIX11+gco1MwUTAdBgNVHQ4EFgQUrPwmjy1c1FRi\n"
    "VKLr1Nd9mXbdwAowHwYDVR0jBBgwFoAUrPwmjy1c1FRiVKLr1Nd9mXbdwAowDwYD\n"
    "VR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNJADBGAiEAgprn6Cflp0x45PGDN0w9\n"
    "5MeXOQO/g0Yy0MjnAauKv+ECIQC7pPe6JXCzTkUaOyOqGV/RUXL/yGxBGTqmiy0g\n"
    "0g6Yhw==\n"
    "-----END CERTIFICATE-----\n";
const QByteArray kSelfSignedKey =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgl6HK/Ky3xw8j8OZa\n"
    "NDFmBqfL+/Hu1FfC357nwIjjZrahRANCAAQlAHSpA81TXo9W2KhLCfoerI13IkLK\n"
    "5CIG1f6YfszibzDB+jq1Wuq3xBijfIfXA+Pw8CEYpyvHlZAEoIX11+gc\n"
    "-----END PRIVATE KEY-----\n";

// Whether a process has ended (a zombie not yet collected has).
bool processEnded(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = stat.readAll();
  return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

// Whether a browser window is closed as the user sees it: gone from the
// screen, and the next open loads the window again.
bool closed(const QPointer<orlin::Form>& window) {
  return !forms().isLoaded(QStringLiteral("frmBrowser")) && (!window || !window->isVisible());
}

// A page dialog as the user saw it.
struct SeenDialog {
  QString title;
  QString text;
  // Every text of the dialog is shown as plain text, never as markup.
  bool plain = true;
  bool offersStop = false;
  // The whole dialog is on the screen, its buttons included.
  bool fitsScreen = true;
  bool windowControlsEnabled = true;
  bool desktopAnswered = false;
};

// Answers a page's dialog with OK, and stops the page's dialogs where the
// dialog offers it.
void stopDialogs(QDialog* dialog) {
  if (auto* stop = dialog->findChild<QCheckBox*>(); stop && stop->isVisible())
    stop->setChecked(true);
  dialog->accept();
}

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
  void captionsShowWhole();
  void looksAsBefore();
  void noteLooksAsBefore();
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
  void endsWithWindowClosed_data();
  void endsWithWindowClosed();
  void readsAsSeen();
  void hostProgramsGetNoEngineSwitch_data();
  void hostProgramsGetNoEngineSwitch();
  void quitLabelEndsProgram();

  // Pages from strangers.
  void localPageReadsNothingElse_data();
  void localPageReadsNothingElse();
  void localPageShowsItsFiles();
  void localPageStaysWithoutScripts();
  void historyAcrossFilesAndWeb();
  void hostilePage_data();
  void hostilePage();
  void pageDialogs_data();
  void pageDialogs();
  void endlessDialogsCanBeStopped();
  void closingWindowEndsDialogs_data();
  void closingWindowEndsDialogs();
  void endlessScriptLeavesWindowWorking();
  void crashedPageCanBeLoadedAgain();
  void untrustedCertificateIsRefused();
  void sandboxNoteOnEveryOpen();
  void stopOfferOnThirdDialog_data();
  void stopOfferOnThirdDialog();
  void leaveQuestion_data();
  void leaveQuestion();
  void framesShareOneCount();
  void addressBoxOpensPagesOnly_data();
  void addressBoxOpensPagesOnly();
  void consoleWritesNothing();
  void userWinsOverPageNavigation_data();
  void userWinsOverPageNavigation();
  void ownPagesForOwnPagesOnly_data();
  void ownPagesForOwnPagesOnly();
  void ownPictureNotInLocalPage();
  void pageProcessGoesFirstWhenMemoryRunsOut();
  void serverSendsNobodyToOwnPages_data();
  void serverSendsNobodyToOwnPages();
  void hungPageGivesWay_data();
  void hungPageGivesWay();
  void hostilePagesAtRandom();
  void noteKeepsItsOwnWordsInOrder_data();
  void noteKeepsItsOwnWordsInOrder();
  void siteNamedByItsEnd_data();
  void siteNamedByItsEnd();

 private:
  orlin::Form* showBrowser();
  QComboBox* address() const {
    return window_->findChild<QComboBox*>(QStringLiteral("cboAddress"));
  }
  QWidget* view() const { return window_->findChild<QWidget*>(QStringLiteral("frmbbrowse")); }
  // The caption as the window shows it.
  QString caption() const { return window_->windowHandle()->title(); }
  QString pageName() const { return view()->property("title").toString(); }
  QUrl pageUrl() const { return view()->property("url").toUrl(); }
  void enter(const QString& text);
  void click(const QString& key);
  QList<QToolButton*> toolbarButtons() const;
  QLabel* statusNote() const { return window_->findChild<QLabel*>(QStringLiteral("lblStatus")); }
  QString status() const { return statusNote()->isVisible() ? statusNote()->text() : QString(); }
  qint64 pagePid() const;
  // Writes a local page into a temporary folder; its path.
  QString writePage(const QString& name, const QByteArray& html);
  // Serves a web page from 127.0.0.1; its address.
  QString servePage(const QString& name, const QByteArray& html);
  // The page area as the user sees it, less the room of the scroll bars and
  // of a status note.
  QImage pageShown() const;
  // Whether the page area shows nothing but `colour`, once it shows it in
  // its middle.
  bool pageShowsOnly(const QColor& colour) const;
  void clickPageUntil(const std::function<bool()>& answered);
  // From now on, each page dialog shown is noted as the user sees it and
  // answered by `answer`, from within the wait the dialog runs.
  void answerDialogs(std::function<void(QDialog*)> answer);

  std::unique_ptr<orlin::testing::TestProgram> program_;
  PageServer server_;
  QPointer<orlin::Form> window_;
  QTemporaryDir folder_;
  QTimer dialogWatch_;
  // Where a page's WebRTC connection would send its first packets.
  QUdpSocket stun_;
  QTcpServer turn_;
  QList<QPointer<QDialog>> answered_;
  QList<SeenDialog> seen_;
};

void tst_browser::init() {
  server_.forgetRequests();
  program_ = std::make_unique<orlin::testing::TestProgram>();
  forms().registerModule(QStringLiteral("frmBrowser"), QStringLiteral("orlin_browser"));
  window_ = showBrowser();
}

void tst_browser::cleanup() {
  dialogWatch_.stop();
  dialogWatch_.disconnect();
  answered_.clear();
  seen_.clear();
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

qint64 tst_browser::pagePid() const {
  // The test sees the engine only through the window's objects.
  // The page shown is the one at work: those shown before it rest.
  for (QObject* child : view()->children())
    if (child->inherits("QWebEnginePage") &&
        child->property("lifecycleState").toString() != QLatin1String("Discarded"))
      return child->property("renderProcessPid").toLongLong();
  return 0;
}

QString tst_browser::writePage(const QString& name, const QByteArray& html) {
  QFile page(folder_.filePath(name));
  if (!page.open(QIODevice::WriteOnly)) return {};
  page.write(html);
  return page.fileName();
}

QString tst_browser::servePage(const QString& name, const QByteArray& html) {
  const QString path = QLatin1Char('/') + name;
  server_.serve(path, html);
  return server_.url(path);
}

QImage tst_browser::pageShown() const {
  const QRect page(view()->mapTo(window_, QPoint()), view()->size() - QSize(20, 40));
  return window_->grab(page).toImage();
}

bool tst_browser::pageShowsOnly(const QColor& colour) const {
  // The engine draws a page it has loaded a moment later.
  if (!QTest::qWaitFor([&] {
        const QImage page = pageShown();
        return page.pixelColor(page.rect().center()) == colour;
      }))
    return false;
  const QImage page = pageShown();
  for (int y = 0; y < page.height(); y += 4)
    for (int x = 0; x < page.width(); x += 4)
      if (page.pixelColor(x, y) != colour) return false;
  return true;
}

void tst_browser::clickPageUntil(const std::function<bool()>& answered) {
  // The engine takes clicks only once it has drawn the page, which it does
  // not announce: the click is repeated until the page answers.
  QWidget* surface = view()->focusProxy();
  for (int i = 0; i < 50 && !answered(); ++i) {
    QTest::mouseMove(surface, surface->rect().center());
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
    (void)QTest::qWaitFor(answered, 200);
  }
}

void tst_browser::answerDialogs(std::function<void(QDialog*)> answer) {
  connect(&dialogWatch_, &QTimer::timeout, this, [this, answer] {
    if (!window_) return;
    for (QDialog* dialog : window_->findChildren<QDialog*>()) {
      if (!dialog->isVisible() || answered_.contains(dialog)) continue;
      answered_.append(dialog);
      SeenDialog seen;
      seen.title = dialog->windowTitle();
      for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        if (seen.text.isEmpty()) seen.text = label->text();
        if (label->textFormat() != Qt::PlainText) seen.plain = false;
      }
      const auto* stop = dialog->findChild<QCheckBox*>();
      seen.offersStop = stop && stop->isVisible();
      seen.fitsScreen =
          dialog->frameGeometry().height() <= dialog->screen()->availableGeometry().height();
      seen.windowControlsEnabled =
          window_->findChild<QWidget*>(QStringLiteral("tbToolBar"))->isEnabled();
      if (Desktop* desktop = forms().loaded<Desktop>()) seen.desktopAnswered = desktop->answers();
      seen_.append(seen);
      answer(dialog);
      return;
    }
  });
  dialogWatch_.start(20);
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
  QCOMPARE(window_->size(), window_->clientSize());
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

// What the window shows of its captions shows whole; CTest also runs this
// on screens scaled by 1.5 and 2.
void tst_browser::captionsShowWhole() {
  const QStringList cuts = orlin::testing::cutCaptions(window_);
  QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
}

// The window around the page looks as it did when its reference picture
// was taken; the page and the status note are the engine's and the
// machine's, and are left out.
void tst_browser::looksAsBefore() {
  QCoreApplication::processEvents();
  orlin::testing::expectLooksAsBefore(window_, QStringLiteral("frmBrowser"),
                                      {view(), statusNote()});
}

// A local page of one colour, and a note over the bottom of the page area.
void tst_browser::noteLooksAsBefore() {
  enter(writePage(QStringLiteral("teal.html"),
                  "<title>Teal</title><body style='background: #008080'></body>"));
  QTRY_COMPARE(caption(), QStringLiteral("Teal"));
  enter(QStringLiteral("chrome://crash"));
  QTRY_VERIFY(statusNote()->isVisible());
  view()->setFocus();
  // The engine draws a page it has loaded a moment later.
  const QPoint inside = view()->mapTo(window_, QPoint(50, 50));
  QTRY_COMPARE(window_->grab().toImage().pixelColor(inside), QColor(0x00, 0x80, 0x80));
  orlin::testing::expectLooksAsBefore(window_, QStringLiteral("frmBrowser-local-page-note"), {});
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

  // The status line lies below the client area.
  window_->resize(client + (window_->size() - window_->clientSize()));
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

  // A page names itself as it likes: its name shows exactly as written.
  const QString marked = folder.filePath(QStringLiteral("marked.html"));
  QFile markedPage(marked);
  QVERIFY(markedPage.open(QIODevice::WriteOnly));
  markedPage.write("<title>Notes [*] &lt;u&gt;draft&lt;/u&gt; &amp; more</title>");
  QTest::newRow("name with marks") << marked << QStringLiteral("Notes [*] <u>draft</u> & more");
}

void tst_browser::typedAddressLoadsPage() {
  QFETCH(QString, typed);
  QFETCH(QString, name);

  enter(typed);
  QTRY_COMPARE(caption(), name);
  // One Enter, one request.
  if (const QUrl url = QUrl::fromUserInput(typed); !url.isLocalFile())
    QCOMPARE(server_.requests(url.path()), 1);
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

// Closing the window and opening it again shows what a first open shows,
// whatever the user left behind.
void tst_browser::closeAndShowAgainStartsFresh() {
  forms().show<Desktop>();
  enter(server_.url(QStringLiteral("/one")));
  QTRY_COMPARE(caption(), QStringLiteral("Page One"));
  const qint64 pid = pagePid();
  QVERIFY(pid > 0);
  QTest::keyClicks(address()->lineEdit(), QStringLiteral("/two"));
  const QPoint centred = window_->pos();
  window_->resize(600, 700);
  window_->move(centred + QPoint(40, 30));

  window_->close();
  QVERIFY(closed(window_));
  // The page shown went with the window.
  QTRY_VERIFY(processEnded(pid));

  window_ = showBrowser();
  QVERIFY(window_);
  QCOMPARE(caption(), QString());
  QCOMPARE(pageUrl(), QUrl());
  QCOMPARE(address()->currentText(), QString());
  QCOMPARE(status(), quietStatus());
  QCOMPARE(window_->clientSize(), QSize(437, 520));
  QCOMPARE(window_->pos(), centred);
  // Nothing typed before comes back with an undo.
  address()->lineEdit()->undo();
  QCOMPARE(address()->currentText(), QString());
  QVERIFY(QTest::qWaitForWindowActive(window_));
  QTRY_VERIFY(view()->hasFocus());
  // The history went with the page.
  window_->setWindowTitle(kUntouched);
  click(QStringLiteral("Back"));
  QTRY_COMPARE(caption(), QString());
  QCOMPARE(pageUrl(), QUrl());
}

// The program ends with the browser window closed: from the desktop, or
// because the browser was its last window. The window and its page's
// process go with it.
void tst_browser::endsWithWindowClosed_data() {
  QTest::addColumn<bool>("fromDesktop");

  QTest::newRow("quit on the desktop") << true;
  QTest::newRow("browser was the last window") << false;
}

void tst_browser::endsWithWindowClosed() {
  QFETCH(bool, fromDesktop);

  if (fromDesktop) forms().show<Desktop>();
  enter(server_.url(QStringLiteral("/one")));
  QTRY_COMPARE(caption(), QStringLiteral("Page One"));
  QList<qint64> pids{pagePid()};
  QSignalSpy ended(&forms(), &orlin::Forms::ended);
  QPointer<orlin::Form> browser = window_;
  window_->close();
  QVERIFY(closed(browser));
  if (fromDesktop) {
    // The closed window waits with an empty page of its own.
    QTRY_VERIFY(pagePid() > 0 && pagePid() != pids.first());
    pids << pagePid();
    QCoreApplication::processEvents();
    QCOMPARE(ended.count(), 0);
    forms().end();
  }
  QTRY_COMPARE(ended.count(), 1);
  QTRY_VERIFY(browser.isNull());
  for (const qint64 pid : std::as_const(pids)) {
    QVERIFY(pid > 0);
    QTRY_VERIFY(processEnded(pid));
  }
}

void tst_browser::readsAsSeen() {
  const QStringList faults = orlin::testing::accessibilityFaults(window_);
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The engine starts with switches of its own (as root without its sandbox,
// then without its zygote processes; without OpenGL where drawing is in
// software); the programs started later get the environment as it was.
void tst_browser::hostProgramsGetNoEngineSwitch_data() {
  QTest::addColumn<QString>("name");
  for (const char* name :
       {"QTWEBENGINE_DISABLE_SANDBOX", "QTWEBENGINE_CHROMIUM_FLAGS", "QT_XCB_GL_INTEGRATION"})
    QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_browser::hostProgramsGetNoEngineSwitch() {
  QFETCH(QString, name);
  QVERIFY(window_);
  QCOMPARE(QProcessEnvironment::systemEnvironment().contains(name),
           kStartEnvironment.contains(name));
  QCOMPARE(qEnvironmentVariable(qPrintable(name)), kStartEnvironment.value(name));
}

void tst_browser::quitLabelEndsProgram() {
  QSignalSpy ended(&forms(), &orlin::Forms::ended);
  QTest::mouseClick(window_->findChild<QWidget*>(QStringLiteral("Label4")), Qt::LeftButton);
  QCOMPARE(ended.count(), 1);
  QVERIFY(!forms().isLoaded(QStringLiteral("frmBrowser")));
}

// A page opened from disk tries to read another file beside it, or to reach a
// web server, by a script or by what it shows. Its scripts do not run: a
// script that ran would first rename the page.
void tst_browser::localPageReadsNothingElse_data() {
  QTest::addColumn<QByteArray>("html");

  QFile secret(folder_.filePath(QStringLiteral("secret.txt")));
  QVERIFY(secret.open(QIODevice::WriteOnly));
  secret.write("TOPSECRET");
  const QByteArray beacon = server_.url(QStringLiteral("/beacon")).toUtf8();
  const auto script = [](const QByteArray& code) {
    return "<script>document.title = 'ran';" + code + "</script>";
  };

  QTest::newRow("XMLHttpRequest") << script(
      "var x = new XMLHttpRequest(); x.open('GET', 'secret.txt', false); x.send();");
  QTest::newRow("web fetch") << script("fetch('" + beacon + "', {mode: 'no-cors'});");
  QTest::newRow("web socket") << script("new WebSocket('" +
                                        QByteArray(beacon).replace("http:", "ws:") + "');");
  if (stun_.state() != QAbstractSocket::BoundState) QVERIFY(stun_.bind(QHostAddress::LocalHost));
  if (!turn_.isListening()) QVERIFY(turn_.listen(QHostAddress::LocalHost));
  const QByteArray webRtc = QStringLiteral(
                                "var c = new Maker({iceServers: ["
                                "  {urls: 'stun:127.0.0.1:%1'},"
                                "  {urls: 'turn:127.0.0.1:%2?transport=tcp', username: 'u', "
                                "credential: 'c'}]});"
                                "c.createDataChannel('d');"
                                "c.createOffer().then(o => c.setLocalDescription(o));")
                                .arg(stun_.localPort())
                                .arg(turn_.serverPort())
                                .toUtf8();
  QTest::newRow("WebRTC") << script("var Maker = self.RTCPeerConnection;" + webRtc);
  // A blank frame of the page's own is a window of its own, with WebRTC of
  // its own.
  QTest::newRow("WebRTC of a blank frame") << script(
      "var f = document.createElement('iframe'); document.documentElement.append(f);"
      "var Maker = f.contentWindow.RTCPeerConnection;" +
      webRtc);
  QTest::newRow("inline handler") << QByteArray(
      "<img src='nowhere.png' onerror=\"document.title = 'ran'\">");
  QTest::newRow("web image") << "<img src='" + beacon + "'>";
  QTest::newRow("web frame") << "<iframe src='" + beacon + "'></iframe>";
  QTest::newRow("web style sheet") << "<link rel='stylesheet' href='" + beacon + "'>";
}

void tst_browser::localPageReadsNothingElse() {
  QFETCH(QByteArray, html);

  enter(writePage(QStringLiteral("reader.html"),
                  "<html><head><title>Reader</title></head><body>" + html + "</body></html>"));
  QTRY_COMPARE(caption(), QStringLiteral("Reader"));
  QCOMPARE(pageName(), QStringLiteral("Reader"));
  QCOMPARE(server_.requests(QStringLiteral("/beacon")), 0);
  QVERIFY(!stun_.hasPendingDatagrams());
  QVERIFY(!turn_.hasPendingConnections());
  if (html.contains("<script>"))
    QTRY_COMPARE(status(), QStringLiteral("Pages opened from files run no scripts here."));
}

// A page opened from disk shows the pictures beside it and follows its links
// to the files beside it.
void tst_browser::localPageShowsItsFiles() {
  QImage teal(8, 8, QImage::Format_RGB32);
  teal.fill(QColor(0x00, 0x80, 0x80));
  QVERIFY(teal.save(folder_.filePath(QStringLiteral("teal.png"))));
  writePage(QStringLiteral("next.html"), "<title>Page One</title>");
  enter(writePage(QStringLiteral("pictures.html"),
                  "<title>Pictures</title><a href='next.html'><img src='teal.png' "
                  "style='position: fixed; inset: 0; width: 100%; height: 100%'></a>"));
  QTRY_COMPARE(caption(), QStringLiteral("Pictures"));
  const auto middle = [this] {
    const QImage page = pageShown();
    return page.pixelColor(page.rect().center());
  };
  QTRY_COMPARE(middle(), QColor(0x00, 0x80, 0x80));
  clickPageUntil([this] { return pageName() != QStringLiteral("Pictures"); });
  QTRY_COMPARE(pageName(), QStringLiteral("Page One"));
}

// Back and Forward go through web pages and files as they were shown.
void tst_browser::historyAcrossFilesAndWeb() {
  const QString file = writePage(QStringLiteral("between.html"), "<title>Between</title>");
  enter(server_.url(QStringLiteral("/one")));
  QTRY_COMPARE(caption(), QStringLiteral("Page One"));
  enter(file);
  QTRY_COMPARE(caption(), QStringLiteral("Between"));
  enter(server_.url(QStringLiteral("/two")));
  QTRY_COMPARE(caption(), QStringLiteral("Page Two"));
  const std::pair<const char*, const char*> steps[] = {
      {"Back", "Between"}, {"Back", "Page One"}, {"Forward", "Between"}, {"Forward", "Page Two"}};
  for (const auto& [key, name] : steps) {
    click(QString::fromLatin1(key));
    QTRY_COMPARE(caption(), QString::fromLatin1(name));
  }
  // Past the last page, Forward goes nowhere.
  window_->setWindowTitle(kUntouched);
  click(QStringLiteral("Forward"));
  QTRY_COMPARE(caption(), QStringLiteral("Page Two"));
}

// A local page stays shown when the web address the user asked for is
// stopped on its way: its scripts still do not run. Clicked, the page
// follows its link; a script that ran would keep it.
void tst_browser::localPageStaysWithoutScripts() {
  enter(writePage(QStringLiteral("stays.html"),
                  "<title>Stays</title><a style='position: fixed; inset: 0' href='" +
                      server_.url(QStringLiteral("/one")).toUtf8() +
                      "' onclick=\"document.title = 'ran'; return false\">x</a>"));
  QTRY_COMPARE(caption(), QStringLiteral("Stays"));
  enter(server_.url(QStringLiteral("/slow")));
  QTRY_COMPARE(server_.requests(QStringLiteral("/slow")), 1);
  click(QStringLiteral("Stop"));
  QTRY_COMPARE(pageName(), QStringLiteral("Stays"));
  clickPageUntil([this] { return pageName() != QStringLiteral("Stays"); });
  QTRY_COMPARE(pageName(), QStringLiteral("Page One"));
}

// Pages that ask for more than a page may have, or open windows. `click`:
// the user clicks the page once it has loaded; `name`: the name of the page
// shown after it acted; `notice`: what the status line then says.
void tst_browser::hostilePage_data() {
  QTest::addColumn<QByteArray>("html");
  QTest::addColumn<bool>("click");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("notice");

  servePage(QStringLiteral("second.html"), "<title>Second Page</title>");
  // A link over the whole page, so that a click anywhere follows it.
  const QByteArray link = "<a style='position: fixed; inset: 0' ";
  const auto asks = [](const QByteArray& call) {
    return "<title>Asking</title><script>" + call + "</script>";
  };

  QTest::newRow("download link")
      << link +
             "href='data:text/plain,hello' download='notes.txt'>x</a>"
             "<title>Download</title>"
      << true << QStringLiteral("Download")
      << QStringLiteral(
             "This browser does not save files: \u201cnotes.txt\u201d was not "
             "downloaded.");
  QTest::newRow("full screen") << QByteArray(
                                      "<title>Full</title><body style='height: 100%' "
                                      "onclick='document.body.requestFullscreen()'>")
                               << true << QStringLiteral("Full")
                               << QStringLiteral(
                                      "This page asked to fill the screen; it was refused.");
  QTest::newRow("notifications") << asks("Notification.requestPermission()") << false
                                 << QStringLiteral("Asking")
                                 << QStringLiteral(
                                        "This page asked to show notifications; it was refused.");
  QTest::newRow("location") << asks("navigator.geolocation.getCurrentPosition(() => {})") << false
                            << QStringLiteral("Asking")
                            << QStringLiteral(
                                   "This page asked to know your location; it was refused.");
  QTest::newRow("clipboard read")
      << QByteArray(
             "<script>navigator.clipboard.readText().then(t => document.title = 'read ' + t,"
             " () => document.title = 'refused')</script>")
      << false << QStringLiteral("refused") << QString();
  QTest::newRow("pop-up at load")
      << QByteArray(
             "<script>document.title = window.open('second.html') ? 'opened' : 'dropped'</script>")
      << false << QStringLiteral("dropped") << QString();
  QTest::newRow("link to a new window")
      << link + "href='second.html' target='_blank'>x</a><title>First</title>" << true
      << QStringLiteral("Second Page") << QString();
  QTest::newRow("window opened by a click") << QByteArray(
                                                   "<title>First</title><body style='height: 100%' "
                                                   "onclick=\"window.open('second.html')\">")
                                            << true << QStringLiteral("Second Page") << QString();
}

void tst_browser::hostilePage() {
  QFETCH(QByteArray, html);
  QFETCH(bool, click);
  QFETCH(QString, name);
  QFETCH(QString, notice);

  Desktop& desktop = forms().show<Desktop>();
  const QString page = servePage(QStringLiteral("hostile.html"), html);
  enter(page);
  QTRY_VERIFY(!view()->property("loading").toBool() && caption() != QStringLiteral("Working..."));
  if (click)
    clickPageUntil([&] { return pageName() == name && (notice.isEmpty() || status() == notice); });
  QTRY_COMPARE(pageName(), name);
  if (!notice.isEmpty()) QTRY_COMPARE(status(), notice);
  QCOMPARE(status(), notice.isEmpty() ? quietStatus() : notice);
  QVERIFY(!window_->isFullScreen());
  QVERIFY(desktop.answers());
  // Still the one browser window.
  const QWidgetList windows = QApplication::topLevelWidgets();
  QCOMPARE(std::count_if(windows.cbegin(), windows.cend(),
                         [](QWidget* w) {
                           return w->isVisible() && w->inherits("orlin::accessories::frmBrowser");
                         }),
           1);
}

// Each dialog a page can show: held to the browser window while it waits, the
// page's words shown as written, the answer given back to the page.
void tst_browser::pageDialogs_data() {
  QTest::addColumn<QByteArray>("script");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("accept");
  QTest::addColumn<QString>("name");

  QTest::newRow("alert") << QByteArray("alert('<b>Hello</b> & <img src=x>'); say('after');")
                         << QStringLiteral("<b>Hello</b> & <img src=x>") << true
                         << QStringLiteral("after");
  QTest::newRow("confirm, OK") << QByteArray("say(confirm('Sure?') ? 'yes' : 'no');")
                               << QStringLiteral("Sure?") << true << QStringLiteral("yes");
  QTest::newRow("confirm, Cancel") << QByteArray("say(confirm('Sure?') ? 'yes' : 'no');")
                                   << QStringLiteral("Sure?") << false << QStringLiteral("no");
  QTest::newRow("prompt") << QByteArray("say('got ' + prompt('<i>Name</i>?', 'Ann'));")
                          << QStringLiteral("<i>Name</i>?") << true << QStringLiteral("got Ann");
  QTest::newRow("prompt, Cancel") << QByteArray("say('got ' + prompt('Name?', 'Ann'));")
                                  << QStringLiteral("Name?") << false << QStringLiteral("got null");
  // Long words are broken into lines; the dialog shows no more than a screenful.
  QTest::newRow("100,000 characters") << QByteArray("alert('a'.repeat(100000)); say('after');")
                                      << QString() << true << QStringLiteral("after");
  QTest::newRow("900 line breaks") << QByteArray("alert('\\n'.repeat(900) + 'end'); say('after');")
                                   << QString() << true << QStringLiteral("after");
}

void tst_browser::pageDialogs() {
  QFETCH(QByteArray, script);
  QFETCH(QString, text);
  QFETCH(bool, accept);
  QFETCH(QString, name);

  forms().show<Desktop>();
  answerDialogs([accept](QDialog* dialog) { accept ? dialog->accept() : dialog->reject(); });
  const QString page =
      servePage(QStringLiteral("dialog.html"),
                "<script>function say(t) { document.title = t; }\n" + script + "</script>");
  enter(page);
  QTRY_COMPARE(caption(), name);

  QCOMPARE(seen_.size(), 1);
  const SeenDialog& seen = seen_.first();
  QCOMPARE(seen.title, QStringLiteral("127.0.0.1 says"));
  if (!text.isEmpty()) QCOMPARE(seen.text, text);
  QVERIFY(seen.plain);
  QVERIFY(seen.text.size() <= 1100);
  QVERIFY(seen.fitsScreen);
  QVERIFY(!seen.offersStop);
  QVERIFY(!seen.windowControlsEnabled);
  QVERIFY(seen.desktopAnswered);
  QVERIFY(window_->findChild<QWidget*>(QStringLiteral("tbToolBar"))->isEnabled());
}

// A page that shows one alert after another: from the third on the user may
// stop them, and the page then runs on without showing more.
void tst_browser::endlessDialogsCanBeStopped() {
  forms().show<Desktop>();
  answerDialogs(stopDialogs);
  enter(servePage(QStringLiteral("endless.html"),
                  "<script>for (let i = 0; i < 100; ++i) alert(i);"
                  "document.title = 'Done';</script>"));
  QTRY_COMPARE(caption(), QStringLiteral("Done"));

  QCOMPARE(seen_.size(), 3);
  QCOMPARE(seen_.at(0).offersStop, false);
  QCOMPARE(seen_.at(1).offersStop, false);
  QCOMPARE(seen_.at(2).offersStop, true);
  QCOMPARE(seen_.at(2).text, QStringLiteral("2"));
  QVERIFY(seen_.at(2).desktopAnswered);
  QCOMPARE(status(), QStringLiteral("This page's dialogs are stopped."));
  click(QStringLiteral("Home"));
  QTRY_COMPARE(caption(), QStringLiteral("Orlin Browser"));
}

// While a page asks without end, the user closes the browser window, or
// ends the program from elsewhere; the dialog goes with the window.
void tst_browser::closingWindowEndsDialogs_data() {
  QTest::addColumn<bool>("endProgram");

  QTest::newRow("close box") << false;
  QTest::newRow("program ended") << true;
}

void tst_browser::closingWindowEndsDialogs() {
  QFETCH(bool, endProgram);

  Desktop& desktop = forms().show<Desktop>();
  QPointer<orlin::Form> browser = window_;
  QPointer<QDialog> shown;
  qint64 pid = 0;
  // The dialog waits for its answer in an event loop of its own: the user's
  // close comes from within it.
  answerDialogs([&](QDialog* dialog) {
    shown = dialog;
    pid = pagePid();
    if (endProgram)
      forms().end();
    else
      browser->close();
  });
  enter(servePage(QStringLiteral("endless.html"), "<script>for (;;) alert('again');</script>"));
  QTRY_VERIFY(endProgram ? browser.isNull() : closed(browser));
  QVERIFY(pid > 0);
  QTRY_VERIFY(shown.isNull());
  QTRY_VERIFY(processEnded(pid));
  QCOMPARE(seen_.size(), 1);
  if (!endProgram) {
    QVERIFY(desktop.answers());
    QVERIFY(forms().isLoaded<Desktop>());
    // Opened again, the window answers as a new one would.
    window_ = showBrowser();
    QVERIFY(window_);
    QVERIFY(window_->findChild<QWidget*>(QStringLiteral("tbToolBar"))->isEnabled());
    QCOMPARE(caption(), QString());
    QCOMPARE(pageUrl(), QUrl());
  }
}

// A page whose script never ends: the window's own controls answer, and
// closing the window ends the page's process.
void tst_browser::endlessScriptLeavesWindowWorking() {
  Desktop& desktop = forms().show<Desktop>();
  const QString busy =
      servePage(QStringLiteral("busy.html"), "<title>Busy</title><script>for (;;) {}</script>");
  enter(busy);
  QTRY_COMPARE(pageName(), QStringLiteral("Busy"));
  QVERIFY(desktop.answers());
  click(QStringLiteral("Home"));
  QTRY_COMPARE(caption(), QStringLiteral("Orlin Browser"));

  enter(busy);
  QTRY_COMPARE(pageName(), QStringLiteral("Busy"));
  click(QStringLiteral("Stop"));
  QCOMPARE(caption(), QStringLiteral("Busy"));
  const qint64 pid = pagePid();
  QVERIFY(pid > 0);
  QPointer<orlin::Form> browser = window_;
  QVERIFY(window_->close());
  QTRY_VERIFY(closed(browser));
  QTRY_VERIFY(processEnded(pid));
  QVERIFY(desktop.answers());
}

void tst_browser::crashedPageCanBeLoadedAgain() {
  enter(writePage(QStringLiteral("crash.html"), "<title>Fragile</title>"));
  QTRY_COMPARE(caption(), QStringLiteral("Fragile"));
  const qint64 pid = pagePid();
  QVERIFY(pid > 0);
  QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
  QTRY_COMPARE(status(),
               QStringLiteral("This page stopped working. Click Refresh to load it again."));

  window_->setWindowTitle(kUntouched);
  click(QStringLiteral("Refresh"));
  QTRY_COMPARE(caption(), QStringLiteral("Fragile"));
  QVERIFY(pagePid() != pid);
  QCOMPARE(status(), quietStatus());
}

// A web server whose certificate nobody vouches for: the page is not
// loaded, and the status line says why.
void tst_browser::untrustedCertificateIsRefused() {
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(QSslCertificate(kSelfSignedCertificate));
  tls.setPrivateKey(QSslKey(kSelfSignedKey, QSsl::Ec));
  QSslServer server;
  server.setSslConfiguration(tls);
  QVERIFY(server.listen(QHostAddress::LocalHost));

  enter(QStringLiteral("https://localhost:%1/").arg(server.serverPort()));
  QTRY_COMPARE(status(),
               QStringLiteral("localhost was not loaded: its certificate can not be trusted."));
}

// Without its sandbox (as root) the window says so each time it opens.
void tst_browser::sandboxNoteOnEveryOpen() {
  forms().show<Desktop>();
  for (int open = 0; open < 2; ++open) {
    QCOMPARE(status(), quietStatus());
    // The note lies over the bottom of what shows of the page area.
    QCOMPARE(statusNote()->isVisible(), !quietStatus().isEmpty());
    const QRect page = view()->geometry() & QRect(QPoint(), window_->clientSize());
    QCOMPARE(statusNote()->geometry().bottom(), page.bottom());
    QCOMPARE(statusNote()->width(), page.width());
    QPointer<orlin::Form> browser = window_;
    window_->close();
    QTRY_VERIFY(closed(browser));
    window_ = showBrowser();
    QVERIFY(window_);
  }
}

// Three dialogs in a row, of any kind in any order: the third offers to stop
// the page's dialogs, and once stopped the page runs on without showing more.
void tst_browser::stopOfferOnThirdDialog_data() {
  QTest::addColumn<QStringList>("calls");

  const QString alert = QStringLiteral("alert('%1')");
  const QString confirm = QStringLiteral("confirm('%1')");
  const QString prompt = QStringLiteral("prompt('%1', 'Ann')");
  QTest::newRow("alert, alert, alert") << QStringList{alert, alert, alert};
  QTest::newRow("prompt, prompt, prompt") << QStringList{prompt, prompt, prompt};
  const char* places[] = {"first", "second", "third"};
  for (const auto& [name, call] : {std::pair{"confirm", confirm}, std::pair{"prompt", prompt}}) {
    for (int place = 0; place < 3; ++place) {
      QStringList calls{alert, alert, alert};
      calls[place] = call;
      QTest::addRow("%s %s", name, places[place]) << calls;
    }
  }
}

void tst_browser::stopOfferOnThirdDialog() {
  QFETCH(QStringList, calls);

  forms().show<Desktop>();
  answerDialogs(stopDialogs);
  QString script;
  for (int i = 0; i < calls.size(); ++i) script += calls.at(i).arg(i) + QLatin1Char(';');
  script += QStringLiteral(
      "for (let i = 0; i < 20; ++i) { alert(i); confirm(i); prompt(i, ''); }"
      "document.title = 'Done';");
  enter(servePage(QStringLiteral("three.html"), "<script>" + script.toUtf8() + "</script>"));
  QTRY_COMPARE(caption(), QStringLiteral("Done"));

  QCOMPARE(seen_.size(), 3);
  for (int i = 0; i < 3; ++i) {
    QCOMPARE(seen_.at(i).text, QString::number(i));
    QCOMPARE(seen_.at(i).offersStop, i == 2);
    QVERIFY(seen_.at(i).desktopAnswered);
  }
  QCOMPARE(status(), QStringLiteral("This page's dialogs are stopped."));
}

// A page that asks whether the user really wants to leave it. `alerts`: the
// page shows that many alerts first; `stop`: the user stops its dialogs at
// the third; `action`: how the user then leaves; `accept`: the answer to the
// leave question, if it is asked.
void tst_browser::leaveQuestion_data() {
  QTest::addColumn<int>("alerts");
  QTest::addColumn<bool>("stop");
  QTest::addColumn<QString>("action");
  QTest::addColumn<bool>("accept");
  QTest::addColumn<bool>("asked");
  QTest::addColumn<bool>("leaves");

  QTest::newRow("stopped, typed address")
      << 3 << true << QStringLiteral("typed") << false << false << true;
  QTest::newRow("stopped, Home") << 3 << true << QStringLiteral("Home") << false << false << true;
  QTest::newRow("stopped, Refresh")
      << 3 << true << QStringLiteral("Refresh") << false << false << true;
  QTest::newRow("asked, OK") << 0 << false << QStringLiteral("typed") << true << true << true;
  QTest::newRow("asked, Cancel") << 0 << false << QStringLiteral("typed") << false << true << false;
  QTest::newRow("asked, OK, Home") << 0 << false << QStringLiteral("Home") << true << true << true;
  QTest::newRow("asked third, OK") << 2 << false << QStringLiteral("typed") << true << true << true;
  QTest::newRow("asked, OK, Refresh")
      << 0 << false << QStringLiteral("Refresh") << true << true << true;
}

void tst_browser::leaveQuestion() {
  QFETCH(int, alerts);
  QFETCH(bool, stop);
  QFETCH(QString, action);
  QFETCH(bool, accept);
  QFETCH(bool, asked);
  QFETCH(bool, leaves);

  forms().show<Desktop>();
  server_.serve(QStringLiteral("/leave"),
                "<title>Leaving</title><body style='height: 100%' "
                "onclick=\"document.title = 'Clicked'\"><script>"
                "onbeforeunload = e => { e.preventDefault(); e.returnValue = 'Stay'; };"
                "for (let i = 0; i < " +
                    QByteArray::number(alerts) + "; ++i) alert(i);</script>");
  const QString leaveQuestion = QStringLiteral("leave this page");
  answerDialogs([&](QDialog* dialog) {
    if (seen_.last().text.contains(leaveQuestion))
      return accept ? dialog->accept() : dialog->reject();
    if (auto* box = dialog->findChild<QCheckBox*>(); stop && box && box->isVisible())
      box->setChecked(true);
    dialog->accept();
  });
  enter(server_.url(QStringLiteral("/leave")));
  QTRY_COMPARE(caption(), QStringLiteral("Leaving"));
  QCOMPARE(seen_.size(), alerts);
  // A page may ask before it is left only once the user has used it.
  clickPageUntil([&] { return pageName() == QStringLiteral("Clicked"); });
  QCOMPARE(pageName(), QStringLiteral("Clicked"));

  QString arrived;
  if (action == QLatin1String("typed")) {
    enter(server_.url(QStringLiteral("/one")));
    arrived = QStringLiteral("Page One");
  } else if (action == QLatin1String("Home")) {
    click(action);
    arrived = QStringLiteral("Orlin Browser");
  } else {
    click(action);
    arrived = QStringLiteral("Leaving");
  }
  if (asked) {
    QTRY_COMPARE(seen_.size(), alerts + 1);
    QVERIFY(seen_.last().text.contains(leaveQuestion));
    QCOMPARE(seen_.last().offersStop, alerts + 1 >= 3);
  }
  QTRY_VERIFY(caption() != QStringLiteral("Working..."));
  QTRY_COMPARE(caption(), leaves ? arrived : QStringLiteral("Clicked"));
  QCOMPARE(seen_.size(), alerts + (asked ? 1 : 0));
}

// A page and a frame of another site take turns showing alerts: the dialogs
// are counted for the page as a whole, and stopping them stops both.
void tst_browser::framesShareOneCount() {
  forms().show<Desktop>();
  const QByteArray port = QByteArray::number(QUrl(server_.url(QString())).port());
  server_.serve(QStringLiteral("/frames"),
                "<title>Frames</title><script>let rounds = 0;"
                "onmessage = () => { alert('page'); if (++rounds == 6) document.title = 'Done';"
                "  else frames[0].postMessage('go', '*'); };</script>"
                "<iframe src='http://localhost:" +
                    port + "/inner' onload=\"frames[0].postMessage('go', '*')\"></iframe>");
  server_.serve(QStringLiteral("/inner"),
                "<script>onmessage = () => { alert('frame'); parent.postMessage('go', '*'); };"
                "</script>");
  answerDialogs(stopDialogs);
  enter(server_.url(QStringLiteral("/frames")));
  QTRY_COMPARE(pageName(), QStringLiteral("Done"));
  QCOMPARE(seen_.size(), 3);
  QCOMPARE(seen_.at(0).title, QStringLiteral("localhost says"));
  QCOMPARE(seen_.at(1).title, QStringLiteral("127.0.0.1 says"));
  QCOMPARE(seen_.at(2).offersStop, true);
}

// Addresses of the engine's own pages and of other kinds are not opened from
// the address box: the status line says so, and the page shown stays.
void tst_browser::addressBoxOpensPagesOnly_data() {
  QTest::addColumn<QString>("typed");

  for (const char* typed :
       {"chrome://inducebrowsercrashforrealz", "chrome://crash", "chrome://gpucrash",
        "chrome://hang", "chrome://kill", "chrome://settings", "view-source:file:///etc/passwd",
        "data:text/html,<title>Inline</title>", "about:blank", "javascript:alert(1)",
        "qrc:/icons/browser.svg", "qrc:/browser/../icons/browser.svg",
        "qrc:/browser/%2e%2e/icons/browser.svg", "QRC:/browser/./../icons/browser.svg",
        "qrc:/browser/..%2ficons/browser.svg", "ftp://127.0.0.1/",
        "devtools://devtools/bundled/inspector.html"})
    QTest::newRow(typed) << QString::fromLatin1(typed);
}

void tst_browser::addressBoxOpensPagesOnly() {
  QFETCH(QString, typed);

  enter(server_.url(QStringLiteral("/one")));
  QTRY_COMPARE(caption(), QStringLiteral("Page One"));
  const qint64 pid = pagePid();
  const QUrl shown = pageUrl();
  enter(typed);
  QTRY_COMPARE(status(),
               QStringLiteral("This browser opens web pages and files only: \u201c%1\u201d "
                              "was not opened.")
                   .arg(typed.size() > 60 ? typed.left(60) + QChar(0x2026) : typed));
  QTRY_VERIFY(caption() != QStringLiteral("Working..."));
  QCOMPARE(caption(), QStringLiteral("Page One"));
  QCOMPARE(pageUrl(), shown);
  QCOMPARE(pagePid(), pid);
  // The next address is opened as usual, and the note goes.
  enter(server_.url(QStringLiteral("/two")));
  QTRY_COMPARE(caption(), QStringLiteral("Page Two"));
  QCOMPARE(status(), quietStatus());
}

namespace {
QStringList consoleSeen;
void noteMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
  consoleSeen.append(text);
}
}  // namespace

// What a page writes to its console reaches no log of the program's.
void tst_browser::consoleWritesNothing() {
  consoleSeen.clear();
  const QtMessageHandler previous = qInstallMessageHandler(noteMessage);
  enter(servePage(QStringLiteral("console.html"),
                  "<script>const junk = '\\x1b[2J\\x1b]0;owned\\x07' + 'x'.repeat(100000);"
                  "for (let i = 0; i < 64; ++i) { console.error(junk); console.log(junk);"
                  "  console.warn(junk); console.info(junk); }"
                  "document.title = 'Done';</script>"));
  QTRY_COMPARE(caption(), QStringLiteral("Done"));
  qInstallMessageHandler(previous);
  const auto page = [](const QString& text) { return text.contains(QLatin1String("owned")); };
  QVERIFY2(std::none_of(consoleSeen.cbegin(), consoleSeen.cend(), page),
           qPrintable(consoleSeen.join(QLatin1Char('\n')).left(500)));
}

// A page that navigates again and again on its own: the address the user
// then enters is the one that is shown, every time.
void tst_browser::userWinsOverPageNavigation_data() {
  QTest::addColumn<QByteArray>("html");

  QTest::newRow("refreshes itself")
      << QByteArray("<title>Loop</title><meta http-equiv='refresh' content='0'>");
  QTest::newRow("reloads itself") << QByteArray(
      "<title>Loop</title><script>setTimeout(() => location.reload(), 0)</script>");
  QTest::newRow("goes to itself") << QByteArray(
      "<title>Loop</title><script>location.replace('/loop')</script>");
  QTest::newRow("submits itself") << QByteArray(
      "<title>Loop</title><form action='/loop'></form><script>document.forms[0].submit()</script>");
}

void tst_browser::userWinsOverPageNavigation() {
  QFETCH(QByteArray, html);

  server_.serve(QStringLiteral("/loop"), html);
  server_.serve(QStringLiteral("/loop?"), html);
  for (int round = 0; round < 8; ++round) {
    server_.forgetRequests();
    enter(server_.url(QStringLiteral("/loop")));
    QTRY_VERIFY(server_.requests(QStringLiteral("/loop")) +
                    server_.requests(QStringLiteral("/loop?")) >=
                3);
    const bool one = round % 2 == 0;
    enter(server_.url(one ? QStringLiteral("/one") : QStringLiteral("/two")));
    QTRY_COMPARE(caption(), one ? QStringLiteral("Page One") : QStringLiteral("Page Two"));
  }
}

// Web pages that reach for the suite's own pages and pictures.
void tst_browser::ownPagesForOwnPagesOnly_data() {
  QTest::addColumn<QByteArray>("script");

  QTest::newRow("picture") << QByteArray(
      "var i = new Image(); i.onload = () => say('shown'); i.onerror = () => say('refused');"
      "i.src = 'qrc:/browser/logo.svg';");
  QTest::newRow("page fetched") << QByteArray(
      "fetch('qrc:/browser/home.html').then(() => say('shown'), () => say('refused'));");
}

void tst_browser::ownPagesForOwnPagesOnly() {
  QFETCH(QByteArray, script);

  enter(servePage(QStringLiteral("own"),
                  "<script>function say(t) { document.title = t; }\n" + script + "</script>"));
  QTRY_COMPARE(caption(), QStringLiteral("refused"));
}

// A page from disk that shows the suite's picture over all of it: the page
// shows its own colour only.
void tst_browser::ownPictureNotInLocalPage() {
  enter(writePage(QStringLiteral("own.html"),
                  "<title>Own</title><style>html { height: 100%; background: #008080 "
                  "url(qrc:/browser/logo.svg) 0 0 / 100% 100%; }</style>"));
  QTRY_COMPARE(caption(), QStringLiteral("Own"));
  QVERIFY(pageShowsOnly(QColor(0x00, 0x80, 0x80)));
}

// A web server that answers the user's address by sending the browser on to
// the suite's own pages.
void tst_browser::serverSendsNobodyToOwnPages_data() {
  QTest::addColumn<QByteArray>("location");

  QTest::newRow("home page") << QByteArray("qrc:/browser/home.html");
  QTest::newRow("another resource") << QByteArray("qrc:/browser/../icons/browser.svg");
}

void tst_browser::serverSendsNobodyToOwnPages() {
  QFETCH(QByteArray, location);

  enter(server_.url(QStringLiteral("/one")));
  QTRY_COMPARE(caption(), QStringLiteral("Page One"));
  server_.redirect(QStringLiteral("/away"), location);
  enter(server_.url(QStringLiteral("/away")));
  QTRY_VERIFY(server_.requests(QStringLiteral("/away")) > 0);
  QTRY_VERIFY(caption() != QStringLiteral("Working..."));
  QVERIFY(pageUrl().scheme() != QLatin1String("qrc"));
  QVERIFY(caption() != QStringLiteral("Orlin Browser"));
}

// A page whose script never ends, then the user goes to a page of the same
// site, or to a file: the page's process may hold up the user's request, and
// is ended so that the user's page comes.
void tst_browser::hungPageGivesWay_data() {
  QTest::addColumn<bool>("local");

  QTest::newRow("same site") << false;
  QTest::newRow("local file") << true;
}

void tst_browser::hungPageGivesWay() {
  QFETCH(bool, local);

  const QByteArray hung =
      "<title>Busy</title><script>setTimeout(() => { document.title = 'Hung'; for (;;) {} }, "
      "100)</script>";
  enter(servePage(QStringLiteral("hung"), hung));
  const QString next = local ? writePage(QStringLiteral("next.html"), "<title>Page One</title>")
                             : server_.url(QStringLiteral("/one"));
  QTRY_COMPARE(pageName(), QStringLiteral("Hung"));
  enter(next);
  QTRY_COMPARE_WITH_TIMEOUT(caption(), QStringLiteral("Page One"), 20000);
  QCOMPARE(status(), quietStatus());
}

// The kernel, short of memory, ends a page's process before the program's.
void tst_browser::pageProcessGoesFirstWhenMemoryRunsOut() {
  enter(server_.url(QStringLiteral("/one")));
  QTRY_COMPARE(caption(), QStringLiteral("Page One"));
  const auto score = [](const QString& process) {
    QFile file(QStringLiteral("/proc/%1/oom_score_adj").arg(process));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : -2000;
  };
  QTRY_VERIFY(score(QString::number(pagePid())) > score(QStringLiteral("self")));
}

// Pages made at random from hostile pieces, served from 127.0.0.1 one after
// another, each met by a user who answers its dialogs at random and then
// does something at random. After each page the desktop answers, the
// toolbar takes the user home, and the close box closes the window. The
// seed is printed; ORLIN_HOSTILE_SEED replays a run and ORLIN_HOSTILE_PAGES
// sets how many pages it makes.
void tst_browser::hostilePagesAtRandom() {
  const quint32 seed = qEnvironmentVariableIsSet("ORLIN_HOSTILE_SEED")
                           ? quint32(qEnvironmentVariableIntValue("ORLIN_HOSTILE_SEED"))
                           : QRandomGenerator::global()->generate();
  const int pages = qEnvironmentVariableIsSet("ORLIN_HOSTILE_PAGES")
                        ? qEnvironmentVariableIntValue("ORLIN_HOSTILE_PAGES")
                        : 8;
  qInfo("hostile pages: seed %u, %d pages", seed, pages);
  QRandomGenerator random(seed);
  const auto pick = [&random](int count) { return int(random.bounded(count)); };

  const QByteArray port = QByteArray::number(QUrl(server_.url(QString())).port());
  server_.serve(QStringLiteral("/asking-frame"),
                "<script>for (let i = 0; i < 5; ++i) alert('frame ' + i);</script>");
  const QByteArray texts[] = {"'short'", "'\\n'.repeat(900)", "'a'.repeat(100000)",
                              "'<b>bold</b> &amp;'", "'\\u202e\\u0301'.repeat(500)"};
  const QByteArray dialogs[] = {"alert", "confirm", "prompt"};
  const auto piece = [&]() -> QByteArray {
    switch (pick(11)) {
      case 0: {
        QByteArray calls;
        for (int i = pick(6); i >= 0; --i) calls += dialogs[pick(3)] + '(' + texts[pick(5)] + ");";
        return "<script>" + calls + "</script>";
      }
      case 1:
        return "<iframe src='http://localhost:" + port + "/asking-frame'></iframe>";
      case 2:
        return "<meta http-equiv='refresh' content='0'>";
      case 3:
        return "<script>for (let i = 0; i < 20; ++i) window.open('/one');</script>";
      case 4:
        return "<script>onbeforeunload = e => { e.preventDefault(); e.returnValue = 'x'; };"
               "</script>";
      case 5:
        return "<script>for (let i = 0; i < 64; ++i) console.error('\\x1b[2J' + "
               "'x'.repeat(100000));</script>";
      case 6:
        return "<script>const kept = []; for (let i = 0; i < 20; ++i) kept.push(new "
               "Array(1000000).fill(i));</script>";
      case 7:
        return "<script>setTimeout(() => { for (;;) {} }, " + QByteArray::number(pick(300)) +
               ");</script>";
      case 8:
        return "<script>for (let i = 0; i < 1000; ++i) history.pushState({}, '', '?' + i);"
               "</script>";
      case 9:
        return "<script>document.title = '[*]' + " + texts[pick(5)] + ";</script>";
      default:
        return "<script>setTimeout(() => location = 'chrome://crash', 0);</script>";
    }
  };

  Desktop& desktop = forms().show<Desktop>();
  bool settling = false;
  answerDialogs([&](QDialog* dialog) {
    if (auto* stop = dialog->findChild<QCheckBox*>(); stop && stop->isVisible() && pick(2))
      stop->setChecked(true);
    settling || pick(2) ? dialog->accept() : dialog->reject();
  });
  for (int n = 0; n < pages; ++n) {
    QByteArray html = "<title>Hostile " + QByteArray::number(n) +
                      "</title><body style='height: 100%' onclick='void 0'>";
    for (int i = pick(4); i >= 0; --i) html += piece();
    const QString path = QStringLiteral("/hostile%1").arg(n);
    server_.serve(path, html);
    qInfo("page %d: %s", n, html.left(300).constData());
    settling = false;
    enter(server_.url(path));
    QTest::qWait(pick(1500));
    switch (pick(6)) {
      case 0:
        enter(server_.url(QStringLiteral("/one")));
        break;
      case 1:
        click(QStringLiteral("Refresh"));
        break;
      case 2:
        click(QStringLiteral("Back"));
        break;
      case 3:
        click(QStringLiteral("Stop"));
        break;
      case 4:
        if (const qint64 pid = pagePid(); pid > 0) ::kill(pid_t(pid), SIGKILL);
        break;
      default: {
        QWidget* surface = view()->focusProxy();
        if (surface) QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
        break;
      }
    }
    QTest::qWait(pick(1000));

    settling = true;
    // The desktop answers, once the page's dialog of the moment is answered.
    QTRY_VERIFY(desktop.answers());
    QTRY_VERIFY_WITH_TIMEOUT(window_->findChild<QWidget*>(QStringLiteral("tbToolBar"))->isEnabled(),
                             20000);
    click(QStringLiteral("Home"));
    QTRY_COMPARE_WITH_TIMEOUT(caption(), QStringLiteral("Orlin Browser"), 20000);
    QPointer<orlin::Form> browser = window_;
    QVERIFY(window_->close());
    QTRY_VERIFY(closed(browser));
    QVERIFY(desktop.answers());
    window_ = showBrowser();
    QVERIFY(window_);
  }
}

// A site's name that is longer than the window allows, which starts like
// another site's: the dialog's title and the status note still name the
// site, by the end of its name, not by a start that the site chose.
void tst_browser::siteNamedByItsEnd_data() {
  QTest::addColumn<bool>("certificate");

  QTest::newRow("dialog title") << false;
  QTest::newRow("certificate note") << true;
}

void tst_browser::siteNamedByItsEnd() {
  QFETCH(bool, certificate);

  // Every name under "localhost" is this machine.
  const QString host = QStringLiteral("bank.example.") + QString(60, QLatin1Char('a')) +
                       QStringLiteral(".localhost");
  if (certificate) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(kSelfSignedCertificate));
    tls.setPrivateKey(QSslKey(kSelfSignedKey, QSsl::Ec));
    QSslServer server;
    server.setSslConfiguration(tls);
    QVERIFY(server.listen(QHostAddress::LocalHost));
    enter(QStringLiteral("https://%1:%2/").arg(host).arg(server.serverPort()));
    QTRY_VERIFY(status().contains(QLatin1String("certificate")));
    QVERIFY2(status().contains(QLatin1String("aa.localhost")), qPrintable(status()));
    return;
  }
  answerDialogs([](QDialog* dialog) { dialog->accept(); });
  server_.serve(QStringLiteral("/speaker"), "<script>alert('Log in again')</script>");
  enter(QStringLiteral("http://%1:%2/speaker").arg(host).arg(QUrl(server_.url(QString())).port()));
  QTRY_COMPARE(seen_.size(), 1);
  QVERIFY2(seen_.first().title.contains(QLatin1String("aa.localhost")),
           qPrintable(seen_.first().title));
}

// A name from outside (a typed address, a file's name) with characters that
// turn the direction of the text that follows: the status note's own words
// after it still read as written, in their order.
void tst_browser::noteKeepsItsOwnWordsInOrder_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QByteArray>("html");

  const QString rightToLeft = QStringLiteral("\u202e");
  QTest::newRow("typed address") << QStringLiteral("javascript:") + rightToLeft + "evil"
                                 << QByteArray();
  QTest::newRow("right-to-left embedding")
      << QStringLiteral("javascript:\u202bevil") << QByteArray();
  server_.answerEmpty(
      QStringLiteral("/turned"),
      "200 OK\r\nContent-Disposition: attachment; filename*=UTF-8''a%E2%80%AEtxt.exe");
  QTest::newRow("file name") << QString()
                             << "<a style='position: fixed; inset: 0' href='" +
                                    server_.url(QStringLiteral("/turned")).toUtf8() + "'>x</a>";
}

void tst_browser::noteKeepsItsOwnWordsInOrder() {
  QFETCH(QString, typed);
  QFETCH(QByteArray, html);

  if (!typed.isEmpty()) {
    // Pasted: no key types these characters.
    QLineEdit* edit = address()->lineEdit();
    edit->setFocus();
    QGuiApplication::clipboard()->setText(typed);
    QTest::keySequence(edit, QKeySequence::Paste);
    QCOMPARE(edit->text(), typed);
    QTest::keyClick(edit, Qt::Key_Return);
  } else {
    enter(servePage(QStringLiteral("turned.html"), "<title>Turned</title>" + html));
    QTRY_COMPARE(pageName(), QStringLiteral("Turned"));
    clickPageUntil([this] { return status().contains(QLatin1String("not downloaded")); });
  }
  QTRY_VERIFY(status().contains(QLatin1String("was not")));
  // Every turn of direction that the name opens is closed before the note's
  // own words go on.
  const QString note = status();
  const qsizetype end = note.lastIndexOf(QChar(0x201d));
  QVERIFY(end > 0);
  int open = 0;
  for (qsizetype i = 0; i < end; ++i) {
    const char16_t c = note.at(i).unicode();
    if ((c >= 0x202a && c <= 0x202e && c != 0x202c) || (c >= 0x2066 && c <= 0x2068)) ++open;
    if ((c == 0x202c || c == 0x2069) && open > 0) --open;
  }
  QVERIFY2(open == 0, qPrintable(note));
}

ORLIN_TEST_MAIN(tst_browser)
#include "tst_browser.moc"

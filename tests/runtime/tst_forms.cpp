// Window lifecycle: default instances, show/hide/unload, end, and when the
// program ends by itself.
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "TestMain.h"
#include "runtime/FirstWindow.h"
#include "runtime/Forms.h"
#include "runtime/Timer.h"

using orlin::forms;
using orlin::testing::TestProgram;

namespace {

int serial = 0;

class Sample : public orlin::Form {
  Q_OBJECT
 public:
  Sample() : id(++serial) {}
  void Form_Load() override { ++loads; }
  // A handler that unloads its own window and then goes on using it.
  void Quit_Click() {
    forms().unload(this);
    note = QStringLiteral("after unload");
  }
  int id;
  int loads = 0;
  QString note;
  orlin::Timer ticker{this, 0};
};

class Other : public orlin::Form {
  Q_OBJECT
};

// A window with a menu bar, an icon and controls built once it is on screen.
class Framed : public orlin::Form {
  Q_OBJECT
 public:
  Framed() {
    setProperty("borderStyle", QStringLiteral("FixedSingle"));
    setProperty("icon", QStringLiteral(":/icons/vestra.svg"));
    setMenuBar(new QMenuBar);
    menuBar()->addMenu(QStringLiteral("&File"));
    setCentralWidget(new QWidget);
    auto* frame = new QGroupBox(QStringLiteral("Frame"), client());
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(10, 10, 100, 80);
    resize(300, 200);
    buildLater(client(), [this] {
      auto* later = new QLabel(QStringLiteral("Built later"), client());
      later->setObjectName(QStringLiteral("later"));
      later->setProperty("backColor", QStringLiteral("&H000000FF&"));
    });
  }
};

class Tool : public orlin::Form {
  Q_OBJECT
 public:
  Tool() { setProperty("borderStyle", QStringLiteral("SizableToolWindow")); }
};

}  // namespace

class tst_Forms : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  void defaultInstanceLoadsOnce() {
    Sample& first = forms().form<Sample>();
    Sample& again = forms().show<Sample>();
    QCOMPARE(&again, &first);
    QCOMPARE(first.loads, 1);
    QVERIFY(first.isVisible());
  }

  void showBringsToFront() {
    Sample& sample = forms().show<Sample>();
    Other& other = forms().show<Other>();
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    forms().show<Sample>();
    QTRY_COMPARE(QApplication::activeWindow(), &sample);
  }

  void hideKeepsState() {
    Sample& sample = forms().show<Sample>();
    sample.note = QStringLiteral("kept");
    forms().show<Other>();
    forms().hide<Sample>();
    QVERIFY(!sample.isVisible());
    QVERIFY(forms().isLoaded<Sample>());
    QCOMPARE(forms().show<Sample>().note, QStringLiteral("kept"));
  }

  void unloadGivesFreshWindow() {
    const int before = forms().show<Sample>().id;
    forms().show<Other>();
    forms().unload<Sample>();
    QVERIFY(!forms().isLoaded<Sample>());
    Sample& fresh = forms().show<Sample>();
    QVERIFY(fresh.id != before);
    QCOMPARE(fresh.loads, 1);
    QVERIFY(fresh.note.isEmpty());
  }

  void unloadingOwnWindowInHandlerIsSafe() {
    forms().show<Other>();
    QPointer<Sample> sample = &forms().show<Sample>();
    sample->Quit_Click();
    QVERIFY(!forms().isLoaded<Sample>());
    QCOMPARE(sample->note, QStringLiteral("after unload"));
    QTRY_VERIFY(sample.isNull());
  }

  void endClosesEverythingAndStopsTimers() {
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    Sample& sample = forms().show<Sample>();
    QPointer<Other> other = &forms().show<Other>();
    QSignalSpy ticks(&sample.ticker, &orlin::Timer::timeout);
    sample.ticker.setInterval(1);
    forms().end();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(forms().loadedCount(), 0);
    QVERIFY(!other->isVisible());
    QTRY_VERIFY(other.isNull());
    QCOMPARE(ticks.count(), 0);
  }

  // Which windows remain after a close box decides whether the program ends.
  void closeBoxEndsProgramOnlyWhenNothingVisibleRemains_data() {
    QTest::addColumn<bool>("otherShown");
    QTest::addColumn<bool>("otherHidden");
    QTest::addColumn<bool>("toolShown");
    QTest::addColumn<bool>("ends");
    QTest::newRow("last window") << false << false << false << true;
    QTest::newRow("another window open") << true << false << false << false;
    QTest::newRow("only a hidden one left") << true << true << false << true;
    QTest::newRow("a tool window open") << false << false << true << false;
  }
  void closeBoxEndsProgramOnlyWhenNothingVisibleRemains() {
    QFETCH(bool, otherShown);
    QFETCH(bool, otherHidden);
    QFETCH(bool, toolShown);
    QFETCH(bool, ends);
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    Sample& sample = forms().show<Sample>();
    if (otherShown) forms().show<Other>();
    if (otherHidden) forms().hide<Other>();
    if (toolShown) forms().show<Tool>();
    QVERIFY(sample.close());
    QVERIFY(!forms().isLoaded<Sample>());
    QCoreApplication::processEvents();
    QCOMPARE(ended.count(), ends ? 1 : 0);
    QCOMPARE(forms().loadedCount(), ends ? 0 : (otherShown ? 1 : 0) + (toolShown ? 1 : 0));
  }

  // A program's first window goes on screen at its designed size before
  // anything that measures text; it gains its menu bar, its icon and the
  // controls built later before its first paint, and ends up as any other
  // window does.
  void firstWindowIsMappedBeforeItsContents() {
    orlin::firstWindow::expect();
    Framed& window = forms().show<Framed>();
    QVERIFY(orlin::firstWindow::pending());
    QCOMPARE(window.size(), QSize(300, 200));
    QVERIFY(window.menuWidget()->isHidden());
    QVERIFY(window.client()->isHidden());
    QVERIFY(window.windowIcon().isNull());
    QVERIFY(!window.findChild<QLabel*>(QStringLiteral("later")));

    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!orlin::firstWindow::pending());
    auto* later = window.findChild<QLabel*>(QStringLiteral("later"));
    QVERIFY(later && later->isVisible());
    QVERIFY(later->autoFillBackground());  // the design pass reached it
    QVERIFY(window.menuWidget()->isVisible());
    QVERIFY(!window.windowIcon().isNull());
    const QSize mapped = window.size();
    // The frame put off measuring its caption, and measured it once exposed.
    const QRect inside = window.findChild<QGroupBox*>(QStringLiteral("frame"))->contentsRect();
    forms().reset();

    Framed& again = forms().show<Framed>();  // built at once from now on
    QVERIFY(again.findChild<QLabel*>(QStringLiteral("later")));
    QCOMPARE(again.size(), mapped);
    QCOMPARE(mapped, QSize(300, 200 + again.menuWidget()->sizeHint().height()));
    QCOMPARE(inside, again.findChild<QGroupBox*>(QStringLiteral("frame"))->contentsRect());
    QVERIFY(inside.top() > 0);
  }

  void windowsByName() {
    forms().registerForm(QStringLiteral("Named"), [] { return new Other; });
    orlin::Form* named = forms().show(QStringLiteral("Named"));
    QVERIFY(named && named->isVisible());
    QCOMPARE(forms().show(QStringLiteral("Named")), named);
  }

  // A reset forgets the windows and modules registered by name, so that one
  // test's registration never reaches the next.
  void resetForgetsWindowsByName() {
    forms().registerForm(QStringLiteral("Named"), [] { return new Other; });
    forms().registerModule(QStringLiteral("Elsewhere"), QStringLiteral("no_such_module"));
    forms().reset();
    QVERIFY(!forms().form(QStringLiteral("Named")));
    const orlin::Result<orlin::Form*> elsewhere = forms().form(QStringLiteral("Elsewhere"));
    QVERIFY(!elsewhere);
    QVERIFY(!elsewhere.error().contains(QLatin1String("no_such_module")));  // never looked for
  }

  void missingModuleIsReportedAndProgramRunsOn() {
    forms().registerModule(QStringLiteral("Elsewhere"), QStringLiteral("no_such_module"));
    QCOMPARE(forms().show(QStringLiteral("Elsewhere")), nullptr);
    QCOMPARE(program->host().messages.size(), 1);
    QCOMPARE(program->host().messages[0].icon, orlin::MessageIcon::Error);
    QVERIFY(program->host().messages[0].text.contains(QLatin1String("Elsewhere")));
    QVERIFY(program->host().messages[0].text.contains(QLatin1String("no_such_module")));
  }

 private:
  std::optional<TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Forms)
#include "tst_forms.moc"

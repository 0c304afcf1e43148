// Window lifecycle: default instances, show/hide/unload, end, and when the
// program ends by itself.
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPluginLoader>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "TestMain.h"
#include "runtime/Forms.h"
#include "runtime/Program.h"
#include "runtime/StartWindow.h"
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

// A window slow to build, which keeps itself when unloaded; its Unload puts
// back what its Load expects.
class Kept : public orlin::Form {
  Q_OBJECT
 public:
  Kept() {
    setProperty("startUpPosition", QStringLiteral("CenterScreen"));
    setCentralWidget(new QWidget);
    resize(200, 100);
    keepWhenUnloaded();
  }
  void Form_Load() override { ++loads; }
  void Form_Unload() override {
    ++unloads;
    note.clear();
  }
  int loads = 0;
  int unloads = 0;
  QString note;
};

// A window with a menu bar, an icon, a mouse cursor and a frame, which
// measures its caption.
class Framed : public orlin::Form {
  Q_OBJECT
 public:
  Framed() {
    setProperty("borderStyle", QStringLiteral("FixedSingle"));
    setProperty("icon", QStringLiteral(":/icons/vestra.svg"));
    setProperty("mouseIcon", QStringLiteral(":/cursors/orlin.svg"));
    setMenuBar(new QMenuBar);
    menuBar()->addMenu(QStringLiteral("&File"));
    setCentralWidget(new QWidget);
    auto* frame = new QGroupBox(QStringLiteral("Frame"), client());
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(10, 10, 100, 80);
    resize(300, 200);
  }
  bool whole() const {
    return !menuWidget()->isHidden() && !client()->isHidden() &&
           size() == QSize(300, 200 + menuWidget()->sizeHint().height()) &&
           findChild<QGroupBox*>(QStringLiteral("frame"))->contentsRect().top() > 0;
  }
};

class OtherFramed : public Framed {
  Q_OBJECT
};

// Tells whether a widget has been painted, and whether its window had its
// icon and cursor by the first paint.
class PaintSeen : public QObject {
 public:
  explicit PaintSeen(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
  bool painted = false;
  bool hadIconAndCursor = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched == parent() && !painted) {
      painted = true;
      const QWidget* window = static_cast<QWidget*>(watched)->window();
      hadIconAndCursor =
          !window->windowIcon().isNull() && window->cursor().shape() == Qt::BitmapCursor;
    }
    return false;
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
  void cleanup() {
    orlin::startWindow::reset();
    program.reset();
  }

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

  void keptWindowComesBackAsDesigned() {
    forms().show<Other>();
    QPointer<Kept> kept = &forms().show<Kept>();
    const QPoint centred = kept->pos();
    kept->note = QStringLiteral("typed");
    kept->resize(400, 300);
    kept->move(centred + QPoint(30, 20));

    QVERIFY(kept->close());
    QVERIFY(!forms().isLoaded<Kept>());
    QVERIFY(!kept->isVisible());
    QCOMPARE(kept->unloads, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(kept);

    Kept& again = forms().show<Kept>();
    QCOMPARE(&again, kept.data());
    QCOMPARE(again.loads, 2);
    QVERIFY(again.note.isEmpty());
    QCOMPARE(again.size(), QSize(200, 100));
    QCOMPARE(again.pos(), centred);
  }

  // A kept window goes when the program ends or its windows are reset.
  void keptWindowGoesWithProgram_data() {
    QTest::addColumn<bool>("end");
    QTest::newRow("end") << true;
    QTest::newRow("reset") << false;
  }
  void keptWindowGoesWithProgram() {
    QFETCH(bool, end);
    forms().show<Other>();
    QPointer<Kept> kept = &forms().show<Kept>();
    forms().unload<Kept>();
    QVERIFY(kept);
    if (end)
      forms().end();
    else
      forms().reset();
    QTRY_VERIFY(kept.isNull());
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

  // While the start window is on its way, every window is built whole; only
  // icons and cursors wait, and only until the start window paints its first
  // frame: another window drawn first does not end the wait.
  void startWindowIsNamedAndWindowsAreWhole() {
    orlin::startWindow::expect();
    Framed& start = forms().form<Framed>();
    orlin::startWindow::watch(&start);
    OtherFramed& other = forms().show<OtherFramed>();
    QVERIFY(start.whole());
    QVERIFY(other.whole());
    auto* otherPainted = new PaintSeen(&other);
    QTRY_VERIFY(otherPainted->painted);
    QCoreApplication::processEvents();
    QVERIFY(orlin::startWindow::pending());
    QVERIFY(start.windowIcon().isNull());
    QVERIFY(other.windowIcon().isNull());
    QCOMPARE(other.cursor().shape(), Qt::ArrowCursor);

    // The frame shows the cursor: the controls paint after the work is done.
    auto* framePainted = new PaintSeen(start.findChild<QGroupBox*>(QStringLiteral("frame")));
    forms().show(&start);
    QTRY_VERIFY(framePainted->painted);
    QVERIFY(framePainted->hadIconAndCursor);
    QVERIFY(!orlin::startWindow::pending());
    QVERIFY(!start.windowIcon().isNull());
    QVERIFY(!other.windowIcon().isNull());
    QVERIFY(start.whole());
  }

  // A start window that goes before it is drawn ends the wait, and the work
  // runs; a reset ends it and drops the work. Either way work asked for
  // afterwards runs at once, and a new wait can begin.
  void waitEndsWhenStartWindowGoesOrOnReset_data() {
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("workRuns");
    QTest::newRow("start window unloaded") << false << true;
    QTest::newRow("reset") << true << false;
  }
  void waitEndsWhenStartWindowGoesOrOnReset() {
    QFETCH(bool, reset);
    QFETCH(bool, workRuns);
    orlin::startWindow::expect();
    orlin::startWindow::watch(&forms().form<Sample>());
    QObject context;
    int runs = 0;
    orlin::startWindow::later(&context, [&runs] { ++runs; });
    QVERIFY(orlin::startWindow::pending());
    if (reset)
      orlin::startWindow::reset();
    else
      forms().unload<Sample>();
    QTRY_VERIFY(!orlin::startWindow::pending());
    QCoreApplication::processEvents();
    QCOMPARE(runs, workRuns ? 1 : 0);
    orlin::startWindow::later(&context, [&runs] { runs += 10; });
    QCOMPARE(runs, (workRuns ? 1 : 0) + 10);

    orlin::startWindow::expect();
    QVERIFY(orlin::startWindow::pending());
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

  // The pointer resting on a button starts loading the module of the window
  // it shows, off the event loop; the window itself is built only by the
  // click. A pointer that crosses the button loads nothing.
  void moduleLoadsWherePointerRests_data() {
    QTest::addColumn<QString>("module");
    QTest::addColumn<bool>("rests");
    QTest::addColumn<bool>("loads");
    // The printing module stays loaded once loaded: crossing comes first.
    QTest::newRow("crosses") << QStringLiteral("orlin_printing") << false << false;
    QTest::newRow("rests") << QStringLiteral("orlin_printing") << true << true;
    QTest::newRow("missing module") << QStringLiteral("no_such_module") << true << false;
  }
  void moduleLoadsWherePointerRests() {
    QFETCH(QString, module);
    QFETCH(bool, rests);
    QFETCH(bool, loads);
    forms().registerModule(QStringLiteral("Elsewhere"), module);
    QPushButton button;
    forms().preloadOnHover(&button, QStringLiteral("Elsewhere"));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&button, &enter);
    if (!rests) {
      QEvent leave(QEvent::Leave);
      QCoreApplication::sendEvent(&button, &leave);
    }
    const auto loaded = [&module] {
      QPluginLoader loader(orlin::Program::folder() + QLatin1Char('/') + module);
      return !loader.fileName().isEmpty() && loader.isLoaded();
    };
    if (loads) {
      QTRY_VERIFY(loaded());
      QVERIFY(!forms().isLoaded(QStringLiteral("Elsewhere")));
      QVERIFY(orlin::Program::loadModule(module));
    } else {
      // Ten times the rest, which ends long before.
      QTest::qWait(800);
      QVERIFY(!loaded());
    }
  }

 private:
  std::optional<TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Forms)
#include "tst_forms.moc"

// The settings window Form0 and its sound-info window Form10 as designed:
// the window, every place, caption, list and font of the design.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QTest>
#include <optional>

#include "Controls.h"
#include "SettingsWindow.h"
#include "TestMain.h"
#include "runtime/Forms.h"
#include "runtime/TextBox.h"
#include "runtime/Units.h"
#include "utilities/Form0.h"
#include "utilities/Form10.h"

using orlin::forms;
using orlin::testing::control;
using orlin::testing::showEveryPage;
using orlin::testing::TestProgram;
using orlin::utilities::Form0;
using orlin::utilities::Form10;
using namespace orlin::testing::settings;

class tst_SettingsDesign : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  // Opening the settings window alone must not load the sound-info form; that form is only loaded
  // when asked for.
  void windowAsDesigned() {
    Form0& window = open();
    QCOMPARE(window.windowTitle(), QStringLiteral("Orlin Settara"));
    // The client area, not the outer frame, is compared, so window decorations do not affect the
    // check.
    QCOMPARE(window.clientSize(), QSize(orlin::twips(8610), orlin::twips(6630)));
    QCOMPARE(window.palette().color(QPalette::Window), orlin::vbColor(0x00E0E0E0u));
    QVERIFY(!window.windowIcon().isNull());
    QVERIFY(window.windowFlags() & Qt::WindowMinMaxButtonsHint);
    QCOMPARE(window.windowType(), Qt::Window);
    // The window carries its own bitmap cursor rather than a standard shape.
    QCOMPARE(window.cursor().shape(), Qt::BitmapCursor);
    QVERIFY(!forms().isLoaded<Form10>());
  }

  // Places of the design: on a page, measured from the tab strip's top-left
  // corner, the rows of tabs included; in a frame, from the frame's corner.
  void controlPlaces_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("place");
    const QString client = QStringLiteral("client");
    const QString tabs = QStringLiteral("SSTab1");
    // The row name doubles as the control name, so each control can appear only once in this
    // table.
    auto row = [](int page, const char* name, const QString& container, QRect place) {
      QTest::newRow(name) << page << QString::fromLatin1(name) << container << place;
    };
    row(6, "Label1", client, twipsRect(120, 240, 5295, 495));
    row(6, "SSTab1", client, twipsRect(0, 1320, 8535, 4695));
    row(6, "Command1", client, twipsRect(6120, 6240, 1215, 315));
    // Label20's rectangle starts left of the client area and is wider than the window, so negative
    // offsets are expected here.
    row(6, "Label20", client, twipsRect(-1200, 6120, 9855, 975));
    row(0, "Frame3", tabs, twipsRect(120, 1140, 4695, 1335));
    row(0, "Check1", QStringLiteral("Frame3"), twipsRect(120, 360, 2895, 255));
    row(2, "Label3", tabs, twipsRect(240, 1020, 3855, 375));
    row(2, "Label4", tabs, twipsRect(120, 1440, 615, 495));
    row(2, "Text1", tabs, twipsRect(960, 1500, 1575, 375));
    row(2, "Label5", tabs, twipsRect(120, 2040, 735, 375));
    row(2, "Text2", tabs, twipsRect(960, 1980, 1575, 375));
    row(3, "Label6", tabs, twipsRect(240, 1140, 4095, 255));
    row(3, "Label7", tabs, twipsRect(120, 1860, 1335, 735));
    row(3, "Text4", tabs, twipsRect(1320, 1740, 1935, 375));
    row(3, "Label8", tabs, twipsRect(120, 2340, 1215, 495));
    row(3, "Text3", tabs, twipsRect(1560, 2340, 1815, 375));
    row(4, "Picture2", tabs, twipsRect(120, 1080, 495, 495));
    row(4, "Label9", tabs, twipsRect(840, 1200, 2055, 375));
    row(4, "List1", tabs, twipsRect(3240, 1200, 2055, 840));
    row(4, "Label10", tabs, twipsRect(720, 2400, 2055, 375));
    row(4, "List2", tabs, twipsRect(3240, 2160, 1935, 1425));
    row(5, "Label11", tabs, twipsRect(240, 1080, 3375, 255));
    row(5, "List3", tabs, twipsRect(240, 1560, 2415, 2985));
    row(5, "Check3", tabs, twipsRect(2880, 1680, 735, 375));
    row(5, "Check4", tabs, twipsRect(2880, 2160, 735, 255));
    row(5, "Label22", tabs, twipsRect(4680, 2280, 3015, 255));
    row(5, "Text8", tabs, twipsRect(4680, 2640, 3135, 375));
    row(5, "Command7", tabs, twipsRect(4920, 3120, 2055, 375));
    row(5, "Command8", tabs, twipsRect(4920, 3600, 2055, 375));
    row(6, "Picture1", tabs, twipsRect(240, 840, 615, 615));
    row(6, "Label31", tabs, twipsRect(1080, 720, 5295, 495));
    row(6, "Label15", tabs, twipsRect(1680, 1200, 1215, 255));
    row(6, "Combo1", tabs, twipsRect(960, 1560, 2415, 315));
    row(6, "Label16", tabs, twipsRect(240, 1920, 2175, 375));
    row(6, "List4", tabs, twipsRect(240, 2400, 2175, 1425));
    row(6, "Label17", tabs, twipsRect(3720, 1560, 2175, 255));
    row(6, "Slider1", tabs, twipsRect(3600, 1920, 4215, 375));
    row(7, "Label23", tabs, twipsRect(600, 1200, 5295, 735));
    row(7, "Frame4", tabs, twipsRect(120, 1920, 3855, 2415));
    row(7, "Label13", QStringLiteral("Frame4"), twipsRect(480, 240, 1815, 255));
    row(7, "Text5", QStringLiteral("Frame4"), twipsRect(240, 600, 3015, 855));
    row(7, "Label14", QStringLiteral("Frame4"), twipsRect(240, 1560, 2895, 375));
    row(7, "Text6", QStringLiteral("Frame4"), twipsRect(120, 1920, 3135, 375));
    row(7, "Label24", tabs, twipsRect(4320, 4200, 735, 255));
    row(8, "Label12", tabs, twipsRect(240, 1200, 2055, 255));
    row(8, "Command2", tabs, twipsRect(120, 1800, 855, 375));
    row(8, "Command3", tabs, twipsRect(120, 2280, 975, 495));
    row(9, "Label18", tabs, twipsRect(600, 1200, 3495, 255));
    row(9, "Combo2", tabs, twipsRect(480, 1560, 2535, 315));
    row(9, "Label21", tabs, twipsRect(480, 1920, 2895, 255));
    row(9, "Text7", tabs, twipsRect(480, 2160, 2895, 375));
    row(9, "Command5", tabs, twipsRect(600, 2880, 2175, 375));
    row(9, "Command6", tabs, twipsRect(600, 3360, 2175, 375));
    row(9, "Command4", tabs, twipsRect(600, 3840, 2175, 375));
    row(9, "Label19", tabs, twipsRect(120, 4320, 1215, 255));
    row(10, "Label2", tabs, twipsRect(480, 720, 2295, 855));
    row(10, "Label25", tabs, twipsRect(3240, 840, 3255, 975));
    row(10, "Label26", tabs, twipsRect(240, 1440, 1575, 255));
    row(10, "Text9", tabs, twipsRect(120, 1920, 2415, 375));
    row(10, "Text10", tabs, twipsRect(120, 2400, 2415, 375));
    row(10, "Text11", tabs, twipsRect(120, 2880, 2415, 375));
    row(10, "Text12", tabs, twipsRect(120, 3360, 2415, 375));
    row(10, "Label28", tabs, twipsRect(3120, 3360, 3255, 255));
    row(10, "Text14", tabs, twipsRect(2760, 3600, 4695, 855));
    row(11, "Label29", tabs, twipsRect(600, 1080, 2295, 855));
    row(11, "Label30", tabs, twipsRect(360, 1560, 3855, 495));
    row(11, "Command10", tabs, twipsRect(840, 2160, 3015, 1335));
  }

  // Position is measured with mapTo rather than geometry, so a control on a tab page is placed
  // relative to the strip's corner even though its direct parent is the page widget inside the
  // strip.
  void controlPlaces() {
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, place);
    Form0& window = open();
    // The page is chosen first because isVisible is false for controls on hidden pages.
    choosePage(window, page);
    QWidget* widget = control(&window, name);
    QWidget* parent = control(&window, container);
    QVERIFY(widget->isVisible());
    QCOMPARE(QRect(widget->mapTo(parent, QPoint(0, 0)), widget->size()), place);
    // Only the current page's controls show.
    for (int other = 0; other < 12; ++other)
      QCOMPARE(strip(window)->widget(other)->isVisible(), other == page);
  }

  // Captions are compared exactly, so trailing spaces (Label1, Command3) and embedded newlines
  // (Text14) are part of the expected text; an empty QString means the control shows no text.
  void captions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    auto row = [](const char* name, const QString& caption) {
      QTest::newRow(name) << QString::fromLatin1(name) << caption;
    };
    row("Label1", QStringLiteral("Orlin Settara "));
    row("Command1", QStringLiteral("&Quit"));
    row("Label20", QString());
    row("Frame3", QStringLiteral("Desktop"));
    row("Check1", QStringLiteral("Show desktop when in background"));
    row("Label3", QStringLiteral("Set the time and date:"));
    row("Label4", QStringLiteral("Date:"));
    row("Label5", QStringLiteral("Time:"));
    row("Label6", QStringLiteral("Use this to make the computer start automatically:"));
    row("Label7", QStringLiteral("Turn on at:"));
    row("Label8", QStringLiteral("Turn off at:"));
    row("Label9", QStringLiteral("Set up file extension:"));
    row("Label10", QStringLiteral("Open in:"));
    row("Label11", QStringLiteral("Select extensions"));
    row("Check3", QStringLiteral("On"));
    row("Check4", QStringLiteral("Off"));
    row("Label22", QStringLiteral("New Extension's name:"));
    row("Command7", QStringLiteral("Add Extension"));
    row("Command8", QStringLiteral("Remove Extension"));
    row("Label31", QStringLiteral("Orlin Monitors and Sound 7"));
    row("Label15", QStringLiteral("Monitor Profile"));
    row("Combo1", QString());
    row("Label16", QStringLiteral("Resolution"));
    row("Label17", QStringLiteral("Volume"));
    row("Label23", QStringLiteral("Internet-enter your ISP information and modem name."));
    row("Frame4", QString());
    row("Label13", QStringLiteral("ISP Information"));
    row("Label14", QStringLiteral("Modem Name"));
    row("Label24", QStringLiteral("1.1"));
    row("Label12", QStringLiteral("Startup disk"));
    row("Command2", QStringLiteral("C:\\"));
    row("Command3", QStringLiteral("Orlin System "));
    row("Label18", QStringLiteral("Select printer"));
    row("Combo2", QString());
    row("Label21", QStringLiteral("Type in Printer name:"));
    row("Command5", QStringLiteral("Add Printer"));
    row("Command6", QStringLiteral("Remove Printer"));
    row("Command4", QStringLiteral("Setup Printer"));
    row("Label19", QStringLiteral("7.71"));
    row("Label2", QStringLiteral(".Orlin"));
    row("Label25",
        QStringLiteral(
            ".Orlin  is a great new feature of Orlin System 11 that allows you to type in 5  "
            "reminders and also has  a common identification system  for all Orlin applications."));
    row("Label26", QStringLiteral("Reminders:"));
    row("Label28", QStringLiteral("Components Installed"));
    row("Text14",
        QStringLiteral("OrlinBrowser 7.0, Vestra \n11.1, Help Viewer 5.0, System Profiler 3.6 \n"
                       "Build 252, Settara 6.0, OrlinFX 1.0\n"));
    row("Label29", QStringLiteral(".Orlin"));
    row("Label30", QStringLiteral("Font manager"));
    row("Command10", QStringLiteral("Install/Remove TrueType(R) fonts"));
    // All twelve plain text boxes start empty; Text14 is left out because it holds the
    // installed-components text.
    for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8",
                            "Text9", "Text10", "Text11", "Text12"})
      row(box, QString());
  }

  void captions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    Form0& window = open();
    // Every page is shown first, so each control, wherever it sits, has been displayed before its
    // caption is read.
    showEveryPage(&window);
    QCOMPARE(captionOf(control(&window, name)), caption);
  }

  // Items must appear in design order; List3 and Combo2 take theirs from shared lists that the
  // other tests use as well.
  void items_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("List1") << "List1" << QStringList{".exe", ".bat", ".com", ".txt"};
    QTest::newRow("List2") << "List2" << QStringList{"Word", "Notepad", "DOS Prompt"};
    QTest::newRow("List3") << "List3" << kExtensions;
    QTest::newRow("Combo1") << "Combo1"
                            << QStringList{"15AV",
                                           "19AV",
                                           "Unlisted",
                                           "iOrlin (LCD)",
                                           "iOrlin (CRT)",
                                           "iOrlinBook (LCD 800 x 800)",
                                           "iOrlinBook (LCD 1024 X 768)"};
    QTest::newRow("List4") << "List4"
                           << QStringList{"640x480", "800x600", "1024x768", "1280x1024",
                                          "1600 x 1280"};
    QTest::newRow("Combo2") << "Combo2" << kPrinters;
  }

  void items() {
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    Form0& window = open();
    showEveryPage(&window);
    QCOMPARE(itemsOf(control(&window, name)), items);
    // Lists must start with no current row and no selection; anything that is not a QListWidget is
    // taken to be a combo box, which must start at index -1 even when it is editable.
    if (auto* list = qobject_cast<QListWidget*>(control(&window, name))) {
      QCOMPARE(list->currentRow(), -1);
      QVERIFY(list->selectedItems().isEmpty());
    } else {
      QCOMPARE(control<QComboBox>(&window, name)->currentIndex(), -1);
    }
  }

  // Covers properties not checked elsewhere: combo editability and colours, the slider's 0-to-10
  // range starting at 0, read-only frameless Text14, which text boxes are TextBox instances, label
  // and picture background colours, and the check boxes' starting state.
  void otherProperties() {
    Form0& window = open();
    showEveryPage(&window);
    auto* combo1 = control<QComboBox>(&window, QStringLiteral("Combo1"));
    QVERIFY(combo1->isEditable());
    QCOMPARE(combo1->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(combo1->palette().color(QPalette::Text), QColor(Qt::black));
    QVERIFY(!control<QComboBox>(&window, QStringLiteral("Combo2"))->isEditable());
    auto* slider = control<QSlider>(&window, QStringLiteral("Slider1"));
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 10);
    QCOMPARE(slider->value(), 0);
    auto* text14 = control<orlin::TextBox>(&window, QStringLiteral("Text14"));
    QVERIFY(text14->isReadOnly());
    QCOMPARE(text14->frameShape(), QFrame::NoFrame);
    QCOMPARE(text14->palette().color(QPalette::Base), orlin::vbColor(0x00E0E0E0u));
    QVERIFY(qobject_cast<orlin::TextBox*>(control(&window, QStringLiteral("Text1"))));
    QVERIFY(qobject_cast<orlin::TextBox*>(control(&window, QStringLiteral("Text5"))));
    QCOMPARE(control(&window, QStringLiteral("Label15"))->palette().color(QPalette::Window),
             orlin::vbColor(0x00C0C0C0u));
    QCOMPARE(control(&window, QStringLiteral("Label14"))->palette().color(QPalette::Window),
             orlin::vbColor(0x00C0C0C0u));
    QCOMPARE(control(&window, QStringLiteral("Picture2"))->palette().color(QPalette::Window),
             orlin::vbColor(0x00C0C0C0u));
    // Pictures are drawn when their page is first shown.
    for (const char* name : {"Picture1", "Picture2"}) {
      auto* picture = control<QLabel>(&window, QString::fromLatin1(name));
      // grab renders the label off-screen, which triggers the first drawing so that its pixmap can
      // be checked.
      picture->grab();
      QVERIFY(!picture->pixmap().isNull());
    }
    // All three check boxes must start unchecked and enabled, since clicking them is what checks
    // them and disables them.
    for (const char* box : {"Check1", "Check3", "Check4"}) {
      auto* check = control<QCheckBox>(&window, QString::fromLatin1(box));
      QVERIFY(!check->isChecked());
      QVERIFY(check->isEnabled());
    }
  }

  // Fonts are written as "family, size[, bold][, italic]" strings; the tab captions are reached
  // through qt_tabwidget_tabbar, the object name QTabWidget gives its tab bar.
  void fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("font");
    QTest::newRow("Label1") << "Label1"
                            << "MS Sans Serif, 18";
    QTest::newRow("Label31") << "Label31"
                             << "MS Sans Serif, 13.5";
    QTest::newRow("Label19") << "Label19"
                             << "MS Sans Serif, 8.25, bold";
    QTest::newRow("Label2") << "Label2"
                            << "Arial, 21.75, bold, italic";
    QTest::newRow("Label29") << "Label29"
                             << "Arial, 21.75, bold, italic";
    QTest::newRow("Command10") << "Command10"
                               << "MS Sans Serif, 18";
    QTest::newRow("tab captions") << "qt_tabwidget_tabbar"
                                  << "MS Sans Serif, 8.25";
  }

  void fonts() {
    QFETCH(QString, name);
    QFETCH(QString, font);
    Form0& window = open();
    showEveryPage(&window);
    // Only family, pixel size, bold and italic are compared, so point-size rounding and other font
    // attributes do not count.
    const QFont actual = control(&window, name)->font();
    const QFont wanted = orlin::vbFont(font);
    QCOMPARE(actual.family(), wanted.family());
    QCOMPARE(actual.pixelSize(), wanted.pixelSize());
    QCOMPARE(actual.bold(), wanted.bold());
    QCOMPARE(actual.italic(), wanted.italic());
  }

  void form10AsDesigned() {
    // Form10 is shown directly through forms() without opening the settings window first.
    Form10& sound = forms().show<Form10>();
    QCOMPARE(sound.windowTitle(), QStringLiteral("About Monitors and Sound"));
    QCOMPARE(sound.clientSize(), QSize(orlin::twips(4680), orlin::twips(3195)));
    QCOMPARE(sound.windowType(), Qt::Tool);
    // A tool window without minimize or maximize buttons, unlike the main settings window, which
    // has both.
    QVERIFY(!(sound.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(sound.palette().color(QPalette::Window), orlin::vbColor(0x00E0E0E0u));
    QCOMPARE(captionOf(control(&sound, QStringLiteral("Command1"))), QStringLiteral("&Close"));
    // Here geometry is compared directly, because Form10's controls sit straight on the form with
    // no tab strip or frame between.
    QCOMPARE(control(&sound, QStringLiteral("Command1"))->geometry(),
             twipsRect(1320, 2400, 1695, 615));
    QCOMPARE(captionOf(control(&sound, QStringLiteral("Label1"))),
             QStringLiteral("Monitors and Sound version 7.0"));
    QCOMPARE(control(&sound, QStringLiteral("Label1"))->geometry(), twipsRect(360, 240, 735, 1215));
    QVERIFY(control<QLabel>(&sound, QStringLiteral("Label1"))->wordWrap());
    // Only a year is required in Label2's caption, so the rest of its wording can change without
    // failing this test.
    QVERIFY(captionOf(control(&sound, QStringLiteral("Label2"))).contains(QLatin1String("2002")));
    QCOMPARE(control(&sound, QStringLiteral("Label2"))->geometry(),
             twipsRect(240, 1680, 4215, 255));
  }

 private:
  std::optional<TestProgram> program;
};

ORLIN_TEST_MAIN(tst_SettingsDesign)
#include "tst_settings_design.moc"

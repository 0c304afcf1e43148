#include "utilities/Form0.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

#include "runtime/Forms.h"
#include "runtime/Host.h"
#include "runtime/ListBox.h"
#include "runtime/Slider.h"
#include "runtime/TextBox.h"
#include "ui_Form0.h"
#include "ui_Form0Page0.h"
#include "ui_Form0Page10.h"
#include "ui_Form0Page11.h"
#include "ui_Form0Page2.h"
#include "ui_Form0Page3.h"
#include "ui_Form0Page4.h"
#include "ui_Form0Page5.h"
#include "ui_Form0Page6.h"
#include "ui_Form0Page7.h"
#include "ui_Form0Page8.h"
#include "ui_Form0Page9.h"
#include "utilities/Form10.h"

namespace orlin::utilities {

namespace {

// Where a new item goes in a sorted list: after every item that sorts before
// it or equal to it, case ignored.
int sortedPlace(const QComboBox* list, const QString& item) {
  int place = 0;
  while (place < list->count() &&
         QString::compare(list->itemText(place), item, Qt::CaseInsensitive) <= 0)
    ++place;
  return place;
}

// A page's controls made from its design inside `page`, named for the code
// that needs them.
template <class Page>
std::unique_ptr<Page> setUp(QWidget* page) {
  auto controls = std::make_unique<Page>();
  controls->setupUi(page);
  return controls;
}

// The controls whose event only beeps, and how many times. Chooser's printer
// list, Combo2, would beep five times on a change of its text, but it is a
// drop-down list: nothing can be typed into it, so it is not here.
struct Beeper {
  const char* control;
  int beeps;
};
constexpr Beeper kBeepers[] = {
    {"Text1", 1},     // Date and Time: "Date:", each change
    {"Text2", 1},     // Date and Time: "Time:", each change
    {"List1", 9},     // File Exchange: an extension picked (".exe", ".bat", ...)
    {"List2", 9},     // File Exchange: "Open in:" a program picked ("Word", ...)
    {"List3", 9},     // Extensions Manager: an extension picked
    {"Combo1", 1},    // Monitors and Sound: the monitor's name, each typed change
    {"List4", 1},     // Monitors and Sound: "Resolution" picked ("640x480", ...)
    {"Slider1", 45},  // Monitors and Sound: "Volume" clicked, nine runs of five
    {"Text5", 1},     // Internet: "ISP Information", each change
    {"Text6", 1},     // Internet: "Modem Name", each change
    {"Command2", 1},  // Startup Disk: "C:\"
    {"Command3", 1},  // Startup Disk: "Orlin System"
    {"Command4", 1},  // Chooser: "Setup Printer"
};

// Connects what a control of the designs raises when the user works it: a
// change of a text box, a typed change of a combo box (choosing an item is
// none), a pick in a list box, a click on anything else.
template <class Handler>
void onEvent(QWidget* control, QObject* context, Handler handler) {
  if (auto* text = qobject_cast<TextBox*>(control))
    QObject::connect(text, &TextBox::Change, context, handler);
  else if (auto* line = qobject_cast<QLineEdit*>(control))
    QObject::connect(line, &QLineEdit::textChanged, context, handler);
  else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, context, handler);
  else if (auto* list = qobject_cast<ListBox*>(control))
    QObject::connect(list, &ListBox::Click, context, handler);
  else if (auto* slider = qobject_cast<Slider*>(control))
    QObject::connect(slider, &Slider::Click, context, handler);
  else if (auto* button = qobject_cast<QAbstractButton*>(control))
    QObject::connect(button, &QAbstractButton::clicked, context, handler);
}

}  // namespace

Form0::Form0(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form0>()) {
  ui->setupUi(this);
  connect(ui->Command1, &QPushButton::clicked, this, &Form0::Command1_Click);

  // Each page is made from its design when it is first shown, and its
  // controls' events are connected then: those of the table above, and
  // those that do more than beep.
  TabStrip* tabs = ui->SSTab1;
  const auto build = [this, tabs](QWidget* page, TabStrip::PageBuilder controls) {
    tabs->setPageBuilder(page, [this, controls](QWidget* built) {
      if (controls) controls(built);
      for (const Beeper& beeper : kBeepers) {
        if (auto* control = built->findChild<QWidget*>(QLatin1String(beeper.control)))
          onEvent(control, this, [count = beeper.beeps] { beep(count); });
      }
    });
  };
  build(ui->Page0, [this](QWidget* page) {
    page0 = setUp<Ui::Form0Page0>(page);
    connect(page0->Check1, &QCheckBox::clicked, this, &Form0::Check1_Click);
  });
  // "Appearance" is left blank on purpose: the window was designed without
  // anything on that page.
  build(ui->Page2, [](QWidget* page) { setUp<Ui::Form0Page2>(page); });
  build(ui->Page3, [](QWidget* page) { setUp<Ui::Form0Page3>(page); });
  build(ui->Page4, [](QWidget* page) { setUp<Ui::Form0Page4>(page); });
  build(ui->Page5, [this](QWidget* page) {
    page5 = setUp<Ui::Form0Page5>(page);
    connect(page5->Check3, &QCheckBox::clicked, this, &Form0::Check3_Click);
    connect(page5->Check4, &QCheckBox::clicked, this, &Form0::Check4_Click);
    connect(page5->Command7, &QPushButton::clicked, this, &Form0::Command7_Click);
    connect(page5->Command8, &QPushButton::clicked, this, &Form0::Command8_Click);
  });
  build(ui->Page6, [this](QWidget* page) {
    const auto controls = setUp<Ui::Form0Page6>(page);
    connect(controls->Picture1, &Label::Click, this, &Form0::Picture1_Click);
  });
  build(ui->Page7, [this](QWidget* page) {
    const auto controls = setUp<Ui::Form0Page7>(page);
    connect(controls->Label24, &Label::Click, this, &Form0::Label24_Click);
  });
  build(ui->Page8, [](QWidget* page) { setUp<Ui::Form0Page8>(page); });
  build(ui->Page9, [this](QWidget* page) {
    page9 = setUp<Ui::Form0Page9>(page);
    connect(page9->Label21, &Label::Click, this, &Form0::Label21_Click);
    connect(page9->Command5, &QPushButton::clicked, this, &Form0::Command5_Click);
    connect(page9->Command6, &QPushButton::clicked, this, &Form0::Command6_Click);
    connect(page9->Label19, &Label::Click, this, &Form0::Label19_Click);
  });
  build(ui->Page10, [](QWidget* page) { setUp<Ui::Form0Page10>(page); });
  build(ui->Page11, [this](QWidget* page) {
    const auto controls = setUp<Ui::Form0Page11>(page);
    connect(controls->Command10, &QPushButton::clicked, this, &Form0::Command10_Click);
  });
}

Form0::~Form0() = default;

void Form0::Command1_Click() { forms().unload(this); }

void Form0::Label21_Click() { forms().unload(this); }

void Form0::Check1_Click() {
  beep(1);
  page0->Check1->setEnabled(false);
}

void Form0::Check3_Click() {
  if (page5->Check4->isEnabled()) page5->Check3->setEnabled(false);
  beep(9);
}

void Form0::Check4_Click() {
  if (page5->Check3->isEnabled()) page5->Check4->setEnabled(false);
  beep(9);
}

void Form0::Command5_Click() {
  const QString name = page9->Text7->text();
  if (name.isEmpty()) return;
  QComboBox* printers = page9->Combo2;
  const bool wasEmpty = printers->count() == 0;
  printers->insertItem(sortedPlace(printers, name), name);
  // QComboBox picks the first item of a list that was empty; a sorted list
  // of the designs picks nothing by itself.
  if (wasEmpty) printers->setCurrentIndex(-1);
}

void Form0::Command6_Click() {
  const int selected = page9->Combo2->currentIndex();
  if (selected == -1) {
    msgBox(QStringLiteral("No printer selected"));
    return;
  }
  page9->Combo2->removeItem(selected);
  page9->Combo2->setCurrentIndex(-1);
}

void Form0::Command7_Click() {
  const QString name = page5->Text8->text();
  if (name.isEmpty()) return;
  page5->List3->addItem(name);
}

void Form0::Command8_Click() {
  const int selected = page5->List3->listIndex();
  if (selected == -1) {
    msgBox(QStringLiteral("No extension selected"));
    return;
  }
  delete page5->List3->takeItem(selected);
  page5->List3->setCurrentRow(-1);
}

void Form0::Command10_Click() {
  host().startProgram(QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL main.cpl @3"),
                      WindowStyle::NormalFocus);
}

void Form0::Label19_Click() { msgBox(QStringLiteral("Chooser version 7.71")); }

void Form0::Label24_Click() { msgBox(QStringLiteral("Version 1.10a")); }

void Form0::Picture1_Click() { forms().show<Form10>(); }

}  // namespace orlin::utilities

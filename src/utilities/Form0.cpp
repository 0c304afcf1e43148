#include "utilities/Form0.h"

#include <QLineEdit>
#include <QPushButton>

#include "runtime/Forms.h"
#include "runtime/Host.h"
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

}  // namespace

Form0::Form0(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form0>()) {
  ui->setupUi(this);
  connect(ui->Command1, &QPushButton::clicked, this, &Form0::Command1_Click);

  // Each page is made from its design when it is first shown, and its
  // controls' events are connected then.
  TabStrip* tabs = ui->SSTab1;
  tabs->setPageBuilder(ui->Page0, [this](QWidget* page) {
    page0 = setUp<Ui::Form0Page0>(page);
    connect(page0->Check1, &QCheckBox::clicked, this, &Form0::Check1_Click);
  });
  tabs->setPageBuilder(ui->Page2, [this](QWidget* page) {
    const auto controls = setUp<Ui::Form0Page2>(page);
    connect(controls->Text1, &TextBox::Change, this, &Form0::Text1_Change);
    connect(controls->Text2, &QLineEdit::textChanged, this, &Form0::Text2_Change);
  });
  tabs->setPageBuilder(ui->Page3, [](QWidget* page) { setUp<Ui::Form0Page3>(page); });
  tabs->setPageBuilder(ui->Page4, [this](QWidget* page) {
    const auto controls = setUp<Ui::Form0Page4>(page);
    connect(controls->List1, &ListBox::Click, this, &Form0::List1_Click);
    connect(controls->List2, &ListBox::Click, this, &Form0::List2_Click);
  });
  tabs->setPageBuilder(ui->Page5, [this](QWidget* page) {
    page5 = setUp<Ui::Form0Page5>(page);
    connect(page5->Check3, &QCheckBox::clicked, this, &Form0::Check3_Click);
    connect(page5->Check4, &QCheckBox::clicked, this, &Form0::Check4_Click);
    connect(page5->List3, &ListBox::Click, this, &Form0::List3_Click);
    connect(page5->Command7, &QPushButton::clicked, this, &Form0::Command7_Click);
    connect(page5->Command8, &QPushButton::clicked, this, &Form0::Command8_Click);
  });
  tabs->setPageBuilder(ui->Page6, [this](QWidget* page) {
    const auto controls = setUp<Ui::Form0Page6>(page);
    // The designs' combo boxes neither complete what is typed nor keep it.
    controls->Combo1->setCompleter(nullptr);
    // Typed changes only: choosing an item of the list is no Change.
    connect(controls->Combo1->lineEdit(), &QLineEdit::textEdited, this, &Form0::Combo1_Change);
    connect(controls->List4, &ListBox::Click, this, &Form0::List4_Click);
    connect(controls->Slider1, &Slider::Click, this, &Form0::Slider1_Click);
    connect(controls->Picture1, &Label::Click, this, &Form0::Picture1_Click);
  });
  tabs->setPageBuilder(ui->Page7, [this](QWidget* page) {
    const auto controls = setUp<Ui::Form0Page7>(page);
    connect(controls->Text5, &TextBox::Change, this, &Form0::Text5_Change);
    connect(controls->Text6, &QLineEdit::textChanged, this, &Form0::Text6_Change);
    connect(controls->Label24, &Label::Click, this, &Form0::Label24_Click);
  });
  tabs->setPageBuilder(ui->Page8, [this](QWidget* page) {
    const auto controls = setUp<Ui::Form0Page8>(page);
    connect(controls->Command2, &QPushButton::clicked, this, &Form0::Command2_Click);
    connect(controls->Command3, &QPushButton::clicked, this, &Form0::Command3_Click);
  });
  tabs->setPageBuilder(ui->Page9, [this](QWidget* page) {
    page9 = setUp<Ui::Form0Page9>(page);
    connect(page9->Label21, &Label::Click, this, &Form0::Label21_Click);
    // Combo2 is a drop-down list: its text can not be typed into, so this
    // Change never comes from the user.
    connect(page9->Combo2, &QComboBox::editTextChanged, this, &Form0::Combo2_Change);
    connect(page9->Command4, &QPushButton::clicked, this, &Form0::Command4_Click);
    connect(page9->Command5, &QPushButton::clicked, this, &Form0::Command5_Click);
    connect(page9->Command6, &QPushButton::clicked, this, &Form0::Command6_Click);
    connect(page9->Label19, &Label::Click, this, &Form0::Label19_Click);
  });
  tabs->setPageBuilder(ui->Page10, [](QWidget* page) { setUp<Ui::Form0Page10>(page); });
  tabs->setPageBuilder(ui->Page11, [this](QWidget* page) {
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

void Form0::Text1_Change() { beep(1); }

void Form0::Text2_Change() { beep(1); }

void Form0::Text5_Change() { beep(1); }

void Form0::Text6_Change() { beep(1); }

void Form0::Combo1_Change() { beep(1); }

void Form0::Combo2_Change() { beep(5); }

void Form0::List1_Click() { beep(9); }

void Form0::List2_Click() { beep(9); }

void Form0::List3_Click() { beep(9); }

void Form0::List4_Click() { beep(1); }

void Form0::Command2_Click() { beep(1); }

void Form0::Command3_Click() { beep(1); }

void Form0::Command4_Click() { beep(1); }

void Form0::Slider1_Click() {
  for (int run = 0; run < 9; ++run) beep(5);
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

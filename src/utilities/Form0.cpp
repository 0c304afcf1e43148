#include "utilities/Form0.h"

#include <QLineEdit>
#include <QPushButton>

#include "runtime/Forms.h"
#include "runtime/Host.h"
#include "ui_Form0.h"
#include "ui_Form0Pages.h"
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

}  // namespace

Form0::Form0(QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::Form0>()), pages(std::make_unique<Ui::Form0Pages>()) {
  ui->setupUi(this);
  connect(ui->Command1, &QPushButton::clicked, this, &Form0::Command1_Click);
  buildPages();
}

void Form0::buildPages() {
  pages->setupUi(ui->SSTab1);
  // The designs' combo boxes neither complete what is typed nor keep it.
  pages->Combo1->setCompleter(nullptr);

  connect(pages->Label21, &Label::Click, this, &Form0::Label21_Click);
  connect(pages->Check1, &QCheckBox::clicked, this, &Form0::Check1_Click);
  connect(pages->Check3, &QCheckBox::clicked, this, &Form0::Check3_Click);
  connect(pages->Check4, &QCheckBox::clicked, this, &Form0::Check4_Click);
  connect(pages->Text1, &TextBox::Change, this, &Form0::Text1_Change);
  connect(pages->Text2, &QLineEdit::textChanged, this, &Form0::Text2_Change);
  connect(pages->Text5, &TextBox::Change, this, &Form0::Text5_Change);
  connect(pages->Text6, &QLineEdit::textChanged, this, &Form0::Text6_Change);
  // Typed changes only: choosing an item of the list is no Change.
  connect(pages->Combo1->lineEdit(), &QLineEdit::textEdited, this, &Form0::Combo1_Change);
  // Combo2 is a drop-down list: its text can not be typed into, so this
  // Change never comes from the user.
  connect(pages->Combo2, &QComboBox::editTextChanged, this, &Form0::Combo2_Change);
  connect(pages->List1, &ListBox::Click, this, &Form0::List1_Click);
  connect(pages->List2, &ListBox::Click, this, &Form0::List2_Click);
  connect(pages->List3, &ListBox::Click, this, &Form0::List3_Click);
  connect(pages->List4, &ListBox::Click, this, &Form0::List4_Click);
  connect(pages->Command2, &QPushButton::clicked, this, &Form0::Command2_Click);
  connect(pages->Command3, &QPushButton::clicked, this, &Form0::Command3_Click);
  connect(pages->Command4, &QPushButton::clicked, this, &Form0::Command4_Click);
  connect(pages->Slider1, &Slider::Click, this, &Form0::Slider1_Click);
  connect(pages->Command5, &QPushButton::clicked, this, &Form0::Command5_Click);
  connect(pages->Command6, &QPushButton::clicked, this, &Form0::Command6_Click);
  connect(pages->Command7, &QPushButton::clicked, this, &Form0::Command7_Click);
  connect(pages->Command8, &QPushButton::clicked, this, &Form0::Command8_Click);
  connect(pages->Command10, &QPushButton::clicked, this, &Form0::Command10_Click);
  connect(pages->Label19, &Label::Click, this, &Form0::Label19_Click);
  connect(pages->Label24, &Label::Click, this, &Form0::Label24_Click);
  connect(pages->Picture1, &Label::Click, this, &Form0::Picture1_Click);
}

Form0::~Form0() = default;

void Form0::Command1_Click() { forms().unload(this); }

void Form0::Label21_Click() { forms().unload(this); }

void Form0::Check1_Click() {
  beep(1);
  pages->Check1->setEnabled(false);
}

void Form0::Check3_Click() {
  if (pages->Check4->isEnabled()) pages->Check3->setEnabled(false);
  beep(9);
}

void Form0::Check4_Click() {
  if (pages->Check3->isEnabled()) pages->Check4->setEnabled(false);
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
  const QString name = pages->Text7->text();
  if (name.isEmpty()) return;
  QComboBox* printers = pages->Combo2;
  const bool wasEmpty = printers->count() == 0;
  printers->insertItem(sortedPlace(printers, name), name);
  // QComboBox picks the first item of a list that was empty; a sorted list
  // of the designs picks nothing by itself.
  if (wasEmpty) printers->setCurrentIndex(-1);
}

void Form0::Command6_Click() {
  const int selected = pages->Combo2->currentIndex();
  if (selected == -1) {
    msgBox(QStringLiteral("No printer selected"));
    return;
  }
  pages->Combo2->removeItem(selected);
  pages->Combo2->setCurrentIndex(-1);
}

void Form0::Command7_Click() {
  const QString name = pages->Text8->text();
  if (name.isEmpty()) return;
  pages->List3->addItem(name);
}

void Form0::Command8_Click() {
  const int selected = pages->List3->listIndex();
  if (selected == -1) {
    msgBox(QStringLiteral("No extension selected"));
    return;
  }
  delete pages->List3->takeItem(selected);
  pages->List3->setCurrentRow(-1);
}

void Form0::Command10_Click() {
  host().startProgram(QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL main.cpl @3"),
                      WindowStyle::NormalFocus);
}

void Form0::Label19_Click() { msgBox(QStringLiteral("Chooser version 7.71")); }

void Form0::Label24_Click() { msgBox(QStringLiteral("Version 1.10a")); }

void Form0::Picture1_Click() { forms().show<Form10>(); }

}  // namespace orlin::utilities

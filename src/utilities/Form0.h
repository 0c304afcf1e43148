#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::utilities {

namespace Ui {
class Form0;
class Form0Page0;
class Form0Page5;
class Form0Page9;
}  // namespace Ui

// The settings window: twelve pages of make-believe settings. Most controls
// only beep; the printer and extension lists can be extended and shortened,
// a button starts the host's font viewer and a picture opens Form10. Each
// page is built from its own design when it is first shown.
class Form0 : public Form {
  Q_OBJECT

 public:
  explicit Form0(QWidget* parent = nullptr);
  ~Form0() override;

 private:
  void Command1_Click();
  void Label21_Click();
  void Check1_Click();
  void Check3_Click();
  void Check4_Click();
  void Text1_Change();
  void Text2_Change();
  void Text5_Change();
  void Text6_Change();
  void Combo1_Change();
  void Combo2_Change();
  void List1_Click();
  void List2_Click();
  void List3_Click();
  void List4_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Slider1_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();
  void Command8_Click();
  void Command10_Click();
  void Label19_Click();
  void Label24_Click();
  void Picture1_Click();

  std::unique_ptr<Ui::Form0> ui;
  // The pages whose controls the handlers reach, each null until it is
  // built; a handler runs only for a control of a page that has been.
  std::unique_ptr<Ui::Form0Page0> page0;
  std::unique_ptr<Ui::Form0Page5> page5;
  std::unique_ptr<Ui::Form0Page9> page9;
};

}  // namespace orlin::utilities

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
// only beep, wired from one table in Form0.cpp; the printer and extension
// lists can be extended and shortened, a button starts the host's font viewer
// and a picture opens Form10. Each page is built from its own design when it
// is first shown.
class Form0 : public Form {
  Q_OBJECT

 public:
  explicit Form0(QWidget* parent = nullptr);
  ~Form0() override;

 private:
  void Command1_Click();   // "Quit"
  void Label21_Click();    // Chooser: "Type in Printer name:"
  void Check1_Click();     // General Controls: "Show desktop when in background"
  void Check3_Click();     // Extensions Manager: "On"
  void Check4_Click();     // Extensions Manager: "Off"
  void Command5_Click();   // Chooser: "Add Printer"
  void Command6_Click();   // Chooser: "Remove Printer"
  void Command7_Click();   // Extensions Manager: "Add Extension"
  void Command8_Click();   // Extensions Manager: "Remove Extension"
  void Command10_Click();  // .Orlin Font Manager: "Install/Remove TrueType(R) fonts"
  void Label19_Click();    // Chooser: the version, "7.71"
  void Label24_Click();    // Internet: the version, "1.1"
  void Picture1_Click();   // Monitors and Sound: the monitor picture

  std::unique_ptr<Ui::Form0> ui;
  // The pages whose controls the handlers reach, each null until it is
  // built; a handler runs only for a control of a page that has been.
  std::unique_ptr<Ui::Form0Page0> page0;
  std::unique_ptr<Ui::Form0Page5> page5;
  std::unique_ptr<Ui::Form0Page9> page9;
};

}  // namespace orlin::utilities

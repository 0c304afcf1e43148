#pragma once

#include <memory>

#include "runtime/Form.h"
#include "runtime/Timer.h"

namespace orlin::shell {

namespace Ui {
class Form5;
}

// The start-up splash: opens the desktop when its timer ticks, or earlier
// when its picture is clicked.
class Form5 : public Form {
  Q_OBJECT

 public:
  explicit Form5(QWidget* parent = nullptr);
  ~Form5() override;

  void Form_Load() override;

 private:
  void Picture1_Click();  // the splash picture
  void Timer1_Timer();    // the splash's time is up

  std::unique_ptr<Ui::Form5> ui;
  // The timer's designed interval; Form_Load sets the one the splash shows
  // for as the window opens, before this one can run out.
  static constexpr int kDesignedInterval = 3100;
  static constexpr int kShownFor = 4550;  // ms
  Timer Timer1{this, kDesignedInterval};
};

}  // namespace orlin::shell

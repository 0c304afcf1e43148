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
  void Picture1_Click();
  void Timer1_Timer();

  std::unique_ptr<Ui::Form5> ui;
  Timer Timer1{this, 3100};
};

}  // namespace orlin::shell

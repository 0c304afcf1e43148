#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::utilities {

namespace Ui {
class Form10;
}

// "About Monitors and Sound": a small tool window opened from the settings
// window's picture, whose "&Close" brings the settings window back.
class Form10 : public Form {
  Q_OBJECT

 public:
  explicit Form10(QWidget* parent = nullptr);
  ~Form10() override;

 private:
  void Command1_Click();  // "Close"

  std::unique_ptr<Ui::Form10> ui;
};

}  // namespace orlin::utilities

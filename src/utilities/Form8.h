#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::utilities {

namespace Ui {
class Form8;
}

// The system profiler: fixed system details, the host's drives, and a
// version label that fills in the release line.
class Form8 : public Form {
  Q_OBJECT

 public:
  explicit Form8(QWidget* parent = nullptr);
  ~Form8() override;

 private:
  void Command1_Click();  // "Quit"
  void Label9_Click();    // the version, "7.0"

  std::unique_ptr<Ui::Form8> ui;
};

}  // namespace orlin::utilities

#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::shell {

namespace Ui {
class FrmTrash;
}

// The Trash: one discarded program that no longer starts.
class FrmTrash : public Form {
  Q_OBJECT

 public:
  explicit FrmTrash(QWidget* parent = nullptr);
  ~FrmTrash() override;

 private:
  void Command2_Click();  // "Orlin Works"

  std::unique_ptr<Ui::FrmTrash> ui;
};

}  // namespace orlin::shell

#pragma once

#include <memory>

#include "runtime/Form.h"

namespace orlin::accessories {

namespace Ui {
class Form13;
}

// OrlinWord: a borderless editor that loads "document.txt" from the current
// folder, prints and copies its text, and never writes a document.
class Form13 : public Form {
  Q_OBJECT

 public:
  // Larger documents are refused: the editor would take seconds to hold them
  // whole, and memory grows with every copy of the text.
  static constexpr qint64 kMaxDocumentBytes = 32 * 1024 * 1024;

  explicit Form13(QWidget* parent = nullptr);
  ~Form13() override;

 private:
  void mfs_Click();   // File > "New"
  void mop_Click();   // File > "Open"
  void mfn_Click();   // File > "Save"
  void mpr_Click();   // File > "Print"
  void mqu_Click();   // File > "Exit"
  void mco_Click();   // Edit > "Copy"
  void mhab_Click();  // Help > "About Orlin Office"

  std::unique_ptr<Ui::Form13> ui;
};

}  // namespace orlin::accessories

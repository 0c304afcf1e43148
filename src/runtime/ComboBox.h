#pragma once

#include <QComboBox>

namespace orlin {

// A combo box of the designs. What the user types into an editable one stays
// as typed: it is neither completed from the list nor kept in the list when
// Enter is pressed. The program adds items itself where a window keeps them.
class ComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit ComboBox(QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
};

}  // namespace orlin

#pragma once

#include "runtime/Form.h"

namespace orlin::companions {

// The start window of a program whose own windows are still being built:
// the program's title and a line saying so.
class Placeholder : public Form {
  Q_OBJECT

 public:
  explicit Placeholder(QWidget* parent = nullptr);
};

}  // namespace orlin::companions

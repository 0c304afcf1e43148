#pragma once

#include <QObject>

#include "runtime/Forms.h"

namespace orlin::accessories {

// The module that brings the browser window, and with it the web engine.
class BrowserModule : public QObject, public FormModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID OrlinFormModule_iid)
  Q_INTERFACES(orlin::FormModule)

 public:
  void registerForms() override;
};

}  // namespace orlin::accessories

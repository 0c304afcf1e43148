#pragma once

#include <memory>

#include "runtime/Form.h"
#include "runtime/Timer.h"

class QAbstractButton;

namespace orlin::accessories {

namespace Ui {
class frmBrowser;
}

// The web browser: a toolbar and an address box in front of a web view. The
// caption follows the view, "Working..." while it loads and the page's name
// otherwise.
class frmBrowser : public Form {
  Q_OBJECT

 public:
  explicit frmBrowser(QWidget* parent = nullptr);
  ~frmBrowser() override;

  void Form_Load() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Form_Resize();
  void tbToolBar_ButtonClick(QAbstractButton* Button);
  void cboAddress_KeyPress();
  void frmbbrowse_DownloadComplete();
  void timTimer_Timer();
  void Label4_Click();

  std::unique_ptr<Ui::frmBrowser> ui;
  Timer timTimer{this, 5, false};
};

}  // namespace orlin::accessories

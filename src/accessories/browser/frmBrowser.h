#pragma once

#include <memory>

#include "runtime/Form.h"
#include "runtime/Timer.h"

class QAbstractButton;
class QLabel;

namespace orlin::accessories {

namespace Ui {
class frmBrowser;
}

// The web browser: a toolbar and an address box in front of a web view. The
// caption follows the view, "Working..." while it loads and the page's name
// otherwise. A status note over the page area's bottom edge says what the
// user should know beyond the page itself.
class frmBrowser : public Form {
  Q_OBJECT

 public:
  // `sandboxed`: whether the engine runs pages in its sandbox; without, the
  // window says so each time it opens.
  explicit frmBrowser(bool sandboxed, QWidget* parent = nullptr);
  ~frmBrowser() override;

  void Form_Load() override;
  void Form_Unload() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Form_Resize();                                     // the window resized
  void tbToolBar_ButtonClick(QAbstractButton* Button);    // "Back", "Forward", "Stop", ...
  void cboAddress_KeyPress();                             // Enter in the address box
  void frmbbrowse_DownloadComplete();                     // a page finished loading
  void frmbbrowse_StatusTextChange(const QString& Text);  // the page's status line
  void timTimer_Timer();                                  // "Working..." while a page loads
  void Label4_Click();                                    // "Quit"
  // The caption becomes the name of the page shown, as the page gives it.
  void showLocationName();
  void placeStatus();

  std::unique_ptr<Ui::frmBrowser> ui;
  QLabel* lblStatus;
  const bool sandboxed_;
  Timer timTimer{this, 5, false};
};

}  // namespace orlin::accessories

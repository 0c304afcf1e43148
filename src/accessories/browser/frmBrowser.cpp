#include "accessories/browser/frmBrowser.h"

#include <QLabel>
#include <QLineEdit>
#include <QQuickWidget>
#include <QQuickWindow>
#include <algorithm>

#include "runtime/Forms.h"
#include "runtime/Units.h"
#include "ui_frmBrowser.h"

namespace orlin::accessories {

namespace {

// The address panel counts across in twips and down in units of 0.84375 twip.
constexpr double kPanelUnitHeight = 0.84375;

int panelUnitsDown(int pixels) { return qRound(toTwips(pixels) / kPanelUnitHeight); }
int panelPixelsDown(int units) { return qRound(units * kPanelUnitHeight / kTwipsPerPixel); }

// The address box stands this far in from the panel's left edge (twips) and
// this far below the bottom of its label (panel units), as designed.
constexpr int kAddressLeft = 50;
constexpr int kAddressBelowLabel = 15;
// The address box and the page area stop this short of the client area's
// right edge, and the page area of its bottom edge (twips), as designed.
constexpr int kEdgeMargin = 100;

// Sizes in twips. A window made smaller than its controls allow leaves them
// with no size rather than a negative one.
void setWidth(QWidget* control, int width) {
  control->resize(twips(std::max(0, width)), control->height());
}
void setHeight(QWidget* control, int height) {
  control->resize(control->width(), twips(std::max(0, height)));
}

}  // namespace

frmBrowser::frmBrowser(bool sandboxed, QWidget* parent)
    : Form(parent),
      ui(std::make_unique<Ui::frmBrowser>()),
      lblStatus(new QLabel),
      sandboxed_(sandboxed) {
  ui->setupUi(this);
  // Building the page view and its first frame is most of the time it takes
  // to open the window: a closed window waits, hidden, for the next open.
  keepWhenUnloaded();
  // The status note lies over the page area's bottom edge, shown while there
  // is something to say. The page, a file name or a host can make its text
  // long: it is cut to the page area's width, never widening anything.
  lblStatus->setParent(client());
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  lblStatus->setTextFormat(Qt::PlainText);
  lblStatus->setAutoFillBackground(true);
  lblStatus->setFrameShape(QFrame::Panel);
  lblStatus->setFrameShadow(QFrame::Raised);
  lblStatus->setMargin(2);
  lblStatus->hide();
  // Where the engine's page view draws through OpenGL, it joins the window
  // only once the window is shown; Qt would then replace the window's raster
  // surface, unmapping and mapping it again (a flash, every open). A hidden
  // OpenGL-drawn widget makes the window OpenGL-drawn from the start.
  if (QQuickWindow::sceneGraphBackend() != QLatin1String("software")) {
    auto* surface = new QQuickWidget(this);
    surface->setFocusPolicy(Qt::NoFocus);
    surface->hide();
  }
  connect(ui->tbButtons, &QButtonGroup::buttonClicked, this, &frmBrowser::tbToolBar_ButtonClick);
  // The box reports the one key that does more than edit its text: Enter.
  connect(ui->cboAddress->lineEdit(), &QLineEdit::returnPressed, this,
          &frmBrowser::cboAddress_KeyPress);
  connect(ui->frmbbrowse, &WebBrowser::downloadComplete, this,
          &frmBrowser::frmbbrowse_DownloadComplete);
  connect(ui->frmbbrowse, &WebBrowser::statusTextChanged, this,
          &frmBrowser::frmbbrowse_StatusTextChange);
  connect(&timTimer, &Timer::timeout, this, &frmBrowser::timTimer_Timer);
  connect(ui->Label4, &Label::Click, this, &frmBrowser::Label4_Click);
}

frmBrowser::~frmBrowser() = default;

void frmBrowser::Form_Load() {
  frmbbrowse_StatusTextChange(QString());
  // A page view whose size changes while it is hidden has the engine draw
  // its frame as the window is mapped; shown at the size it had, it waits
  // some 50 ms for the engine's next frame. The resize rule below gives it
  // its size.
  ui->frmbbrowse->resize(ui->frmbbrowse->width(), ui->frmbbrowse->height() + 1);
  forms().show(this);
  ui->tbToolBar->repaint();
  Form_Resize();
  const QRect label = ui->lblAddress->geometry();
  ui->cboAddress->move(twips(kAddressLeft),
                       panelPixelsDown(panelUnitsDown(label.y()) + panelUnitsDown(label.height()) +
                                       kAddressBelowLabel));
}

void frmBrowser::Form_Unload() {
  // What a new window shows: no page and no history, an empty address box,
  // no caption, the page view holding the focus, and nothing under way.
  timTimer.setEnabled(false);
  ui->frmbbrowse->startAfresh();
  ui->cboAddress->setEditText(QString());
  setWindowTitle(QString());
  setWindowState(Qt::WindowNoState);
  ui->frmbbrowse->setFocus();
}

void frmBrowser::resizeEvent(QResizeEvent* event) {
  Form::resizeEvent(event);
  // The toolbar and the address panel are aligned to the top: they span the
  // client area's width before the window hears of its new size.
  ui->tbToolBar->resize(clientSize().width(), ui->tbToolBar->height());
  ui->picAddress->resize(clientSize().width(), ui->picAddress->height());
  Form_Resize();
  placeStatus();
}

void frmBrowser::placeStatus() {
  // Along the bottom of what shows of the page area, which runs past the
  // client area's right and bottom edges.
  const QRect page = ui->frmbbrowse->geometry() & client()->rect();
  // One line of the label's font, whatever the note's characters: a name
  // from outside drawn in another font leaves it as high.
  const QRect line = lblStatus->fontMetrics().boundingRect(
      QRect(0, 0, 2000, 2000), lblStatus->alignment(), QStringLiteral("X"));
  const int height = line.height() + 2 * (lblStatus->margin() + lblStatus->frameWidth());
  lblStatus->setGeometry(page.left(), page.bottom() + 1 - height, page.width(), height);
  lblStatus->raise();
}

void frmBrowser::Form_Resize() {
  const int scaleWidth = toTwips(clientSize().width());
  const int scaleHeight = toTwips(clientSize().height());
  setWidth(ui->cboAddress, scaleWidth - kEdgeMargin);
  setWidth(ui->frmbbrowse, scaleWidth - kEdgeMargin);
  setHeight(ui->frmbbrowse,
            scaleHeight - toTwips(ui->picAddress->y() + ui->picAddress->height()) - kEdgeMargin);
}

void frmBrowser::tbToolBar_ButtonClick(QAbstractButton* Button) {
  timTimer.setEnabled(true);
  const QString key = Button->property("key").toString();
  if (key == QLatin1String("Back")) {
    ui->frmbbrowse->goBack();
  } else if (key == QLatin1String("Forward")) {
    ui->frmbbrowse->goForward();
  } else if (key == QLatin1String("Refresh")) {
    ui->frmbbrowse->refresh();
  } else if (key == QLatin1String("Home")) {
    ui->frmbbrowse->goHome();
  } else if (key == QLatin1String("Search")) {
    ui->frmbbrowse->goSearch();
  } else if (key == QLatin1String("Stop")) {
    timTimer.setEnabled(false);
    ui->frmbbrowse->stopLoading();
    showLocationName();
  }
}

void frmBrowser::cboAddress_KeyPress() {
  timTimer.setEnabled(true);
  ui->frmbbrowse->navigate(ui->cboAddress->currentText());
}

void frmBrowser::frmbbrowse_DownloadComplete() { showLocationName(); }

void frmBrowser::frmbbrowse_StatusTextChange(const QString& Text) {
  static const QString unsandboxed =
      QStringLiteral("Running as root: pages run without the web engine's sandbox.");
  const QString note = Text.isEmpty() && !sandboxed_ ? unsandboxed : Text;
  lblStatus->setText(note);
  lblStatus->setVisible(!note.isEmpty());
  placeStatus();
}

void frmBrowser::timTimer_Timer() {
  if (ui->frmbbrowse->isBusy()) {
    setWindowTitle(QStringLiteral("Working..."));
  } else {
    timTimer.setEnabled(false);
    showLocationName();
  }
}

void frmBrowser::Label4_Click() { forms().end(); }

void frmBrowser::showLocationName() {
  // Qt reads "[*]" in a caption as the place of an unsaved-changes mark and
  // drops it; a page's name keeps it.
  QString name = ui->frmbbrowse->locationName();
  setWindowTitle(name.replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
}

}  // namespace orlin::accessories

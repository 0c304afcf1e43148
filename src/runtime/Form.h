#pragma once

#include <QMainWindow>
#include <QPixmap>

namespace orlin {

// The base of every window. A window's design is a .ui file whose root is a
// QMainWindow: its geometry is the client area (menu bar excluded) and these
// design properties, set as dynamic properties on the root, shape the frame:
//   borderStyle      "Sizable" (default), "FixedSingle", "None", "SizableToolWindow"
//   startUpPosition  "CenterScreen", "Manual" (at screenPosition), "WindowsDefault" (default)
//   showInTaskbar    false keeps the window out of the task bar
//   picture          a background picture drawn from the client area's top-left corner
//   icon, mouseIcon  the window icon and the custom mouse cursor
// The remaining control properties are listed in Design.h.
class Form : public QMainWindow {
  Q_OBJECT

 public:
  explicit Form(QWidget* parent = nullptr);
  ~Form() override;

  // The client area: the central widget, below the menu bar.
  QWidget* client() const;
  QSize clientSize() const;

  // The window's Load event; runs on each load, right after the design is applied.
  virtual void Form_Load() {}
  // The window's Unload event; runs when it is unloaded, once hidden (not
  // when the program ends).
  virtual void Form_Unload() {}

 protected:
  // For a window that is slow to build: unloading keeps it, hidden, and its
  // next load shows it again, sized and placed as designed, instead of
  // building a new one. Its Unload puts back what its Load expects to find.
  void keepWhenUnloaded() { kept_ = true; }
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class Forms;
  // Turns the design properties into window flags, sizes and pictures.
  void applyDesign();
  // Sizes the window to the design's client area and the menu bar.
  void fitToDesign();
  // Puts the window where the design's start-up position says.
  void place();

  QPixmap background_;
  QSize designed_;
  bool placed_ = false;
  bool unloading_ = false;
  bool kept_ = false;
};

}  // namespace orlin

#pragma once

#include <QTabWidget>
#include <functional>

namespace orlin {

// A tab strip of the designs: captioned pages under rows of tabs, a fixed
// number of tabs to a row (six by default), the first row on top. Rows do
// not move when a tab of the back row is chosen.
//
// A .ui holds it as a promoted QTabWidget, so uic adds the pages with addTab()
// and their captions with setTabText(). Unlike QTabWidget, every page covers
// the whole strip: the places of a page's controls are measured from the
// strip's top-left corner, rows of tabs included, as the designs give them.
//
// The tabs take the focus (arrow keys, Home and End choose a tab), answer the
// access keys of their captions, and are accessible page tabs named by their
// captions without the "&".
//
// A page may be built when it is first shown instead of with the window: it
// stays empty until then, so a window of many pages costs at start only the
// page it opens on. However a page is chosen (click, key, access key,
// assistive tool, program), it is complete before it shows.
class TabStrip : public QTabWidget {
  Q_OBJECT
  Q_PROPERTY(int tabsPerRow READ tabsPerRow WRITE setTabsPerRow)

 public:
  explicit TabStrip(QWidget* parent = nullptr);
  ~TabStrip() override;

  int tabsPerRow() const { return tabsPerRow_; }
  void setTabsPerRow(int count);

  int rowCount() const;
  // The height of one row of tabs.
  int rowHeight() const;
  // Where the tab of a page is, in the strip's coordinates; empty if none.
  QRect tabArea(int index) const;

  // Fills `page` with its controls the first time it becomes the current
  // page (at once if it already is, in a strip that has been shown); the
  // design properties of its controls are then applied as for the window.
  using PageBuilder = std::function<void(QWidget* page)>;
  void setPageBuilder(QWidget* page, PageBuilder build);
  // Builds the page now if it is still waiting to be built, for code that
  // needs its controls before the user has seen it.
  void buildPage(int index);
  bool isPageBuilt(int index) const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void tabInserted(int index) override;
  void tabRemoved(int index) override;

 private:
  // QTabWidget lays out a single row over the pages; this puts the rows
  // across the top and the pages over the whole strip, after each of its
  // own layouts.
  void placeChildren();
  QRect panelRect() const;
  void pageChosen(int index);

  int tabsPerRow_ = 6;
};

}  // namespace orlin

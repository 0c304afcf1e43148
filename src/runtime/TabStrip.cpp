/*
 * Lays out a tab widget's tabs in several rows of a fixed count, and builds each page only when it
 * is first needed. TabStrip swaps QTabWidget's bar for TabRows, which keeps QTabBar's captions,
 * current index and signals but computes every tab's rectangle itself in areas(); painting,
 * clicks, hovering, arrow keys and the accessibility tree all use those rectangles. A page's
 * builder is kept by a PageBuilderOf child of the page, and buildPage takes it, deletes it and
 * runs it, so each builder runs at most once. Nothing is built before the strip's Polish event;
 * after it, the current page is built and every newly chosen page follows through currentChanged.
 * placeChildren puts the rows across the top and the page stack beneath them, and runs again after
 * resizes, shows, layout requests, style or font changes and tab insertions or removals.
 */
#include "runtime/TabStrip.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

#include "runtime/Design.h"

namespace orlin {

// The rows of tabs. QTabBar keeps the captions, the current index, the
// access keys and the signals that QTabWidget listens to; this class only
// replaces its single row by rows of its own: where each tab is, how it is
// drawn, and which tab a click, a key or an assistive tool chooses.
class TabRows : public QTabBar {
  Q_OBJECT

 public:
  // QTabBar's single-row features are switched off because areas() places and sizes every tab
  // itself; WA_Hover makes hover events reach event(), which keeps the tab under the mouse.
  explicit TabRows(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setAttribute(Qt::WA_Hover);
  }

  int perRow() const { return perRow_; }
  // Clamped to 1 so that rows() never divides by zero; the size hint depends on the count, hence
  // updateGeometry().
  void setPerRow(int count) {
    perRow_ = qMax(1, count);
    updateGeometry();
    update();
  }
  // Rounds up: 7 tabs at 6 per row give (7 + 5) / 6 = 2 rows, the second holding a single tab.
  int rows() const { return count() == 0 ? 0 : (count() + perRow_ - 1) / perRow_; }
  int rowHeight() const { return fontMetrics().height() + 10; }
  int rowsHeight() const { return rows() * rowHeight(); }

  // Every tab's place in this widget. A row spans the whole width: each tab
  // gets its caption's width and an equal share of what is left over (or,
  // when the captions are too wide together, a share in proportion to them).
  QList<QRect> areas() const {
    // Hidden tabs still take their natural width here; they are only skipped when drawn and
    // hit-tested. Each tab's width includes 2 * kMargin, so total is above zero whenever a row has
    // tabs.
    QList<QRect> result(count());
    const int available = width();
    for (int row = 0; row < rows(); ++row) {
      const int first = row * perRow_;
      const int last = qMin(count(), first + perRow_) - 1;
      const int tabs = last - first + 1;
      QList<int> natural;
      int total = 0;
      for (int i = first; i <= last; ++i) {
        natural.append(naturalWidth(i));
        total += natural.constLast();
      }
      const int spare = available - total;
      int x = 0;
      int upTo = 0;
      for (int k = 0; k < tabs; ++k) {
        upTo += natural[k];
        // Captions 50 and 70 wide in 200 pixels: spare is 80, so the first tab ends at 50 + 80 * 1
        // / 2 = 90. In 100 pixels the spare is negative and the first tab ends at 100 * 50 / 120 =
        // 41. The qint64 keeps that product from overflowing.
        int right =
            spare >= 0 ? upTo + spare * (k + 1) / tabs : int(qint64(available) * upTo / total);
        // The last tab of a row always ends at the right edge, which absorbs any rounding left by
        // the integer division.
        if (k == tabs - 1) right = available;
        result[first + k] = QRect(x, row * rowHeight(), right - x, rowHeight());
        x = right;
      }
    }
    return result;
  }

  // Recomputes every area on each call; returns -1 for a point outside every visible tab.
  int indexAt(const QPoint& position) const {
    const QList<QRect> all = areas();
    for (int i = 0; i < all.size(); ++i)
      if (isTabVisible(i) && all[i].contains(position)) return i;
    return -1;
  }

  // Only the first row's captions are summed, since no later row holds more tabs. The minimum
  // width of 0 lets the strip shrink below that, and areas() then shares the width in proportion.
  QSize sizeHint() const override {
    int total = 0;
    for (int i = 0; i < qMin(count(), perRow_); ++i) total += naturalWidth(i);
    return {total, rowsHeight()};
  }
  QSize minimumSizeHint() const override { return {0, rowsHeight()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    const QList<QRect> all = areas();
    // The back row first; within a row the chosen tab last, so that it lies
    // over its neighbours.
    for (int row = 0; row < rows(); ++row) {
      const int first = row * perRow_;
      const int last = qMin(count(), first + perRow_) - 1;
      for (int i = first; i <= last; ++i)
        if (i != currentIndex()) drawTab(painter, i, all, first, last);
      // The chosen tab is drawn again only in its own row, after the other tabs of that row.
      if (currentIndex() >= first && currentIndex() <= last)
        drawTab(painter, currentIndex(), all, first, last);
    }
  }

  // Other buttons are ignored so that they reach the parent. tabBarClicked is emitted for disabled
  // tabs as well, but only an enabled tab becomes current; setCurrentIndex then emits
  // currentChanged, which TabStrip::pageChosen and QTabWidget follow.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) {
      event->ignore();
      return;
    }
    const int index = indexAt(event->position().toPoint());
    if (index < 0) return;
    Q_EMIT tabBarClicked(index);
    if (isTabEnabled(index)) setCurrentIndex(index);
  }
  // Accepted without calling QTabBar's handlers, so only the press above chooses tabs.
  void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    const int index = indexAt(event->position().toPoint());
    if (index >= 0) Q_EMIT tabBarDoubleClicked(index);
  }

  // Up and Down step a whole row, keeping the column: at 6 per row, tab 8 goes up to tab 2.
  // Disabled or hidden tabs are skipped in steps of the same size, and there is no wrap: Left on
  // tab 0 finds nothing and leaves the current tab unchanged.
  void keyPressEvent(QKeyEvent* event) override {
    const int current = currentIndex();
    int target = -1;
    switch (event->key()) {
      case Qt::Key_Left:
        target = nextEnabled(current, -1);
        break;
      case Qt::Key_Right:
        target = nextEnabled(current, 1);
        break;
      case Qt::Key_Up:
        target = nextEnabled(current, -perRow_);
        break;
      case Qt::Key_Down:
        target = nextEnabled(current, perRow_);
        break;
      case Qt::Key_Home:
        // Searching forward from -1 finds the first enabled tab; End searches backward from
        // count() for the last.
        target = nextEnabled(-1, 1);
        break;
      case Qt::Key_End:
        target = nextEnabled(count(), -1);
        break;
      default:
        QTabBar::keyPressEvent(event);
        return;
    }
    if (target >= 0) setCurrentIndex(target);
    event->accept();
  }

  bool event(QEvent* event) override {
    switch (event->type()) {
      case QEvent::HoverEnter:
      case QEvent::HoverMove:
        // Only the hovered index is stored; setHovered repaints only when it changes, and drawTab
        // reads it for the mouse-over state.
        setHovered(indexAt(static_cast<QHoverEvent*>(event)->position().toPoint()));
        break;
      case QEvent::HoverLeave:
        setHovered(-1);
        break;
      default:
        break;
    }
    return QTabBar::event(event);
  }

 private:
  int naturalWidth(int index) const {
    // With TextShowMnemonic the accelerator's ampersand is not measured, as it is not drawn.
    return fontMetrics().size(Qt::TextShowMnemonic, tabText(index)).width() + 2 * kMargin;
  }

  // The first visible, enabled tab from `from` in steps of `step`; -1 if none.
  int nextEnabled(int from, int step) const {
    for (int i = from + step; i >= 0 && i < count(); i += step)
      if (isTabEnabled(i) && isTabVisible(i)) return i;
    return -1;
  }

  void setHovered(int index) {
    if (index == hovered_) return;
    hovered_ = index;
    update();
  }

  void drawTab(QStylePainter& painter, int index, const QList<QRect>& all, int first,
               int last) const {
    if (!isTabVisible(index)) return;
    QStyleOptionTab option;
    option.initFrom(this);
    // The focus, hover and selection states that initFrom copies from the whole bar are cleared,
    // so that each tab gets only the states set below.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Selected);
    option.rect = all[index];
    option.shape = QTabBar::RoundedNorth;
    // Row and position are given within the tab's own row, so each row's first and last tabs get
    // the style's end shapes.
    option.row = index / perRow_;
    option.tabIndex = index;
    option.documentMode = false;
    option.features = QStyleOptionTab::None;
    if (!isTabEnabled(index)) {
      option.state &= ~QStyle::State_Enabled;
      option.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    if (index == currentIndex()) {
      option.state |= QStyle::State_Selected;
      if (hasFocus()) option.state |= QStyle::State_HasFocus;
    }
    if (index == hovered_ && isTabEnabled(index)) option.state |= QStyle::State_MouseOver;
    if (first == last)
      option.position = QStyleOptionTab::OnlyOneTab;
    else if (index == first)
      option.position = QStyleOptionTab::Beginning;
    else if (index == last)
      option.position = QStyleOptionTab::End;
    else
      option.position = QStyleOptionTab::Middle;
    // The neighbour flags are set only within a row: a chosen tab at the end of the row above does
    // not count.
    if (currentIndex() == index - 1 && index > first)
      option.selectedPosition = QStyleOptionTab::PreviousIsSelected;
    else if (currentIndex() == index + 1 && index < last)
      option.selectedPosition = QStyleOptionTab::NextIsSelected;
    else
      option.selectedPosition = QStyleOptionTab::NotAdjacent;
    // The style draws the tab; the caption is drawn here, centred in the
    // whole tab, so that the style's own wide padding does not cut it off.
    painter.drawControl(QStyle::CE_TabBarTabShape, option);
    // Tabs that are not chosen move their caption by the style's vertical tab shift metric.
    QRect room = option.rect.adjusted(kMargin, 0, -kMargin, 0);
    if (!(option.state & QStyle::State_Selected))
      room.translate(0, style()->pixelMetric(QStyle::PM_TabBarTabShiftVertical, &option, this));
    // The caption is elided only when its full width does not fit the room.
    const QString caption =
        fontMetrics().size(Qt::TextShowMnemonic, tabText(index)).width() <= room.width()
            ? tabText(index)
            : fontMetrics().elidedText(tabText(index), Qt::ElideRight, room.width(),
                                       Qt::TextShowMnemonic);
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    // When the style does not underline shortcuts, the accelerator is hidden but still counted as
    // a key.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
      flags |= Qt::TextHideMnemonic;
    style()->drawItemText(&painter, room, flags, option.palette, isTabEnabled(index), caption,
                          QPalette::WindowText);
    if (option.state & QStyle::State_HasFocus) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = option.rect.adjusted(3, 3, -3, -2);
      painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
  }

  static constexpr int kMargin = 6;
  // Six tabs per row until setPerRow is called; hovered_ is -1 while the mouse is over no tab.
  int perRow_ = 6;
  int hovered_ = -1;
};

// What builds a page, kept by the page until it is built, so that it goes
// wherever the page goes and dies with it.
class PageBuilderOf : public QObject {
  Q_OBJECT

 public:
  // Parented to the page, so the builder is deleted with the page; builderOf finds it among the
  // page's direct children.
  PageBuilderOf(QWidget* page, TabStrip::PageBuilder build)
      : QObject(page), build(std::move(build)) {}

  TabStrip::PageBuilder build;
};

namespace {

// One tab, as assistive tools see it: a page tab named by its caption that
// chooses its page when pressed.
class AccessibleTab : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // Not tied to a QObject: a tab is only the pair of the rows and an index, and it turns invalid
  // once the rows are destroyed (the QPointer clears) or tabs are removed below that index.
  AccessibleTab(TabRows* rows, int index) : rows_(rows), index_(index) {}

  bool isValid() const override { return rows_ && index_ < rows_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return rows_ ? rows_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(rows_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text type) const override {
    if (!isValid()) return {};
    switch (type) {
      case QAccessible::Name:
        // Assistive tools get the caption without its accelerator marker; the key itself is
        // reported under Accelerator.
        return design::withoutAccelerator(rows_->tabText(index_));
      case QAccessible::Description:
        return rows_->tabToolTip(index_);
      case QAccessible::Help:
        return rows_->tabWhatsThis(index_);
      case QAccessible::Accelerator:
        return QKeySequence::mnemonic(rows_->tabText(index_)).toString(QKeySequence::NativeText);
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect area = rows_->areas().value(index_);
    // Areas are in the rows' coordinates; assistive tools get screen coordinates.
    return QRect(rows_->mapToGlobal(area.topLeft()), area.size());
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    state.focusable = true;
    state.selectable = true;
    state.selected = rows_->currentIndex() == index_;
    state.focused = state.selected && rows_->hasFocus();
    // A tab counts as disabled when it or the whole bar is disabled.
    state.disabled = !rows_->isTabEnabled(index_) || !rows_->isEnabled();
    state.invisible = !rows_->isVisible() || !rows_->isTabVisible(index_);
    return state;
  }

  // Only the action interface is provided, for the single press action.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    // Pressing chooses the tab as a click does, and only when it is enabled.
    if (name == pressAction() && isValid() && rows_->isTabEnabled(index_))
      rows_->setCurrentIndex(index_);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name != pressAction() || !isValid()) return {};
    const QKeySequence key = QKeySequence::mnemonic(rows_->tabText(index_));
    if (key.isEmpty()) return {};
    return {key.toString(QKeySequence::NativeText)};
  }

 private:
  QPointer<TabRows> rows_;
  int index_;
};

// The rows: a page tab list whose children are the tabs, in page order.
class AccessibleTabRows : public QAccessibleWidget {
 public:
  explicit AccessibleTabRows(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::PageTabList) {}
  // The tab interfaces were registered with QAccessible in child(), so they are released through
  // it by id.
  ~AccessibleTabRows() override {
    for (QAccessibleInterface* tab : std::as_const(tabs_))
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(tab));
  }

  int childCount() const override { return rows()->count(); }
  // Tab interfaces are made on first request, registered and cached by index. The cache keeps
  // entries for indices above the current count, so indexOfChild reports those as -1.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= rows()->count()) return nullptr;
    if (QAccessibleInterface* tab = tabs_.value(index)) return tab;
    auto* tab = new AccessibleTab(rows(), index);
    QAccessible::registerAccessibleInterface(tab);
    tabs_.insert(index, tab);
    return tab;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = tabs_.cbegin(); it != tabs_.cend(); ++it)
      if (it.value() == child) return it.key() < rows()->count() ? it.key() : -1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // indexAt returns -1 outside every tab, and child() turns that into nullptr.
    return child(rows()->indexAt(rows()->mapFromGlobal(QPoint(x, y))));
  }
  QAccessibleInterface* focusChild() const override {
    return rows()->hasFocus() ? child(rows()->currentIndex()) : nullptr;
  }

 private:
  TabRows* rows() const { return static_cast<TabRows*>(widget()); }

  mutable QHash<int, QAccessibleInterface*> tabs_;
};

QAccessibleInterface* accessibleTabRows(const QString& className, QObject* object) {
  // Serves only TabRows; any other class falls through to the next factory.
  if (className == QLatin1String(TabRows::staticMetaObject.className()) && object &&
      object->isWidgetType())
    return new AccessibleTabRows(static_cast<QWidget*>(object));
  return nullptr;
}

// The cast holds because the constructor installs a TabRows as the bar.
TabRows* rowsOf(const QTabWidget* strip) { return static_cast<TabRows*>(strip->tabBar()); }

}  // namespace

TabStrip::TabStrip(QWidget* parent) : QTabWidget(parent) {
  // The static initializer installs the factory once per process, however many strips are made.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(&accessibleTabRows);
    return true;
  }();
  Q_UNUSED(factoryInstalled);
  auto* rows = new TabRows(this);
  // Connected before QTabWidget connects its own: the chosen page is built
  // while still hidden, so that it shows whole and the focus that leaves the
  // old page finds the new page's first control.
  connect(rows, &QTabBar::currentChanged, this, &TabStrip::pageChosen);
  setTabBar(rows);
  // Places the rows and the stack at once, so the strip is laid out before its first resize.
  placeChildren();
}

TabStrip::~TabStrip() = default;

void TabStrip::setTabsPerRow(int count) {
  // Clamped to 1, matching TabRows::setPerRow, so both keep the same count.
  tabsPerRow_ = qMax(1, count);
  rowsOf(this)->setPerRow(tabsPerRow_);
  placeChildren();
  update();
}

int TabStrip::rowCount() const { return rowsOf(this)->rows(); }

int TabStrip::rowHeight() const { return rowsOf(this)->rowHeight(); }

QRect TabStrip::tabArea(int index) const {
  const QRect area = rowsOf(this)->areas().value(index);
  // areas().value() gives a null rectangle for an index out of range; otherwise the area is moved
  // into the strip's coordinates.
  return area.isNull() ? QRect() : area.translated(rowsOf(this)->pos());
}

namespace {

PageBuilderOf* builderOf(const QWidget* page) {
  // A null page gives nullptr; only direct children are searched, so a builder belonging to a page
  // nested inside this one is not found.
  return page ? page->findChild<PageBuilderOf*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

void TabStrip::setPageBuilder(QWidget* page, PageBuilder build) {
  // Pages that are not in this strip are ignored; an earlier builder is replaced, and a page
  // already built becomes unbuilt again.
  if (indexOf(page) < 0) return;
  delete builderOf(page);
  new PageBuilderOf(page, std::move(build));
  // A strip not yet polished builds its current page when it is, after the
  // window's design pass and before it first shows.
  if (testAttribute(Qt::WA_WState_Polished) && page == currentWidget()) buildPage(currentIndex());
}

void TabStrip::buildPage(int index) {
  QWidget* page = widget(index);
  PageBuilderOf* pending = builderOf(page);
  if (!pending) return;
  // The holder is deleted before the builder runs, so the page already counts as built: a builder
  // that changes the current tab and reenters buildPage finds no builder and does not run twice.
  const PageBuilder build = std::move(pending->build);
  delete pending;
  build(page);
  design::applyBelow(page);
  // Controls made inside a page already on screen wait to be shown, as
  // those of any visible widget do.
  if (page->isVisible())
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide)) control->show();
}

// Pages never given a builder count as built; an index without a page does not.
bool TabStrip::isPageBuilt(int index) const { return widget(index) && !builderOf(widget(index)); }

void TabStrip::pageChosen(int index) {
  // Before the Polish event this does nothing; event() builds the current page then. An index of
  // -1, as after the last tab is removed, is skipped.
  if (testAttribute(Qt::WA_WState_Polished) && index >= 0) buildPage(index);
}

QRect TabStrip::panelRect() const {
  // The frame starts under the rows, raised by the style's overlap: two rows of 26 with an overlap
  // of 2 start it at 50. With no tabs, the top is clamped to 0.
  const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
  const int top = qMax(0, rowsOf(this)->rowsHeight() - overlap);
  return QRect(0, top, width(), height() - top);
}

// Called after the base handler in each event below, so the bar and stack end where this code puts
// them. The stack that holds the pages covers the whole strip and is lowered, and the rows are
// raised over its top.
void TabStrip::placeChildren() {
  TabRows* rows = rowsOf(this);
  rows->setGeometry(0, 0, width(), rows->rowsHeight());
  if (auto* stack = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    stack->setGeometry(rect());
    stack->lower();
  }
  rows->raise();
}

bool TabStrip::event(QEvent* event) {
  // The base handler runs first; placeChildren and the page build follow it.
  const bool result = QTabWidget::event(event);
  if (event->type() == QEvent::LayoutRequest) placeChildren();
  // Polished once, right before the strip first shows (or is drawn).
  if (event->type() == QEvent::Polish && currentIndex() >= 0) buildPage(currentIndex());
  return result;
}

void TabStrip::paintEvent(QPaintEvent*) {
  // QTabWidget's frame is replaced by one that starts under all the rows, with the chosen tab's
  // area given to the style.
  QStylePainter painter(this);
  QStyleOptionTabWidgetFrame option;
  initStyleOption(&option);
  option.rect = panelRect();
  option.tabBarRect = rowsOf(this)->geometry();
  option.tabBarSize = option.tabBarRect.size();
  option.selectedTabRect = tabArea(currentIndex());
  painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
}

void TabStrip::resizeEvent(QResizeEvent* event) {
  QTabWidget::resizeEvent(event);
  placeChildren();
}

void TabStrip::showEvent(QShowEvent* event) {
  QTabWidget::showEvent(event);
  placeChildren();
}

void TabStrip::changeEvent(QEvent* event) {
  QTabWidget::changeEvent(event);
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) placeChildren();
}

void TabStrip::tabInserted(int index) {
  QTabWidget::tabInserted(index);
  placeChildren();
}

void TabStrip::tabRemoved(int index) {
  QTabWidget::tabRemoved(index);
  placeChildren();
}

}  // namespace orlin

#include "TabStrip.moc"

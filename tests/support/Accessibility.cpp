#include "Accessibility.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "Controls.h"

namespace orlin::testing {

namespace {

QString describe(QAccessibleInterface* node) {
  const QObject* object = node->object();
  return QStringLiteral("%1 (role %2)")
      .arg(object ? object->objectName() : QStringLiteral("<no object>"))
      .arg(int(node->role()));
}

void walk(QAccessibleInterface* node, const QSet<QString>& internalNames, QStringList& faults) {
  const QString name = node->text(QAccessible::Name);
  if (internalNames.contains(name))
    faults << QStringLiteral("%1 reads its internal name").arg(describe(node));
  const bool tabList = node->role() == QAccessible::PageTabList;
  // A control that hands its focus to another (a tab strip to its tabs) is
  // read through that one.
  const auto* widget = qobject_cast<const QWidget*>(node->object());
  const bool focusable = node->state().focusable && !(widget && widget->focusProxy());
  if (focusable && !tabList && name.trimmed().isEmpty())
    faults << QStringLiteral("%1 is focusable and reads nothing").arg(describe(node));
  if (tabList) {
    for (int i = 0; i < node->childCount(); ++i)
      if (node->child(i)->text(QAccessible::Name).trimmed().isEmpty())
        faults << QStringLiteral("tab %1 of %2 reads nothing").arg(i).arg(describe(node));
    return;
  }
  // A combo box reads as one control, its list is Qt's own; the text field
  // of an editable one reads to a screen reader as a control of its own.
  if (node->role() == QAccessible::ComboBox) {
    const auto* combo = qobject_cast<const QComboBox*>(node->object());
    if (combo && combo->lineEdit() &&
        QAccessible::queryAccessibleInterface(combo->lineEdit())
            ->text(QAccessible::Name)
            .trimmed()
            .isEmpty())
      faults << QStringLiteral("the text field of %1 reads nothing").arg(describe(node));
    return;
  }
  // A web page's content is the page's own (and the engine's objects behind
  // it are built without the type information a checked call needs).
  if (node->object() && node->object()->inherits("QWebEngineView")) return;
  for (int i = 0; i < node->childCount(); ++i)
    if (QAccessibleInterface* child = node->child(i)) walk(child, internalNames, faults);
}

}  // namespace

QString accessibleName(QWidget* control) {
  return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

QStringList accessibilityFaults(QWidget* window) {
  // Every page is read, also those a window makes when first shown.
  showEveryPage(window);
  QSet<QString> internalNames{window->objectName()};
  for (const QObject* object : window->findChildren<QObject*>())
    if (!object->objectName().isEmpty()) internalNames.insert(object->objectName());

  QStringList faults;
  walk(QAccessible::queryAccessibleInterface(window), internalNames, faults);

  // Every label reads the text the program sets, whatever its design said;
  // only a picture given a description reads that instead.
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (!label->accessibleName().isEmpty()) continue;
    const QString before = label->text();
    const QString set = QStringLiteral("Set at run time");
    label->setText(set);
    const QString read = accessibleName(label);
    if (read != set)
      faults << QStringLiteral("label %1 reads \"%2\" after its text was set")
                    .arg(label->objectName(), read);
    label->setText(before);
  }
  return faults;
}

}  // namespace orlin::testing

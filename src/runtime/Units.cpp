#include "runtime/Units.h"

#include <QApplication>
#include <QPalette>
#include <QStringList>

namespace orlin {

namespace {

// The system colour numbers the designs use, mapped to palette roles.
QColor systemColor(int index) {
  const QPalette palette = QApplication::palette();
  switch (index) {
    case 0x05:
      return palette.color(QPalette::Base);  // window background
    case 0x08:
      return palette.color(QPalette::Text);  // window text
    case 0x0F:
      return palette.color(QPalette::Button);  // button face
    case 0x12:
      return palette.color(QPalette::ButtonText);  // button text
    case 0x0D:
      return palette.color(QPalette::Highlight);  // selection
    case 0x0E:
      return palette.color(QPalette::HighlightedText);  // selected text
    case 0x11:
      return palette.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 0x18:
      return palette.color(QPalette::ToolTipBase);  // tooltip background
    case 0x17:
      return palette.color(QPalette::ToolTipText);  // tooltip text
    default:
      return palette.color(QPalette::Window);
  }
}

}  // namespace

QColor vbColor(quint32 value) {
  if (value & 0x80000000u) return systemColor(int(value & 0xFFu));
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor vbColor(const QString& written) {
  QString digits = written.trimmed();
  if (!digits.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) return {};
  digits = digits.mid(2);
  if (digits.endsWith(QLatin1Char('&'))) digits.chop(1);
  bool ok = false;
  const quint32 value = digits.toUInt(&ok, 16);
  return ok ? vbColor(value) : QColor();
}

QFont vbFont(const QString& family, double points, bool bold, bool italic) {
  QFont font(family);
  font.setPixelSize(qRound(points * 96.0 / 72.0));
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QFont vbFont(const QString& written) {
  const QStringList parts = written.split(QLatin1Char(','), Qt::SkipEmptyParts);
  if (parts.size() < 2) return QApplication::font();
  bool bold = false;
  bool italic = false;
  for (const QString& part : parts.mid(2)) {
    bold |= part.trimmed().compare(QLatin1String("bold"), Qt::CaseInsensitive) == 0;
    italic |= part.trimmed().compare(QLatin1String("italic"), Qt::CaseInsensitive) == 0;
  }
  return vbFont(parts[0].trimmed(), parts[1].trimmed().toDouble(), bold, italic);
}

void installFontSubstitutes() {
  const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
  QFont::insertSubstitutions(QStringLiteral("Microsoft Sans Serif"), sans);
  QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
  QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                             {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                             {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
  QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"),
                                                             QStringLiteral("DejaVu Sans Mono")});
}

}  // namespace orlin

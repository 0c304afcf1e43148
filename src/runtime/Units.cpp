#include "runtime/Units.h"

#include <algorithm>
#include <cmath>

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

// The designs' faces, shown with fonts Debian ships (fonts-liberation,
// fonts-dejavu-core). What a design shows on one line must fit on one line,
// so a stand-in is made as wide as the design's face on average, never wider:
// its pixel size is the design's (points at 96 dots per inch) times `width`,
// rounded down, where `width` is the design face's average letter (a-z, A-Z)
// over the stand-in's at the same pixel size.
// - "MS Sans Serif" 8 pt (11 px) averages 6 px a letter: its dialog units are
//   6 x 13 px, which make the standard 50 x 14 unit button 75 x 23 px. The
//   bitmap face keeps that proportion at its larger sizes. Liberation Sans is
//   wider, so 8.25 pt are shown at 10 px, 9.75 pt at 12 px, 24 pt at 29 px.
// - "Tahoma" 8 pt has the same dialog units; DejaVu Sans is drawn in its
//   spirit, and is wider still.
// - "Arial", "Times New Roman" and "Courier New" have stand-ins of the same
//   widths in Liberation: the same size.
// - "Engravers MT" is an extended face of capitals and small capitals, wider
//   than any stand-in at its size: Liberation Serif in small capitals.
struct StandIn {
  const char* design;
  const char* family;
  const char* fallback;
  double width;
  QFont::Capitalization capitalization = QFont::MixedCase;
};

// Average letters (a-z, A-Z) in ems, the face's pixel size.
constexpr double kMsSansSerifAverage = 6.0 / 11;
constexpr double kLiberationSansAverage = 0.5834;
constexpr double kDejaVuSansAverage = 0.6176;

constexpr StandIn kStandIns[] = {
    {"MS Sans Serif", "Liberation Sans", "DejaVu Sans",
     kMsSansSerifAverage / kLiberationSansAverage},
    {"Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans",
     kMsSansSerifAverage / kLiberationSansAverage},
    {"Tahoma", "DejaVu Sans", "Liberation Sans", kMsSansSerifAverage / kDejaVuSansAverage},
    {"Arial", "Liberation Sans", "DejaVu Sans", 1.0},
    {"Times New Roman", "Liberation Serif", "DejaVu Serif", 1.0},
    {"Courier New", "Liberation Mono", "DejaVu Sans Mono", 1.0},
    {"Engravers MT", "Liberation Serif", "DejaVu Serif", 1.0, QFont::SmallCaps},
};

// A face the designs do not use is shown like their default face.
const StandIn& standInFor(const QString& design) {
  for (const StandIn& standIn : kStandIns)
    if (design.compare(QLatin1String(standIn.design), Qt::CaseInsensitive) == 0) return standIn;
  return kStandIns[0];
}

int standInPixels(const StandIn& standIn, double points) {
  // A size that makes whole pixels keeps them whatever the arithmetic rounds.
  return std::max(1, int(std::floor(points * 96.0 / 72.0 * standIn.width + 1e-6)));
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
  const StandIn& standIn = standInFor(family);
  QFont font(QString::fromLatin1(standIn.family));
  font.setPixelSize(standInPixels(standIn, points));
  font.setCapitalization(standIn.capitalization);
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
  // For text that names a design's face itself; sizes go through vbFont().
  for (const StandIn& standIn : kStandIns)
    QFont::insertSubstitutions(
        QString::fromLatin1(standIn.design),
        {QString::fromLatin1(standIn.family), QString::fromLatin1(standIn.fallback)});
}

}  // namespace orlin

#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace orlin {

// 1/1440 inch; 15 twips are one device-independent pixel. Qt scales those
// pixels by the screen's device-pixel ratio on high-density screens.
constexpr int kTwipsPerPixel = 15;
constexpr int twips(int value) { return value / kTwipsPerPixel; }
constexpr int toTwips(int pixels) { return pixels * kTwipsPerPixel; }

// A colour written &H00BBGGRR&, or a system colour &H800000nn& taken from the
// application's palette.
QColor vbColor(quint32 value);
// The same from its written form, "&H00E0E0E0&"; an invalid colour if malformed.
QColor vbColor(const QString& written);

// A font of the designs: family as written ("MS Sans Serif"), size in points
// (8.25). The family is mapped to an installed stand-in, at a pixel size that
// makes it never wider than the design's face at 96 dots per inch.
QFont vbFont(const QString& family, double points, bool bold = false, bool italic = false);
// From its written form: "MS Sans Serif, 9.75, bold".
QFont vbFont(const QString& written);

// Registers the stand-ins for the designs' font names; called once at start.
void installFontSubstitutes();

}  // namespace orlin

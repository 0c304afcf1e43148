#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QWidget;

namespace orlin::design {

// Applies the design properties that a .ui file sets as dynamic properties
// (stdset="0") on a window and its controls:
//   backColor     "&H00E0E0E0&": background (labels and frames fill it)
//   foreColor     text colour; of a frame, its caption's colour
//   vbFont        "MS Sans Serif, 9.75, bold": family, points, style
//   picture       ":/shell/harddisk.svg": a picture box's or button's picture
//   autoSize      true: a picture box takes its picture's size, a label its
//                 caption's (its left and top stay)
//   mouseIcon     a custom mouse cursor over the control (or window)
//   mousePointer  "Arrow": the standard arrow over a control
//   icon          the window's icon (on the window only)
// An input control that a label stands for (the label's buddy) reads that
// label's caption to a screen reader, and a control with a tooltip but no
// caption its tooltip.
void apply(QWidget* root);

// The same for the controls inside `root`, without `root` itself.
void applyBelow(QWidget* root);

// A caption as it is drawn and read out: "&Quit" -> "Quit", "Fonts && Co"
// -> "Fonts & Co".
QString withoutAccelerator(const QString& caption);

// The size a button shows its picture at, at 96 dpi, whatever the drawing's
// own size; the build renders the small square drawings at it too.
inline constexpr int kButtonPictureSide = 32;

// A picture at its own size (or `size`), sharp at the given device-pixel ratio.
QPixmap pixmap(const QString& path, qreal devicePixelRatio, QSize size = {});

// A window icon drawn from the file, at the sizes desktops ask for.
QIcon windowIcon(const QString& path);

// A custom cursor whose hot spot is the picture's top-left corner.
QCursor cursor(const QString& path);

}  // namespace orlin::design

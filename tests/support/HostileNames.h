#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QString>
#include <QTest>

namespace orlin::testing {

// Names as strangers give them to files and drives, for a "name" column.
// `picture` is a real picture: a name that points at it is read as markup
// exactly when that picture shows up (a name cannot hold "/", but "&#47;"
// is "/" to a markup reader).
inline void addHostileNameRows(const QString& picture) {
  QTest::addColumn<QString>("name");
  QString pointer = picture;
  pointer.replace(QLatin1Char('/'), QLatin1String("&#47;"));
  QTest::newRow("markup") << QStringLiteral("<u>orlin notes.txt");
  QTest::newRow("picture markup") << QStringLiteral("<img src=\"%1\">.txt").arg(pointer);
  QTest::newRow("entities") << QStringLiteral("R&amp;D &lt;b&gt;.txt");
  QTest::newRow("ampersands") << QStringLiteral("&Fonts && Co.txt");
  QTest::newRow("newline") << QStringLiteral("two\nlines.txt");
  QTest::newRow("invalid UTF-8") << QFile::decodeName(QByteArray("caf\xE9 \xFF\xFE.txt"));
  QTest::newRow("leading colon") << QStringLiteral(":/cursors/orlin.svg");
  QTest::newRow("255 bytes") << QString(QChar(0xFC)).repeated(125) + QStringLiteral("x.txt");
}

// How `label` looks when it shows `text` exactly as it is: every character
// drawn, no accelerator mark, no markup, wrapped within the label.
inline QImage drawnAsItIs(QLabel& label, const QString& text) {
  const QString shown = label.text();
  label.clear();
  QImage image = label.grab().toImage();
  label.setText(shown);
  QPainter painter(&image);
  painter.setFont(label.font());
  label.style()->drawItemText(&painter, label.contentsRect(),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label.palette(),
                              true, text, label.foregroundRole());
  return image;
}

}  // namespace orlin::testing

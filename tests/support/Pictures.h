#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace orlin::testing {

// "Form1 (about this computer)" -> "Form1-about-this-computer": a data
// tag as the name of a reference picture.
QString pictureName(const QString& tag);

// Compares the window (or menu), as a person sees it now, with its reference picture
// `name` in tests/pictures, with a small tolerance for antialiasing; the
// test fails when they differ, leaving the window's picture and a picture
// of the differences (red where they differ) in the working folder. Drive
// and folder lists, and the widgets in `blanked`, are painted over: they
// show what the machine the test runs on holds.
//
// With ORLIN_UPDATE_PICTURES set, the window's picture becomes the new
// reference instead.
void expectLooksAsBefore(QWidget* window, const QString& name, const QList<QWidget*>& blanked = {});

}  // namespace orlin::testing

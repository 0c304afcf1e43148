#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "accessories/Form12.h"
#include "accessories/Form13.h"
#include "accessories/Form18.h"
#include "accessories/Form6.h"
#include "accessories/Form7.h"
#include "accessories/frmcmd.h"
#include "accessories/frmcopy.h"
#include "accessories/frmprntcnr.h"
#include "diskwright/Form1.h"
#include "diskwright/frmSplash.h"
#include "runtime/Forms.h"
#include "shell/Form11.h"
#include "shell/Form14.h"
#include "shell/Form2.h"
#include "shell/Form3.h"
#include "shell/Form4.h"
#include "shell/Form5.h"
#include "shell/FrmTrash.h"
#include "shell/Frmapps.h"
#include "shell/frmAbout.h"
#include "utilities/Form0.h"
#include "utilities/Form1.h"
#include "utilities/Form10.h"
#include "utilities/Form8.h"

namespace orlin::testing {

// Shows a window and gives it back.
using Open = std::function<orlin::Form*()>;

template <class T>
Open show() {
  return [] { return &orlin::forms().show<T>(); };
}

// One row per window linked into the programs (the browser window lives in a
// module of its own), with the column "open". A row's tag is the window's
// name and what it is.
inline void addEveryWindow() {
  QTest::addColumn<Open>("open");
  QTest::newRow("Form5 (splash)") << show<orlin::shell::Form5>();
  QTest::newRow("Form11 (desktop)") << show<orlin::shell::Form11>();
  QTest::newRow("Form2 (shutdown)") << show<orlin::shell::Form2>();
  QTest::newRow("frmAbout") << show<orlin::shell::frmAbout>();
  QTest::newRow("Form0 (settings)") << show<orlin::utilities::Form0>();
  QTest::newRow("Form10 (sound info)") << show<orlin::utilities::Form10>();
  QTest::newRow("Form1 (about this computer)") << show<orlin::utilities::Form1>();
  QTest::newRow("Form8 (profiler)") << show<orlin::utilities::Form8>();
  QTest::newRow("Form3 (hard disk)") << show<orlin::shell::Form3>();
  QTest::newRow("Frmapps (applications)") << show<orlin::shell::Frmapps>();
  QTest::newRow("Form14 (system folder)") << show<orlin::shell::Form14>();
  QTest::newRow("Form4 (works)") << show<orlin::shell::Form4>();
  QTest::newRow("FrmTrash (trash)") << show<orlin::shell::FrmTrash>();
  QTest::newRow("Form12 (office)") << show<orlin::accessories::Form12>();
  QTest::newRow("Form13 (word processor)") << show<orlin::accessories::Form13>();
  QTest::newRow("Form18 (sketch pad)") << show<orlin::accessories::Form18>();
  QTest::newRow("frmcopy (file copy)") << show<orlin::accessories::frmcopy>();
  QTest::newRow("Form7 (memo)") << show<orlin::accessories::Form7>();
  QTest::newRow("frmprntcnr (print center)") << show<orlin::accessories::frmprntcnr>();
  QTest::newRow("frmcmd (command prompt)") << show<orlin::accessories::frmcmd>();
  QTest::newRow("Form6 (help)") << show<orlin::accessories::Form6>();
  QTest::newRow("Form1 (diskwright)") << show<orlin::diskwright::Form1>();
  QTest::newRow("frmSplash (diskwright about)") << show<orlin::diskwright::frmSplash>();
}

// The rows of addEveryWindow, then what a person sees beyond a window as it
// opens: each page of the settings window, the desktop with its contents
// hidden, and diskwright after two Formats.
inline void addEveryState() {
  addEveryWindow();
  for (int page = 0; page < 12; ++page)
    QTest::addRow("Form0 (settings) page %d", page) << Open([page] {
      auto* window = &orlin::forms().show<orlin::utilities::Form0>();
      window->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(page);
      return window;
    });
  QTest::newRow("Form11 (desktop) contents hidden") << Open([] {
    auto* window = &orlin::forms().show<orlin::shell::Form11>();
    window->findChild<QAction*>(QStringLiteral("mnyvs"))->trigger();
    return window;
  });
  QTest::newRow("Form1 (diskwright) formatted twice") << Open([] {
    auto* window = &orlin::forms().show<orlin::diskwright::Form1>();
    auto* format = window->findChild<QAbstractButton*>(QStringLiteral("Command1"));
    format->click();
    format->click();
    return window;
  });
}

}  // namespace orlin::testing

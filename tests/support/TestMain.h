#pragma once

#include <QApplication>
#include <QTest>

#include "RecordingHost.h"
#include "runtime/Run.h"

// QTEST_MAIN with the programs' application set-up (style, fonts).
#define ORLIN_TEST_MAIN(TestClass)          \
  int main(int argc, char** argv) {         \
    QApplication app(argc, argv);           \
    orlin::prepareApplication();   \
    TestClass test;                         \
    return QTest::qExec(&test, argc, argv); \
  }

/*
 * Runs the GoogleTest suite around one application object that lives on main's stack until the
 * tests end.
 */
#include "UiTestMain.h"

#include <gtest/gtest.h>

#include "ui/TGridloreApplication.h"

namespace {
QApplication* Application = nullptr;
}

QApplication& TestApplication() { return *Application; }

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Set before the application is constructed, because Qt picks its platform plugin there.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  TGridloreApplication application(argc, argv);
  Application = &application;
  return RUN_ALL_TESTS();
}

// The one Qt application the window tests of this folder share, made on first use.
#pragma once

#include <QApplication>

inline void EnsureAppQtApplication() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives for the whole run
  (void)application;
}

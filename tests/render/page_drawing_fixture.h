// A test that draws whole pages: Qt's application, the drawing ports and the formula engine are
// installed, and the font measurements start and end empty so one test's fonts never reach the
// next.
#pragma once

#include <gtest/gtest.h>

#include "formula/live/live_formula_context.h"
#include "model/text/layout/text_layout.h"
#include "render/ports/install_ports.h"
#include "render/ports/port_dc.h"

class PageDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    InstallDrawingPorts();
    InstallFormulaEngine();
    TheFontMetricsCache().Forget();
  }
  void TearDown() override { TheFontMetricsCache().Forget(); }
};

// What the drawing view's benchmarks share: the off-screen application they run in and a
// screen-sized page strewn with seeded random filled boxes, so each bench's figures stay
// comparable between runs.
#pragma once

#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/shapes/shape.h"
#include "render/ports/install_ports.h"

// Starts the off-screen application at 96 dpi once, with the drawing ports and the formula
// engine installed.
inline void StartBenchApplication(const char* name) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QT_FONT_DPI", "96", 0);
  static int argc = 1;
  static std::string program = name;
  static char* argv[] = {program.data(), nullptr};
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  InstallDrawingPorts();
  InstallFormulaEngine();
}

// A new document whose page is 1920 x 1080 pixels at 96 dpi and 100 %.
inline void InitScreenSizedDocument(CKVDocument& document) {
  document.InitNewDocument();
  document.SetCustomPaper(u"508 mm", u"285.75 mm", false);
}

// Draws `count` filled boxes of random place and size from `seed` on the first page, as one
// user action, and hands them back in drawing order.
inline std::vector<CKVShape*> FillPageWithBoxes(CKVDocument& document, int count, unsigned seed) {
  CKVPage* page = document.GetPageAt(0);
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> x(40.0, document.GetPageWidth() - 140.0);
  std::uniform_real_distribution<double> y(40.0, document.GetPageHeight() - 140.0);
  std::uniform_real_distribution<double> size(20.0, 100.0);
  std::vector<CKVShape*> shapes;
  shapes.reserve(static_cast<size_t>(count));
  document.BeginUserAction(true);
  for (int i = 0; i < count; ++i) {
    const KV_DPOINT at{x(random), y(random)};
    const double side = size(random);
    CKVShape* shape = page->DrawRect(at, {at.x + side, at.y + side * 0.75});
    shape->GetFillPart().SetPattern(1);
    shape->GetFillPart().SetFillColorRGB(0x30A0E0 + static_cast<uint32_t>(i % 64));
    shapes.push_back(shape);
  }
  document.EndUserAction(false);
  return shapes;
}

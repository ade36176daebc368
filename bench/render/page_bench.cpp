// A page of 5,000 shapes (rectangles, rounded polygons with gradient fills, lines with line ends,
// shapes with text) drawn into a 1920x1080 image, and a million random points hit-tested against
// the page through its hit index.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/base/draw/measure_port.h"
#include "model/base/draw/tool.h"
#include "model/base/color/pattern_list.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "render/ports/install_ports.h"
#include "render/ports/gdiplus_dc.h"
#include "render/ports/port_dc.h"

namespace {

constexpr int kPageShapes = 5000;
constexpr int kHitPoints = 1'000'000;
constexpr double kPageWidth = 1920.0;  // one device pixel a model unit
constexpr double kPageHeight = 1080.0;

// Both benchmarks below run on this one page. The constructor runs its steps in order: the Qt
// application first, then the drawing ports, the pattern table and the document, and the shapes
// last, as each of them is created on a page the document already has.
struct BenchPage {
  BenchPage() {
    // The final 0 keeps a platform that the environment already names. The variable has to be in
    // place before the application object is created, because Qt chooses its platform plugin then.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    EnsureGuiApplication();
    InstallDrawingPorts();
    patterns.InitBuiltIn();
    document.InitNewDocument();
    page = document.GetPageAt(0);
    // A fixed seed gives the same page on each run of a build, so figures from two runs can be
    // compared.
    std::mt19937 random(5000);
    // Centres keep 20 units from the edges, half of the largest size, so even a box of 40 units
    // ends on the page: 20 - 40 / 2 = 0.
    std::uniform_real_distribution<double> x(20.0, kPageWidth - 20.0);
    std::uniform_real_distribution<double> y(20.0, kPageHeight - 20.0);
    std::uniform_real_distribution<double> size(8.0, 40.0);
    for (int i = 0; i < kPageShapes; ++i) AddShape(i, {x(random), y(random)}, size(random));
  }

  // `at` is the centre of the shape and `size` the edge of its box.
  void AddShape(int i, KV_DPOINT at, double size) {
    std::unique_ptr<CKVShape> owned =
        CKVShape::CreateShapeWithGeometry(page, document.NewObjectId(), at, size, size);
    // The plain pointer is taken before the move, which leaves `owned` empty while the rest of the
    // method still works on the shape.
    CKVShape* shape = owned.get();
    page->AppendPaint(std::move(owned));
    const double h = size / 2;
    // The remainder deals the four kinds out evenly, 1,250 shapes of each.
    switch (i % 4) {
      case 0:
        shape->BuildRectangleGeometry(at.x - h, at.y - h, at.x + h, at.y + h);
        shape->GetFillPart().SetPattern(1);
        shape->GetFillPart().SetFillColorRGB(0x30A0E0);
        break;
      case 1:
        // These coordinates start at the shape's own corner, not at `at` as the rectangle's do.
        // For a size of 24 the triangle runs (0, 24), (12, 0), (24, 24) and back to (0, 24), which
        // closes it; the rounding radius is then 4.
        shape->PathMoveTo(0, size);
        shape->PathLineTo(size / 2, 0);
        shape->PathLineTo(size, size);
        shape->PathLineTo(0, size);
        shape->GetGeometry(0)->FlattenAll();
        shape->SetCornersRounding(nullptr, size / 6);
        // Here i leaves 1 when divided by 4, so i % 20 is 1, 5, 9, 13 or 17 and the patterns in
        // use are 51, 55, 59, 63 and 67.
        shape->GetFillPart().SetPattern(50 + i % 20);  // the painted gradients
        shape->GetFillPart().SetFillColorRGB(0xE04020);
        shape->GetFillPart().SetPatColorRGB(0x2040E0);
        break;
      case 2:
        shape->BuildLineGeometry({at.x - h, at.y - h}, {at.x + h, at.y + h / 2});
        shape->SetLineBegin(nullptr, 4);
        shape->SetLineEnd(nullptr, 13);
        shape->GetLinePart().SetWeight(2);
        break;
      default: {
        shape->BuildRectangleGeometry(at.x - h, at.y - h, at.x + h, at.y + h);
        shape->GetFillPart().SetPattern(0);
        const std::u16string text = u"Node";
        shape->GetTextBlock()->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
        break;
      }
    }
    // This comes after the switch because the geometry has to be complete, whichever case built
    // it.
    shape->UpdateLocalFrame();
  }

  CKVDocument document;
  // Points at a page of `document`, so it is valid no longer than that member.
  CKVPage* page = nullptr;
  CKVPatternList patterns;
};

// The page is built on the first call and then kept, so neither benchmark has its construction in
// the timed loop, and repeated calls of a benchmark function don't build it again.
BenchPage& ThePage() {
  static BenchPage page;
  return page;
}

void BM_DrawPageOfShapes(benchmark::State& state) {
  BenchPage& bench = ThePage();
  QImage image(static_cast<int>(kPageWidth), static_cast<int>(kPageHeight), QImage::Format_RGB32);
  for (auto _ : state) {
    // Clearing is part of the timed pass; it makes each pass start from the same white image
    // instead of drawing over the last one.
    image.fill(Qt::white);
    QPainter painter(&image);
    CKVGdiPlusDC port(&bench.document, &painter);
    port.SetTables({nullptr, &bench.patterns, nullptr});
    CKVTool tool(254.0, 254.0, &port);
    for (const auto& member : bench.page->Children()) {
      if (CKVShape* shape = member->AsShape()) shape->Draw(port, tool);
    }
    // Painting has to be finished before the pixels are read below.
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kPageShapes);
}
BENCHMARK(BM_DrawPageOfShapes)->Unit(benchmark::kMillisecond);

void BM_HitTestPage(benchmark::State& state) {
  BenchPage& bench = ThePage();
  CKVTool tool(254.0, 254.0, nullptr);
  std::mt19937 random(1);
  std::uniform_real_distribution<double> x(0.0, kPageWidth);
  std::uniform_real_distribution<double> y(0.0, kPageHeight);
  std::vector<KV_DPOINT> points(kHitPoints);
  // The points are made ahead of the loop so that the random generator's cost stays out of the
  // figure.
  for (KV_DPOINT& p : points) p = {x(random), y(random)};
  bench.page->HitTestMembersRect(tool, points[0]);  // the index is built by the first test
  int64_t hits = 0;
  for (auto _ : state) {
    // The comparison binds tighter than +=, so each point adds 1 for a hit and 0 for a miss.
    for (const KV_DPOINT& p : points) hits += bench.page->HitTestMembersRect(tool, p) != nullptr;
  }
  benchmark::DoNotOptimize(hits);
  // `hits` adds up over all passes, hence the division by passes times points: 500,000 hits in two
  // passes give 0.25.
  state.counters["hit share"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations() * kHitPoints);
  state.SetItemsProcessed(state.iterations() * kHitPoints);
}
BENCHMARK(BM_HitTestPage)->Unit(benchmark::kMillisecond);

}  // namespace

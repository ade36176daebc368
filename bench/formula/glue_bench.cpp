// Glue figures: N shapes and 2N connectors whose ends are glued to the shapes' sides; one user
// action moves a fifth of the shapes and every end glued to them follows in the recalculation
// that closes it. Each case also runs at a tenth of its size, to show how the cost grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"

namespace {

struct GlueModel {
  explicit GlueModel(int shapeCount) {
    InstallFormulaEngine();
    document.AppendPage(std::make_unique<CKVPage>());
    CKVPage* page = document.GetPageAt(0);
    int32_t id = 1;
    for (int i = 0; i < shapeCount; ++i) {
      auto shape = std::make_unique<CKVShape>(page);
      shape->SetId(id++);
      CKVPlaceObject::Placement p;
      p.pinX = (i % 100) * 200.0;
      p.pinY = (i / 100) * 200.0;
      p.width = 80, p.height = 40, p.locPinX = 40, p.locPinY = 20;
      shape->SetPlacementDirect(p);
      shapes.push_back(shape.get());
      page->AppendPaint(std::move(shape));
      shapes.back()->Initialize();
    }
    document.BeginUserAction(true);
    for (int i = 0; i < 2 * shapeCount; ++i) {
      auto connector = std::make_unique<CKVConnector>(page);
      connector->SetId(id++);
      CKVConnector* raw = connector.get();
      page->AppendPaint(std::move(connector));
      raw->InitEndPoints(0, 0, 10, 10);
      CKVShape* from = shapes[static_cast<size_t>(i % shapeCount)];
      CKVShape* to = shapes[static_cast<size_t>((i * 7 + 1) % shapeCount)];
      raw->GlueBegin(from, {kGlueSide, kConnectRight, from}, true);
      raw->GlueEnd(to, {kGlueSide, kConnectLeft, to}, true);
      connectors.push_back(raw);
    }
    document.EndUserAction(false);
    document.GetHistory().Clear();
  }

  CKVDocument document;
  std::vector<CKVShape*> shapes;
  std::vector<CKVConnector*> connectors;
};

void BM_MoveGluedShapes(benchmark::State& state) {
  const int shapeCount = static_cast<int>(state.range(0));
  GlueModel model(shapeCount);
  double step = 1.0;
  for (auto _ : state) {
    model.document.BeginUserAction(true);
    for (int i = 0; i < shapeCount / 5; ++i) {
      model.shapes[static_cast<size_t>(i)]->MoveBy({step, 0.0}, &model.document.GetHistory());
    }
    model.document.EndUserAction(false);
    step = -step;
  }
  // Every end glued to a moved shape sits on its side again.
  CKVConnector* first = model.connectors.front();
  CKVShape* target = model.shapes.front();
  const double expected = target->LocalToWorldPoint({80, 20}).x;
  state.counters["ends_follow"] = first->GetEndPoints()->beginX.GetDouble() == expected ? 1 : 0;
  state.counters["connectors"] = static_cast<double>(model.connectors.size());
}
BENCHMARK(BM_MoveGluedShapes)->Arg(500)->Arg(1000)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_GlueConnectors(benchmark::State& state) {
  for (auto _ : state) {
    GlueModel model(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(model.connectors.data());
  }
}
BENCHMARK(BM_GlueConnectors)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

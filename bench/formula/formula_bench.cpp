// Formula engine figures: compiling typical formulas and many readers of one cell, evaluating a
// ten-token formula, committing changes that recalculate many owners, many dependants of one
// cell, or a long chain, and deleting many owners in one scope. Run with
// --benchmark_counters_tabular=true; each case also runs at a tenth of its size, to show how the
// cost grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/formula/fake_model.h"

namespace {

std::u16string Text(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A document of `count` shapes with ids 1..count.
struct Model {
  explicit Model(int count) {
    InstallFormulaEngine();
    for (int id = 1; id <= count; ++id) shapes.push_back(std::make_unique<FakeShape>(&document, id));
  }
  FakeDocument document;
  std::vector<std::unique_ptr<FakeShape>> shapes;
};

// Ten typical formulas per shape: glue formulas, midpoints, _IF chains.
std::vector<std::u16string> TypicalFormulas(int otherId) {
  std::string other = "ShapeID" + std::to_string(otherId) + ".";
  return {
      Text("(BeginX+EndX)*0.5"),
      Text("_HYP(EndX-BeginX;EndY-BeginY)"),
      Text("FlipX*_PI()+_ATAN2(EndY-BeginY;EndX-BeginX)"),
      Text("Width*0.5"),
      Text("_IF(FlipX;_IF(FlipY;Width;Height);_IF(Width>Height;Width*0.25;Height*0.75))"),
      Text("Parent.Width*0.5"),
      Text("_LOCALX(" + other + "GPinX;" + other + "GPinY)"),
      Text(other + "Width+" + other + "Height/2;" + other + "EventMove"),
      Text("ConnectBeginX(ConnectObjBegin,ConnectObjEnd,ConnectTypeBegin)"),
      Text("_ELLIPSE_ASPECT(0.50000;0.50000;3;3)"),
  };
}

// One change scope that sets the cell's value, committed: the recalculation the value starts.
void CommitValue(Model& model, FakeShape& shape, CKVProperty* cell, KVPropertyId id,
                 double value) {
  CKVChangeScope scope;
  BeginChangeScope(scope, &model.document);
  shape.SetDoubleValue(cell, id, value, nullptr, 0);
  CommitChangeScope(scope);
}

CKVProperty* FormulaCell(FakeShape& shape, int k) {
  CKVProperty* cells[] = {&shape.beginY, &shape.endY, &shape.angle, &shape.locPinX,
                          &shape.locPinY, &shape.gpinX, &shape.gpinY, &shape.height,
                          &shape.width, &shape.connectX};
  return cells[k];
}

// Every shape's ten cells compiled once, through the owner (with undo record and dependency
// registration) or straight through the compiler.
void CompileAll(Model& model, const std::vector<std::vector<std::u16string>>& texts,
                bool throughOwner) {
  for (size_t i = 0; i < texts.size(); ++i) {
    FakeShape& shape = *model.shapes[i];
    for (int k = 0; k < 10; ++k) {
      CKVProperty* cell = FormulaCell(shape, k);
      if (throughOwner) {
        benchmark::DoNotOptimize(shape.SetFormula(nullptr, cell, k + 1, &texts[i][k], true));
      } else {
        benchmark::DoNotOptimize(CompileFormula(&texts[i][k], static_cast<CKVLinkProperty*>(cell),
                                                &shape, k + 1, false));
      }
    }
  }
}

// Each pass replaces every formula. The cells get their first formulas before timing starts,
// so that a size run once and a size run many times measure the same work.
void CompileBenchmark(benchmark::State& state, bool throughOwner) {
  int shapes = static_cast<int>(state.range(0)) / 10;
  Model model(shapes);
  std::vector<std::vector<std::u16string>> texts;
  for (int i = 0; i < shapes; ++i) texts.push_back(TypicalFormulas(i % shapes + 1));
  CompileAll(model, texts, throughOwner);
  for (auto _ : state) CompileAll(model, texts, throughOwner);
  state.SetItemsProcessed(state.iterations() * shapes * 10);
}

void BM_CompileTypicalFormulas(benchmark::State& state) { CompileBenchmark(state, true); }
BENCHMARK(BM_CompileTypicalFormulas)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CompileOnly(benchmark::State& state) { CompileBenchmark(state, false); }
BENCHMARK(BM_CompileOnly)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Many formulas reading one cell, compiled against the address order of their cells (the
// cells of later shapes lie higher): each pass replaces every formula.
void BM_CompileManyReadersOfOneCell(benchmark::State& state) {
  int readers = static_cast<int>(state.range(0));
  Model model(readers + 1);
  std::u16string text = u"ShapeID1.Width+1";
  auto compileAll = [&] {
    for (int i = readers; i >= 1; --i) {
      FakeShape& shape = *model.shapes[i];
      benchmark::DoNotOptimize(shape.SetFormula(nullptr, &shape.width, kPropWidth, &text, true));
    }
  };
  compileAll();
  for (auto _ : state) compileAll();
  state.SetItemsProcessed(state.iterations() * readers);
}
BENCHMARK(BM_CompileManyReadersOfOneCell)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EvaluateTenTokens(benchmark::State& state) {
  Model model(1);
  FakeShape& shape = *model.shapes[0];
  shape.width.SetDouble(3.0);
  shape.height.SetDouble(4.0);
  shape.angle.SetDouble(0.5);
  std::u16string text = u"(Width+Height)*0.5+Angle*2";
  shape.SetFormula(nullptr, &shape.beginX, kPropBeginX, &text, true);
  KVFormula& formula = *shape.beginX.GetFormula();
  if (formula.Tokens().size() != 10) state.SkipWithError("not ten tokens");
  KVFormulaValue result;
  for (auto _ : state) {
    formula.Evaluate(result);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * 10);
  state.counters["ns_per_token"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 10, benchmark::Counter::kIsRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_EvaluateTenTokens)->Iterations(1000000);

// Owners 2..n+1 each hold ten formulas; the first reads shape 1's Width, the others its own.
void BM_CommitManyOwners(benchmark::State& state) {
  int owners = static_cast<int>(state.range(0));
  Model model(owners + 1);
  FakeShape& source = *model.shapes[0];
  for (int i = 1; i <= owners; ++i) {
    FakeShape& shape = *model.shapes[i];
    std::u16string first = u"ShapeID1.Width+1";
    shape.SetFormula(nullptr, &shape.width, kPropWidth, &first, true);
    // Nine more cells, all but Width, read the owner's Width.
    for (int k = 0; k < 10; ++k) {
      CKVProperty* cell = FormulaCell(shape, k);
      if (cell == &shape.width) continue;
      std::u16string text = Text("Width*" + std::to_string(k + 2));
      shape.SetFormula(nullptr, cell, shape.FindPropertyIdOfCell(cell), &text, true);
    }
  }
  double value = 1.0;
  for (auto _ : state) CommitValue(model, source, &source.width, kPropWidth, value += 1.0);
  state.SetItemsProcessed(state.iterations() * owners * 10);
}
BENCHMARK(BM_CommitManyOwners)->Arg(1000)->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CommitOneCellManyDependants(benchmark::State& state) {
  int dependants = static_cast<int>(state.range(0));
  Model model(dependants + 1);
  FakeShape& source = *model.shapes[0];
  std::u16string text = u"ShapeID1.Width+1";
  for (int i = 1; i <= dependants; ++i) {
    FakeShape& shape = *model.shapes[i];
    shape.SetFormula(nullptr, &shape.width, kPropWidth, &text, true);
  }
  double value = 1.0;
  for (auto _ : state) CommitValue(model, source, &source.width, kPropWidth, value += 1.0);
  state.SetItemsProcessed(state.iterations() * dependants);
}
BENCHMARK(BM_CommitOneCellManyDependants)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Owners 2..n+1 each hold ten formulas reading shape 1's Width and the BeginX of the shape
// before them. One scope changes that Width, which queues every formula, and deletes every
// owner in turn: each deletion removes the next owner's formulas and takes the owner's cells
// out of the pending and changed lists.
void BM_RemoveManyOwners(benchmark::State& state) {
  int owners = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<Model>(owners + 1);
    FakeShape& source = *model->shapes[0];
    for (int i = 1; i <= owners; ++i) {
      FakeShape& shape = *model->shapes[i];
      for (int k = 0; k < 10; ++k) {
        CKVProperty* cell = FormulaCell(shape, k);
        std::u16string text =
            Text("ShapeID1.Width*" + std::to_string(k + 1) + "+ShapeID" + std::to_string(i) +
                 ".BeginX");
        shape.SetFormula(nullptr, cell, shape.FindPropertyIdOfCell(cell), &text, true);
      }
    }
    state.ResumeTiming();

    CKVChangeScope scope;
    BeginChangeScope(scope, &model->document);
    source.SetDoubleValue(&source.width, kPropWidth, 2.0, nullptr, 0);
    for (int i = 1; i <= owners; ++i) model->shapes[i]->OnDelete(nullptr);
    CommitChangeScope(scope);

    state.PauseTiming();
    if (model->document.GetChangeTracker()->GetEntryCount() != 0) {
      state.SkipWithError("entries left behind");
    }
    model.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * owners);
}
BENCHMARK(BM_RemoveManyOwners)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Geometry rows of one shape, each reading the row before it.
void BM_CommitChain(benchmark::State& state) {
  int length = static_cast<int>(state.range(0));
  Model model(1);
  FakeShape& shape = *model.shapes[0];
  shape.AddGeometry(1, length);
  for (int row = 1; row < length; ++row) {
    std::u16string text = Text("Geometry1.X" + std::to_string(row) + "+1");
    shape.SetFormula(nullptr, &shape.geometry[0][row]->x, kPropGeometryX, &text, true);
  }
  double value = 1.0;
  for (auto _ : state) {
    CommitValue(model, shape, &shape.geometry[0][0]->x, kPropGeometryX, value += 1.0);
  }
  state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_CommitChain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

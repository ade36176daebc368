// Document figures: user actions of many undoable cell edits, then undo of every step and redo
// of every step (run at two sizes to show the cost grows linearly); and inserting, reordering
// and deleting pages that hold shapes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"

namespace {

constexpr int kShapesPerPage = 100;

void FillPage(CKVDocument& document, CKVPage* page, std::vector<CKVShape*>* shapes) {
  for (int i = 0; i < kShapesPerPage; ++i) {
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(document.NewObjectId());
    if (shapes != nullptr) shapes->push_back(shape.get());
    page->AppendPaint(std::move(shape));
  }
}

// range(0) user actions of 100 edits each, then undo all and redo all.
void BM_UndoRedoEdits(benchmark::State& state) {
  const int actions = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CKVDocument document;
    document.InitNewDocument();
    document.GetHistory().SetUndoLimit(actions);
    std::vector<CKVShape*> shapes;
    FillPage(document, document.GetPageAt(0), &shapes);
    CKVCommandHistory* history = &document.GetHistory();
    for (int action = 0; action < actions; ++action) {
      document.BeginUserAction(true);
      for (CKVShape* shape : shapes) {
        shape->SetDoubleValue(&shape->GetWidthCell(), kPropWidth, action + 1.0, history,
                              kCmdCellDouble);
      }
      document.EndUserAction(false);
    }
    while (document.Undo()) {
    }
    while (document.Redo()) {
    }
    benchmark::DoNotOptimize(shapes.front()->GetWidthCell().GetDouble());
  }
  state.counters["commands"] = static_cast<double>(actions) * kShapesPerPage;
  // One recorded cell edit: the command, its record and its slot in the step.
  state.counters["bytes_per_command"] =
      static_cast<double>(sizeof(CKVCommand) + sizeof(KVRecord<KVCellValueRecord<double>>) +
                          sizeof(std::unique_ptr<CKVCommand>));
}
BENCHMARK(BM_UndoRedoEdits)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Pages of 100 shapes inserted as undoable actions, every page moved, all but one deleted.
void InsertReorderDeletePages(int pages) {
  CKVDocument document;
  document.InitNewDocument();
  for (int i = 0; i < pages; ++i) {
    document.BeginUserAction(true);
    CKVPage* page = document.InsertPage(nullptr, -1, true);
    FillPage(document, page, nullptr);
    document.EndUserAction(false);
  }
  for (int i = 0; i < pages; ++i) {
    document.BeginUserAction(true);
    document.MovePage(i, pages - i, true);
    document.EndUserAction(false);
  }
  while (document.GetPageCount() > 1) {
    document.BeginUserAction(true);
    document.DeletePage(document.GetPageCount() - 1, true);
    document.EndUserAction(false);
  }
  benchmark::DoNotOptimize(document.GetPageCount());
}

void BM_InsertReorderDeletePages(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  // One untimed pass first: the larger size runs a single timed iteration, which would otherwise
  // pay alone for the first touch of the heap's fresh memory (page faults) that the smaller
  // size's many iterations share, and the two figures would not compare.
  InsertReorderDeletePages(pages);
  for (auto _ : state) InsertReorderDeletePages(pages);
}
BENCHMARK(BM_InsertReorderDeletePages)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

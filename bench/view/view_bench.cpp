// The drawing view off-screen at 1920 x 1080 over a page of 5,000 filled boxes that fills it:
// a repaint of the whole window, one step of a move gesture with one and with 50 boxes selected
// and an arrow key moving 20 selected boxes (only the areas they left and reached are rendered
// again).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>
#include <vector>

#include "bench/view/bench_scene.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/shapes/shape.h"
#include "view/kalven_view.h"

namespace {

constexpr int kViewShapes = 5000;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

struct BenchView {
  BenchView() {
    StartBenchApplication("view_bench");
    InitScreenSizedDocument(document);
    shapes = FillPageWithBoxes(document, kViewShapes, 43);
    view = std::make_unique<CKalvenView>();
    view->resize(kViewWidth, kViewHeight);
    view->SetDocument(&document);
    view->show();
    QApplication::processEvents();
  }

  CKVDocument document;
  std::vector<CKVShape*> shapes;
  std::unique_ptr<CKalvenView> view;
};

BenchView& TheBenchView() {
  static BenchView* bench = new BenchView();  // lives for the whole run
  return *bench;
}

void BM_ViewRepaintWholeWindow(benchmark::State& state) {
  BenchView& bench = TheBenchView();
  for (auto _ : state) {
    bench.view->InvalidateAll();
    benchmark::DoNotOptimize(bench.view->GetBackBuffer().constBits());
  }
}
BENCHMARK(BM_ViewRepaintWholeWindow)->Unit(benchmark::kMillisecond);

// A key typed into the text of one of the boxes, up to its caret shown on the window: the edit,
// the repaint of the text's area and the caret. Keys alternate between a letter and Backspace,
// so the text stays one line long.
void BM_ViewTypedKeyToCaret(benchmark::State& state) {
  BenchView& bench = TheBenchView();
  CKalvenView& view = *bench.view;
  view.ClearSelection();
  CKVShape* box = bench.shapes[kViewShapes / 2];
  view.Select(box);
  view.UpdateDirtyArea();
  CKVInPlaceEditor& editor = view.GetTextEditor();
  editor.BeginTextEdit(box->GetTextBlock(), true);
  editor.ReplaceSelection(u"Text");
  QApplication::processEvents();
  bool letter = true;
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, letter ? Qt::Key_X : Qt::Key_Backspace, Qt::NoModifier,
                    letter ? QStringLiteral("x") : QString());
    QApplication::sendEvent(&view, &press);
    // The window shows what the key changed, the caret included.
    QApplication::processEvents();
    letter = !letter;
  }
  if (!editor.IsEditing() || editor.GetCaretLine().isEmpty()) {
    state.SkipWithError("the key did not reach the edited text");
  }
  editor.FinishTextEdit();
  bench.document.Undo();
  view.ClearSelection();
  view.InvalidateAll();
}
BENCHMARK(BM_ViewTypedKeyToCaret)->Unit(benchmark::kMillisecond);

// Selects `selected` boxes spread over the page; answers the largest of them.
CKVShape* SelectSpreadBoxes(BenchView& bench, size_t selected) {
  CKalvenView& view = *bench.view;
  view.ClearSelection();
  CKVShape* largest = nullptr;
  for (size_t i = 0; i < selected; ++i) {
    size_t index = i * (kViewShapes / selected);
    while (bench.shapes[index]->GetWidthCell().GetDouble() < 60.0) ++index;
    CKVShape* shape = bench.shapes[index];
    view.Select(shape);
    if (largest == nullptr || shape->GetWidthCell().GetDouble() > largest->GetWidthCell().GetDouble()) {
      largest = shape;
    }
  }
  view.UpdateDirtyArea();
  return largest;
}

// One drag step of a move gesture with the selected shapes: the objects move, the change is
// flushed and the areas they left and reached are painted again.
void DragSelection(benchmark::State& state, size_t selected) {
  BenchView& bench = TheBenchView();
  CKalvenView& view = *bench.view;
  // The press takes the largest selected box by its middle, well away from its handles.
  CKVShape* pressed = SelectSpreadBoxes(bench, selected);
  const POINT at = view.ModelToDevice(pressed->GetWorldPin());
  view.OnToolButtonDown(at, 0);
  int32_t step = 4;
  POINT pointer = at;
  for (auto _ : state) {
    pointer.x += step;
    view.OnToolMouseMove(pointer, 0);
    step = -step;
  }
  if (view.GetTrackingMode() != kTrackMoving) state.SkipWithError("the drag did not move the selection");
  view.OnToolButtonUp(pointer, 0);
  bench.document.Undo();
  view.ClearSelection();
  view.InvalidateAll();
}

void BM_ViewDragStepOneShape(benchmark::State& state) { DragSelection(state, 1); }
BENCHMARK(BM_ViewDragStepOneShape)->Unit(benchmark::kMillisecond);

void BM_ViewDragStepFiftyShapes(benchmark::State& state) { DragSelection(state, 50); }
BENCHMARK(BM_ViewDragStepFiftyShapes)->Unit(benchmark::kMillisecond);

// An arrow key moving 20 selected boxes (the most that show handles) one step: the areas they
// left and reached are painted again with the selection's outlines and handles.
void BM_ViewNudgeTwentyShapes(benchmark::State& state) {
  BenchView& bench = TheBenchView();
  CKalvenView& view = *bench.view;
  CKVShape* watched = SelectSpreadBoxes(bench, 20);
  const double before = watched->GetWorldPin().x;
  bool right = true;
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    QKeyEvent release(QEvent::KeyRelease, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&view, &release);
    QApplication::processEvents();
    if (right && watched->GetWorldPin().x == before) state.SkipWithError("the key did not move the selection");
    right = !right;
  }
  view.ClearSelection();
  view.InvalidateAll();
}
BENCHMARK(BM_ViewNudgeTwentyShapes)->Unit(benchmark::kMillisecond);

}  // namespace


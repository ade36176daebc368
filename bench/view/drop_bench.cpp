// A drop of dragged objects onto a drawing view off-screen at 1920 x 1080 over a page of 1,000
// filled boxes, timed from the drop event to the end of the view's first paint after it (the
// drop reads nothing new: the objects were read when the drag entered). The dragged set is one
// master-sized shape (text, three custom properties, four connection points), or 20 of them, as
// a library item's drag carries it, grabbed at its centre.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <memory>
#include <string>
#include <vector>

#include "bench/view/bench_scene.h"
#include "documents/kalven_doc.h"
#include "documents/server_item.h"
#include "model/cells/objects/custom_prop.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "shell/clipboard/drag_info.h"
#include "view/kalven_view.h"

namespace {

constexpr int kDropPageShapes = 1000;
constexpr int kDropViewWidth = 1920;
constexpr int kDropViewHeight = 1080;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
  int paints = 0;
};

// A device shape as a library's master holds it: a filled box with its name, a few custom
// properties and a connection point on each side.
CKVShape* AddDeviceShape(CKVPage& page, KV_DPOINT at, int number) {
  constexpr double kWidth = 80.0;
  constexpr double kHeight = 60.0;
  CKVShape* shape = page.DrawRect(at, {at.x + kWidth, at.y + kHeight});
  shape->GetFillPart().SetPattern(1);
  shape->GetFillPart().SetFillColorRGB(0xE0A030);
  const std::u16string text = u"Router " + std::u16string(1, static_cast<char16_t>(u'A' + number % 26));
  shape->GetTextBlock()->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
  const char16_t* values[] = {u"Kalvenstrom", u"KR-2400", u"10.0.0.1"};
  for (const char16_t* value : values) {
    const int32_t row = shape->AddCustomPropRow(nullptr, -1);
    if (CKVCustomProp* prop = shape->GetCustomProp(row)) {
      ScriptCustomPropSetText(*prop, KVCustomPropMember::kValue, value);
    }
  }
  const KV_DPOINT sides[] = {{at.x + kWidth / 2, at.y},
                             {at.x + kWidth, at.y + kHeight / 2},
                             {at.x + kWidth / 2, at.y + kHeight},
                             {at.x, at.y + kHeight / 2}};
  for (const KV_DPOINT& side : sides) shape->AddConnectionPoint(nullptr, side, -1);
  return shape;
}

struct DropBench {
  DropBench() {
    StartBenchApplication("drop_bench");
    for (auto& document : documents) {
      document = std::make_unique<CKalvenDoc>();
      InitScreenSizedDocument(document->Model());
    }
    CKVDocument& model = Target();
    FillPageWithBoxes(model, kDropPageShapes, 45);
    view = std::make_unique<CKalvenView>();
    view->resize(kDropViewWidth, kDropViewHeight);
    view->SetDocument(&model);
    view->installEventFilter(&counter);
    view->show();
    QApplication::processEvents();
  }

  CKVDocument& Source() { return documents[0]->Model(); }
  CKVDocument& Target() { return documents[1]->Model(); }

  // The drag data of `count` device shapes in rows of five, with every transfer format.
  std::unique_ptr<QMimeData> DraggedDevices(int count) {
    CKVDocument& source = Source();
    CKVPage* page = source.GetPageAt(0);
    source.BeginUserAction(true);
    std::vector<CKVPaint*> objects;
    for (int i = 0; i < count; ++i) {
      objects.push_back(AddDeviceShape(*page, {100.0 + 120.0 * (i % 5), 100.0 + 100.0 * (i / 5)}, i));
    }
    source.EndUserAction(false);
    CKVSrvrItem item(*documents[0]);
    item.SetObjects(objects);
    KV_DRECT bounds{};
    item.ComputeBounds(bounds);
    KVDragInfo info;
    info.kind = kDragKindLibraryItem;
    info.grabX = -(bounds.right - bounds.left) / 2.0;
    info.grabY = -(bounds.bottom - bounds.top) / 2.0;
    item.SetDragInfo(info);
    return item.FillDataSource();
  }

  std::unique_ptr<CKalvenDoc> documents[2];
  std::unique_ptr<CKalvenView> view;
  PaintCounter counter;
};

DropBench& TheDropBench() {
  static DropBench* bench = new DropBench();  // lives for the whole run
  return *bench;
}

// Each round the drag enters and moves over the middle of the window untimed (that reads the
// objects and paints their outlines), then the drop is timed up to the end of the paint it
// causes; the drop's Undo, again untimed, leaves the page as it was.
void DropOntoPage(benchmark::State& state, int count) {
  DropBench& bench = TheDropBench();
  CKalvenView& view = *bench.view;
  const std::unique_ptr<QMimeData> data = bench.DraggedDevices(count);
  CKVPage& page = *bench.Target().GetPageAt(0);
  const QPoint at(kDropViewWidth / 2, kDropViewHeight / 2);
  const Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction;
  for (auto _ : state) {
    state.PauseTiming();
    QDragEnterEvent enter(at, allowed, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    QDragMoveEvent move(at, allowed, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QApplication::processEvents();
    if (!move.isAccepted()) {
      state.SkipWithError("the view refused the drag");
      break;
    }
    const int paintsBefore = bench.counter.paints;
    QDropEvent drop(QPointF(at), allowed, data.get(), Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(move.dropAction());
    state.ResumeTiming();

    QApplication::sendEvent(&view, &drop);
    QApplication::processEvents();

    state.PauseTiming();
    if (page.GetPaintCount() != kDropPageShapes + count) {
      state.SkipWithError("the drop did not place every dragged object");
      break;
    }
    if (bench.counter.paints == paintsBefore) {
      state.SkipWithError("the drop was not painted");
      break;
    }
    view.ClearSelection();
    bench.Target().Undo();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  if (page.GetPaintCount() != kDropPageShapes) state.SkipWithError("the drop's Undo left objects behind");
}

void BM_DropOneMasterShape(benchmark::State& state) { DropOntoPage(state, 1); }
BENCHMARK(BM_DropOneMasterShape)->Unit(benchmark::kMillisecond);

void BM_DropTwentyShapes(benchmark::State& state) { DropOntoPage(state, 20); }
BENCHMARK(BM_DropTwentyShapes)->Unit(benchmark::kMillisecond);

}  // namespace

// The inspector panels over a drawing view of 5,000 filled boxes (off-screen, 1920 x 1080): a
// selection change followed by the update pass of all seven open panels (every control id each
// panel asks for, through the view's rows and then the document's handlers with the view as the
// active view, values handed to visible panels), and a fill colour sent from the fill panel to
// all 5,000 selected boxes, applied as one undo step and painted. Aims: 10 ms and 300 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <map>
#include <memory>
#include <vector>

#include "bench/view/bench_scene.h"
#include "documents/panels/document_panel_updates.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "panels/dlg_form.h"
#include "panels/dlg_from_cmd_ui.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "view/kalven_view.h"

namespace {

constexpr int kPanelBenchShapes = 5000;

// A panel that keeps each value it is handed, as the panels compare and store theirs.
class BenchPanelForm : public CDlgForm {
 public:
  BenchPanelForm(uint32_t id, std::vector<uint32_t> controls) : CDlgForm(id, nullptr), controls(std::move(controls)) {
    show();
  }
  CDlgForm* Clone(QWidget*) override { return nullptr; }
  void SetControlValue(uint32_t id, const KVPanelValue& value) override { values[id] = value; }
  std::vector<uint32_t> controls;
  std::map<uint32_t, KVPanelValue> values;
};

struct PanelBench {
  PanelBench() {
    StartBenchApplication("panel_bench");
    InitScreenSizedDocument(document);
    shapes = FillPageWithBoxes(document, kPanelBenchShapes, 47);
    view = std::make_unique<CKalvenView>();
    view->resize(1920, 1080);
    view->SetDocument(&document);
    view->show();
    QApplication::processEvents();
    // Each panel's own id first, then its controls in the order the panel asks for them.
    AddPanel(kFillPanelId, {kFillPatternColorId, kFillColorId, kFillPatternId, kShadowPatternColorId, kShadowColorId,
                            kShadowPatternId});
    AddPanel(kLinePanelId, {kLinePatternId, kLineWeightId, kLineColorId, kBeginArrowId, kEndArrowId, kArrowSizeId,
                            kCornerRoundingId, kCornerRoundingSpinId});
    AddPanel(kGeometryPanelId, {});
    AddPanel(kInfoPanelId, {kObjectIdId, kObjectSubIdId, kObjectNameId, kObjectLayerId, kObjectDescriptionId});
    AddRangePanel(kBehaviorPanelId, kBehaviorFirstId, kBehaviorLastId);
    AddRangePanel(kProtectionPanelId, kProtectionFirstId, kProtectionLastId);
    AddRangePanel(kDblClickPanelId, kDblClickFirstId, kDblClickLastId);
  }

  void AddPanel(uint32_t id, std::vector<uint32_t> controls) {
    controls.insert(controls.begin(), id);
    panels.push_back(std::make_unique<BenchPanelForm>(id, std::move(controls)));
  }
  void AddRangePanel(uint32_t id, uint32_t first, uint32_t last) {
    std::vector<uint32_t> controls;
    for (uint32_t control = first; control <= last; ++control) controls.push_back(control);
    AddPanel(id, std::move(controls));
  }

  // One idle pass of every open panel: the view's rows answer their controls, the document's
  // handlers the rest, with this view as the document's active view.
  int UpdatePass() {
    int answered = 0;
    for (const std::unique_ptr<BenchPanelForm>& panel : panels) {
      for (const uint32_t id : panel->controls) {
        CDlgFromCmdUI update(id, *panel);
        if (view->OnUpdateCommand(update) || UpdateDocumentPanelControl(document, view.get(), update)) ++answered;
      }
    }
    return answered;
  }

  CKVDocument document;
  std::vector<CKVShape*> shapes;
  std::unique_ptr<CKalvenView> view;
  std::vector<std::unique_ptr<BenchPanelForm>> panels;
};

PanelBench& ThePanelBench() {
  static PanelBench* bench = new PanelBench();  // lives for the whole run
  return *bench;
}

void BM_PanelsSelectionChangeUpdatePass(benchmark::State& state) {
  PanelBench& bench = ThePanelBench();
  CKalvenView& view = *bench.view;
  size_t next = 0;
  int answered = 0;
  for (auto _ : state) {
    view.ClearSelection();
    view.Select(bench.shapes[next]);
    answered = bench.UpdatePass();
    next = (next + 997) % bench.shapes.size();
  }
  // The fill colour reached the fill panel from the box selected last.
  const KVPanelValue& fill = bench.panels.front()->values[kFillColorId];
  if (answered == 0 || fill.Get<KV_COLOR_WA>() == nullptr) state.SkipWithError("the panels got no values");
  view.ClearSelection();
  view.UpdateDirtyArea();
}
BENCHMARK(BM_PanelsSelectionChangeUpdatePass)->Unit(benchmark::kMillisecond);

void BM_PanelFillColourOnFiveThousandShapes(benchmark::State& state) {
  PanelBench& bench = ThePanelBench();
  CKalvenView& view = *bench.view;
  view.ClearSelection();
  for (CKVShape* shape : bench.shapes) view.Select(shape);
  view.UpdateDirtyArea();
  QApplication::processEvents();
  const uint32_t colours[] = {0x2060C0, 0xC06020};
  int turn = 0;
  for (auto _ : state) {
    KV_COLOR_WA colour(KV_COLOR::FromRgb(colours[turn]).GetWord());
    colour.changes = KV_COLOR_WA::kColorChanged;
    if (!view.OnCommandWithData(kFillColorId, KVPanelRecord(colour))) {
      state.SkipWithError("the view applies no fill colour");
      break;
    }
    // What the user sees: the boxes painted in the new colour.
    QApplication::processEvents();
    turn = 1 - turn;
  }
  // One Undo takes the last colour off every box.
  const uint32_t last = KV_COLOR::FromRgb(colours[1 - turn]).GetWord();
  const uint32_t before = KV_COLOR::FromRgb(colours[turn]).GetWord();
  if (state.iterations() > 1 && bench.shapes.front()->GetFillPart().GetFillColor().GetWord() == last) {
    bench.document.Undo();
    if (bench.shapes.front()->GetFillPart().GetFillColor().GetWord() != before ||
        bench.shapes.back()->GetFillPart().GetFillColor().GetWord() != before) {
      state.SkipWithError("one Undo did not take the fill back on every box");
    }
  }
  view.ClearSelection();
  view.InvalidateAll();
}
BENCHMARK(BM_PanelFillColourOnFiveThousandShapes)->Unit(benchmark::kMillisecond);

}  // namespace

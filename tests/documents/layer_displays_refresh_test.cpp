// A drawing whose layers change (a layer added, taken back by Undo) refreshes the Layers panel
// that shows it; closed, it leaves the panel with no drawing of its own.
#include <QWidget>
#include <memory>

#include "model/cells/objects/commands/command_history.h"
#include "model/document/document.h"
#include "panels/dlg_form.h"
#include "panels/forms/layers_panel.h"
#include "panels/lists/layer_list_ctrl.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/documents/documents_test_support.h"

namespace {

// Checks the Layers panel against live drawings: the fixture hosts the panel in a bare widget, the
// tests hand it a model through SetControlValue and then compare its list with that model. After
// the hand-over no test asks the panel to refresh, so each new row count comes from the model's
// own change. The shown document is also readable through GetLayerPanelDocument, which is shared
// state and is therefore cleared after each test.
class LayerDisplaysRefreshTest : public DocumentsTest {
 protected:
  void TearDown() override {
    // The host widget goes before the shared document is cleared and before the base fixture takes
    // down its own state.
    m_host.reset();
    LayerPanelSetDocument(nullptr);
    DocumentsTest::TearDown();
  }
  CDockLayerDlg* OpenPanel() {
    m_host = std::make_unique<QWidget>();
    auto* panel = dynamic_cast<CDockLayerDlg*>(CreatePanelForm(kLayersPanelId, m_host.get()));
    EXPECT_NE(panel, nullptr);
    // EXPECT_NE only records the failure, so the null case must return before Create; callers
    // assert on the result.
    if (panel == nullptr) return nullptr;
    panel->Create(m_host.get(), kLayersPanelId);
    m_host->resize(260, 400);
    panel->resize(260, 400);
    return panel;
  }
  std::unique_ptr<QWidget> m_host;
};

TEST_F(LayerDisplaysRefreshTest, AddingALayerAndUndoingItRebuildTheShownList) {
  CKalvenDoc* drawing = NewDrawing();
  ASSERT_NE(drawing, nullptr);
  CKVDocument& model = drawing->Model();
  CDockLayerDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  panel->SetControlValue(kLayersPanelId, KVPanelValue(&model));
  ASSERT_EQ(panel->GetList()->GetItemCount(), model.GetLayerCount());

  // Rows count from zero: with 2 layers before, the new one must be row 2, and its item data must
  // be the value AddLayer returned.
  const int32_t before = model.GetLayerCount();
  model.BeginUserAction(true);
  const int32_t added = model.AddLayer(&model.GetHistory());
  model.EndUserAction(true);
  EXPECT_EQ(panel->GetList()->GetItemCount(), before + 1);
  EXPECT_EQ(static_cast<int32_t>(panel->GetList()->GetItemData(before)), added);
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(panel->GetList()->GetItemCount(), before);

  // A drawing the panel does not show leaves its list alone.
  CKalvenDoc* other = NewDrawing();
  ASSERT_NE(other, nullptr);
  other->Model().AddLayer(nullptr);
  EXPECT_EQ(panel->GetList()->GetItemCount(), before);
}

TEST_F(LayerDisplaysRefreshTest, AClosedDrawingIsNoLongerTheOneThePanelShows) {
  CKalvenDoc* drawing = NewDrawing();
  ASSERT_NE(drawing, nullptr);
  CDockLayerDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  panel->SetControlValue(kLayersPanelId, KVPanelValue(&drawing->Model()));
  ASSERT_EQ(GetLayerPanelDocument(), &drawing->Model());
  // The panel stays open here, so both the shared document and the list's own pointer must be
  // cleared by the close alone.
  drawing->OnCloseDocument();
  EXPECT_EQ(GetLayerPanelDocument(), nullptr);
  EXPECT_EQ(panel->GetList()->GetDocument(), nullptr);
}

}  // namespace

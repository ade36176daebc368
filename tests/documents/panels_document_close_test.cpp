// A drawing closed while the inspector panels show it: every panel lets go of it at once, so a
// repaint of their lists before the next update draws nothing from the closed drawing.
#include <QWidget>
#include <memory>

#include "dialogs/styles/style_combo_box.h"
#include "model/document/document.h"
#include "panels/dlg_form.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/documents/documents_test_support.h"

namespace {

class PanelsDocumentCloseTest : public DocumentsTest {};

TEST_F(PanelsDocumentCloseTest, PanelListsRepaintedAfterTheirDrawingClosedDrawNothingOfIt) {
  for (const uint32_t id : {kFillPanelId, kLinePanelId, kInfoPanelId}) {
    SCOPED_TRACE(id);
    CKalvenDoc* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    QWidget host;
    std::unique_ptr<CDlgForm> panel(CreatePanelForm(id, &host));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->Create(&host, id));
    panel->Activate();
    host.resize(260, 400);
    panel->resize(260, 400);
    host.show();
    panel->SetControlValue(id, KVPanelValue(&drawing->Model()));
    const QList<CStyleComboBox*> lists = panel->findChildren<CStyleComboBox*>();
    ASSERT_FALSE(lists.isEmpty());
    ASSERT_EQ(lists.front()->GetDocument(), &drawing->Model());

    drawing->OnCloseDocument();
    for (CStyleComboBox* list : lists) {
      EXPECT_EQ(list->GetDocument(), nullptr);
      list->grab();
    }
  }
}

}  // namespace

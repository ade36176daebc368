// When the document enables the fill, line, layers and pages panels' controls, and what it hands
// them: nothing reaches a panel without an active drawing view, corner rounding only for a
// drawable that has one, the defaults when nothing is selected.
#include <gtest/gtest.h>

#include <QApplication>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "documents/panels/document_panel_updates.h"
#include "formula/live/live_formula_context.h"
#include "model/cells/objects/document_defaults.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/view.h"
#include "model/drawables/shapes/shape.h"
#include "panels/dlg_form.h"
#include "panels/dlg_from_cmd_ui.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/documents/documents_test_support.h"

namespace {

// Stands in for a panel: each value handed to it is kept under its control id, where a test can
// look it up. A second value for the same id replaces the first, so the map shows the last value
// and not how often one came.
class PanelValuesForm : public CDlgForm {
 public:
  PanelValuesForm() : CDlgForm(kFillPanelId, nullptr) { show(); }
  CDlgForm* Clone(QWidget*) override { return nullptr; }
  void SetControlValue(uint32_t id, const KVPanelValue& value) override { values[id] = value; }
  std::map<uint32_t, KVPanelValue> values;
};

// Notes the state passed to Enable and then forwards it, so the base class still does its own work
// on the form.
class PanelEnableRecorder : public CDlgFromCmdUI {
 public:
  using CDlgFromCmdUI::CDlgFromCmdUI;
  void Enable(bool on) override {
    enabled = on ? 1 : 0;
    CDlgFromCmdUI::Enable(on);
  }
  // Stays -1 until Enable is called, so a control that was left alone can be told from one that
  // was disabled, which gives 0.
  int enabled = -1;
};

// The active view as the document sees it: its selection.
class SelectionOnlyView : public CKVView {
 public:
  explicit SelectionOnlyView(CKVDocument& document) : m_document(document) {}
  CKVDocument* GetDocument() override { return &m_document; }
  // Handed out by reference: a test changes what is selected by editing the public vector between
  // two updates.
  std::vector<KVSelectionEntry>& GetSelectionList() override { return selection; }
  std::vector<KVSelectionEntry> selection;

 private:
  CKVDocument& m_document;
};

// kNoView passes a null view, while kNothingSelected passes a real view whose selection list is
// empty; several controls answer differently to the two.
enum class PanelViewScene { kNoView, kNothingSelected, kBox, kGroup };

struct PanelEnableCase {
  const char* name;
  uint32_t id;
  PanelViewScene scene;
  int enabled;
  const char* value;  // "nothing" when no value was handed
};

// Must differ from the box's own fill set in SetUp, or Describe could not tell the default from a
// selected shape's colour.
constexpr uint32_t kDefaultFill = 0x5A6B7C;
constexpr double kBoxRounding = 12.5;

class DocumentPanelUpdatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because Qt needs its application object before a widget is constructed, and the
    // form made at the end of SetUp is one.
    EnsureDocumentsQtApplication();
    InstallFormulaEngine();
    m_document.InitNewDocument();
    m_document.GetStyles().SetCurrentIndex(-1);
    m_document.GetDefaults().SetFillColor(nullptr, KV_COLOR::FromRgb(kDefaultFill));
    CKVPage* page = m_document.GetPageAt(0);
    m_box = page->DrawRect({100, 100}, {500, 400});
    m_box->SetCornersRounding(nullptr, kBoxRounding);
    m_box->GetFillPart().SetFillColorRGB(0x102030);
    // The group is owned by the fixture through m_group, whereas m_box is a plain pointer that the
    // fixture never frees.
    m_group = CKVGroup::CreateGroup(page, 9001, {300, 300}, 200, 200);
    m_view = std::make_unique<SelectionOnlyView>(m_document);
    m_form = std::make_unique<PanelValuesForm>();
  }

  // Turns a value into text that a table row can name, by trying each type in turn. Reals get the
  // six decimals of std::to_string, so 12.5 reads "real 12.500000". "colour" means only that the
  // colour is not the default fill.
  std::string Describe(const KVPanelValue& value) {
    if (value.IsNone()) return "none";
    if (const int32_t* number = value.Get<int32_t>()) return "int " + std::to_string(*number);
    if (const double* real = value.Get<double>()) return "real " + std::to_string(*real);
    if (const KV_COLOR_WA* colour = value.Get<KV_COLOR_WA>()) {
      return colour->GetWord() == KV_COLOR::FromRgb(kDefaultFill).GetWord() ? "default fill" : "colour";
    }
    // Compares addresses, so a pointer to some other document gives "?", which no row expects.
    if (CKVDocument* const* document = value.Get<CKVDocument*>()) return *document == &m_document ? "document" : "?";
    return "?";
  }

  struct Shown {
    bool answered = false;
    int enabled = -1;
    std::string value;
  };
  // Runs one update from a fresh state and gathers its three results: whether the id was answered,
  // the last state passed to Enable, and the value the form received. For the rounding spin with
  // the box selected that is true, 1 and "nothing".
  Shown Update(uint32_t id, PanelViewScene scene) {
    m_view->selection.clear();
    KVSelectionEntry entry;
    // The group is also picked for the two scenes without a selection, but the entry is added to
    // the list only for kBox and kGroup.
    entry.object = scene == PanelViewScene::kBox ? static_cast<CKVPlaceObject*>(m_box) : m_group.get();
    if (scene == PanelViewScene::kBox || scene == PanelViewScene::kGroup) m_view->selection.push_back(entry);
    // A value left from an earlier call would otherwise be found below and hide that this update
    // handed over none.
    m_form->values.clear();
    PanelEnableRecorder update(id, *m_form);
    Shown shown;
    shown.answered =
        UpdateDocumentPanelControl(m_document, scene == PanelViewScene::kNoView ? nullptr : m_view.get(), update);
    shown.enabled = update.enabled;
    const auto found = m_form->values.find(id);
    shown.value = found != m_form->values.end() ? Describe(found->second) : "nothing";
    return shown;
  }

  // Declared before the view, which keeps a reference to it: members are destroyed in reverse
  // order, so the document outlives the view.
  CKVDocument m_document;
  CKVShape* m_box = nullptr;
  std::unique_ptr<CKVGroup> m_group;
  std::unique_ptr<SelectionOnlyView> m_view;
  std::unique_ptr<PanelValuesForm> m_form;
};

TEST_F(DocumentPanelUpdatesTest, ControlsAreEnabledAndFilledByTheActiveViewsSelection) {
  // Has to live as long as the table, whose corner rounding row points into this string.
  const std::string rounding = "real " + std::to_string(kBoxRounding);
  const PanelEnableCase cases[] = {
      {"fill colour without an active view", kFillColorId, PanelViewScene::kNoView, 0, "nothing"},
      {"line weight without an active view", kLineWeightId, PanelViewScene::kNoView, 0, "nothing"},
      {"fill panel without an active view", kFillPanelId, PanelViewScene::kNoView, 0, "nothing"},
      {"corner rounding without an active view", kCornerRoundingId, PanelViewScene::kNoView, 0, "nothing"},
      {"nothing selected: the default fill", kFillColorId, PanelViewScene::kNothingSelected, 1, "default fill"},
      {"a box's own fill", kFillColorId, PanelViewScene::kBox, 1, "colour"},
      {"a group's mixed fill: the default", kFillColorId, PanelViewScene::kGroup, 1, "default fill"},
      {"fill panel: the document", kFillPanelId, PanelViewScene::kNothingSelected, 1, "document"},
      {"line panel: the document", kLinePanelId, PanelViewScene::kBox, 1, "document"},
      {"corner rounding of a box", kCornerRoundingId, PanelViewScene::kBox, 1, rounding.c_str()},
      {"corner rounding of a group: none", kCornerRoundingId, PanelViewScene::kGroup, 0, "real 0.000000"},
      {"corner rounding, nothing selected", kCornerRoundingId, PanelViewScene::kNothingSelected, 0,
       "real 0.000000"},
      {"rounding spin with a box", kCornerRoundingSpinId, PanelViewScene::kBox, 1, "nothing"},
      {"rounding spin with a group", kCornerRoundingSpinId, PanelViewScene::kGroup, 1, "nothing"},
      {"rounding spin, nothing selected", kCornerRoundingSpinId, PanelViewScene::kNothingSelected, 0, "nothing"},
      {"layers panel without an active view", kLayersPanelId, PanelViewScene::kNoView, 1, "document"},
      {"pages panel without an active view", kPagesPanelId, PanelViewScene::kNoView, 0, "document"},
      {"pages panel with a view", kPagesPanelId, PanelViewScene::kNothingSelected, 1, "document"},
      {"delete page, one page", kDeletePageButtonId, PanelViewScene::kNothingSelected, 0, "nothing"},
  };
  // The delete page row expects a disabled button because there is a single page; this makes that
  // condition explicit.
  ASSERT_EQ(m_document.GetPageCount(), 1);
  for (const PanelEnableCase& enableCase : cases) {
    SCOPED_TRACE(enableCase.name);
    const Shown shown = Update(enableCase.id, enableCase.scene);
    // Holds for the disabled rows too: without a view these controls are still answered, not
    // passed over.
    EXPECT_TRUE(shown.answered);
    EXPECT_EQ(shown.enabled, enableCase.enabled);
    EXPECT_EQ(shown.value, enableCase.value);
  }
}

TEST_F(DocumentPanelUpdatesTest, DeletingNeedsASecondLayerOrPage) {
  // Starts the count from nothing, so the two AddLayer calls give one layer and then two. The
  // layer button is checked without a view, which it does not need.
  m_document.ClearLayers();
  m_document.AddLayer(nullptr);
  EXPECT_EQ(Update(kDeleteLayerButtonId, PanelViewScene::kNoView).enabled, 0);
  m_document.AddLayer(nullptr);
  EXPECT_EQ(Update(kDeleteLayerButtonId, PanelViewScene::kNoView).enabled, 1);
  m_document.AppendPage(std::make_unique<CKVPage>());
  EXPECT_EQ(Update(kDeletePageButtonId, PanelViewScene::kNothingSelected).enabled, 1);
  // There are still two pages here, so the 0 comes from the absent view alone.
  EXPECT_EQ(Update(kDeletePageButtonId, PanelViewScene::kNoView).enabled, 0);
}

// The box is selected so that a missing selection cannot be the reason for the refusal.
TEST_F(DocumentPanelUpdatesTest, ControlsOfOtherPanelsAreLeftToTheView) {
  for (const uint32_t id : {kLockRotateId, kGeometryPanelId, kObjectNameId, kInfoPanelId, 2643u}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Update(id, PanelViewScene::kBox).answered);
  }
}

// The document of a window answers the fill panel through the command route; with no drawing
// window active its controls stay disabled.
class DocumentPanelRouteTest : public DocumentsTest {};

TEST_F(DocumentPanelRouteTest, WithoutAnActiveDrawingWindowTheFillPanelIsDisabled) {
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  // One form serves all four ids, so the check after the loop shows that none of them was handed a
  // value.
  PanelValuesForm form;
  for (const uint32_t id : {kFillPanelId, kFillColorId, kLinePatternId, kCornerRoundingId}) {
    SCOPED_TRACE(id);
    PanelEnableRecorder update(id, form);
    // True means the document took the update as its own, even though the outcome is a disabled
    // control.
    EXPECT_TRUE(document->OnUpdateCommand(update));
    EXPECT_EQ(update.enabled, 0);
  }
  EXPECT_TRUE(form.values.empty());
}

}  // namespace

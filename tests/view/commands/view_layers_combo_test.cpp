// The tool bar's layers combo over a drawing view: its list follows the view's document, a
// chosen layer becomes the active one (shown and unlocked first) as one undo step, cancelling
// shows the active layer again; and the view's page and selection queries.
#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPainter>

#include "model/document/containers/containers.h"
#include "model/document/layer.h"
#include "shell/toolbars/layers_combo.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/buttons/combo_box_button.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/layer_combo_commands.h"
#include "view/view_editing_context.h"

namespace {

// Puts a layers combo on a tool bar and checks it against a drawing view and its document. The
// host widget stands between them: commands and update requests that reach it are passed on to the
// view. An update fills the list or moves its selection, and a choice in the list changes the
// document's active layer. The combos share one current document, so SetUp and TearDown both make
// them forget it. The last tests need no combo and ask for the page centre and the ordered
// selection directly.
class LayersComboHost : public QWidget, public CKVSCommandTarget {
 public:
  bool OnCommand(uint32_t id, uint32_t code) override { return view != nullptr && view->OnCommand(id, code); }
  bool OnUpdateCommand(CKVSCmdUI& ui) override { return view != nullptr && view->OnUpdateCommand(ui); }
  bool event(QEvent* event) override {
    // Command events are offered to the command routing first; whatever it does not take must
    // reach QWidget, which does the ordinary event handling.
    if (DeliverCommandEvent(*this, event)) return true;
    return QWidget::event(event);
  }
  // Not owned. While it is null, both handlers report the command as not handled.
  CKalvenView* view = nullptr;
};

class ViewLayersComboTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_box = AddBox({300, 300, 700, 600});
    // Starts the tests with an empty history, so Undo cannot reach back into the setup.
    m_document.GetHistory().Clear();
    OpenView();
    m_host = std::make_unique<LayersComboHost>();
    m_host->view = m_view.get();
    auto* bar = new CKVSToolBar(m_host.get());
    bar->CreateEx(kCbrsAlignTop);
    auto typed = std::make_unique<CLayersComboBoxButton>();
    // The typed pointer is kept before the button moves into a pointer of the base type, which is
    // what InsertButton takes.
    m_combo = typed.get();
    std::unique_ptr<CKVSToolbarButton> button = std::move(typed);
    EXPECT_EQ(bar->InsertButton(button), 0);
    const SIZE size = bar->CalcFixedLayout(false, true);
    bar->setGeometry(0, 0, size.cx, size.cy);
    // The buttons are placed after the bar has its size, which comes from CalcFixedLayout.
    bar->PlaceButtons();
    m_host->resize(300, 60);
    m_host->show();
    ForgetLayersComboDocument(LayersComboDocument());
  }
  void TearDown() override {
    ForgetLayersComboDocument(LayersComboDocument());
    // The host holds a plain pointer to the view, so it goes before the base class tears down.
    m_host.reset();
    ViewTest::TearDown();
  }

  // Asks the view for the command's state, which as a side effect brings the combo's list and
  // selection up to date.
  void Update() {
    RecordedCmdUI ui(kCommandLayersCombo);
    EXPECT_TRUE(m_view->OnUpdateCommand(ui));
    EXPECT_EQ(ui.enabled, 1);
  }
  static void DeliverPosted() {
    // Delivers posted events only; timers and window system events need processEvents.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
  }
  // The user opens the list, steps to the layer's entry and takes it with Enter.
  void Choose(int32_t layerId) {
    QComboBox* box = m_combo->GetControl();
    const int entry = box->findData(layerId);
    // The choice starts one row above the target and steps down, so row 0 cannot be chosen this
    // way, and an unknown id (-1) fails here too. For row 2 the box is set to 1, and Down in the
    // open list lands on 2.
    ASSERT_GE(entry, 1);
    box->setCurrentIndex(entry - 1);
    // This first Down has to open the list, not step the entry, as the next line checks.
    QTest::keyClick(box, Qt::Key_Down);
    ASSERT_TRUE(box->view()->isVisible());
    QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Return);
    DeliverPosted();
  }
  int32_t SelectedLayer() const { return m_combo->GetControl()->currentData().toInt(); }
  // The position in the history, which goes up with a recorded step and back with Undo.
  int32_t Steps() { return m_document.GetHistory().GetPosition(); }

  CKVShape* m_box = nullptr;
  std::unique_ptr<LayersComboHost> m_host;
  CLayersComboBoxButton* m_combo = nullptr;  // owned by its bar
};

TEST_F(ViewLayersComboTest, TheUpdateFillsTheListFromTheViewsDocumentWithTheActiveLayerSelected) {
  QComboBox* box = m_combo->GetControl();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->count(), 0);
  Update();
  EXPECT_EQ(LayersComboDocument(), &m_document);
  ASSERT_EQ(box->count(), m_document.GetLayerCount());
  for (int entry = 0; entry < box->count(); ++entry) {
    EXPECT_EQ(box->itemText(entry).toStdU16String(), m_document.GetLayer(entry)->GetName());
    EXPECT_EQ(box->itemData(entry).toInt(), m_document.GetLayer(entry)->GetId());
  }
  EXPECT_EQ(SelectedLayer(), m_document.GetActiveLayerId());
  // The same document: the update only moves the selection.
  m_document.SetActiveLayer(nullptr, m_document.GetLayer(3)->GetId());
  Update();
  EXPECT_EQ(SelectedLayer(), m_document.GetLayer(3)->GetId());

  // Another document's view refills the list.
  CKVDocument second;
  second.InitNewDocument();
  second.ClearLayers();
  // Declared after its document, so the view is destroyed first.
  CKalvenView other;
  other.SetDocument(&second);
  RecordedCmdUI ui(kCommandLayersCombo);
  EXPECT_TRUE(other.OnUpdateCommand(ui));
  EXPECT_EQ(LayersComboDocument(), &second);
  // The box sits in the first view's host, yet it follows the other view's update because the
  // current document is shared.
  EXPECT_EQ(box->count(), 0) << "a document without layers leaves the list empty";
}

TEST_F(ViewLayersComboTest, ChoosingALayerMakesItActiveAsOneStepAndTheActiveOneRecordsNothing) {
  Update();
  const int32_t active = m_document.GetActiveLayerId();
  const int32_t target = m_document.GetLayer(2)->GetId();
  struct Case {
    const char* what;
    bool hidden;
    bool locked;
  };
  const Case cases[] = {{"a shown, unlocked layer", false, false}, {"a hidden, locked layer", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CKVLayer& layer = *m_document.FindLayerById(target);
    layer.SetVisible(nullptr, !c.hidden);
    layer.SetLocked(nullptr, c.locked);
    // Read after the layer was hidden and locked directly, so only the user's choice is counted.
    const int32_t steps = Steps();
    // Moves the focus off the drawing, so that the focus check below proves it was handed back.
    m_host->setFocus();
    Choose(target);
    EXPECT_EQ(m_document.GetActiveLayerId(), target);
    EXPECT_TRUE(layer.IsVisible());
    EXPECT_FALSE(layer.IsLocked());
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_TRUE(m_view->hasFocus()) << "the keyboard goes back to the drawing";
    // A single Undo has to bring back the active layer, the visibility and the lock together, as
    // they were recorded as one step.
    ASSERT_TRUE(m_document.Undo());
    EXPECT_EQ(m_document.GetActiveLayerId(), active);
    EXPECT_EQ(layer.IsVisible(), !c.hidden);
    EXPECT_EQ(layer.IsLocked(), c.locked);
    Update();
  }
  // The layer already active: nothing recorded.
  const int32_t steps = Steps();
  m_combo->SelectItemByData(static_cast<uint32_t>(m_document.GetLayer(0)->GetId()));
  Choose(m_document.GetLayer(1)->GetId());
  Update();
  const int32_t after = Steps();
  // Choose first sets the box to row 0 and then takes row 1 again, so this is a real pick of the
  // layer that is already active.
  Choose(m_document.GetLayer(1)->GetId());
  EXPECT_EQ(Steps(), after);
  EXPECT_EQ(after, steps + 1);
}

TEST_F(ViewLayersComboTest, CancellingTheListShowsTheActiveLayerAgain) {
  Update();
  const int32_t steps = Steps();
  QComboBox* box = m_combo->GetControl();
  // Moves the box in code, with no choice made by the user, before the list is opened and
  // dismissed.
  box->setCurrentIndex(5);
  QTest::keyClick(box, Qt::Key_Down);
  ASSERT_TRUE(box->view()->isVisible());
  QTest::keyClick(box->view(), Qt::Key_Escape);
  DeliverPosted();
  QCoreApplication::processEvents();
  DeliverPosted();
  EXPECT_EQ(SelectedLayer(), m_document.GetActiveLayerId());
  EXPECT_EQ(Steps(), steps) << "nothing recorded";
}

TEST_F(ViewLayersComboTest, EntriesArePaintedOnlyOnceADocumentWasHandedToTheCombos) {
  QComboBox* box = m_combo->GetControl();
  CLayersComboBox* painter = CLayersComboBox::Of(box);
  ASSERT_NE(painter, nullptr);
  EXPECT_EQ(painter->MeasureItem().height(), kLayersComboItemHeight);
  // The list has entries from here on, so the first paint below stays blank for want of a shared
  // document and not for want of a row.
  CLayersComboBox::Fill(box, &m_document, -1);
  // Draws entry 0 on a white image and returns how many pixels are no longer white.
  auto paint = [&] {
    QImage image(120, 15, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter on(&image);
    painter->DrawItem(on, QRect(0, 0, 120, 15), 0, false, false);
    on.end();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    }
    return inked;
  };
  EXPECT_EQ(paint(), 0);
  UpdateLayersComboButtons(&m_document);
  EXPECT_GT(paint(), 0);
}

TEST_F(ViewLayersComboTest, FillingDirectlySelectsTheWantedLayerOrNothing) {
  QComboBox* box = m_combo->GetControl();
  struct Case {
    CKVDocument* document;
    int32_t id;
    int result;
  };
  const int32_t third = m_document.GetLayer(2)->GetId();
  // Fill returns the selected row: the third layer gives 2, and -1 as the wanted id gives 0. An id
  // that no layer has gives -1 with the list still filled, and a null document gives 0 with the
  // list emptied.
  const Case cases[] = {{&m_document, third, 2}, {&m_document, -1, 0}, {&m_document, 4711, -1}, {nullptr, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(CLayersComboBox::Fill(box, c.document, c.id), c.result);
    EXPECT_EQ(box->count(), c.document != nullptr ? m_document.GetLayerCount() : 0);
  }
  EXPECT_EQ(CLayersComboBox::Fill(nullptr, &m_document, 1), 0);
}

TEST_F(ViewLayersComboTest, ThePageCentreIsHalfThePageSize) {
  m_document.SetCustomPaper(u"210 mm", u"297 mm", false);
  // Starts at values no page centre has, so a point left untouched would show.
  KV_DPOINT centre{-1, -1};
  // The result is false even though the point is filled in, so it must not be read as failure.
  EXPECT_FALSE(m_view->GetPageCentre(centre));
  EXPECT_DOUBLE_EQ(centre.x, m_view->GetPageWidth() * 0.5);
  EXPECT_DOUBLE_EQ(centre.y, m_view->GetPageHeight() * 0.5);
  // The page is measured in tenths of a millimetre: 210 mm is 2100 units, half of it 1050, and 297
  // mm gives 1485.
  EXPECT_DOUBLE_EQ(centre.x, 1050.0);
  EXPECT_DOUBLE_EQ(centre.y, 1485.0);
}

TEST_F(ViewLayersComboTest, SelectedDrawablesComeInSelectionOrderAloneAndInStackingOrderTogether) {
  CKVShape* second = AddBox({800, 300, 900, 400});
  CKVShape* third = AddBox({1000, 300, 1100, 400});
  CKVShape* fourth = AddBox({1200, 300, 1300, 400});
  std::vector<CKVPaint*> members = {third, fourth};
  CKVGroup* group = m_document.GroupPaints(CKVGroup::CreateGroupAround(m_page, members), members, *m_page, -1, false, true);
  ASSERT_NE(group, nullptr);
  struct Case {
    const char* what;
    std::vector<CKVPaint*> selection;
    std::vector<CKVPaint*> expected;
  };
  // A lone entry is kept even inside a group. Several are sorted from the bottom up, so m_box,
  // which was added first, precedes second. In the last case third is dropped because it lies in a
  // group, and m_box and group remain in stacking order.
  const Case cases[] = {
      {"one member of a group", {third}, {third}},
      {"two, top first", {second, m_box}, {m_box, second}},
      {"a member drops out beside top-level objects", {group, third, m_box}, {m_box, group}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // AddSelectionEntry adds to what is selected, so each case begins with an empty selection.
    m_view->ClearSelection();
    for (CKVPaint* paint : c.selection) m_view->AddSelectionEntry(paint);
    std::vector<CKVPaint*> list;
    CollectSelectedDrawables(m_view->GetEditingContext(), list);
    EXPECT_EQ(list, c.expected);
  }
}

}  // namespace

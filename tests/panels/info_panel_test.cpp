// The information panel as a user meets it: the first selected object's id and sub-id to read,
// its name, layer and description to edit. A name or description is sent once, when Enter is
// pressed or the field is left, and only to the first selected object; typing is never replaced
// by an update.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "dialogs/base/dialog_template.h"
#include "model/document/layer.h"
#include "model/drawables/paint/paint.h"
#include "panels/forms/info_panel.h"
#include "tests/app/support/panel_forms_fixture.h"

namespace {

// Each test adds shapes, selects them, opens a real panel and calls UpdateControls to load the
// fields. It then types or emits a signal and compares three results: what m_view recorded as
// sent, what the objects now hold, and how many undo steps there are. Open has to come before the
// field lookups, because they search the dialog kept in m_panel.
class InfoPanelTest : public InspectorPanelTest {
 protected:
  // The panel is both stored for the lookups below and returned, so a test can stop at ASSERT_NE
  // when it could not be opened.
  CDockInfoDlg* Open() {
    m_panel = OpenPanel<CDockInfoDlg>(kInfoPanelId);
    return m_panel;
  }
  // Widgets are looked up by control id on each call. The lookups built on this one use
  // qobject_cast, which gives null when the control is of another widget class.
  QWidget* Item(uint32_t id) const { return FindDialogItem(m_panel, static_cast<int32_t>(id)); }
  QLineEdit* Edit(uint32_t id) const { return qobject_cast<QLineEdit*>(Item(id)); }
  QPlainTextEdit* Description() const { return qobject_cast<QPlainTextEdit*>(Item(kObjectDescriptionId)); }
  QComboBox* Layers() const { return qobject_cast<QComboBox*>(Item(kObjectLayerId)); }
  static std::string Name(CKVPaint* object) { return kvplatform::Utf16ToUtf8String(object->GetNameCell().GetText()); }

  CDockInfoDlg* m_panel = nullptr;
};

TEST_F(InfoPanelTest, TheIdFieldsShowTheFirstObjectAndAreNeverEnabled) {
  CKVShape* box = AddBox({100, 100, 600, 400});
  CKVShape* other = AddBox({700, 100, 800, 200});
  ASSERT_NE(Open(), nullptr);
  // Both settings of the view's flag are tried, since the id fields must stay disabled even when
  // the view would enable them.
  for (bool handlerEnables : {false, true}) {
    SCOPED_TRACE(handlerEnables);
    m_view->enableIdFields = handlerEnables;
    for (CKVShape* first : {box, other}) {
      // The same two shapes are selected in both orders, so the ids shown must follow the first
      // entry of the selection and not the order of creation.
      Select({first, first == box ? other : box});
      m_panel->UpdateControls();
      EXPECT_EQ(Edit(kObjectIdId)->text().toStdString(), std::to_string(first->GetId()));
      EXPECT_EQ(Edit(kObjectSubIdId)->text().toStdString(), std::to_string(first->GetSubId()));
      EXPECT_FALSE(Edit(kObjectIdId)->isEnabled());
      EXPECT_FALSE(Edit(kObjectSubIdId)->isEnabled());
      EXPECT_TRUE(Edit(kObjectIdId)->isReadOnly());
      // The name field is enabled under the same selection, so the disabled id fields are not just
      // the effect of a disabled panel.
      EXPECT_TRUE(Edit(kObjectNameId)->isEnabled());
    }
  }
}

TEST_F(InfoPanelTest, ANameAndADescriptionGoToTheFirstSelectedObjectOnceEach) {
  CKVShape* first = AddBox({100, 100, 600, 400});
  CKVShape* second = AddBox({700, 100, 800, 200});
  Select({first, second});
  ASSERT_NE(Open(), nullptr);
  m_panel->UpdateControls();

  TypeAndEnter(Edit(kObjectNameId), "Pump 3");
  EXPECT_EQ(FocusedWidget(), m_view);
  // Leaving the field again after Enter has nothing more to send.
  FocusItem(Edit(kObjectNameId));
  FocusItem(m_view);
  EXPECT_EQ(m_view->Sent<std::u16string>(kObjectNameId), std::vector<std::u16string>{u"Pump 3"});
  EXPECT_EQ(Name(first), "Pump 3");
  EXPECT_EQ(Name(second), "");
  EXPECT_EQ(UndoSteps(), 1u);

  // The description's Enter sends it instead of breaking the line; leaving the field sends too.
  QPlainTextEdit* description = Description();
  FocusItem(description);
  QTest::keyClicks(description, "Feeds tank B");
  QTest::keyClick(description, Qt::Key_Return);
  EXPECT_EQ(description->toPlainText().toStdString(), "Feeds tank B");
  EXPECT_EQ(FocusedWidget(), m_view);
  FocusItem(description);
  // Ctrl+End puts the cursor after the last character, so the full stop is appended wherever
  // focusing left the cursor.
  QTest::keyClick(description, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(description, ".");
  FocusItem(m_view);
  // Each send carries the whole text of the field, so the second entry repeats the first sentence
  // with its full stop.
  EXPECT_EQ(m_view->Sent<std::u16string>(kObjectDescriptionId),
            (std::vector<std::u16string>{u"Feeds tank B", u"Feeds tank B."}));
  EXPECT_EQ(first->GetDescriptionCell().GetText(), u"Feeds tank B.");
  EXPECT_EQ(second->GetDescriptionCell().GetText(), u"");
  // One step for the name and one for each of the two descriptions sent: 1 + 2 = 3.
  EXPECT_EQ(UndoSteps(), 3u);
}

TEST_F(InfoPanelTest, AnUpdateLeavesTheTypingAloneAndEscapeDropsIt) {
  CKVShape* box = AddBox({100, 100, 600, 400});
  // The texts are set on the object directly, not through the panel, so the send record and the
  // undo count are still empty for the checks at the end.
  box->SetName(nullptr, u"Valve");
  box->SetDescription(nullptr, u"Main line");
  Select({box});
  ASSERT_NE(Open(), nullptr);
  m_panel->UpdateControls();
  EXPECT_EQ(Edit(kObjectNameId)->text().toStdString(), "Valve");
  EXPECT_EQ(Description()->toPlainText().toStdString(), "Main line");

  QLineEdit* name = Edit(kObjectNameId);
  FocusItem(name);
  // The cursor moves to the end without selecting, so the typing is added to "Valve" and does not
  // replace it.
  name->end(false);
  QTest::keyClicks(name, " 2");
  // The object changes while the field holds unsent typing, which is the case where an update
  // could overwrite it.
  box->SetName(nullptr, u"Renamed elsewhere");
  m_panel->UpdateControls();
  EXPECT_EQ(name->text().toStdString(), "Valve 2");
  // Escape restores the text loaded before the typing, "Valve", and not the object's newer name.
  // That name appears only at the next UpdateControls, when the field is no longer being edited.
  QTest::keyClick(name, Qt::Key_Escape);
  EXPECT_EQ(name->text().toStdString(), "Valve");
  EXPECT_EQ(FocusedWidget(), m_view);
  m_panel->UpdateControls();
  EXPECT_EQ(name->text().toStdString(), "Renamed elsewhere");

  QPlainTextEdit* description = Description();
  FocusItem(description);
  QTest::keyClick(description, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(description, " typo");
  QTest::keyClick(description, Qt::Key_Escape);
  EXPECT_EQ(description->toPlainText().toStdString(), "Main line");
  EXPECT_TRUE(m_view->sent.empty()) << "nothing typed was kept, so nothing is sent on leaving";
  EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(InfoPanelTest, TheLayerListHoldsTheDocumentsLayersAndSendsOnlyAChange) {
  CKVShape* box = AddBox({100, 100, 600, 400});
  CKVShape* other = AddBox({700, 100, 800, 200});
  // Two layers are needed: index 0 as the starting layer and index 1 as the change.
  ASSERT_GE(m_document.GetLayerCount(), 2);
  const int32_t firstLayer = m_document.GetLayer(0)->GetId();
  const int32_t secondLayer = m_document.GetLayer(1)->GetId();
  box->SetLayer(nullptr, firstLayer);
  other->SetLayer(nullptr, firstLayer);
  Select({box, other});
  ASSERT_NE(Open(), nullptr);
  m_panel->UpdateControls();
  QComboBox* layers = Layers();
  ASSERT_EQ(layers->count(), m_document.GetLayerCount());
  for (int i = 0; i < layers->count(); ++i) {
    EXPECT_EQ(layers->itemText(i).toStdU16String(), m_document.GetLayer(i)->GetName());
    // The item data is the layer's id, and that id is what gets sent below, not the position in
    // the list.
    EXPECT_EQ(layers->itemData(i).toInt(), m_document.GetLayer(i)->GetId());
  }
  EXPECT_EQ(layers->currentIndex(), 0);

  // The object's own layer again: nothing to send.
  Q_EMIT layers->activated(0);
  EXPECT_TRUE(m_view->sent.empty());
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so a pick is imitated by
  // moving the index and then emitting the signal.
  layers->setCurrentIndex(1);
  Q_EMIT layers->activated(1);
  EXPECT_EQ(m_view->Sent<int32_t>(kObjectLayerId), std::vector<int32_t>{secondLayer});
  EXPECT_EQ(box->GetLayer(), secondLayer);
  // A layer choice reaches both selected shapes, while a name goes to the first only, and it still
  // makes a single undo step.
  EXPECT_EQ(other->GetLayer(), secondLayer);
  EXPECT_EQ(UndoSteps(), 1u);

  // A layer added to the document shows at the next update.
  m_document.AddLayer(nullptr);
  m_panel->UpdateControls();
  EXPECT_EQ(layers->count(), m_document.GetLayerCount());
  // Refilling the list must keep the choice: the count grows, but the current entry is still the
  // object's layer.
  EXPECT_EQ(layers->currentData().toInt(), secondLayer);
}

// Whether the picture holds a pixel of the colour.
bool LayerPictureHolds(const QImage& picture, QRgb colour) {
  // The comparison is exact and includes the alpha byte, so the picture must have full alpha for
  // an 0xFF colour to match.
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) == colour) return true;
    }
  }
  return false;
}

// The closed list shows the object's layer as its swatch of the layer's colour.
TEST_F(InfoPanelTest, TheLayerListPaintsTheChosenLayerInItsColour) {
  ASSERT_GE(m_document.GetLayerCount(), 2);
  CKVLayer* red = m_document.GetLayer(0);
  CKVLayer* green = m_document.GetLayer(1);
  // KV_COLOR has red in the lowest byte and QRgb has blue there, so 0x0000FF here is looked for as
  // 0xFFFF0000 in the picture.
  red->SetColor(nullptr, KV_COLOR::FromRgb(0x0000FF));
  green->SetColor(nullptr, KV_COLOR::FromRgb(0x00FF00));
  CKVShape* box = AddBox({100, 100, 600, 400});
  ASSERT_NE(Open(), nullptr);
  struct Case {
    CKVLayer* layer;
    QRgb shown;
    QRgb hidden;
  };
  // The box goes to the green layer first and then to the red one, so a swatch left over from the
  // first pass fails the hidden check of the second.
  for (const Case& c : {Case{green, 0xFF00FF00, 0xFFFF0000}, Case{red, 0xFFFF0000, 0xFF00FF00}}) {
    SCOPED_TRACE(kvplatform::Utf16ToUtf8String(c.layer->GetName()));
    box->SetLayer(nullptr, c.layer->GetId());
    Select({box});
    m_panel->UpdateControls();
    // Converting to RGB32 sets the alpha to 0xFF, which lets the pixels equal the constants of the
    // table.
    const QImage picture = Layers()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(LayerPictureHolds(picture, c.shown));
    EXPECT_FALSE(LayerPictureHolds(picture, c.hidden));
  }
}

TEST_F(InfoPanelTest, WithoutASelectionTheFieldsAreDisabled) {
  ASSERT_NE(Open(), nullptr);
  m_panel->UpdateControls();
  EXPECT_FALSE(m_panel->isEnabled());
  EXPECT_FALSE(Edit(kObjectNameId)->isEnabled());
  EXPECT_FALSE(Layers()->isEnabled());
  EXPECT_EQ(Layers()->count(), m_document.GetLayerCount()) << "the list still shows the document";

  // An empty selection still leaves a document whose layers can be listed. Without a main window
  // there is none, and the list must become empty.
  SetMainWindow(nullptr);
  m_panel->UpdateControls();
  EXPECT_FALSE(Description()->isEnabled());
  EXPECT_EQ(Layers()->count(), 0);
}

TEST_F(InfoPanelTest, TheFactoryAndACloneMakeInformationPanels) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(m_panel->GetCaption(), u"Information");
  // The unique_ptr takes over the raw pointer that Clone returns, so the copy is destroyed at the
  // end of the test.
  std::unique_ptr<CDlgForm> clone(m_panel->Clone(m_host.get()));
  ASSERT_NE(dynamic_cast<CDockInfoDlg*>(clone.get()), nullptr);
  EXPECT_EQ(clone->GetDialogId(), kInfoPanelId);
  // An id for which the factory has no form gives null, not some default panel.
  EXPECT_EQ(CreatePanelForm(2562, m_host.get()), nullptr);
}

}  // namespace

// The information page as a user meets it: the object's id, kind, size and angle to read, its
// name, layer and description to edit, and one information record to the view on Apply that
// carries only what the user changed.
#include <QLineEdit>
#include <QPlainTextEdit>

#include <QTabBar>

#include "dialogs/base/dialog_template.h"
#include "model/document/layer.h"
#include "sheet_page_fixture.h"
#include "sheets/objsheet/fill_page.h"
#include "sheets/objsheet/info_layer_combo_box.h"
#include "sheets/objsheet/info_page.h"

namespace {

// Opens the page on boxes, groups or nothing, types and picks as a user would, and compares the
// fields, the change mask and the record sent by Apply. Open gives the page its source and shows
// it; the small accessors then find its controls by id. Retype and ChooseEntry make the changes,
// each of which is expected in the mask immediately, before Apply. Apply sends one record for the
// set bits and clears them. Expected lengths are made with the formatter for lengths, so the tests
// do not fix its wording.
constexpr int32_t kIdEdit = 1179;
constexpr int32_t kSubIdEdit = 1170;
constexpr int32_t kNameEdit = 1173;
constexpr int32_t kDescriptionEdit = 1175;
constexpr int32_t kTypeEdit = 1176;
constexpr int32_t kWidthEdit = 1177;
constexpr int32_t kHeightEdit = 1178;
constexpr int32_t kAngleEdit = 1180;

class InfoPageTest : public SheetPageTest {
 protected:
  // The document may be left out, in which case the fixture's own is used. It is passed even when
  // the object is null, so the empty page in the tests lacks an object but not a document.
  CKVInfoPage* Open(CKVPlaceObject* object, CKVDocument* document = nullptr) {
    auto made = std::make_unique<CKVInfoPage>();
    made->SetSource(document != nullptr ? document : &m_document, object);
    m_info = ShowPage(std::move(made));
    return m_info;
  }
  // Gives null for a control that is not a QLineEdit. The description is a QPlainTextEdit, so it
  // has its own accessor and cannot be read with Text().
  QLineEdit* Edit(int32_t id) const { return qobject_cast<QLineEdit*>(m_info->GetDlgItem(id)); }
  std::string Text(int32_t id) const { return Edit(id)->text().toStdString(); }
  QPlainTextEdit* Description() const { return qobject_cast<QPlainTextEdit*>(m_info->GetDlgItem(kDescriptionEdit)); }
  std::vector<KVInfoValues> Records() const { return m_view->Sent<KVInfoValues>(kInfoValuesRecordId); }
  // Types into the edit as a user does, without leaving it.
  static void Retype(QWidget* edit, const QString& text) {
    FocusItem(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  // Returns the layer's id, not its position in the document; finding its row in the list takes
  // findData.
  int32_t AddNamedLayer(const std::u16string& name) {
    const int32_t id = m_document.AddLayer(nullptr);
    m_document.SetLayerName(nullptr, id, name);
    return id;
  }

  CKVInfoPage* m_info = nullptr;
};

TEST(InfoAngleText, DegreesWithOneDecimalAndTheUnit) {
  const struct {
    double radians;
    const char16_t* shown;
  } cases[] = {
      {0.0, u"0.0 deg"},
      {0.5236, u"30.0 deg"},
      {3.1415926535, u"180.0 deg"},
      {-1.5708, u"-90.0 deg"},
      {0.00087, u"0.0 deg"},  // 0.05 degrees rounds to the shown decimal
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radians);
    EXPECT_EQ(FormatInfoAngle(c.radians), c.shown);
  }
}

TEST_F(InfoPageTest, TheIdentityAndGeometryAreShownAndCannotBeTyped) {
  // The four numbers are two corners, so the box measures 600 - 100 = 500 by 400 - 100 = 300.
  CKVShape* box = AddBox({100, 100, 600, 400});
  box->SetAngle(nullptr, 0.5236);
  box->SetName(nullptr, u"Pump");
  box->SetDescription(nullptr, u"Feeds tank B");
  ASSERT_NE(Open(box), nullptr);

  EXPECT_EQ(Text(kIdEdit), std::to_string(box->GetId()));
  EXPECT_EQ(Text(kSubIdEdit), std::to_string(box->GetSubId()));
  EXPECT_EQ(Text(kTypeEdit), "Shape");
  std::u16string width;
  // The width stays 500 although the box is turned by 30 degrees: the page shows the object's own
  // size, not that of the area the turned box covers.
  FormatLengthWithUnits(width, 500.0, kUnitMillimeters, true);
  EXPECT_EQ(Edit(kWidthEdit)->text().toStdU16String(), width);
  std::u16string height;
  FormatLengthWithUnits(height, 300.0, kUnitMillimeters, true);
  EXPECT_EQ(Edit(kHeightEdit)->text().toStdU16String(), height);
  EXPECT_EQ(Text(kAngleEdit), "30.0 deg");
  EXPECT_EQ(Text(kNameEdit), "Pump");
  EXPECT_EQ(Description()->toPlainText().toStdString(), "Feeds tank B");

  for (int32_t id : {kIdEdit, kSubIdEdit, kTypeEdit, kWidthEdit, kHeightEdit, kAngleEdit}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(Edit(id)->isReadOnly());
    const QString before = Edit(id)->text();
    FocusItem(Edit(id));
    // Tries real typing as well as asking for the read-only flag, so a field that accepts keys in
    // spite of the flag would be found.
    QTest::keyClicks(Edit(id), "77");
    EXPECT_EQ(Edit(id)->text(), before);
  }
  EXPECT_FALSE(Edit(kNameEdit)->isReadOnly());
  EXPECT_FALSE(Description()->isReadOnly());
  // Showing the values changed nothing.
  EXPECT_EQ(m_info->GetChangeMask(), 0);
  EXPECT_FALSE(m_info->IsModified());
  // Filling the fields while opening must not count as editing, otherwise opening and confirming
  // the sheet would already send a record.
  m_info->Apply();
  EXPECT_TRUE(m_view->sent.empty());
}

TEST_F(InfoPageTest, AGroupShowsItsKindAndSizeAndItsFieldsStayEditable) {
  CKVShape* a = AddBox({100, 100, 300, 300});
  CKVShape* b = AddBox({400, 200, 700, 500});
  std::unique_ptr<CKVGroup> group = CKVGroup::CreateGroupAround(m_page, {a, b});
  ASSERT_NE(group, nullptr);
  ASSERT_NE(Open(group.get()), nullptr);
  EXPECT_EQ(Text(kTypeEdit), "Group");
  std::u16string width;
  // The group spans its members, from 100 on the left of the first to 700 on the right of the
  // second, which makes 600.
  FormatLengthWithUnits(width, 600.0, kUnitMillimeters, true);
  EXPECT_EQ(Edit(kWidthEdit)->text().toStdU16String(), width);
  EXPECT_EQ(Text(kAngleEdit), "0.0 deg");
  EXPECT_FALSE(Edit(kNameEdit)->isReadOnly());
  EXPECT_FALSE(Description()->isReadOnly());
  EXPECT_TRUE(m_info->GetLayerList()->isEnabled());
}

TEST_F(InfoPageTest, WithoutAnObjectEverythingIsEmptyAndNothingCanBeChanged) {
  ASSERT_NE(Open(nullptr), nullptr);
  for (int32_t id : {kIdEdit, kSubIdEdit, kNameEdit, kTypeEdit, kWidthEdit, kHeightEdit, kAngleEdit}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Text(id), "");
  }
  EXPECT_TRUE(Edit(kNameEdit)->isReadOnly());
  EXPECT_TRUE(Description()->isReadOnly());
  EXPECT_FALSE(m_info->GetLayerList()->isEnabled());
  FocusItem(Edit(kNameEdit));
  // The name field is read-only here, so the typed text must neither set the name bit nor lead to
  // a record on Apply.
  QTest::keyClicks(Edit(kNameEdit), "Pump");
  m_info->Apply();
  EXPECT_EQ(m_info->GetChangeMask(), 0);
  EXPECT_TRUE(m_view->sent.empty());
}

// Each edit the user makes sets its own bit; the record carries the fields of the set bits, and
// a name typed just before OK counts without the field being left.
TEST_F(InfoPageTest, TheRecordCarriesWhatTheUserChangedAndNothingElse) {
  // Created once, before the loop, so all cases can pick the same layer.
  const int32_t pumps = AddNamedLayer(u"Pumps");
  // A null text means the case leaves that field alone, and the mask lists exactly the fields it
  // touches. The second row changes "Box" to "box", so the comparison with the loaded name has to
  // respect upper and lower case.
  const struct {
    const char* what;
    const char* name;         // typed into the name field, or null
    const char* description;  // typed into the description, or null
    bool pickLayer;
    int32_t mask;
  } cases[] = {
      {"name", "Pump 3", nullptr, false, kInfoName},
      {"name differing in case only", "box", nullptr, false, kInfoName},
      {"description", nullptr, "Feeds tank B", false, kInfoDescription},
      {"layer", nullptr, nullptr, true, kInfoLayer},
      {"all three", "Valve", "Closed at night", true, kInfoName | kInfoLayer | kInfoDescription},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CKVShape* box = AddBox({100, 100, 600, 400});
    box->SetName(nullptr, u"Box");
    box->SetDescription(nullptr, u"Plain");
    const int32_t firstLayer = box->GetLayer();
    // Removes the previous case's record, so that the counts of one further down belong to this
    // case.
    m_view->sent.clear();
    ASSERT_NE(Open(box), nullptr);
    if (c.name != nullptr) Retype(Edit(kNameEdit), QString::fromUtf8(c.name));
    if (c.description != nullptr) Retype(Description(), QString::fromUtf8(c.description));
    if (c.pickLayer) {
      CInfoLayerComboBox* layers = m_info->GetLayerList();
      // Makes sure the list starts on the box's own layer; the pick that follows is then a real
      // change and not a first selection.
      ASSERT_EQ(layers->itemData(layers->currentIndex()).toInt(), firstLayer);
      ChooseEntry(*layers, layers->findData(pumps));
    }
    // Read while the last edited field still has the focus, so the bit must be set by the typing
    // itself.
    EXPECT_EQ(m_info->GetChangeMask(), c.mask);
    EXPECT_EQ(m_info->IsModified(), c.mask != 0);

    m_info->Apply();
    const std::vector<KVInfoValues> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].changeMask, c.mask);
    // Only the fields the case changed are compared; the contents of the others are not part of
    // what the record promises, since their bits are not set.
    if (c.name != nullptr) EXPECT_EQ(records[0].name, QString::fromUtf8(c.name).toStdU16String());
    if (c.description != nullptr) {
      EXPECT_EQ(records[0].description, QString::fromUtf8(c.description).toStdU16String());
    }
    if (c.pickLayer) EXPECT_EQ(records[0].layerId, pumps);
    // Applied: a second Apply has nothing to send.
    EXPECT_EQ(m_info->GetChangeMask(), 0);
    EXPECT_FALSE(m_info->IsModified());
    m_info->Apply();
    // Still one record in total: the first Apply cleared the bits, so the second had nothing to
    // send.
    EXPECT_EQ(Records().size(), 1u);
  }
}

TEST_F(InfoPageTest, TheLayerListNamesTheDocumentsLayersInOrder) {
  const int32_t pumps = AddNamedLayer(u"Pumps");
  const int32_t valves = AddNamedLayer(u"Valves");
  CKVShape* box = AddBox({100, 100, 600, 400});
  // Set before the page opens, because the page takes the selected layer from the object when it
  // is shown.
  box->SetLayerDirect(valves);
  ASSERT_NE(Open(box), nullptr);
  CInfoLayerComboBox* layers = m_info->GetLayerList();
  ASSERT_EQ(layers->count(), m_document.GetLayerCount());
  for (int32_t index = 0; index < m_document.GetLayerCount(); ++index) {
    SCOPED_TRACE(index);
    // Each row carries the layer's id as its data, so selection and comparison work by id and do
    // not depend on the row number or the name.
    EXPECT_EQ(layers->itemData(index).toInt(), m_document.GetLayer(index)->GetId());
    EXPECT_EQ(layers->itemText(index).toStdU16String(), m_document.GetLayer(index)->GetName());
  }
  EXPECT_EQ(layers->GetSelectedLayer(), valves);

  // Choosing the layer the object is on already is no change.
  ChooseEntry(*layers, layers->findData(valves));
  EXPECT_EQ(m_info->GetChangeMask(), 0);
  ChooseEntry(*layers, layers->findData(pumps));
  EXPECT_EQ(m_info->GetChangeMask(), kInfoLayer);
}

TEST_F(InfoPageTest, ALayerThatNoLongerExistsSelectsNothingAndStaysUnlessPicked) {
  AddNamedLayer(u"Pumps");
  CKVShape* box = AddBox({100, 100, 600, 400});
  // No layer of the document has this id, so no row matches and the index is -1, Qt's value for no
  // selection.
  box->SetLayerDirect(4711);
  ASSERT_NE(Open(box), nullptr);
  EXPECT_EQ(m_info->GetLayerList()->currentIndex(), -1);
  Retype(Edit(kNameEdit), "Pump");
  m_info->Apply();
  const std::vector<KVInfoValues> records = Records();
  ASSERT_EQ(records.size(), 1u);
  // The mask holds the name alone. The missing selection is not taken for a choice, so the record
  // does not ask for a move to another layer.
  EXPECT_EQ(records[0].changeMask, kInfoName);
}

TEST_F(InfoPageTest, LeavingThePageKeepsWhatWasTyped) {
  CKVShape* box = AddBox({100, 100, 600, 400});
  ASSERT_NE(Open(box), nullptr);
  Retype(Description(), "Line one");
  // Return makes a new line in the description and is not taken as the sheet's confirmation; the
  // line break arrives in the record as a single \n.
  QTest::keyClick(Description(), Qt::Key_Return);
  QTest::keyClicks(Description(), "Line two");
  // Called directly, as when the user changes to another page. It has to agree to being left, and
  // the typed text and its bit must survive.
  EXPECT_TRUE(m_info->OnKillActive());
  EXPECT_EQ(m_info->GetChangeMask(), kInfoDescription);
  m_info->Apply();
  const std::vector<KVInfoValues> records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].description, u"Line one\nLine two");
}

// The page reached by its tab after the sheet is on screen shows its items, the owner-drawn
// list among them.
TEST_F(InfoPageTest, APageReachedByItsTabShowsItsItems) {
  CKVShape* box = AddBox({100, 100, 600, 400});
  // The sheet is put together by hand with the information page second, so it is not the page on
  // screen when the sheet opens.
  m_sheet = std::make_unique<CKVPropertySheet>(u"Shape Properties", nullptr);
  auto fill = std::make_unique<CKVFillPage>(kFillPageFillGroup | kFillPageShadowGroup);
  fill->SetSource(&m_document, box);
  m_sheet->AddPage(std::move(fill));
  auto info = std::make_unique<CKVInfoPage>();
  info->SetSource(&m_document, box);
  m_info = static_cast<CKVInfoPage*>(m_sheet->AddPage(std::move(info)));
  m_sheet->OnInitDialog();
  m_sheet->show();
  QCoreApplication::processEvents();
  auto* tabs = m_sheet->findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  // Clicks the middle of the second tab, index 1, instead of calling SetActivePage, so the switch
  // takes the way a user's click does.
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
  QCoreApplication::processEvents();
  ASSERT_EQ(m_sheet->GetActivePage(), m_info);
  // Qt reports a widget as visible only if its parents are visible too, so this also covers the
  // page that holds the fields.
  for (int32_t id : {kIdEdit, kNameEdit, kAngleEdit}) EXPECT_TRUE(Edit(id)->isVisible()) << id;
  EXPECT_TRUE(Description()->isVisible());
  EXPECT_TRUE(m_info->GetLayerList()->isVisible());
  // Being visible is not enough: the field of a page opened late must also take the focus and
  // accept typed text.
  Retype(Edit(kNameEdit), "Pump");
  EXPECT_EQ(Text(kNameEdit), "Pump");
}

}  // namespace

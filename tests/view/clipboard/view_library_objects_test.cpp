// The commands between a drawing and the current library: Substitute puts copies of the selected
// library item (or of the first selected drawable) where the other selected drawables were, glued
// as they were and as one undo step; Put into Library makes the selection a new item of the
// library; Replace makes it the selected item's content, keeping the item's name and icon. None
// of them does anything without a current library that shows in a bar.
#include <gtest/gtest.h>

#include <QTest>

#include "model/cells/objects/commands/command_history.h"
#include "model/connectors/connector.h"
#include "model/document/containers/library.h"
#include "model/document/drawing/preview_layout.h"
#include "model/placed/end_points.h"
#include "model/placed/glue_index.h"
#include "panels/library/library_bar.h"
#include "render/library_icons.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_clipboard_fixture.h"
#include "toolkit/commands/command_ids.h"

namespace {

// The two fills mark where a copy came from: the library item or the first selected box. They must
// stay different, or the Substitute cases could not tell one source from the other.
constexpr COLORREF kItemFill = 0x00C000;
constexpr COLORREF kFirstFill = 0xC00000;

// Drawing 0 holds the objects under test and is the one shown in the view. Drawing 1 only serves
// to draw the shapes that masters are made from, so making an item leaves the paint count and undo
// position of drawing 0 alone.
class LibraryObjectsTest : public ClipboardViewTest {
 protected:
  void SetUp() override {
    ClipboardViewTest::SetUp();
    InstallLibraryIconHost();
    m_library.InitNewLibrary();
    m_bar = std::make_unique<CLibraryBar>();
    m_bar->AppendLibrary(&m_library);
    m_bar->SelectLibrary(&m_library, true);
    m_view = &OpenView(0);
  }
  // The bar goes first, while the library it was given still exists. CurrentLibrary() hands out a
  // reference to state shared beyond this fixture, so it is cleared here; otherwise the next test
  // would find a pointer to a library destroyed with this object.
  void TearDown() override {
    m_bar.reset();
    CurrentLibrary() = nullptr;
    ClipboardViewTest::TearDown();
  }

  CKVShape* Box(KV_DRECT box, COLORREF fill) {
    CKVShape* shape = AddBox(0, box);
    shape->GetFillPart().SetFillColorRGB(fill);
    return shape;
  }

  // A master of the library whose content is a copy of a small green box drawn in the second
  // drawing.
  CKVMasterObject* AddItem(const std::u16string& name) {
    // AddMaster takes over the object, so the code goes on with the pointer it returns and the
    // library owns the master. Each call leaves one more box on the page of drawing 1.
    auto made = std::make_unique<CKVMasterObject>();
    made->SetName(name);
    CKVMasterObject* master = m_library.AddMaster(std::move(made));
    CKVShape* box = AddBox(1, {0.0, 0.0, 60.0, 60.0});
    box->GetFillPart().SetFillColorRGB(kItemFill);
    master->MakeContentFrom(*box);
    return master;
  }

  // The begin of the connector is glued to the first argument and the end to the second; the
  // Substitute test relies on this when it reads the begin and end links. Creating and gluing
  // happen inside one user action.
  CKVConnector* Connect(CKVPaint* from, CKVPaint* to) {
    Model(0).BeginUserAction(true);
    CKVConnector* connector = CreateConnector(&Page(0), Page(0).NewObjectId());
    connector->GlueEndsToShapes(from, to);
    Model(0).EndUserAction(false);
    return connector;
  }

  // The order of the arguments matters: with no library item selected, Substitute copies the first
  // entry and replaces the others.
  void Select(std::initializer_list<CKVPaint*> paints) {
    m_view->ClearSelection();
    for (CKVPaint* paint : paints) m_view->AddSelectionEntry(paint);
  }

  bool Send(uint32_t id) { return m_view->OnCommand(id, 0); }

  // Gives the recorded state as a number, 1 for enabled and 0 for greyed. A command the view does
  // not handle fails the expectation; ASSERT_TRUE cannot be used here, since it returns without a
  // value.
  int Enabled(uint32_t id) {
    RecordedCmdUI ui(id);
    EXPECT_TRUE(m_view->OnUpdateCommand(ui)) << id;
    return ui.enabled;
  }

  // Declared before the bar that is given its address: members are destroyed in reverse order, so
  // the library outlives the bar even if TearDown did not run.
  CKVLibrary m_library;
  std::unique_ptr<CLibraryBar> m_bar;
  CKalvenView* m_view = nullptr;
};

TEST_F(LibraryObjectsTest, SubstituteReplacesTheSelectedDrawablesWithCopiesInTheirPlacesAndGlue) {
  struct SubstituteCase {
    const char* what;
    bool itemSelected;
    // Which of the three selected boxes are replaced, and the fill their copies have.
    bool replaced[3];
    COLORREF copyFill;
  };
  const SubstituteCase cases[] = {
      {"a library item selected", true, {true, true, true}, kItemFill},
      {"no library item: copies of the first", false, {false, true, true}, kFirstFill},
  };
  // The boxes measure 200x100, 100x200 and 300x100, so a copy that kept the size of its source
  // instead of taking that of the replaced box would show up.
  CKVShape* boxes[3] = {Box({100, 100, 300, 200}, kFirstFill), Box({600, 100, 700, 300}, kViewBoxFill),
                        Box({100, 600, 400, 700}, kViewBoxFill)};
  // Both glued boxes are replaced in either case, so both links have to pass to copies.
  CKVConnector* connector = Connect(boxes[1], boxes[2]);
  CKVMasterObject* item = AddItem(u"Router");
  for (const SubstituteCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_bar->SetSelectedItem(c.itemSelected ? item : nullptr);
    Select({boxes[0], boxes[1], boxes[2]});
    // Read anew in each case and after all the setup, so that only the command itself can account
    // for a difference.
    const int32_t count = Page(0).GetPaintCount();
    const int32_t steps = Model(0).GetHistory().GetPosition();
    ASSERT_EQ(Enabled(kCommandSubstitute), 1);
    ASSERT_TRUE(Send(kCommandSubstitute));
    EXPECT_EQ(Page(0).GetPaintCount(), count) << "each copy takes its object's place";
    EXPECT_EQ(Model(0).GetHistory().GetPosition(), steps + 1) << "one undo step";
    CKVPaint* now[3] = {};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      // A copy takes over the id of the object it replaces, so the lookup by the old id finds the
      // copy. The replaced boxes are still read below and must stay alive off the page, because
      // undo puts the very same objects back.
      now[i] = Model(0).FindObjectById(boxes[i]->GetId())->AsPaint();
      ASSERT_NE(now[i], nullptr);
      EXPECT_EQ(now[i] != boxes[i], c.replaced[i]);
      // For a kept box now[i] and boxes[i] are one object, so this and the position and size
      // checks say something only about the replaced ones.
      EXPECT_EQ(now[i]->GetFillColorRGB(nullptr), static_cast<int32_t>(c.replaced[i] ? c.copyFill : boxes[i]->GetFillColorRGB(nullptr)));
      EXPECT_DOUBLE_EQ(now[i]->GetPinXCell().GetDouble(), boxes[i]->GetPinXCell().GetDouble());
      EXPECT_DOUBLE_EQ(now[i]->GetPinYCell().GetDouble(), boxes[i]->GetPinYCell().GetDouble());
      EXPECT_DOUBLE_EQ(now[i]->GetWidthCell().GetDouble(), boxes[i]->GetWidthCell().GetDouble());
      EXPECT_DOUBLE_EQ(now[i]->GetHeightCell().GetDouble(), boxes[i]->GetHeightCell().GetDouble());
      EXPECT_NE(m_view->FindSelectionEntry(now[i]), nullptr) << "the copies are the selection";
      if (c.replaced[i]) EXPECT_EQ(m_view->FindSelectionEntry(boxes[i]), nullptr);
    }
    // The connector stays glued to the copies and follows them.
    EXPECT_EQ(Model(0).GetGlueIndex().GetBeginLink(connector->GetId()), now[1]->GetId());
    EXPECT_EQ(Model(0).GetGlueIndex().GetEndLink(connector->GetId()), now[2]->GetId());
    const double endY = connector->GetEndPoints()->endY.GetDouble();
    Model(0).BeginUserAction(true);
    // The move of 300 is larger than the tolerance used below, the copy's height of 100, so an end
    // that stayed behind would fail the check.
    now[2]->MoveBy({0.0, 300.0}, &Model(0).GetHistory());
    Model(0).EndUserAction(false);
    // The end walks to the side of the copy it now faces, within the copy's height.
    EXPECT_NEAR(connector->GetEndPoints()->endY.GetDouble(), endY + 300.0, now[2]->GetHeightCell().GetDouble());
    // Undo of the move, then of the substitution, brings the old boxes back.
    ASSERT_TRUE(Model(0).Undo());
    // The second undo also readies the next case, which selects the same boxes again and needs
    // them on the page.
    ASSERT_TRUE(Model(0).Undo());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Model(0).FindObjectById(boxes[i]->GetId()), boxes[i]) << i;
  }
}

TEST_F(LibraryObjectsTest, ASubstitutedCopyIsDrawnWhollyInsideTheBoxOfTheObjectItReplaced) {
  struct OutlineCase {
    const char* what;
    KV_DRECT item;
    bool oval;
  };
  // Fitting the oval into the 200x100 box takes factors of 0.4 across and about 0.29 down; the
  // small box needs about 3.3 and 1.7. Both directions differ in each case, so scaling by a single
  // factor would miss the expected bounds.
  const OutlineCase cases[] = {
      {"a larger oval", {0, 0, 500, 350}, true},
      {"a smaller box", {0, 0, 60, 60}, false},
  };
  CKVShape* box = Box({100, 100, 300, 200}, kFirstFill);
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto made = std::make_unique<CKVMasterObject>();
    CKVMasterObject* item = m_library.AddMaster(std::move(made));
    Model(1).BeginUserAction(true);
    CKVShape* shape = c.oval ? Page(1).DrawOval({c.item.left, c.item.top}, {c.item.right, c.item.bottom})
                             : Page(1).DrawRect({c.item.left, c.item.top}, {c.item.right, c.item.bottom});
    Model(1).EndUserAction(false);
    item->MakeContentFrom(*shape);
    m_bar->SetSelectedItem(item);
    Select({box});
    ASSERT_TRUE(Send(kCommandSubstitute));
    CKVPaint* copy = Model(0).FindObjectById(box->GetId())->AsPaint();
    ASSERT_NE(copy, box);
    // Starts inside out, with left beyond right and top beyond bottom, so that the first outline
    // added sets all four sides. Starting from zeros would keep the origin within the bounds.
    KV_DRECT drawn{1e101, 1e101, -1e101, -1e101};
    DefaultPreviewDrawer().AddToBounds(*copy, drawn);
    EXPECT_NEAR(drawn.left, 100, 2);
    EXPECT_NEAR(drawn.top, 100, 2);
    EXPECT_NEAR(drawn.right, 300, 2);
    EXPECT_NEAR(drawn.bottom, 200, 2);
    // Puts the original box back, as the next case selects it through the same pointer.
    ASSERT_TRUE(Model(0).Undo());
  }
}

TEST_F(LibraryObjectsTest, PutIntoLibraryAddsTheSelectionAsANewSelectedItem) {
  CKVShape* left = Box({100, 100, 300, 200}, kFirstFill);
  CKVShape* right = Box({500, 150, 600, 400}, kViewBoxFill);
  CKVShape* named = Box({100, 600, 200, 700}, kViewBoxFill);
  named->SetName(nullptr, u"Switch");
  struct PutCase {
    const char* what;
    std::vector<CKVPaint*> selection;
    std::u16string name;
    bool group;
    double width;
    double height;
  };
  // The common box of the pair runs from 100 to 600 across and from 100 to 400 down, which gives
  // the 500 and 300 of the last case.
  const PutCase cases[] = {
      {"one unnamed box", {left}, u"Unnamed", false, 200, 100},
      {"one named box", {named}, u"Switch", false, 100, 100},
      {"two boxes: a group of both, as large as their common box", {left, right}, u"Unnamed", true, 500, 300},
  };
  for (const PutCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_view->ClearSelection();
    // Select() takes an initializer list, which a vector cannot be passed as, so the entries are
    // added one by one.
    for (CKVPaint* paint : c.selection) m_view->AddSelectionEntry(paint);
    const int32_t masters = m_library.GetMasterCount();
    const int32_t steps = Model(0).GetHistory().GetPosition();
    const int32_t paints = Page(0).GetPaintCount();
    ASSERT_EQ(Enabled(kCommandPutIntoLibrary), 1);
    ASSERT_TRUE(Send(kCommandPutIntoLibrary));
    ASSERT_EQ(m_library.GetMasterCount(), masters + 1);
    // A new master goes to the end of the library, so the count taken before the command is its
    // index.
    CKVMasterObject* added = m_library.GetMaster(masters);
    EXPECT_EQ(m_bar->GetSelectedItem(), added);
    EXPECT_EQ(added->GetName(), c.name);
    EXPECT_NE(added->GetIcon(), nullptr) << "the item shows its content as its icon";
    CKVPaint* content = added->GetContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->AsGroup() != nullptr, c.group);
    if (CKVGroup* group = content->AsGroup()) EXPECT_EQ(group->GetPaintCount(), 2);
    EXPECT_NEAR(content->GetWidthCell().GetDouble(), c.width, 0.01);
    EXPECT_NEAR(content->GetHeightCell().GetDouble(), c.height, 0.01);
    EXPECT_TRUE(m_library.IsModified());
    // The drawing itself is left as it was.
    EXPECT_EQ(Page(0).GetPaintCount(), paints);
    EXPECT_EQ(Model(0).GetHistory().GetPosition(), steps);
  }
}

TEST_F(LibraryObjectsTest, ReplaceGivesTheSelectedItemTheSelectionKeepingItsNameAndIcon) {
  CKVShape* left = Box({100, 100, 300, 200}, kFirstFill);
  CKVShape* right = Box({500, 150, 600, 400}, kViewBoxFill);
  CKVMasterObject* item = AddItem(u"Router");
  // 32 * 128 = 4096 bytes, in keeping with the 32, 32 and 128 given to SetIcon. The uniform
  // content makes an icon redrawn from the new content easy to notice.
  std::vector<uint8_t> pixels(32 * 128, 0x5A);
  item->SetIcon(pixels.data(), 32, 32, 128);
  m_bar->SetSelectedItem(item);
  // Adding the item and its icon came before this, so the flag is cleared to make the later check
  // speak for Replace alone.
  m_library.SetModified(false);
  Select({left, right});
  const int32_t steps = Model(0).GetHistory().GetPosition();
  ASSERT_EQ(Enabled(kCommandReplaceFromLibrary), 1);
  ASSERT_TRUE(Send(kCommandReplaceFromLibrary));
  EXPECT_EQ(m_library.GetMasterCount(), 1);
  EXPECT_EQ(item->GetName(), u"Router");
  ASSERT_NE(item->GetIcon(), nullptr);
  EXPECT_EQ(item->GetIcon()->pixels, pixels);
  // An item without content ends as a null group and fails the assertion below instead of being
  // dereferenced.
  CKVGroup* group = item->GetContent() != nullptr ? item->GetContent()->AsGroup() : nullptr;
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetPaintCount(), 2);
  EXPECT_NEAR(group->GetWidthCell().GetDouble(), 500, 0.01);
  EXPECT_TRUE(m_library.IsModified());
  EXPECT_EQ(Model(0).GetHistory().GetPosition(), steps) << "nothing of the drawing changes";
  EXPECT_EQ(m_view->GetSelectionCount(), 2);
}

TEST_F(LibraryObjectsTest, TheCommandsWantALibraryInABarAndSomethingToWorkOn) {
  CKVShape* left = Box({100, 100, 300, 200}, kFirstFill);
  CKVShape* right = Box({500, 150, 600, 400}, kViewBoxFill);
  CKVMasterObject* item = AddItem(u"Router");
  struct StateCase {
    const char* what;
    bool bar;
    bool itemSelected;
    std::vector<CKVPaint*> selection;
    int substitute;
    int replace;
    int put;
  };
  // Substitute needs a source and something to replace: two boxes suffice without a library, the
  // first being the source, while a single box needs a selected item. Replace needs a selected
  // item and a selection, Put into Library a library in the bar and a selection.
  const StateCase cases[] = {
      {"no library bar, one box", false, false, {left}, 0, 0, 0},
      {"no library bar, two boxes", false, false, {left, right}, 1, 0, 0},
      {"a library without a selected item, one box", true, false, {left}, 0, 0, 1},
      {"a selected item, one box", true, true, {left}, 1, 1, 1},
      {"a selected item, nothing selected", true, true, {}, 0, 0, 0},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.bar) m_bar->RemoveLibrary(&m_library);
    m_bar->SetSelectedItem(c.itemSelected ? item : nullptr);
    m_view->ClearSelection();
    for (CKVPaint* paint : c.selection) m_view->AddSelectionEntry(paint);
    EXPECT_EQ(Enabled(kCommandSubstitute), c.substitute);
    EXPECT_EQ(Enabled(kCommandReplaceFromLibrary), c.replace);
    EXPECT_EQ(Enabled(kCommandPutIntoLibrary), c.put);
    // Sent anyway, a greyed command changes nothing.
    const int32_t masters = m_library.GetMasterCount();
    // Compared as a pointer afterwards, so a swapped content is noticed even if it looks the same.
    CKVPaint* content = item->GetContent();
    const int32_t steps = Model(0).GetHistory().GetPosition();
    // Only the greyed commands are sent. An enabled one would do its work and change the drawing
    // or the library under the checks below and the rows that follow.
    if (c.replace == 0) Send(kCommandReplaceFromLibrary);
    if (c.put == 0) Send(kCommandPutIntoLibrary);
    if (c.substitute == 0) Send(kCommandSubstitute);
    EXPECT_EQ(m_library.GetMasterCount(), masters);
    EXPECT_EQ(item->GetContent(), content);
    if (c.substitute == 0) EXPECT_EQ(Model(0).GetHistory().GetPosition(), steps);
    // The next row expects the library in the bar again, either to use it or to remove it itself.
    if (!c.bar) {
      m_bar->AppendLibrary(&m_library);
      m_bar->SelectLibrary(&m_library, true);
    }
  }
}

}  // namespace

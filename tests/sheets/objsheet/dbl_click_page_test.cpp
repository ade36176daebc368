// The double-click page: it shows the object's double-click action and its action list, and on
// confirmation sends the view the double-click commands for what differs from what it loaded or
// sent last, never a record.
#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/base/dialog_ids.h"
#include "sheets/objsheet/dbl_click_page.h"
#include "shell/panelvalues/panel_ids.h"
#include "tests/sheets/objsheet/sheet_fixture.h"

namespace {

// Runs the property sheet modally with simulated clicks and keys, then compares the commands that
// Apply sends. RunPage opens the sheet, performs the test's actions, confirms, and returns what
// lies between the begin and end commands. CommandsOf reduces that to pairs of id and value, which
// the tests compare as whole lists, so order and number count too. An empty list is the expected
// answer wherever the final choice equals the loaded one or nothing can be chosen.
constexpr int32_t kOnlyDblClickPage = 0x88 | 0x800 | 0x8000;

class DblClickPageTest : public ObjectSheetTest {
 protected:
  // Opens the sheet on the page, lets `use` act on it, confirms with OK and applies; answers what
  // the view got between the bracket.
  std::vector<KVSentToView> RunPage(CKVPlaceObject* object, const std::function<void(CKVDblClickPage&)>& use) {
    CKVObjectPropDlgSheet sheet(u"Shape Properties", nullptr, 0, kOnlyDblClickPage);
    sheet.GetDblClickPage()->SetSource(nullptr, object);
    runner.Queue([&](CKVDialogWindow& shown) {
      auto& paged = dynamic_cast<CKVObjectPropDlgSheet&>(shown);
      use(*paged.GetDblClickPage());
      ClickSheetButton(paged, kIdOk);
    });
    EXPECT_EQ(sheet.DoModal(), kIdOk);
    // Cleared after the modal run and before Apply, so the first and last entries checked below
    // are the bracket of this Apply.
    view->sent.clear();
    sheet.ApplyPages();
    EXPECT_GE(view->sent.size(), 2u);
    // EXPECT_GE reports a short list but does not stop, and front(), back() and the iterator range
    // below need both bracket entries. ASSERT is no option here, as it can only be used in
    // functions returning void.
    if (view->sent.size() < 2) return {};
    EXPECT_EQ(view->sent.front().id, kCommandBeginDialogAction);
    EXPECT_EQ(view->sent.back().id, kCommandEndDialogAction);
    // With only the two bracket commands sent, this range is empty, which is how a test sees that
    // the page had nothing to say.
    return {view->sent.begin() + 1, view->sent.end() - 1};
  }
  static QComboBox* List(const CKVDblClickPage& page) {
    return qobject_cast<QComboBox*>(Item(page, static_cast<int32_t>(kDblClickActionListId)));
  }
  // Checks on the way that each entry is a plain command without a record, and keeps the order in
  // which the view received them.
  static std::vector<std::pair<uint32_t, uint16_t>> CommandsOf(const std::vector<KVSentToView>& sent) {
    std::vector<std::pair<uint32_t, uint16_t>> commands;
    for (const KVSentToView& item : sent) {
      EXPECT_FALSE(item.record.has_value()) << item.id;
      commands.emplace_back(item.id, item.value);
    }
    return commands;
  }
};

using Commands = std::vector<std::pair<uint32_t, uint16_t>>;

// loaded is the byte put in the object's double-click cell before the page opens; clicks are made
// in order, and sent is the complete list expected, empty for no change.
struct ChoiceCase {
  const char* what;
  uint8_t loaded;
  std::vector<uint32_t> clicks;
  Commands sent;
};

TEST_F(DblClickPageTest, APlainChoiceSendsItsRadioButtonUnlessItIsTheLoadedOne) {
  // Only the final choice counts: clicking the table and then the link sends one command, for the
  // link. In the last row the loaded 3 is the open-table action, so going to the text and back to
  // the table sends nothing.
  const ChoiceCase cases[] = {
      {"edit the text", 0, {kDblClickEditTextId}, {{kDblClickPageChoiceId, kDblClickEditTextId}}},
      {"open the group", 0, {kDblClickEditGroupId}, {{kDblClickPageChoiceId, kDblClickEditGroupId}}},
      {"the table, then the link", 1, {kDblClickOpenTableId, kDblClickHyperlinkId}, {{kDblClickPageChoiceId, kDblClickHyperlinkId}}},
      {"no action from OLE verb", 5, {kDblClickNoActionId}, {{kDblClickPageChoiceId, kDblClickNoActionId}}},
      {"away and back to the loaded action", 3, {kDblClickEditTextId, kDblClickOpenTableId}, {}},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    KVSheetObject object;
    object.paint.GetDblClickCell().SetByte(c.loaded);
    const std::vector<KVSentToView> sent = RunPage(&object.paint, [&](CKVDblClickPage& page) {
      for (uint32_t id : c.clicks) Click(page, id);
    });
    EXPECT_EQ(CommandsOf(sent), c.sent);
  }
}

TEST_F(DblClickPageTest, PerformActionWithTheThirdEntrySendsTheActionAndTheEntry) {
  KVSheetObject object({u"Ping", u"Trace", u"Reboot"});
  const std::vector<KVSentToView> sent = RunPage(&object.paint, [&](CKVDblClickPage& page) {
    QComboBox* list = List(page);
    // On failure this leaves only the lambda, not the test; RunPage still goes on to click OK, so
    // the sheet closes.
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(list->count(), 4);  // "Action Loop" and the three actions
    EXPECT_EQ(list->itemText(0), QStringLiteral("Action Loop"));
    // The list is enabled only by this choice, so it has to come before the keys.
    Click(page, kDblClickPerformActionId);
    EXPECT_TRUE(list->isEnabled());
    list->setFocus();
    // Two steps down from entry 0 reach entry 2, "Trace", because "Action Loop" takes entry 0 and
    // moves the object's actions up by one.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
  });
  // The action command comes before the list command, and both carry 2. The extra parentheses keep
  // the preprocessor from splitting the macro's argument at the commas inside the braces.
  EXPECT_EQ(CommandsOf(sent), (Commands{{kDblClickPerformActionId, 2}, {kDblClickActionListId, 2}}));
}

TEST_F(DblClickPageTest, AnObjectWithoutActionsCannotPerformOne) {
  KVSheetObject object;
  // The byte 9 selects "perform action". The button shows that choice although it is disabled, and
  // the list lacks even the "Action Loop" entry. As the choice is left as loaded, nothing is sent.
  object.paint.GetDblClickCell().SetByte(9);
  const std::vector<KVSentToView> sent = RunPage(&object.paint, [&](CKVDblClickPage& page) {
    EXPECT_FALSE(Button(page, kDblClickPerformActionId)->isEnabled());
    EXPECT_TRUE(Button(page, kDblClickPerformActionId)->isChecked());
    EXPECT_FALSE(List(page)->isEnabled());
    EXPECT_EQ(List(page)->count(), 0);
    EXPECT_TRUE(Button(page, kDblClickEditTextId)->isEnabled());
  });
  EXPECT_TRUE(sent.empty());
}

TEST_F(DblClickPageTest, WithoutAnObjectEveryChoiceIsDisabledAndNothingIsSent) {
  const std::vector<KVSentToView> sent = RunPage(nullptr, [&](CKVDblClickPage& page) {
    // Walks the ids as a range, which relies on the choice buttons having consecutive ids from "no
    // action" to "perform action".
    for (uint32_t id = kDblClickNoActionId; id <= kDblClickPerformActionId; ++id) {
      EXPECT_FALSE(Button(page, id)->isEnabled()) << id;
    }
    EXPECT_FALSE(List(page)->isEnabled());
  });
  EXPECT_TRUE(sent.empty());
}

}  // namespace

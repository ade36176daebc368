// The double-click panel as a user meets it: each choice sends its id, "Perform action" and the
// action list send the list position, the list shows the first selected object's actions and
// is left alone when an update brings what it shows already.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/base/controls.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "panels/forms/dock_dbl_click_dlg.h"
#include "shell/panelvalues/panel_ids.h"
#include "tests/app/support/button_panel_fixture.h"

namespace {

// A drawable with actions of the given names.
struct ActionObject {
  // Names become actions in the order given. Action i stands at list position i + 1, because
  // position 0 is the action loop: with A and B, position 2 is B.
  explicit ActionObject(const std::vector<std::u16string>& names) : paint(nullptr, 1, {50, 25}, 100, 50) {
    for (const std::u16string& name : names) AddAction(name);
  }
  ~ActionObject() { paint.Clear(false); }
  // The row is moved into the paint, which owns it from then on. Tests also call this after the
  // object has been shown, to change its actions behind the panel's back.
  void AddAction(const std::u16string& name) {
    auto row = std::make_unique<CKVActionRow>();
    row->menu.SetText(name);
    paint.AppendAction(std::move(row));
  }
  CKVPaint paint;
};

// Reads the texts from the widget itself, in order, so a comparison covers the number of entries
// as well as their sequence.
std::vector<std::u16string> EntriesOf(const QComboBox& list) {
  std::vector<std::u16string> entries;
  for (int i = 0; i < list.count(); ++i) entries.push_back(list.itemText(i).toStdU16String());
  return entries;
}

class DblClickPanelTest : public ButtonPanelTest {
 protected:
  void SetUp() override {
    // The base goes first because MakePanel belongs to it. A failed ASSERT in SetUp keeps the test
    // body from running, so the tests may use m_panel and m_list without null checks.
    ButtonPanelTest::SetUp();
    m_panel = dynamic_cast<CDockDblClickDlg*>(MakePanel(kDblClickPanelId));
    ASSERT_NE(m_panel, nullptr);
    m_list = qobject_cast<QComboBox*>(Item(*m_panel, kDblClickActionListId));
    ASSERT_NE(m_list, nullptr);
  }

  // The view's answers for a first selected object: its double-click code checks one radio, and
  // the action choice and the list are enabled as the object's actions allow.
  void AnswerObject(CKVPaint* object, int32_t code, uint8_t actionEntry) {
    // The codes do not follow the order on the panel: the table choice stands third there but has
    // code 3, while the group choice stands fourth and has code 2. Code 9 is the one that goes
    // with the action list.
    const struct {
      uint32_t id;
      int32_t code;
    } radios[] = {{kDblClickNoActionId, 0}, {kDblClickEditTextId, 1}, {kDblClickEditGroupId, 2},
                  {kDblClickOpenTableId, 3}, {kDblClickHyperlinkId, 4}, {kDblClickOleVerbId, 5},
                  {kDblClickPerformActionId, 9}};
    // The comparison becomes 1 for the radio of the given code and 0 for the others, so a code
    // outside the table would leave all of them unchecked. Each radio is enabled here, which is
    // why the action choice is corrected only afterwards.
    for (const auto& radio : radios) m_main->answers[radio.id] = {true, KVPanelValue(int32_t{radio.code == code})};
    // The null test comes first, so an answer for no object at all is possible and counts as
    // having no actions.
    const bool hasActions = object != nullptr && object->GetActionCount() > 0;
    m_main->answers[kDblClickPerformActionId].enabled = hasActions;
    // The list gets a value only when the object has actions and its code is 9. In every other
    // case it is disabled and handed an empty value, which the panel must show as an empty list.
    if (hasActions && code == 9) {
      // The value carries the object's address beside the entry, so the object has to be alive
      // while the panel reads its actions.
      m_main->answers[kDblClickActionListId] = {true, KVPanelValue(KVDblClickActionValue{object, actionEntry})};
    } else {
      m_main->answers[kDblClickActionListId] = {false, KVPanelValue()};
    }
    m_panel->UpdateControls();
  }

  CDockDblClickDlg* m_panel = nullptr;
  QComboBox* m_list = nullptr;
};

// The heading over the choices reads as a question a user can take in.
TEST_F(DblClickPanelTest, TheHeadingSaysTheChoicesAreForWhenTheShapeIsDoubleClicked) {
  std::vector<std::u16string> headings;
  // Gathers every label that starts with "When", so a second heading of that kind would fail the
  // comparison just as a changed wording would.
  for (const QLabel* label : m_panel->findChildren<QLabel*>()) {
    if (label->text().startsWith(QStringLiteral("When"))) headings.push_back(label->text().toStdU16String());
  }
  EXPECT_EQ(headings, std::vector<std::u16string>{u"When Shape is Double-Clicked:"});
}

TEST_F(DblClickPanelTest, EachChoiceSendsItsIdAndTheRadioOfTheObjectsCodeIsChecked) {
  // The object has an action, so the action choice is enabled throughout and must still stay
  // unchecked for these six codes.
  ActionObject object({u"A"});
  struct Case {
    uint32_t id;
    int32_t code;
  };
  const Case cases[] = {{kDblClickNoActionId, 0}, {kDblClickEditTextId, 1}, {kDblClickEditGroupId, 2},
                        {kDblClickOpenTableId, 3}, {kDblClickHyperlinkId, 4}, {kDblClickOleVerbId, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    AnswerObject(&object.paint, c.code, 0);
    for (const Case& other : cases) {
      EXPECT_EQ(Button(*m_panel, other.id)->isChecked(), other.id == c.id) << other.id;
    }
    EXPECT_FALSE(Button(*m_panel, kDblClickPerformActionId)->isChecked());
    EXPECT_FALSE(m_list->isEnabled()) << "the list serves only the action choice";
    // Clicked as a user would, from the choice before it (the last case clicks the first).
    const Case& next = &c == &cases[std::size(cases) - 1] ? cases[0] : (&c)[1];
    // Each round clicks a radio that is not yet checked, and the six rounds click every one of the
    // six once: the first clicks kDblClickEditTextId, the last kDblClickNoActionId.
    Click(*Button(*m_panel, next.id));
    // These choices send their id with 0. Unlike the buttons of the Behavior panel, they do not
    // send the check they now show.
    EXPECT_EQ(TakeSent(), (std::vector<KVSentControlCommand>{{next.id, 0}}));
  }
}

TEST_F(DblClickPanelTest, TheListShowsActionLoopAndTheObjectsActionsWithItsEntrySelected) {
  ActionObject object({u"A", u"B"});
  AnswerObject(&object.paint, 9, 1);
  EXPECT_TRUE(Button(*m_panel, kDblClickPerformActionId)->isChecked());
  EXPECT_TRUE(Button(*m_panel, kDblClickPerformActionId)->isEnabled());
  EXPECT_TRUE(m_list->isEnabled());
  EXPECT_EQ(EntriesOf(*m_list), (std::vector<std::u16string>{u"Action Loop", u"A", u"B"}));
  EXPECT_EQ(m_list->currentIndex(), 1);
  EXPECT_EQ(m_panel->GetChosenEntry(), 1);

  // Another object, whose entry points past its list: no entry is selected.
  ActionObject other({u"C"});
  AnswerObject(&other.paint, 9, 7);
  EXPECT_EQ(EntriesOf(*m_list), (std::vector<std::u16string>{u"Action Loop", u"C"}));
  // The list has positions 0 and 1, so entry 7 matches neither. The selection must be dropped, not
  // moved to the nearest entry.
  EXPECT_EQ(m_list->currentIndex(), -1);
  EXPECT_TRUE(TakeSent().empty()) << "showing a value sends nothing back";
}

TEST_F(DblClickPanelTest, ChoosingAnActionInTheListSendsItsPosition) {
  ActionObject object({u"A", u"B"});
  AnswerObject(&object.paint, 9, 1);
  m_list->setFocus();
  // Down on the closed list moves the selection from 1 to 2 as a user's choice would, so it must
  // send a command, while the same move made by an update must not.
  QTest::keyClick(m_list, Qt::Key_Down);
  EXPECT_EQ(TakeSent(), (std::vector<KVSentControlCommand>{{kDblClickActionListId, 2}})) << "the second action";
  EXPECT_EQ(m_panel->GetChosenEntry(), 2);
  QTest::keyClick(m_list, Qt::Key_Home);
  EXPECT_EQ(TakeSent(), (std::vector<KVSentControlCommand>{{kDblClickActionListId, 0}})) << "the action loop";
}

TEST_F(DblClickPanelTest, PerformActionSendsThePositionSelectedAtThatMoment) {
  ActionObject object({u"A", u"B"});
  struct Case {
    const char* what;
    int32_t code;
    uint8_t shownEntry;
    uint16_t sent;
  };
  // The filled list has positions 0 to 2. Entry 200 lies beyond them and leaves nothing selected;
  // with code 1 the list is empty. Both must send kNoActionEntry, not a stale position or 0, which
  // would mean the action loop.
  const Case cases[] = {{"chosen already, on the second action", 9, 2, 2},
                        {"chosen already, on the action loop", 9, 0, 0},
                        {"chosen already, on no entry", 9, 200, kNoActionEntry},
                        {"from another choice, whose list is empty", 1, 0, kNoActionEntry}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnswerObject(&object.paint, c.code, c.shownEntry);
    // In the first three cases the radio is checked already, so the click changes no check and
    // must send its command all the same.
    Click(*Button(*m_panel, kDblClickPerformActionId));
    EXPECT_EQ(TakeSent(), (std::vector<KVSentControlCommand>{{kDblClickPerformActionId, c.sent}}));
    EXPECT_EQ(m_panel->GetChosenEntry(), c.sent);
  }
}

TEST_F(DblClickPanelTest, AnUpdateBringingWhatTheListShowsLeavesTheListAlone) {
  ActionObject object({u"A", u"B"});
  AnswerObject(&object.paint, 9, 2);
  // The spies start after the first fill. A refill could insert, remove or reset rows, so all
  // three signals are watched, and the selection besides.
  QSignalSpy inserted(m_list->model(), &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(m_list->model(), &QAbstractItemModel::rowsRemoved);
  QSignalSpy reset(m_list->model(), &QAbstractItemModel::modelReset);
  QSignalSpy moved(m_list, &QComboBox::currentIndexChanged);
  AnswerObject(&object.paint, 9, 2);
  EXPECT_TRUE(inserted.isEmpty());
  EXPECT_TRUE(removed.isEmpty());
  EXPECT_TRUE(reset.isEmpty());
  EXPECT_TRUE(moved.isEmpty());
  EXPECT_EQ(m_list->currentIndex(), 2);

  // A new entry of the same object moves the selection only.
  AnswerObject(&object.paint, 9, 1);
  EXPECT_TRUE(inserted.isEmpty());
  EXPECT_TRUE(removed.isEmpty());
  EXPECT_EQ(m_list->currentIndex(), 1);
}

// The object's address and entry are the same in all three answers, so a panel that compared only
// those would miss the changes. The rename leaves even the number of actions alone, so the names
// themselves have to be compared.
TEST_F(DblClickPanelTest, TheListFollowsActionsAddedOrRenamedOnTheSameObject) {
  ActionObject object({u"A"});
  AnswerObject(&object.paint, 9, 1);
  object.AddAction(u"B");
  AnswerObject(&object.paint, 9, 1);
  EXPECT_EQ(EntriesOf(*m_list), (std::vector<std::u16string>{u"Action Loop", u"A", u"B"}));
  EXPECT_EQ(m_list->currentIndex(), 1) << "the entry is selected again after the refill";
  // Index 0 is the object's first action, which the list shows at position 1, below the action
  // loop.
  object.paint.GetAction(0)->menu.SetText(u"Renamed");
  AnswerObject(&object.paint, 9, 1);
  EXPECT_EQ(EntriesOf(*m_list), (std::vector<std::u16string>{u"Action Loop", u"Renamed", u"B"}));
}

TEST_F(DblClickPanelTest, AnObjectWithoutActionsDisablesPerformActionAndEmptiesTheList) {
  ActionObject withActions({u"A", u"B"});
  AnswerObject(&withActions.paint, 9, 1);
  // Three entries are the action loop and two actions. This makes sure there is something to empty
  // before the next object arrives.
  ASSERT_EQ(m_list->count(), 3);

  ActionObject without({});
  AnswerObject(&without.paint, 0, 0);
  EXPECT_FALSE(Button(*m_panel, kDblClickPerformActionId)->isEnabled());
  EXPECT_FALSE(m_list->isEnabled());
  EXPECT_EQ(m_list->count(), 0);
  EXPECT_EQ(m_panel->GetChosenEntry(), kNoActionEntry);
  // The choice is disabled by now, so the click must go nowhere.
  Click(*Button(*m_panel, kDblClickPerformActionId));
  EXPECT_TRUE(TakeSent().empty());

  // The first object again: the list is filled anew.
  AnswerObject(&withActions.paint, 9, 2);
  // This is the object shown before the list was emptied, with the same actions, so the panel must
  // not take it for unchanged and skip the fill.
  EXPECT_EQ(EntriesOf(*m_list), (std::vector<std::u16string>{u"Action Loop", u"A", u"B"}));
  EXPECT_EQ(m_list->currentIndex(), 2);
}

TEST(DblClickActionEntriesTest, ListActionLoopFirstOnlyWhenTheObjectHasActions) {
  struct Case {
    std::vector<std::u16string> names;
    std::vector<std::u16string> entries;
  };
  // The actions keep the object's order and are not sorted, and an unnamed action keeps its row.
  // Leaving it out would shift every later position against the action it stands for.
  const Case cases[] = {
      {{}, {}},
      {{u"Run"}, {u"Action Loop", u"Run"}},
      {{u"B", u"", u"A"}, {u"Action Loop", u"B", u"", u"A"}},
  };
  for (const Case& c : cases) {
    ActionObject object(c.names);
    EXPECT_EQ(DblClickActionEntries(object.paint), c.entries) << c.names.size();
  }
}

}  // namespace

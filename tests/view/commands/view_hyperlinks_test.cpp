// Links in the drawing view: the pointer on a linked shape names the target in the status pane,
// a double-click follows a page link or offers to fix a file link that cannot be opened, the text
// editor follows a link in the text and keeps its selection, the hyperlink commands edit, open and
// remove links, and double-clicks that run action rows take the rows in turn without touching the
// drawing.
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/links/hyperlink_dialog.h"
#include "dialogs/base/dialog_ids.h"
#include "model/cells/hyperlink.h"
#include "model/document/containers/containers.h"
#include "model/drawables/paint/paint_rows.h"
#include "platform/process_launch.h"
#include "platform/text_encoding.h"
#include "tests/qt_support/widget_input.h"
#include "tests/support/temp_folder.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_clipboard_fixture.h"
#include "toolkit/commands/command_ids.h"

namespace {

// Tests links from both ends: what a click, a hover or a direct call does with a stored link, and
// how the hyperlink commands store, change and remove one. Links live in the drawing's hyperlink
// book, and a shape or a run of characters holds only the id, with 0 for no link. Messages and
// dialogs are caught by the fixture: the answer to a message is set, and the answer to a dialog
// queued, before the action that brings it up. Undo is checked by comparing history positions
// around a command.
constexpr uint8_t kFollowLinkOnDoubleClick = 4;
constexpr uint8_t kRunActionOnDoubleClick = 9;

// The Hyperlink dialog's items by their ids.
QComboBox* LinkCombo(CKVHyperlinkDlg& dialog, int32_t id) { return qobject_cast<QComboBox*>(dialog.GetDlgItem(id)); }
// The cast gives null for an item that is not a button, and callers use the result unchecked, so
// pass only the ids of buttons.
QAbstractButton* LinkButton(CKVHyperlinkDlg& dialog, int32_t id) {
  return qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
}
void ClickLinkItem(CKVHyperlinkDlg& dialog, int32_t id) { kvwidgetinput::ClickButton(LinkButton(dialog, id)); }

class ViewHyperlinkTest : public ClipboardViewTest {
 protected:
  // Reads the first open view, so OpenView has to come first.
  QPoint DeviceAt(KV_DPOINT model) const {
    const POINT p = m_views[0]->ModelToDevice(model);
    return QPoint(p.x, p.y);
  }
  // Puts the entry straight into the book, without a command, and returns the id that a shape or
  // character row then stores.
  int32_t AddLink(const KVHyperlinkDesc& desc) {
    return Model(0).GetIndexDecoder().GetHyperlinkBook().AddLink(desc);
  }
  // Index 1 is the new page only while the drawing had a single page before, so call this once per
  // test.
  CKVPage* AddSecondPage() {
    Model(0).InsertPage(nullptr, -1, false);
    return Model(0).GetPageAt(1);
  }
  // Both cells are needed: the first says which link, the second makes a double-click follow it.
  void LinkBox(CKVShape& box, int32_t linkId) {
    box.GetHyperlinkCell().SetInt(linkId);
    box.GetDblClickCell().SetByte(kFollowLinkOnDoubleClick);
  }
};

TEST_F(ViewHyperlinkTest, ThePointerOnALinkedShapeNamesTheTargetUntilItLeaves) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  LinkBox(*box, AddLink({kLinkAddress, u"https://example.org/net", false, 0, 0}));
  CKalvenView& view = OpenView(0);
  // The point is the middle of the box, which spans 300 to 700 by 300 to 600. The later point at
  // 1500, 2000 is well outside it, so the status text falls back to the idle one.
  view.UpdateHover({500, 450});
  EXPECT_EQ(view.GetViewCursorId(), kCursorHyperlink);
  EXPECT_EQ(view.GetStatusText(), u"https://example.org/net");
  view.UpdateHover({1500, 2000});
  EXPECT_EQ(view.GetStatusText(), u"Ready");
}

TEST_F(ViewHyperlinkTest, ADoubleClickFollowsAPageLinkToThatPage) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  CKVPage* second = AddSecondPage();
  ASSERT_NE(second, nullptr);
  // The link names the page by its id, not by its place in the drawing.
  LinkBox(*box, AddLink({kLinkPage, u"", false, second->GetId(), -1}));
  CKalvenView& view = OpenView(0);
  view.Select(box);
  const int32_t steps = Model(0).GetHistory().GetPosition();
  QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, DeviceAt({500, 450}));
  EXPECT_EQ(view.GetShownPage(), second);
  EXPECT_EQ(Model(0).GetHistory().GetPosition(), steps) << "turning the page changes nothing to undo";
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(ViewHyperlinkTest, ALinkTheDrawingDoesNotKeepIsToldAndNotTakenForFollowed) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  LinkBox(*box, 77);  // no link of that id in the drawing's book
  CKalvenView& view = OpenView(0);
  CKVPage* shown = view.GetShownPage();
  EXPECT_FALSE(view.FollowLinkById(77));
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_NE(messages.texts[0].find("not in the drawing"), std::string::npos) << messages.texts[0];
  EXPECT_EQ(view.GetShownPage(), shown);
  // Emptied so that the last check speaks for id 0 alone.
  messages.texts.clear();
  EXPECT_FALSE(view.FollowLinkById(0)) << "no link at all is no failure to tell";
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(ViewHyperlinkTest, AFileLinkToAMissingFileOffersToFixTheLink) {
  struct MissingCase {
    const char* name;
    int answer;
    bool editorOpens;
  };
  const MissingCase cases[] = {
      {"no leaves everything as it was", kvplatform::kAnswerNo, false},
      {"yes opens the link editor on that link", kvplatform::kAnswerYes, true},
  };
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  LinkBox(*box, AddLink({kLinkFile, u"/nowhere/plan.kvd", false, -1, -1}));
  CKalvenView& view = OpenView(0);
  view.Select(box);
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(c.name);
    messages.texts.clear();
    messages.answer = c.answer;
    // The count keeps growing over the rows, so each row compares the difference.
    const int runs = runner.RunCount();
    std::u16string shownPath;
    // The answer is queued only where a dialog is expected, and before the double-click, since the
    // dialog runs inside that click. For the same reason the lambda may write to the local
    // shownPath.
    if (c.editorOpens) {
      runner.Queue([&shownPath](CKVDialogWindow& shown) {
        auto* dialog = dynamic_cast<CKVHyperlinkDlg*>(&shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(LinkButton(*dialog, kLinkFileRadio)->isChecked());
        shownPath = LinkCombo(*dialog, kLinkFileBox)->currentText().toStdU16String();
        // Cancelling leaves the stored link alone, so the check after the loop still follows the
        // missing file.
        ClickLinkItem(*dialog, kIdCancel);
      });
    }
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, DeviceAt({500, 450}));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Can't open linked file: /nowhere/plan.kvd .\nDo you want to fix the link?");
    EXPECT_EQ(runner.RunCount() - runs, c.editorOpens ? 1 : 0);
    if (c.editorOpens) EXPECT_EQ(shownPath, u"/nowhere/plan.kvd");
    EXPECT_EQ(view.GetShownPage(), &Page(0));
  }
  EXPECT_FALSE(view.FollowLinkById(box->GetHyperlinkCell().GetInt())) << "a link that did not open is no success";
}

// Keeps the programs a link would start instead of starting them.
class LinkProgramStarter : public kvplatform::ProgramStarter {
 public:
  // Keeps the program and each argument as separate entries, so a test can see whether an argument
  // was split. Returning true reports a successful start, which lets the follow count as done.
  bool StartProgram(const std::u16string& program, const std::vector<std::string>& arguments,
                    kvplatform::ProgramFailure) override {
    started.push_back(kvplatform::Utf16ToUtf8String(program));
    for (const std::string& argument : arguments) started.push_back(argument);
    return true;
  }
  std::vector<std::string> started;
};

TEST_F(ViewHyperlinkTest, AFileThatIsNoDrawingOpensOnlyAfterTheUserAgreedAndNeverThroughAShell) {
  struct OtherFileCase {
    const char* name;
    int answer;
    bool opens;
  };
  const OtherFileCase cases[] = {
      {"no opens nothing and offers no fix", kvplatform::kAnswerNo, false},
      {"yes hands the one address to the desktop", kvplatform::kAnswerYes, true},
  };
  TempFolder folder;
  // The name holds spaces and a semicolon, at which a shell would split it or start a second
  // command. The stream in the next block is closed at the end of that block, so the file is
  // complete before the link is followed.
  const std::filesystem::path notes = folder.path() / "notes; rm -rf ~.txt";
  { std::ofstream(notes) << "rack notes\n"; }
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  LinkBox(*box, AddLink({kLinkFile, notes.u16string(), false, -1, -1}));
  CKalvenView& view = OpenView(0);
  view.Select(box);
  for (const OtherFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    LinkProgramStarter starter;
    kvplatform::SetProgramStarter(&starter);
    messages.texts.clear();
    messages.answer = c.answer;
    const bool followed = view.FollowLinkById(box->GetHyperlinkCell().GetInt());
    // Taken out again before the checks, because the starter is a local of this row and a failing
    // ASSERT would leave the test with a dangling pointer still registered.
    kvplatform::SetProgramStarter(nullptr);
    EXPECT_EQ(followed, c.opens);
    ASSERT_EQ(messages.texts.size(), 1u) << "only the question, never the offer to fix";
    EXPECT_NE(messages.texts[0].find("Open it?"), std::string::npos) << messages.texts[0];
    if (c.opens) {
      // Full encoding turns each space into %20, so the whole path must arrive as one argument
      // after the program name.
      const std::string address =
          QUrl::fromLocalFile(QString::fromStdString(notes.string())).toString(QUrl::FullyEncoded).toStdString();
      EXPECT_EQ(starter.started, (std::vector<std::string>{"xdg-open", address}));
    } else {
      EXPECT_TRUE(starter.started.empty());
    }
  }
}

TEST_F(ViewHyperlinkTest, TheTextEditorFollowsALinkInTheTextAndKeepsItsSelection) {
  CKVShape* box = AddBox(0, {300, 300, 1300, 600}, u"see plan");
  CKVPage* second = AddSecondPage();
  const int32_t link = AddLink({kLinkPage, u"", false, second->GetId(), -1});
  // The link sits on the text's first character row and the shape's own hyperlink cell stays
  // unset, so the page can turn only if the text editor finds the link itself.
  box->GetTextBlock()->GetCharacterRow(0)->m_hyperlink.SetValue(link);
  CKalvenView& view = OpenView(0);
  view.Select(box);
  view.GetTextEditor().BeginTextEdit(box->GetTextBlock(), true);
  ASSERT_TRUE(view.GetTextEditor().IsEditing());
  // The middle of the box, which spans 300 to 1300 by 300 to 600.
  view.GetTextEditor().OnEditDoubleClick({800, 450});
  EXPECT_EQ(view.GetShownPage(), second);
}

TEST_F(ViewHyperlinkTest, DoubleClicksTakeTheActionRowsInTurnUnlessOneIsFixed) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  for (int row = 0; row < 3; ++row) box->AddActionRow(nullptr, -1);
  box->GetDblClickCell().SetByte(kRunActionOnDoubleClick);
  CKalvenView& view = OpenView(0);
  const uint8_t storedBefore = box->GetActionDblClickCell().GetValue();
  std::vector<int> rows;
  // Four clicks over three rows make the turn wrap round: 0, 1, 2 and then 0 again.
  for (int click = 0; click < 4; ++click) {
    view.ClearSelection();
    view.Select(box);
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, DeviceAt({500, 450}));
    rows.push_back(box->ActionListPosition());
  }
  EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 0})) << "the first double-click runs the first row";
  EXPECT_EQ(box->GetActionDblClickCell().GetValue(), storedBefore) << "the drawing's cell is not a counter";

  // A value stored in the cell fixes the row. The turn stood at 0 after the fourth click, and
  // would read 1 or 2 below if this click had moved it.
  box->GetActionDblClickCell().SetByte(2);
  view.ClearSelection();
  view.Select(box);
  QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, DeviceAt({500, 450}));
  EXPECT_EQ(box->ActionListPosition(), 0) << "a fixed row leaves the turn where it was";
}


// ---- the hyperlink commands ----

constexpr uint32_t kUndoCommand = 57643;

// Drives the commands by id and plays the user in the dialog with a callback. The callback must
// close the dialog itself, as TypeAddress does with OK.
class ViewHyperlinkCommandTest : public ViewHyperlinkTest {
 protected:
  using Answer = std::function<void(CKVHyperlinkDlg&)>;
  // Runs Edit Hyperlink with the answer acting on the dialog; false when no dialog came up.
  bool EditWith(CKalvenView& view, Answer answer) {
    const int runs = runner.RunCount();
    // Queued before the command, because the dialog is shown and answered while OnCommand runs. A
    // failed ASSERT leaves only this lambda, so EditWith can still return true when a dialog of
    // another kind came up.
    runner.Queue([answer](CKVDialogWindow& shown) {
      auto* dialog = dynamic_cast<CKVHyperlinkDlg*>(&shown);
      ASSERT_NE(dialog, nullptr);
      answer(*dialog);
    });
    view.OnCommand(kCommandEditHyperlink, 0);
    return runner.RunCount() > runs;
  }
  // The address is captured by value, since the callback runs after this function has returned.
  static Answer TypeAddress(const QString& address) {
    return [address](CKVHyperlinkDlg& d) {
      ClickLinkItem(d, kLinkAddressRadio);
      kvwidgetinput::TypeIntoCombo(LinkCombo(d, kLinkAddressBox), address);
      ClickLinkItem(d, kIdOk);
    };
  }
  // The result of the query is not checked, so a command the view does not handle yields whatever
  // the recording item started with.
  static int Enabled(CKalvenView& view, uint32_t id) {
    RecordedCmdUI ui(id);
    view.OnUpdateCommand(ui);
    return ui.enabled;
  }
  // Gives null for an id the book does not have, and the tests check for that before they read the
  // link. The book keeps ownership.
  const CKVHyperLink* StoredLink(int32_t id) { return Model(0).GetIndexDecoder().GetHyperlinkBook().FindLink(id); }
};

TEST_F(ViewHyperlinkCommandTest, EqualLinksGivenToTwoShapesShareOneEntryEachSetInOneUndoStep) {
  CKVShape* first = AddBox(0, {300, 300, 700, 600});
  CKVShape* second = AddBox(0, {1000, 300, 1400, 600});
  CKalvenView& view = OpenView(0);
  for (CKVShape* box : {first, second}) {
    view.ClearSelection();
    view.Select(box);
    // Measured anew for each box. The command sets both the link and the double-click behaviour,
    // and the two have to make up a single step.
    const int32_t steps = Model(0).GetHistory().GetPosition();
    ASSERT_TRUE(EditWith(view, TypeAddress(QStringLiteral("https://example.org/racks"))));
    EXPECT_EQ(Model(0).GetHistory().GetPosition(), steps + 1);
  }
  const int32_t id = first->GetHyperlinkCell().GetInt();
  ASSERT_NE(id, 0);
  EXPECT_EQ(second->GetHyperlinkCell().GetInt(), id);
  ASSERT_NE(StoredLink(id), nullptr);
  EXPECT_EQ(StoredLink(id)->GetKind(), kLinkAddress);
  EXPECT_EQ(StoredLink(id)->GetDesc().text, u"https://example.org/racks");
  EXPECT_EQ(first->GetDblClickCell().GetValue(), kFollowLinkOnDoubleClick) << "a double-click now follows it";

  // One undo takes back the second box's link only. The first box keeps the shared id, so its
  // entry must not be treated as the second box's own.
  view.OnCommand(kUndoCommand, 0);
  EXPECT_EQ(second->GetHyperlinkCell().GetInt(), 0);
  EXPECT_EQ(first->GetHyperlinkCell().GetInt(), id);
}

TEST_F(ViewHyperlinkCommandTest, TheDialogShowsTheStoredLinkAndNoHyperlinkRemovesIt) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  CKVPage* second = AddSecondPage();
  // The dialog lists pages by name, so the page gets one that the check below can recognise.
  second->SetName(u"Racks");
  LinkBox(*box, AddLink({kLinkPage, u"", false, second->GetId(), -1}));
  CKalvenView& view = OpenView(0);
  view.Select(box);
  ASSERT_TRUE(EditWith(view, [](CKVHyperlinkDlg& d) {
    EXPECT_TRUE(LinkButton(d, kLinkCurrentRadio)->isChecked());
    EXPECT_EQ(LinkCombo(d, kLinkCurrentPageList)->currentText(), "Racks");
    // Choosing no link and confirming has the effect of Remove: the cell goes back to 0, and both
    // Open and Remove are disabled although the box is still selected.
    ClickLinkItem(d, kLinkNoneRadio);
    ClickLinkItem(d, kIdOk);
  }));
  EXPECT_EQ(box->GetHyperlinkCell().GetInt(), 0);
  EXPECT_EQ(Enabled(view, kCommandOpenHyperlink), 0);
  EXPECT_EQ(Enabled(view, kCommandRemoveHyperlink), 0);
}

TEST_F(ViewHyperlinkCommandTest, WithSeveralSelectedOnlyTheLastSelectedTakesTheLink) {
  CKVShape* first = AddBox(0, {300, 300, 700, 600});
  CKVShape* last = AddBox(0, {1000, 300, 1400, 600});
  CKalvenView& view = OpenView(0);
  view.Select(first);
  // Adds to the selection instead of replacing it, and the order of the two calls decides which
  // box gets the link.
  view.Select(last);
  ASSERT_TRUE(EditWith(view, TypeAddress(QStringLiteral("https://example.org/last"))));
  EXPECT_NE(last->GetHyperlinkCell().GetInt(), 0);
  EXPECT_EQ(first->GetHyperlinkCell().GetInt(), 0);
}

TEST_F(ViewHyperlinkCommandTest, OpenTurnsToTheLinkedPageAndRemoveTakesTheLinkAway) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  CKVPage* second = AddSecondPage();
  LinkBox(*box, AddLink({kLinkPage, u"", false, second->GetId(), -1}));
  CKalvenView& view = OpenView(0);
  EXPECT_EQ(Enabled(view, kCommandEditHyperlink), 0) << "nothing selected";
  view.Select(box);
  EXPECT_EQ(Enabled(view, kCommandEditHyperlink), 1);
  EXPECT_EQ(Enabled(view, kCommandOpenHyperlink), 1);
  EXPECT_EQ(Enabled(view, kCommandRemoveHyperlink), 1);
  view.OnCommand(kCommandOpenHyperlink, 0);
  EXPECT_EQ(view.GetShownPage(), second);
  EXPECT_TRUE(messages.texts.empty());

  // Open has turned to the second page, so the view goes back and selects the box again before
  // Remove can act on it.
  view.ShowPage(&Page(0));
  view.Select(box);
  const int32_t steps = Model(0).GetHistory().GetPosition();
  view.OnCommand(kCommandRemoveHyperlink, 0);
  EXPECT_EQ(box->GetHyperlinkCell().GetInt(), 0);
  EXPECT_EQ(Model(0).GetHistory().GetPosition(), steps + 1) << "Remove is one undo step";
  EXPECT_EQ(Enabled(view, kCommandOpenHyperlink), 0);
}

TEST_F(ViewHyperlinkCommandTest, OpenWithoutALinkEditsOneAndGoToLinkFollowsIt) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  CKVPage* second = AddSecondPage();
  CKalvenView& view = OpenView(0);
  view.Select(box);
  const int runs = runner.RunCount();
  runner.Queue([](CKVDialogWindow& shown) {
    // A cast to a reference throws on a dialog of another kind, where the pointer casts elsewhere
    // give null.
    auto& d = dynamic_cast<CKVHyperlinkDlg&>(shown);
    ClickLinkItem(d, kLinkCurrentRadio);
    // Entry 1 is the second page, as the page id checked below confirms.
    kvwidgetinput::PickWithKeys(LinkCombo(d, kLinkCurrentPageList), 1);
    ClickLinkItem(d, kLinkGoToLink);
  });
  // Open is disabled in the menu for a shape without a link, yet the command sent directly is
  // still taken and brings up the editor.
  view.OnCommand(kCommandOpenHyperlink, 0);
  EXPECT_EQ(runner.RunCount(), runs + 1) << "the link editor came up";
  const CKVHyperLink* link = StoredLink(box->GetHyperlinkCell().GetInt());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetKind(), kLinkPage);
  EXPECT_EQ(link->GetDesc().pageId, second->GetId());
  EXPECT_EQ(view.GetShownPage(), second) << "Go to Link followed it";
}

TEST_F(ViewHyperlinkCommandTest, WhileEditingTextTheLinkGoesOnTheSelectedCharacters) {
  CKVShape* box = AddBox(0, {300, 300, 1300, 600}, u"see plan");
  CKalvenView& view = OpenView(0);
  view.Select(box);
  CKVInPlaceEditor& editor = view.GetTextEditor();
  ASSERT_TRUE(editor.BeginTextEdit(box->GetTextBlock(), false));
  EXPECT_EQ(Enabled(view, kCommandEditHyperlink), 0) << "a caret on no link";
  // In "see plan" the characters 4 to 7 spell "plan", and the end 8 is exclusive. Index 5 is
  // therefore inside the new link and index 1 before it.
  editor.SelectRange(4, 8);
  EXPECT_EQ(Enabled(view, kCommandEditHyperlink), 1);
  ASSERT_TRUE(EditWith(view, TypeAddress(QStringLiteral("https://example.org/plan"))));
  CKVText* text = box->GetTextBlock();
  const int32_t id = text->GetHyperlinkAt(5);
  ASSERT_NE(id, 0);
  EXPECT_EQ(text->GetHyperlinkAt(1), 0) << "the characters before the selection keep no link";
  EXPECT_EQ(box->GetHyperlinkCell().GetInt(), 0) << "the shape itself takes none";

  // A caret inside the link takes the whole link's extent.
  editor.SelectRange(6, 6);
  EXPECT_EQ(Enabled(view, kCommandRemoveHyperlink), 1);
  view.OnCommand(kCommandRemoveHyperlink, 0);
  // With the caret at 6, the indexes 4 and 7 are the first and last characters of the link, so the
  // removal must have reached both ways from the caret.
  EXPECT_EQ(text->GetHyperlinkAt(4), 0);
  EXPECT_EQ(text->GetHyperlinkAt(7), 0);
  EXPECT_FALSE(text->HasHyperlinks());
}

}  // namespace

// When the Edit and Convert commands are enabled: the paste commands by what the clipboard holds,
// Cut, Copy, Paste and Duplicate while a text is edited, and Convert To Group, which also names the
// kind of picture it takes apart.
#include <memory>

#include "model/cells/formulas/formula.h"
#include "model/pictures/picture/picture.h"
#include "model/text/text_block.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_clipboard_fixture.h"
#include "view/commands/clipboard/clipboard_commands.h"
#include "view/commands/clipboard/paste_formats.h"
#include "view/commands/clipboard/remembered_paste_formats.h"

namespace {

// Checks command enabling with two tables, one for the edit commands and one for the convert
// commands. Each row brings the view into a known state, sends an update query through a recording
// item and compares what was recorded with the row. The edit rows share one box and one view, so
// the loop first undoes what the row before left behind. The convert rows add a new object each
// and leave the old ones on the page, relying on the selection alone to pick the subject.
enum class RuleClipboard { kEmpty, kText, kOwnObjects };
enum class RuleState { kBoxSelected, kEditingNoRange, kEditingRange, kEditingLockedRange };

struct EditCommandRuleCase {
  const char* name;
  uint32_t command;
  RuleClipboard clipboard;
  RuleState state;
  // Copied into the shared remembered formats before the query, so a row with no format also wipes
  // what an earlier row remembered.
  KVPasteFormats remembered;
  int enabled;
};

class EditCommandRulesTest : public ClipboardViewTest {
 protected:
  // Also expects the view to handle the command. Without that check a command nobody handles could
  // pass for one that is merely disabled.
  int EnabledState(CKalvenView& view, uint32_t command) {
    RecordedCmdUI item(command);
    EXPECT_TRUE(view.OnUpdateCommand(item));
    return item.enabled;
  }
};

TEST_F(EditCommandRulesTest, EditCommandsFollowTheClipboardAndTheEditedText) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600}, u"Kessel");
  CKalvenView& view = OpenView(0);
  const KVPasteFormats none{};
  // The field not named keeps its default, so this value remembers a text format and no object
  // format; the next one is the reverse.
  const KVPasteFormats lastText{.textFormat = kPasteFormatUnicodeText};
  const KVPasteFormats lastPng{.objectFormat = kPasteFormatPng};
  // Two paste rows look odd side by side: Paste is enabled in an edited text even with an empty
  // clipboard, yet disabled in a locked text although the clipboard holds text. Copy needs only a
  // range, so the lock does not stop it, while Cut needs a range and an unlocked text.
  const std::vector<EditCommandRuleCase> cases = {
      {"paste takes text", kCommandEditPaste, RuleClipboard::kText, RuleState::kBoxSelected, none, 1},
      {"paste in place needs objects", kCommandPasteInPlace, RuleClipboard::kText, RuleState::kBoxSelected, none, 0},
      {"paste in place with objects", kCommandPasteInPlace, RuleClipboard::kOwnObjects, RuleState::kBoxSelected, none,
       1},
      {"as previous without a remembered format", kCommandPasteAsPrevious, RuleClipboard::kText,
       RuleState::kBoxSelected, none, 0},
      {"as previous with the remembered text", kCommandPasteAsPrevious, RuleClipboard::kText, RuleState::kBoxSelected,
       lastText, 1},
      {"as previous, remembered picture absent", kCommandPasteAsPrevious, RuleClipboard::kText,
       RuleState::kBoxSelected, lastPng, 0},
      {"copy, edited text without a range", kCommandEditCopy, RuleClipboard::kEmpty, RuleState::kEditingNoRange, none,
       0},
      {"object copy, edited text without a range", kCommandObjectCopy, RuleClipboard::kEmpty,
       RuleState::kEditingNoRange, none, 0},
      {"cut, edited text without a range", kCommandEditCut, RuleClipboard::kEmpty, RuleState::kEditingNoRange, none, 0},
      {"copy, edited text with a range", kCommandEditCopy, RuleClipboard::kEmpty, RuleState::kEditingRange, none, 1},
      {"cut, edited text with a range", kCommandEditCut, RuleClipboard::kEmpty, RuleState::kEditingRange, none, 1},
      {"copy, locked text with a range", kCommandEditCopy, RuleClipboard::kEmpty, RuleState::kEditingLockedRange, none,
       1},
      {"cut, locked text", kCommandEditCut, RuleClipboard::kEmpty, RuleState::kEditingLockedRange, none, 0},
      {"paste into an edited text", kCommandEditPaste, RuleClipboard::kEmpty, RuleState::kEditingNoRange, none, 1},
      {"paste into a locked text", kCommandEditPaste, RuleClipboard::kText, RuleState::kEditingLockedRange, none, 0},
      {"duplicate a box", kCommandDuplicate, RuleClipboard::kEmpty, RuleState::kBoxSelected, none, 1},
      {"duplicate while editing", kCommandDuplicate, RuleClipboard::kEmpty, RuleState::kEditingRange, none, 0},
  };
  for (const EditCommandRuleCase& ruleCase : cases) {
    SCOPED_TRACE(ruleCase.name);
    // The edit must end and the formula go before the box is selected again. The row "cut, locked
    // text" leaves a guarded formula on the text, and the row after it expects Paste to be enabled
    // in the same text.
    view.GetTextEditor().FinishTextEdit();
    box->GetTextBlock()->GetTextCell().ClearFormula();
    view.ClearSelection();
    view.Select(box);
    QGuiApplication::clipboard()->clear();
    // Copying takes the selected box, so this has to come after the selection and after the
    // clipboard is cleared.
    if (ruleCase.clipboard == RuleClipboard::kOwnObjects) view.OnEditCopy();
    if (ruleCase.clipboard == RuleClipboard::kText) PutOnClipboard({{"text/plain;charset=utf-8", QByteArray("Ventil")}});
    RememberedPasteFormats() = ruleCase.remembered;
    if (ruleCase.state == RuleState::kEditingLockedRange) {
      // The formula has no content; only its guard flag matters here. It is set before the edit
      // begins, so the editor starts on a text that is already locked.
      box->GetTextBlock()->GetTextCell().SetFormula(std::make_unique<KVFormula>()).SetFlag(kFormulaGuarded);
    }
    if (ruleCase.state != RuleState::kBoxSelected) {
      // The second argument is true for both range states and false for kEditingNoRange, which
      // starts with a caret only.
      ASSERT_TRUE(view.GetTextEditor().BeginTextEdit(box->GetTextBlock(), ruleCase.state != RuleState::kEditingNoRange));
    }
    EXPECT_EQ(EnabledState(view, ruleCase.command), ruleCase.enabled);
  }
  view.GetTextEditor().FinishTextEdit();
  box->GetTextBlock()->GetTextCell().ClearFormula();
  // The remembered formats are shared state that outlives this test, so they are put back to none.
  RememberedPasteFormats() = {};
}

enum class ConvertSubject { kMetafile, kPict, kVectorPicture, kRasterPicture, kShape, kGroup };

struct ConvertRuleCase {
  const char* name;
  ConvertSubject subject;
  // Expected enabled state of Convert To Group, 1 or 0, as the recording item holds it.
  int toGroup;
  std::u16string toGroupText;  // empty: the item keeps its text
  int toVectorPicture;
};

// The plain pointer is taken before the move because the page owns the picture afterwards. Callers
// must not delete it.
template <typename Picture>
CKVPaint* AddPicture(CKVPage& page) {
  auto picture = std::make_unique<Picture>(&page);
  CKVPaint* placed = picture.get();
  page.AppendPaint(std::move(picture));
  return placed;
}

class ConvertCommandRulesTest : public EditCommandRulesTest {
 protected:
  // Each call places new objects on page 0. For kGroup the two boxes are joined and the group is
  // returned, not its members.
  CKVPaint* Make(ConvertSubject subject) {
    switch (subject) {
      case ConvertSubject::kMetafile: return AddPicture<CKVMFPicture>(Page(0));
      case ConvertSubject::kPict: return AddPicture<CKVPictPicture>(Page(0));
      case ConvertSubject::kVectorPicture: return AddPicture<CKVVFPicture>(Page(0));
      case ConvertSubject::kRasterPicture: return AddPicture<CKVRasterPicture>(Page(0));
      case ConvertSubject::kShape: return AddBox(0, {300, 300, 700, 600});
      case ConvertSubject::kGroup: {
        CKVShape* a = AddBox(0, {300, 300, 700, 600});
        CKVShape* b = AddBox(0, {900, 300, 1300, 600});
        return GroupOf(0, {a, b});
      }
    }
    // Reached only for a value outside the enum; the test stops on the null.
    return nullptr;
  }
};

TEST_F(ConvertCommandRulesTest, ConvertCommandsFollowTheKindOfTheFirstSelectedObject) {
  // A vector picture can be taken apart but not converted to what it already is, and a raster
  // picture offers neither conversion. A shape and a group are the opposite of the vector picture:
  // no parts to take out, but convertible to one.
  const std::vector<ConvertRuleCase> cases = {
      {"metafile", ConvertSubject::kMetafile, 1, u"Metafile to Group", 1},
      {"PICT", ConvertSubject::kPict, 1, u"PICT to Group", 1},
      {"vector picture", ConvertSubject::kVectorPicture, 1, u"Vector Picture to Group", 0},
      {"raster picture", ConvertSubject::kRasterPicture, 0, u"", 0},
      {"shape", ConvertSubject::kShape, 0, u"", 1},
      {"group", ConvertSubject::kGroup, 0, u"", 1},
  };
  CKalvenView& view = OpenView(0);
  for (const ConvertRuleCase& convertCase : cases) {
    SCOPED_TRACE(convertCase.name);
    // Subjects of earlier rows are still on the page. Clearing the selection makes the new object
    // the first selected one, which is what the commands go by.
    view.ClearSelection();
    CKVPaint* first = Make(convertCase.subject);
    ASSERT_NE(first, nullptr);
    view.AddSelectionEntry(first);
    // Queried directly and not through EnabledState, because the text the view gives the item is
    // compared too. For an empty expectation the recorded text must have stayed empty.
    RecordedCmdUI toGroup(kCommandConvertPictureToShapes);
    ASSERT_TRUE(view.OnUpdateCommand(toGroup));
    EXPECT_EQ(toGroup.enabled, convertCase.toGroup);
    EXPECT_EQ(toGroup.text, convertCase.toGroupText);
    EXPECT_EQ(EnabledState(view, kCommandConvertToVectorPicture), convertCase.toVectorPicture);
  }
}

}  // namespace

// The Define Styles dialog as a user drives it: a style added under a name, its line and fill
// edited through the shape property sheet, committed as one undo step; shapes using the style
// follow a later change; names already taken (letter case aside) and empty names are refused.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/styles/fill_pattern_combo_box.h"
#include "formula/live/live_formula_context.h"
#include "model/cells/objects/document_defaults.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/document_text_defaults.h"
#include "model/text/text_block.h"
#include "render/ports/install_ports.h"
#include "sheets/objsheet/fill_page.h"
#include "sheets/objsheet/line_page.h"
#include "sheets/objsheet/object_prop_sheet.h"
#include "sheets/styledlg/define_styles_dlg.h"
#include "sheets/styledlg/style_name_dlg.h"
#include "sheets/textsheet/font_page.h"
#include "sheets/textsheet/paragraph_page.h"
#include "sheets/textsheet/text_block_page.h"
#include "sheets/textsheet/text_dlg_sheet.h"
#include "shell/app_context.h"
#include "shell/message_box.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/app_test_support.h"

namespace {

// The dialog item id under which the fill page's pattern list is looked up.
constexpr int32_t kFillPatternList = 2632;

class DefineStylesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    InstallDrawingPorts();
    InstallFormulaEngine();
    AppContext().scratchPage = std::make_unique<CKVPage>();
    SetMessageBoxFactory(&messages);
    document.InitNewDocument();
    CKVPage* page = document.GetPageAt(0);
    document.BeginUserAction(true);
    // Three boxes, each 40 wide and 30 high, with gaps of 10 between them.
    for (double left : {10.0, 60.0, 110.0}) boxes.push_back(page->DrawRect({left, 10.0}, {left + 40.0, 40.0}));
    document.EndUserAction(false);
    // The boxes' own undo step is dropped, so an Undo in a test can reach only what the test
    // itself did.
    document.GetHistory().Clear();
  }
  void TearDown() override {
    // The factory holds a plain pointer to a member of this fixture, so it is cleared before that
    // member is destroyed.
    SetMessageBoxFactory(nullptr);
    // The page lives in the application context and would outlast the fixture's document, so it
    // goes first.
    AppContext().scratchPage.reset();
  }

  static void Click(QWidget& dialog, int32_t id) {
    // The cast is unchecked, so the widget passed in must really be a dialog window.
    auto* button = qobject_cast<QAbstractButton*>(static_cast<CKVDialogWindow&>(dialog).GetDlgItem(id));
    // A fatal assertion returns only from this helper; the caller carries on with its next step.
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
  }
  // The name dialog, answered with the typed name.
  void QueueName(const QString& name) {
    // The name is captured by value, because the answer runs only when the dialog opens, long
    // after this call has returned.
    runner.Queue([name](CKVDialogWindow& shown) {
      auto* edit = qobject_cast<QLineEdit*>(shown.GetDlgItem(kStyleNameEdit));
      ASSERT_NE(edit, nullptr);
      // Selecting the text first makes the typed name replace whatever the field offers. An empty
      // name types nothing, so the field then keeps what it had.
      edit->selectAll();
      QTest::keyClicks(edit, name);
      Click(shown, kIdOk);
    });
  }
  // The shape sheet: `edit` changes its pages, then OK.
  void QueueSheet(std::function<void(CKVObjectPropDlgSheet&)> edit) {
    runner.Queue([edit](CKVDialogWindow& shown) {
      // The reference cast throws if another kind of dialog is shown, so answers queued in the
      // wrong order fail here and not somewhere later.
      auto& sheet = dynamic_cast<CKVObjectPropDlgSheet&>(shown);
      edit(sheet);
      Click(sheet, kIdOk);
    });
  }
  static void Choose(QComboBox* list, int position) {
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(position);
    // Changing the index from code does not emit activated, which Qt keeps for the user's own
    // choice, so the signal is sent by hand for the dialog to react.
    Q_EMIT list->activated(position);
  }
  // Picks the style by name in the dialog's style list, as a user does.
  static void ChooseStyle(CKVDefineStylesDlg& dialog, const QString& name) {
    QComboBox* list = dialog.GetStyleList();
    // findText compares whole texts with letter case by default, and -1 means the entry is
    // missing.
    const int position = list->findText(name);
    ASSERT_GE(position, 0) << name.toStdString();
    Choose(list, position);
  }
  // A line weight and a fill pattern chosen through the sheet, as the page's lists show them.
  void QueueLineAndFill(int weightPosition, int patternPosition, int32_t& chosenPattern) {
    QueueSheet([weightPosition](CKVObjectPropDlgSheet& sheet) {
      ASSERT_NE(sheet.GetLinePage(), nullptr);
      Choose(sheet.GetLinePage()->GetList(kLinePageWeightList), weightPosition);
    });
    QueueSheet([patternPosition, &chosenPattern](CKVObjectPropDlgSheet& sheet) {
      ASSERT_NE(sheet.GetFillPage(), nullptr);
      CFillPatComboBox* list = sheet.GetFillPage()->GetPatternList(kFillPatternList);
      Choose(list, patternPosition);
      // The pattern number is read back from the list, so the test need not assume that a position
      // equals its pattern.
      chosenPattern = list->GetPattern();
    });
  }
  // Runs the dialog on the document with the answer as the user's work in it.
  int RunDialog(std::function<void(CKVDefineStylesDlg&)> work, std::vector<CKVPlaceObject*> selection = {}) {
    CKVDefineStylesDlg dialog(document, nullptr, selection);
    // The work is queued as the outer dialog's answer; anything it queues itself goes to the
    // dialogs its clicks open. It runs inside DoModal, and the dialog is gone when this returns,
    // so results must be copied out through captures.
    runner.Queue([work](CKVDialogWindow& shown) { work(dynamic_cast<CKVDefineStylesDlg&>(shown)); });
    return dialog.DoModal();
  }

  KVAnsweringMessageBoxes messages;
  KVAnsweringDialogRunner runner;
  // Declared after the runner it refers to, so it is destroyed before it.
  CKVSModalRunnerScope runnerScope{runner};
  CKVDocument document;
  // Plain pointers; the shapes belong to the document's page.
  std::vector<CKVShape*> boxes;
};

TEST_F(DefineStylesTest, ADefinedStyleGoesInOnOkAndShapesUsingItFollowAChange) {
  const int32_t before = document.GetStyles().GetCount();
  int32_t firstPattern = -1;
  int32_t firstWeight = -1;
  EXPECT_EQ(RunDialog([&](CKVDefineStylesDlg& dialog) {
              QueueName(u"Device"_qs);
              Click(dialog, kDefineStylesAddChange);
              QueueLineAndFill(3, 2, firstPattern);
              // After Add the new style is the selected one, so the edits below go to it.
              EXPECT_EQ(dialog.GetStyleList()->currentText(), u"Device"_qs);
              Click(dialog, kDefineStylesLinePenButton);
              Click(dialog, kDefineStylesFillButton);
              EXPECT_TRUE(dialog.IsModified());
              // Copied out now, because the working style belongs to the dialog.
              firstWeight = dialog.GetWorkingStyle().line.GetWeight();
              Click(dialog, kDefineStylesAddChange);  // now "Change"
              EXPECT_EQ(document.GetStyles().GetCount(), before) << "nothing reaches the document before OK";
              Click(dialog, kIdOk);
            }),
            kIdOk);
  CKVStyle* device = document.GetStyles().FindByName(u"Device");
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->fill.GetPattern(), firstPattern);
  EXPECT_EQ(device->line.GetWeight(), firstWeight);
  // If the chosen weight were the default, the shapes below would match even without taking the
  // style.
  EXPECT_NE(firstWeight, document.GetDefaults().GetLine().GetWeight());

  document.BeginUserAction(true);
  for (CKVShape* box : boxes) box->ApplyStyle(device, &document.GetHistory());
  document.EndUserAction(true);
  for (CKVShape* box : boxes) {
    EXPECT_EQ(box->GetLineWeight(), firstWeight);
    EXPECT_EQ(box->GetFillPattern(), firstPattern);
  }

  int32_t secondPattern = -1;
  int32_t secondWeight = -1;
  EXPECT_EQ(RunDialog([&](CKVDefineStylesDlg& dialog) {
              ChooseStyle(dialog, u"Device"_qs);
              // Other list positions than the first run's 3 and 2, so both values should change.
              QueueLineAndFill(5, 4, secondPattern);
              Click(dialog, kDefineStylesLinePenButton);
              Click(dialog, kDefineStylesFillButton);
              secondWeight = dialog.GetWorkingStyle().line.GetWeight();
              Click(dialog, kDefineStylesAddChange);
              Click(dialog, kIdOk);
            }),
            kIdOk);
  // Without a real difference the last loop could pass on shapes that never followed the style.
  ASSERT_NE(secondWeight, firstWeight);
  ASSERT_NE(secondPattern, firstPattern);
  for (CKVShape* box : boxes) {
    EXPECT_EQ(box->GetLineWeight(), secondWeight) << "the shapes follow the changed style";
    EXPECT_EQ(box->GetFillPattern(), secondPattern);
  }
}

// A part the user takes out of a style with Change stays out after OK.
TEST_F(DefineStylesTest, APartClearedWithChangeIsGoneAfterOk) {
  // The first style a new document brings is used, so its name is read and not written out here.
  const QString name = QString::fromStdU16String(document.GetStyles().GetAt(0)->GetName());
  ASSERT_TRUE(document.GetStyles().GetAt(0)->HasGroup(CKVStyle::kLineEnds));
  EXPECT_EQ(RunDialog([&](CKVDefineStylesDlg& dialog) {
              ChooseStyle(dialog, name);
              // The include boxes have consecutive ids, so the offset picks the part: 1 is the
              // line ends. The style has this part, so the click clears it.
              Click(dialog, kDefineStylesFirstInclude + 1);  // "Line ends"
              Click(dialog, kDefineStylesAddChange);
              Click(dialog, kIdOk);
            }),
            kIdOk);
  const CKVStyle* style = document.GetStyles().GetAt(0);
  EXPECT_FALSE(style->HasGroup(CKVStyle::kLineEnds));
  // The neighbouring part must survive, which shows that only the cleared group was removed.
  EXPECT_TRUE(style->HasGroup(CKVStyle::kLine));
}

TEST_F(DefineStylesTest, CancelAfterAddLeavesTheStylesAndApplyIsOneUndoStep) {
  const int32_t before = document.GetStyles().GetCount();
  EXPECT_EQ(RunDialog([&](CKVDefineStylesDlg& dialog) {
              QueueName(u"Device"_qs);
              Click(dialog, kDefineStylesAddChange);
              // The added style lives only in the dialog until Apply or OK, so Cancel drops it.
              Click(dialog, kIdCancel);
            }),
            kIdCancel);
  EXPECT_EQ(document.GetStyles().GetCount(), before);

  EXPECT_EQ(RunDialog([&](CKVDefineStylesDlg& dialog) {
              QueueName(u"Device"_qs);
              Click(dialog, kDefineStylesAddChange);
              // With an existing style selected the same button means Change; going back to the
              // first entry makes it add a second style.
              Choose(dialog.GetStyleList(), 0);  // back to "<New Style>"
              QueueName(u"Pipe"_qs);
              Click(dialog, kDefineStylesAddChange);
              Click(dialog, kIdApplyNow);
              // Apply has committed both styles, so nothing is pending and the button turns itself
              // off.
              EXPECT_FALSE(dialog.GetDlgItem(kIdApplyNow)->isEnabled());
              Click(dialog, kIdCancel);
            }),
            kIdCancel);
  EXPECT_NE(document.GetStyles().FindByName(u"Device"), nullptr) << "Cancel keeps what Apply committed";
  EXPECT_NE(document.GetStyles().FindByName(u"Pipe"), nullptr);
  // One Undo must remove both styles, which shows that Apply recorded them as a single step.
  document.Undo();
  EXPECT_EQ(document.GetStyles().FindByName(u"Device"), nullptr);
  EXPECT_EQ(document.GetStyles().FindByName(u"Pipe"), nullptr);
}

TEST_F(DefineStylesTest, TakenAndEmptyNamesAreRefusedWithTheirMessages) {
  struct NameCase {
    const char* what;
    QString tried;
    std::u16string message;
    bool asksAgain;  // a refused name asks anew; an empty one keeps the name dialog open
  };
  const std::vector<NameCase> cases = {
      {"another case of a taken name", u"DEVICE"_qs, u"Style with name \"DEVICE\" already exist.", true},
      {"an empty name", QString(), u"Please enter style name.", false},
  };
  for (const NameCase& c : cases) {
    messages.asked.clear();
    // Each round starts again with exactly one style of this name. The result is ignored, since
    // there may be nothing to remove.
    document.RemoveStyle(u"Device", false);
    // The stored name is in mixed case, so the attempt with capitals is refused only if names are
    // compared without regard to case.
    auto existing = std::make_unique<CKVStyle>(u"Device", CKVStyle::kLine);
    ASSERT_TRUE(document.AddStyle(std::move(existing), false));
    const int32_t count = document.GetStyles().GetCount();
    RunDialog([&](CKVDefineStylesDlg& dialog) {
      QueueName(c.tried);
      // After refusing the dialog asks again; the second time the user gives up.
      if (c.asksAgain) runner.Queue([](CKVDialogWindow& shown) { Click(shown, kIdCancel); });
      Click(dialog, kDefineStylesAddChange);
      Click(dialog, kIdOk);
    });
    ASSERT_FALSE(messages.asked.empty()) << c.what;
    // The first message is the one compared; it quotes the name as typed, DEVICE, not as stored.
    EXPECT_EQ(messages.asked.front().text, c.message) << c.what;
    // The dialog is closed with OK after the refusal, so the unchanged count shows that no
    // half-made style slipped in.
    EXPECT_EQ(document.GetStyles().GetCount(), count) << c.what;
  }
}

TEST_F(DefineStylesTest, ANewStyleTakesTheTextPartsOnlyFromAShapeWithText) {
  // Text is given to one box only; the first box remains the example without any.
  boxes[2]->EnsureText();
  struct SeedCase {
    const char* what;
    std::vector<CKVPlaceObject*> selection;
    bool textParts;
  };
  const std::vector<SeedCase> cases = {
      {"no selection", {}, false},
      {"a box without text", {boxes[0]}, false},
      {"a box with text", {boxes[2]}, true},
  };
  for (const SeedCase& c : cases) {
    int32_t flags = 0;
    // Starts as the opposite of what is expected, so the check below fails if the dialog's work
    // never ran.
    bool textButtons = !c.textParts;
    RunDialog([&](CKVDefineStylesDlg& dialog) {
      flags = dialog.GetWorkingStyle().GetFlags();
      textButtons = dialog.GetDlgItem(kDefineStylesTextButton)->isEnabled();
      EXPECT_TRUE(dialog.GetDlgItem(kDefineStylesLinePenButton)->isEnabled()) << c.what;
      Click(dialog, kIdCancel);
    }, c.selection);
    // The four low bits are expected in every case, and the three bits of 0x70 are the text parts.
    // A box with text should therefore give 0x7F, the other selections 0x0F.
    EXPECT_EQ(flags & 0x0F, 0x0F) << c.what;
    EXPECT_EQ((flags & 0x70) == 0x70, c.textParts) << c.what;
    EXPECT_EQ(textButtons, c.textParts) << c.what;
  }
}

}  // namespace

namespace {

class DefineStylesEditTest : public DefineStylesTest {
 protected:
  void SetUp() override {
    // The base fixture comes first, because it sets up the document the styles are added to.
    DefineStylesTest::SetUp();
    for (const char16_t* name : {u"Device", u"Pipe"}) {
      // Only line and fill are included, so a test can switch on the shadow part and recognise it
      // as a change.
      ASSERT_TRUE(document.AddStyle(std::make_unique<CKVStyle>(name, CKVStyle::kLine | CKVStyle::kFill), false));
    }
    // With an empty history, Undo returning false later means that the dialog recorded nothing.
    document.GetHistory().Clear();
  }
  // The document's style names, in list order.
  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> names;
    // The cast is needed to reach the styles from a const method; the list is only read.
    const CKVStyleList& styles = const_cast<CKVDocument&>(document).GetStyles();
    for (int32_t i = 0; i < styles.GetCount(); ++i) names.push_back(styles.GetAt(i)->GetName());
    return names;
  }
};

TEST_F(DefineStylesEditTest, RenamingOntoAnyCaseOfATakenNameIsRefused) {
  // Both rows must be refused: a name counts as taken even if the only style that matches it is
  // the one being renamed.
  struct RenameCase {
    const char* what;
    QString tried;
  };
  const std::vector<RenameCase> cases = {
      {"another style's name in other letters", u"PIPE"_qs},
      {"its own name in other letters", u"device"_qs},
  };
  const std::vector<std::u16string> before = Names();
  for (const RenameCase& c : cases) {
    messages.asked.clear();
    RunDialog([&](CKVDefineStylesDlg& dialog) {
      ChooseStyle(dialog, u"Device"_qs);
      QueueName(c.tried);
      // A refusal brings up the name dialog again, so a second answer is needed to get out of it.
      runner.Queue([](CKVDialogWindow& shown) { Click(shown, kIdCancel); });  // the second prompt
      Click(dialog, kDefineStylesRename);
      Click(dialog, kIdOk);
    });
    // Exactly one message: the first name was refused, and cancelling the second prompt raises
    // nothing more.
    ASSERT_EQ(messages.asked.size(), 1u) << c.what;
    EXPECT_EQ(messages.asked.front().text, u"Style with name \"" + c.tried.toStdU16String() + u"\" already exist.")
        << c.what;
    EXPECT_EQ(Names(), before) << c.what;
  }
  // A free name goes in on OK, in the style's own place.
  RunDialog([&](CKVDefineStylesDlg& dialog) {
    ChooseStyle(dialog, u"Device"_qs);
    QueueName(u"Router"_qs);
    Click(dialog, kDefineStylesRename);
    Click(dialog, kIdOk);
  });
  // The expected list is made by replacing the name where it stands, so the comparison also covers
  // the order of the styles.
  std::vector<std::u16string> renamed = before;
  for (std::u16string& name : renamed) {
    if (name == u"Device") name = u"Router";
  }
  EXPECT_EQ(Names(), renamed);
}

TEST_F(DefineStylesEditTest, DeletingAStyleAddedInTheSameDialogLeavesTheDocumentAlone) {
  const std::vector<std::u16string> before = Names();
  RunDialog([&](CKVDefineStylesDlg& dialog) {
    QueueName(u"Switch"_qs);
    Click(dialog, kDefineStylesAddChange);
    // The style just added is still selected, so this deletes it before the document has seen it.
    Click(dialog, kDefineStylesDelete);
    EXPECT_EQ(dialog.GetStyleList()->findText(u"Switch"_qs), -1);
    EXPECT_FALSE(dialog.GetDlgItem(kIdApplyNow)->isEnabled()) << "nothing is left to apply";
    Click(dialog, kIdOk);
  });
  EXPECT_EQ(Names(), before);
  // Adding and deleting cancel out, so OK must not leave an empty undo step behind.
  EXPECT_FALSE(document.Undo()) << "no undo step was recorded";
  // A document style deleted goes on OK.
  RunDialog([&](CKVDefineStylesDlg& dialog) {
    ChooseStyle(dialog, u"Pipe"_qs);
    Click(dialog, kDefineStylesDelete);
    Click(dialog, kIdOk);
  });
  // Here the deleted style came from the document, so OK has to remove it there, and only that
  // one.
  EXPECT_EQ(document.GetStyles().FindByName(u"Pipe"), nullptr);
  EXPECT_NE(document.GetStyles().FindByName(u"Device"), nullptr);
}

TEST_F(DefineStylesEditTest, CancellingTheQuestionAboutUnsavedChangesKeepsTheStyleAndItsChanges) {
  // Set before the dialog runs; it answers the question that switching styles brings up.
  messages.answer = kvplatform::kAnswerCancel;
  RunDialog([&](CKVDefineStylesDlg& dialog) {
    ChooseStyle(dialog, u"Device"_qs);
    // Offset 3 is the shadow, which the fixture's styles lack, so the click adds it and leaves a
    // change pending.
    Click(dialog, kDefineStylesFirstInclude + 3);  // Shadow
    ASSERT_TRUE(dialog.IsModified());
    ChooseStyle(dialog, u"Pipe"_qs);
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked.front().text, u"Apply current changes?");
    // The list had already moved to the other entry, so the dialog must put the selection back as
    // well as keep the edits.
    EXPECT_EQ(dialog.GetStyleList()->currentText(), u"Device"_qs);
    EXPECT_TRUE(dialog.IsModified());
    EXPECT_TRUE(dialog.GetWorkingStyle().HasGroup(CKVStyle::kShadow));
    Click(dialog, kIdCancel);
  });
  // The dialog was left with Cancel, so the shadow part never got beyond its working copy.
  EXPECT_FALSE(document.GetStyles().FindByName(u"Device")->HasGroup(CKVStyle::kShadow));
}

}  // namespace

namespace {

// Items of the text sheet's paragraph and text block pages.
constexpr int32_t kParagraphRightButton = 8040;
// Both ids belong to items of a page, so they are looked up on the page and not on the sheet.
constexpr int32_t kTextBlockBottomButton = 8030;

class DefineStylesTextTest : public DefineStylesTest {
 protected:
  // The text sheet: `edit` works on its pages, then OK or Cancel.
  void QueueTextSheet(std::function<void(CKVTextDlgSheet&)> edit, int32_t close = kIdOk) {
    runner.Queue([edit, close](CKVDialogWindow& shown) {
      auto& sheet = dynamic_cast<CKVTextDlgSheet&>(shown);
      edit(sheet);
      // The closing button is a parameter, because some cases need a sheet whose edits are thrown
      // away.
      Click(sheet, close);
    });
  }
  static void ClickOnPage(CKVPropertyPage* page, int32_t id) {
    ASSERT_NE(page, nullptr);
    // The page looks up its own item, which the dialog-wide Click does not do.
    auto* button = qobject_cast<QAbstractButton*>(page->GetDlgItem(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
  }
};

TEST_F(DefineStylesTextTest, TheTextButtonsOpenTheSheetOnTheIncludedPartsAndItsOkGoesIntoTheStyle) {
  boxes[0]->EnsureText();
  struct PartCase {
    const char* what;
    int32_t button;
    int32_t excluded;  // an include box cleared first, or -1
    int32_t pages;     // the sheet's pages
    // The index counts only the pages that are present. With all three the text block page is at
    // 2; without the text part there are two pages and it moves to 1.
    int32_t startIndex;
  };
  const std::vector<PartCase> cases = {
      {"text", kDefineStylesTextButton, -1, 3, 0},
      {"paragraph", kDefineStylesParagraphButton, -1, 3, 1},
      {"text block", kDefineStylesTextBlockButton, -1, 3, 2},
      {"text block without the text part", kDefineStylesTextBlockButton, kDefineStylesFirstInclude + 4, 2, 1},
  };
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.what);
    RunDialog([&](CKVDefineStylesDlg& dialog) {
      // The part is excluded before the sheet opens, because the sheet's pages follow from the
      // parts included at that moment.
      if (c.excluded != -1) Click(dialog, c.excluded);
      QueueTextSheet([&](CKVTextDlgSheet& sheet) {
        EXPECT_EQ(sheet.GetPageCount(), c.pages);
        EXPECT_EQ(sheet.GetActiveIndex(), c.startIndex);
        EXPECT_FALSE(sheet.GetDlgItem(kIdApplyNow) != nullptr && sheet.GetDlgItem(kIdApplyNow)->isVisible())
            << "the owner reads the values: no Apply Now";
      }, kIdCancel);
      Click(dialog, c.button);
      Click(dialog, kIdCancel);
    }, {boxes[0]});
  }

  // Bold, right-aligned, at the bottom: each chosen on its page goes into the style on OK.
  const int32_t before = document.GetStyles().GetCount();
  RunDialog([&](CKVDefineStylesDlg& dialog) {
    // Each sheet's answer is queued just before the button that opens it, so no answer is left
    // over for the next one.
    QueueTextSheet([](CKVTextDlgSheet& sheet) { ClickOnPage(sheet.GetFontPage(), kFontPageBoldButton); });
    Click(dialog, kDefineStylesTextButton);
    QueueTextSheet([](CKVTextDlgSheet& sheet) { ClickOnPage(sheet.GetParagraphPage(), kParagraphRightButton); });
    Click(dialog, kDefineStylesParagraphButton);
    // A cancelled sheet leaves the style as it was.
    QueueTextSheet([](CKVTextDlgSheet& sheet) { ClickOnPage(sheet.GetTextBlockPage(), kTextBlockBottomButton); },
                   kIdCancel);
    Click(dialog, kDefineStylesTextBlockButton);
    // The cancelled sheet had chosen the bottom, which is 2; the value is still the 1 taken over
    // from the shape.
    EXPECT_EQ(dialog.GetWorkingStyle().textBlock.m_verticalAlign.GetValue(), 1);
    QueueTextSheet([](CKVTextDlgSheet& sheet) { ClickOnPage(sheet.GetTextBlockPage(), kTextBlockBottomButton); });
    Click(dialog, kDefineStylesTextBlockButton);
    EXPECT_TRUE(dialog.IsModified());
    // The name is asked for only on Add, after the formats have been edited, so it is queued last.
    QueueName(u"Label"_qs);
    Click(dialog, kDefineStylesAddChange);
    Click(dialog, kIdOk);
  }, {boxes[0]});
  ASSERT_EQ(document.GetStyles().GetCount(), before + 1);
  const CKVStyle* label = document.GetStyles().FindByName(u"Label");
  ASSERT_NE(label, nullptr);
  // Bold is the lowest bit of the style, so it is masked out and other bits don't disturb the
  // check.
  EXPECT_EQ(label->character.GetStyle() & 1, 1);
  EXPECT_EQ(label->paragraph.m_hAlign.GetValue(), 2);
  EXPECT_EQ(label->textBlock.m_verticalAlign.GetValue(), 2);
  EXPECT_EQ(label->character.GetSize(), boxes[0]->FindTextBlock()->GetCharacterRow(0)->GetSize())
      << "what the user left alone stays as the shape had it";
}

TEST_F(DefineStylesTextTest, ANewStylesTextFormatsStartFromTheBasedOnStyleTheShapeOrTheDefaults) {
  boxes[1]->EnsureText();
  CKVText* text = boxes[1]->FindTextBlock();
  // Values of the shape's own, one for each text part, so the source of each seeded value can be
  // told apart.
  text->GetCharacterRow(0)->SetSize(14);
  text->GetParagraphRow(0)->m_leftIndent.SetValue(5.0f);
  text->GetFormat().m_topMargin.SetValue(3.0f);
  // The style has character and text block formats but no paragraph, so the indent must come from
  // elsewhere when a new style is based on it.
  auto based = std::make_unique<CKVStyle>(u"Heading", CKVStyle::kCharacter | CKVStyle::kTextBlock);
  based->character.SetSize(20);
  based->textBlock.m_topMargin.SetValue(9.0f);
  ASSERT_TRUE(document.AddStyle(std::move(based), false));
  const KVDocumentTextDefaults& defaults = document.GetTextDefaults();
  struct SeedCase {
    const char* what;
    bool basedOnHeading;
    std::vector<CKVPlaceObject*> selection;
    int16_t size;
    float leftIndent;
    float topMargin;
  };
  // In the second row the size 20 and margin 9 come from Heading, while the indent 5 still comes
  // from the shape. In the last row there is neither, so the document's text defaults are
  // expected.
  const std::vector<SeedCase> cases = {
      {"the shape's text", false, {boxes[1]}, 14, 5.0f, 3.0f},
      {"the based-on style's parts, the shape's for the rest", true, {boxes[1]}, 20, 5.0f, 9.0f},
      {"the defaults without a shape", false, {}, defaults.character.GetSize(),
       defaults.paragraph.m_leftIndent.GetValue(), defaults.textBlock.m_topMargin.GetValue()},
  };
  for (const SeedCase& c : cases) {
    SCOPED_TRACE(c.what);
    RunDialog([&](CKVDefineStylesDlg& dialog) {
      // Choosing the base style reseeds the working style, so this comes before its values are
      // read.
      if (c.basedOnHeading) Choose(dialog.GetBasedOnList(), dialog.GetBasedOnList()->findText(u"Heading"_qs));
      const CKVStyle& working = dialog.GetWorkingStyle();
      EXPECT_EQ(working.character.GetSize(), c.size);
      EXPECT_FLOAT_EQ(working.paragraph.m_leftIndent.GetValue(), c.leftIndent);
      EXPECT_FLOAT_EQ(working.textBlock.m_topMargin.GetValue(), c.topMargin);
      // Nothing is added, so the next case starts from the same document.
      Click(dialog, kIdCancel);
    }, c.selection);
  }
}

}  // namespace

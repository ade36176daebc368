// The Find/Replace window as a user drives it: what each button sends, when the searcher is told
// to start again, which controls the active view allows, and the histories kept between runs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/file_dialog_window.h"
#include "dialogs/find/find_replace_dlg.h"
#include "dialogs/find/find_replace_scope.h"
#include "platform/settings_store.h"

namespace {

// Presses the controls of a real Find/Replace window and looks at the requests it sends and the
// settings it leaves. The fixture starts from empty settings, creates the window and gives it a
// sink that stores each request in a list together with the changed flag of that moment. Tests
// type into combos, tick boxes and click buttons, then read the list, the window's current request
// or the state of its controls. Destroying the window writes its histories and options, so tests
// of what is kept reset it first and then read the settings or open a second window on them.
struct SentRequest {
  KVFindReplaceParams request;
  bool changed = false;
};

// The window is made in SetUp, after the scope member, whose constructor makes sure the
// application exists; no widget can be created before that.
class FindReplaceDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kvplatform::SetCurrentUserSettings(nullptr);
    dialog = std::make_unique<CKVFindReplaceDlg>();
    ASSERT_TRUE(dialog->CreateWindow());
    // Copies the request while the button press is being handled. The flag has to be taken now
    // too, as a later press can report a different one.
    dialog->SetRequestSink([this](CKVFindReplaceDlg& from) {
      sent.push_back({from.GetRequest(), from.IsChanged()});
    });
    // Shown for a drawing, the view that offers all the options, so a test can tick any of them.
    dialog->ShowFor(kFindOptionsDrawing);
  }
  void TearDown() override {
    // The window goes before the settings are dropped, because it saves as it is destroyed; the
    // other way round its values would turn up in the next test.
    dialog.reset();
    kvplatform::SetCurrentUserSettings(nullptr);
  }

  QComboBox* Combo(int32_t id) const { return qobject_cast<QComboBox*>(ItemOf(*dialog, id)); }
  void TypeIntoCombo(int32_t id, const QString& text) {
    // The edit inside a combo isn't the item with the id, so TypeInto can't be used. The pointer
    // is null for a combo that doesn't take typing.
    QLineEdit* edit = Combo(id)->lineEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
      // Typing an empty string sends no keys and would leave the old text in place; Delete removes
      // the selection instead.
      QTest::keyClick(edit, Qt::Key_Delete);
    } else {
      QTest::keyClicks(edit, text);
    }
  }
  // A check box takes clicks on its box and label only, so the click goes to the box.
  void Tick(int32_t id) {
    auto* box = qobject_cast<QAbstractButton*>(ItemOf(*dialog, id));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  bool Enabled(int32_t id) const { return ItemOf(*dialog, id)->isEnabled(); }
  // In list order, which for the histories is newest first.
  QStringList Entries(int32_t id) const {
    QStringList entries;
    for (int i = 0; i < Combo(id)->count(); ++i) entries << Combo(id)->itemText(i);
    return entries;
  }

  DialogTestScope scope;
  std::unique_ptr<CKVFindReplaceDlg> dialog;
  std::vector<SentRequest> sent;
};

TEST_F(FindReplaceDialogTest, TheButtonsWaitForAFindText) {
  const int32_t buttons[] = {kFindNextButtonId, kReplaceButtonId, kReplaceAllButtonId};
  for (const int32_t id : buttons) EXPECT_FALSE(Enabled(id)) << id;
  TypeIntoCombo(kFindWhatComboId, QStringLiteral("R"));
  for (const int32_t id : buttons) EXPECT_TRUE(Enabled(id)) << id;
  // Taking the text out again must disable the buttons as well, not only the empty start.
  TypeIntoCombo(kFindWhatComboId, QString());
  for (const int32_t id : buttons) EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(FindReplaceDialogTest, EachButtonSendsItsActionWithTheTextsAndOptions) {
  TypeIntoCombo(kFindWhatComboId, QStringLiteral("Router"));
  TypeIntoCombo(kReplaceWithComboId, QStringLiteral("Switch"));
  Tick(kFindMatchCaseId);
  Tick(kFindAllPagesId);
  const std::pair<int32_t, int32_t> buttons[] = {
      {kFindNextButtonId, kFindActionNext},
      {kReplaceButtonId, kFindActionReplace},
      {kReplaceAllButtonId, kFindActionReplaceAll},
  };
  for (const auto& [button, action] : buttons) {
    SCOPED_TRACE(button);
    // Leaves just this button's request in the list, so one press that sent two would be caught.
    sent.clear();
    Click(*dialog, button);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].request.action, action);
    EXPECT_EQ(sent[0].request.findText, u"Router");
    EXPECT_EQ(sent[0].request.replaceText, u"Switch");
    EXPECT_TRUE(sent[0].request.matchCase);
    EXPECT_TRUE(sent[0].request.allPages);
    // This box wasn't ticked, so the options are seen to arrive separately and not as a block.
    EXPECT_FALSE(sent[0].request.wholeWord);
  }
}

TEST_F(FindReplaceDialogTest, OnlyChangesOfWhatMatchesStartTheSearchAgain) {
  TypeIntoCombo(kFindWhatComboId, QStringLiteral("Router"));
  struct Case {
    const char* what;
    std::function<void()> act;
    bool changed;
  };
  // All cases act on the same window, and each is judged by the press that follows it. All pages
  // and linked are the two options that don't restart the search; a new replacement text does.
  const Case cases[] = {
      {"nothing since the last press", [] {}, false},
      {"whole word", [&] { Tick(kFindWholeWordId); }, true},
      {"match case", [&] { Tick(kFindMatchCaseId); }, true},
      {"backwards", [&] { Tick(kFindBackwardId); }, true},
      {"all pages", [&] { Tick(kFindAllPagesId); }, false},
      {"linked", [&] { Tick(kFindLinkedId); }, false},
      {"find text", [&] { TypeIntoCombo(kFindWhatComboId, QStringLiteral("Hub")); }, true},
      {"replacement", [&] { TypeIntoCombo(kReplaceWithComboId, QStringLiteral("Hub2")); }, true},
  };
  // This press also clears the flag, so that the first case starts with nothing changed.
  Click(*dialog, kFindNextButtonId);
  ASSERT_TRUE(sent.back().changed) << "a new window has not searched yet";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    Click(*dialog, kFindNextButtonId);
    EXPECT_EQ(sent.back().changed, c.changed);
  }
}

TEST_F(FindReplaceDialogTest, AHistoryKeepsEachTextOnceWithItsExactCase) {
  // The lists run Abc, then abc Abc, then the same again, then Router abc Abc. A text that is
  // already there isn't added twice and isn't moved to the front either.
  for (const char* text : {"Abc", "abc", "Abc", "Router"}) {
    TypeIntoCombo(kFindWhatComboId, QString::fromUtf8(text));
    Click(*dialog, kFindNextButtonId);
    // The entry that differs only in case must not replace what was typed: abc stays abc although
    // Abc is in the list.
    EXPECT_EQ(Combo(kFindWhatComboId)->currentText(), QString::fromUtf8(text));
  }
  EXPECT_EQ(Entries(kFindWhatComboId), (QStringList{"Router", "abc", "Abc"}));
  // Choosing an entry makes it the request's text.
  Combo(kFindWhatComboId)->activated(2);
  // Index 2 is the last of the three entries. The request takes it over at once, without a button
  // being pressed.
  EXPECT_EQ(dialog->GetRequest().findText, u"Abc");
}

TEST_F(FindReplaceDialogTest, TheActiveViewDecidesWhichOptionsAreOffered) {
  struct Case {
    const char* view;
    int32_t mask;
    bool allPagesAndLinked;
    bool folder;
  };
  const Case cases[] = {
      {"script editor", kFindOptionsScriptEditor, false, false},
      {"drawing", kFindOptionsDrawing, true, true},
      {"other", kFindOptionsOther, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    // The window stays open while the views change, so each mask has to switch options back on as
    // well as off: the drawing regains what the script editor lost.
    dialog->SetAvailableOptions(c.mask);
    EXPECT_TRUE(Enabled(kFindWholeWordId));
    EXPECT_TRUE(Enabled(kFindMatchCaseId));
    EXPECT_TRUE(Enabled(kFindBackwardId));
    EXPECT_EQ(Enabled(kFindAllPagesId), c.allPagesAndLinked);
    EXPECT_EQ(Enabled(kFindLinkedId), c.allPagesAndLinked);
    EXPECT_EQ(Enabled(kFindInFolderId), c.folder);
  }
}

TEST_F(FindReplaceDialogTest, ThePathIsOfferedOnlyForAFolderSearch) {
  for (const int32_t id : {kFindPathComboId, kFindBrowseId, kFindSubFoldersId}) EXPECT_FALSE(Enabled(id));
  Tick(kFindInFolderId);
  for (const int32_t id : {kFindPathComboId, kFindBrowseId, kFindSubFoldersId}) EXPECT_TRUE(Enabled(id));
  // The request follows the controls directly; nothing has been sent yet.
  EXPECT_TRUE(dialog->GetRequest().inFolder);
  TypeIntoCombo(kFindPathComboId, QStringLiteral("/srv/drawings"));
  EXPECT_EQ(dialog->GetRequest().folder, u"/srv/drawings");
  // A second tick clears the box, and the three controls go back to being disabled.
  Tick(kFindInFolderId);
  for (const int32_t id : {kFindPathComboId, kFindBrowseId, kFindSubFoldersId}) EXPECT_FALSE(Enabled(id));
}

TEST_F(FindReplaceDialogTest, HistoriesAndOptionsComeBackInTheNextRun) {
  // Put straight into the list, five more than are kept. The find1 typed below is already among
  // them, so the press leaves the count at 25.
  for (int i = 1; i <= 25; ++i) Combo(kFindWhatComboId)->addItem(QStringLiteral("find%1").arg(i));
  TypeIntoCombo(kReplaceWithComboId, QStringLiteral("Switch"));
  TypeIntoCombo(kFindWhatComboId, QStringLiteral("find1"));
  Tick(kFindWholeWordId);
  Tick(kFindLinkedId);
  Click(*dialog, kReplaceAllButtonId);
  // Destroying the window is what writes the settings read below.
  dialog.reset();

  const kvplatform::SettingsStore& settings = kvplatform::CurrentUserSettings();
  const std::u16string findKey = std::u16string(kFindReplaceSettingsKey) + u"\\Find History";
  // The count is that of the whole list, 25, while texts are written only for the first 20.
  // Whoever reads the history can't take the count as the number of texts.
  EXPECT_EQ(settings.GetValue(findKey, u"FindStr Count")->dword, 25u);
  EXPECT_EQ(settings.GetValue(findKey, u"FindStr1")->text, u"find1");
  EXPECT_EQ(settings.GetValue(findKey, u"FindStr20")->text, u"find20");
  EXPECT_FALSE(settings.GetValue(findKey, u"FindStr21").has_value());
  EXPECT_EQ(settings.GetValue(kFindReplaceSettingsKey, u"WholeWord")->dword, 1u);
  // An option that is off is written as 0, not left out.
  EXPECT_EQ(settings.GetValue(kFindReplaceSettingsKey, u"MatchCase")->dword, 0u);

  // A second window on the same settings stands for the next run. It offers the 20 texts that were
  // written, not the 25 that were counted.
  CKVFindReplaceDlg next;
  ASSERT_TRUE(next.CreateWindow());
  auto* combo = qobject_cast<QComboBox*>(FindDialogItem(&next, kFindWhatComboId));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 20);
  EXPECT_EQ(combo->itemText(19), QStringLiteral("find20"));
  auto* replace = qobject_cast<QComboBox*>(FindDialogItem(&next, kReplaceWithComboId));
  EXPECT_EQ(replace->itemText(0), QStringLiteral("Switch"));
  EXPECT_TRUE(next.GetRequest().wholeWord);
  EXPECT_TRUE(next.GetRequest().linked);
  EXPECT_FALSE(next.GetRequest().matchCase);
  EXPECT_TRUE(qobject_cast<QAbstractButton*>(FindDialogItem(&next, kFindWholeWordId))->isChecked());
}

TEST_F(FindReplaceDialogTest, CloseOnlyHidesTheWindow) {
  ASSERT_TRUE(dialog->isVisible());
  Click(*dialog, kIdCancel);
  EXPECT_FALSE(dialog->isVisible());
  // The window still exists, so showing it again needs no new CreateWindow, and its contents
  // aren't lost.
  EXPECT_TRUE(dialog->HasWindow());
  dialog->ShowFor(kFindOptionsDrawing);
  EXPECT_TRUE(dialog->isVisible());
}

}  // namespace

namespace {

TEST_F(FindReplaceDialogTest, TheViewsTellTheRegisteredWindowWhatTheyCanSearch) {
  struct Case {
    const char* what;
    bool force;
    std::optional<KVFindScopeKind> view;
    bool allPages;
  };
  // The rows are one sequence on one window. After the script editor the unforced drawing call
  // leaves all pages disabled, the forced one enables it, and the last row, with no view at all,
  // finds it still enabled.
  const Case cases[] = {
      {"a script editor becomes active", true, KVFindScopeKind::kScriptEditor, false},
      {"an unforced call of a view changes nothing", false, KVFindScopeKind::kDrawing, false},
      {"a drawing becomes active", true, KVFindScopeKind::kDrawing, true},
      {"the script editor goes away", false, std::nullopt, true},
  };
  SetFindReplaceDialog(dialog.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UpdateFindReplaceScope(c.force, c.view);
    EXPECT_EQ(Enabled(kFindAllPagesId), c.allPages);
  }
  // A window that is gone is not reached.
  dialog.reset();
  // Destroying the window also takes it off the register, so no pointer to it remains.
  EXPECT_EQ(GetFindReplaceDialog(), nullptr);
  // Nothing is checked afterwards: the call only has to return without a window to update.
  UpdateFindReplaceScope(true, KVFindScopeKind::kScriptEditor);
}

}  // namespace

namespace {

// The folder chooser's Choose button, pressed once the chooser knows the folder it shows.
void ChooseShownFolderInFindBrowse(CKVDialogWindow& chooser) {
  // The cast to a reference throws if the runner hands over some other window, so the test can't
  // go on with the wrong one.
  auto* buttons = dynamic_cast<CKVFileDialogWindow&>(chooser).GetFileDialog()->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  for (QAbstractButton* button : buttons->buttons()) {
    // Found by its role, because the label on the button can differ.
    if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole) continue;
    // The chooser may enable its button only after it has read the folder, so this keeps events
    // running for up to five seconds; a click on a disabled button would do nothing.
    ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 5000));
    QTest::mouseClick(button, Qt::LeftButton);
    return;
  }
  ADD_FAILURE() << "no Choose button";
}

TEST_F(FindReplaceDialogTest, AFolderSearchSendsItsPathAndKeepsThePathsHistory) {
  QTemporaryDir chosen;
  ASSERT_TRUE(chosen.isValid());
  // Written with the system's own separators, the form the path must have in the combo, the
  // request and the settings.
  const std::u16string chosenPath = QDir::toNativeSeparators(chosen.path()).toStdU16String();
  TypeIntoCombo(kFindWhatComboId, QStringLiteral("Router"));
  Tick(kFindInFolderId);
  Tick(kFindSubFoldersId);
  TypeIntoCombo(kFindPathComboId, QStringLiteral("/srv/drawings"));
  Click(*dialog, kFindNextButtonId);
  ASSERT_FALSE(sent.empty());
  EXPECT_TRUE(sent.back().request.inFolder);
  EXPECT_TRUE(sent.back().request.subFolders);
  EXPECT_EQ(sent.back().request.folder, u"/srv/drawings");

  // Browse opens the chooser as a modal dialog, so its answer has to be waiting before the click.
  scope.runner.Queue(ChooseShownFolderInFindBrowse);
  Combo(kFindPathComboId)->setEditText(QString::fromStdU16String(chosenPath));
  Click(*dialog, kFindBrowseId);
  EXPECT_EQ(Combo(kFindPathComboId)->currentText().toStdU16String(), chosenPath);
  Click(*dialog, kFindNextButtonId);
  EXPECT_EQ(sent.back().request.folder, chosenPath);
  // The new path stands ahead of the older one, and the settings number them in this order from 1.
  EXPECT_EQ(Entries(kFindPathComboId), (QStringList{QString::fromStdU16String(chosenPath), "/srv/drawings"}));

  dialog.reset();
  const kvplatform::SettingsStore& settings = kvplatform::CurrentUserSettings();
  const std::u16string folderKey = std::u16string(kFindReplaceSettingsKey) + u"\\Folder History";
  EXPECT_EQ(settings.GetValue(folderKey, u"Folder Count")->dword, 2u);
  EXPECT_EQ(settings.GetValue(folderKey, u"Folder1")->text, chosenPath);
  EXPECT_EQ(settings.GetValue(folderKey, u"Folder2")->text, u"/srv/drawings");
}

TEST_F(FindReplaceDialogTest, EveryOptionIsKeptUnderItsOwnName) {
  struct Case {
    const char* name;
    // Ticked in this order: the subfolder box is disabled until the folder search is on, and a
    // click on it before that would be lost.
    std::vector<int32_t> ticks;  // a folder option needs the folder search on first
    std::vector<const char16_t*> setValues;
    // A pointer to a member, so that one check after the loop can read a different option for each
    // case.
    bool KVFindReplaceParams::*field;
  };
  const Case cases[] = {
      {"whole word", {kFindWholeWordId}, {u"WholeWord"}, &KVFindReplaceParams::wholeWord},
      {"match case", {kFindMatchCaseId}, {u"MatchCase"}, &KVFindReplaceParams::matchCase},
      {"all pages", {kFindAllPagesId}, {u"AllPages"}, &KVFindReplaceParams::allPages},
      {"backward", {kFindBackwardId}, {u"Backward"}, &KVFindReplaceParams::backward},
      {"linked", {kFindLinkedId}, {u"Linked"}, &KVFindReplaceParams::linked},
      {"in folder", {kFindInFolderId}, {u"InFolder"}, &KVFindReplaceParams::inFolder},
      {"subfolders", {kFindInFolderId, kFindSubFoldersId}, {u"InFolder", u"SubFolders"},
       &KVFindReplaceParams::subFolders},
  };
  // All seven names are looked up in every case, so an option stored under another's name shows up
  // as a 1 in the wrong place.
  const char16_t* const names[] = {u"WholeWord", u"MatchCase", u"AllPages", u"InFolder",
                                   u"SubFolders", u"Backward", u"Linked"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The window before saves what it had; each case starts from no settings.
    dialog.reset();
    kvplatform::SetCurrentUserSettings(nullptr);
    // This window gets no request sink, as only its settings matter here.
    dialog = std::make_unique<CKVFindReplaceDlg>();
    ASSERT_TRUE(dialog->CreateWindow());
    dialog->ShowFor(kFindOptionsDrawing);
    for (const int32_t id : c.ticks) Tick(id);
    dialog.reset();
    const kvplatform::SettingsStore& settings = kvplatform::CurrentUserSettings();
    for (const char16_t* name : names) {
      const bool set = std::find_if(c.setValues.begin(), c.setValues.end(), [name](const char16_t* value) {
                         // Compares the characters; comparing the two pointers would only compare
                         // addresses.
                         return std::u16string_view(value) == name;
                       }) != c.setValues.end();
      const auto value = settings.GetValue(kFindReplaceSettingsKey, name);
      // Each name must be present even when its option is off, which tells a stored 0 from a value
      // never written.
      ASSERT_TRUE(value.has_value()) << QString::fromStdU16String(name).toStdString();
      EXPECT_EQ(value->dword, set ? 1u : 0u) << QString::fromStdU16String(name).toStdString();
    }
    CKVFindReplaceDlg next;
    ASSERT_TRUE(next.CreateWindow());
    // Reads the option back through a new window, so a name that is written but not read again
    // would fail here.
    EXPECT_TRUE(next.GetRequest().*c.field);
    next.SetSaveHistory(false);
  }
}

}  // namespace

// The document's own commands: their states, one undo step per line-jump change, and mail that
// hands the file on disk to the desktop's mail program.
#include <thread>

#include <QCoreApplication>

#include "dialogs/colors/palette_dialog.h"
#include "documents/document_commands.h"
#include "formats/registry/format_registry.h"
#include "model/base/color/palette_file.h"
#include "model/base/view_options.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "platform/process_launch.h"
#include "script/program.h"
#include "script/script_permission.h"
#include "shell/files/export_file_dialog.h"
#include "shell/files/import_file_dialog.h"
#include "shell/script/custom_menu.h"
#include "tests/documents/documents_test_support.h"
#include "toolkit/command_window.h"

namespace {

// Sends commands to a document as a menu would and checks the state it reports before and after,
// its undo history, and what it hands to other parts of the program. StateOf asks for a command's
// state, OnCommand carries it out, and a second StateOf shows the effect. Calls that would leave
// the test are caught: program starts go to a recording starter, file names and modal dialogs are
// answered from queues, and messages are collected. Queued answers must be in place before the
// command, since OnCommand does not return until the dialog is done.
class RecordedCommandState : public CKVSCmdUI {
 public:
  explicit RecordedCommandState(uint32_t id) : CKVSCmdUI(id) {}
  void Enable(bool on) override { enabled = on; }
  void SetCheck(int state) override { checked = state; }
  bool enabled = false;
  int checked = -1;
};

// Stands in for the desktop: a start is written down and reported as successful, and the failure
// callback is kept so that a test can call it later, as if the program had ended badly. Clearing
// installed makes the mail program appear to be absent.
class RecordingMailStarter : public kvplatform::ProgramStarter {
 public:
  bool StartProgram(const std::u16string& program, const std::vector<std::string>& arguments,
                    kvplatform::ProgramFailure whenFailed) override {
    started.push_back({program, arguments, std::move(whenFailed)});
    return true;
  }
  bool CanStartProgram(const std::u16string&) override { return installed; }
  struct Start {
    std::u16string program;
    std::vector<std::string> arguments;
    kvplatform::ProgramFailure whenFailed;
  };
  std::vector<Start> started;
  bool installed = true;
};

class DocumentCommandsTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    // The starter is registered by address and belongs to this fixture, so TearDown takes it out
    // again before the member is destroyed.
    kvplatform::SetProgramStarter(&starter);
  }
  void TearDown() override {
    kvplatform::SetProgramStarter(nullptr);
    DocumentsTest::TearDown();
  }
  // Uses a new state for each question, starting as disabled with a check value of -1, so an
  // answer from an earlier question cannot be taken for this one. It also fails if the document
  // does not recognise the command.
  static RecordedCommandState StateOf(CKalvenDoc& document, uint32_t id) {
    RecordedCommandState state(id);
    EXPECT_TRUE(document.OnUpdateCommand(state)) << id;
    return state;
  }
  RecordingMailStarter starter;
};

TEST_F(DocumentCommandsTest, SaveIsOfferedOnlyForAModifiedDocument) {
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  EXPECT_FALSE(StateOf(*document, kCommandFileSave).enabled);
  EXPECT_TRUE(StateOf(*document, kCommandFileSaveCopyAs).enabled);
  document->SetModifiedFlag(true);
  EXPECT_TRUE(StateOf(*document, kCommandFileSave).enabled);

  // Save Copy As writes the copy and leaves the document unsaved under its own name.
  const std::filesystem::path copy = Folder() / "copy.kvd";
  // The dialog's answer has to be waiting before the command, which asks for the file name while
  // it runs.
  saveAs.Queue(copy, kFormatNativeDocument);
  EXPECT_TRUE(document->OnCommand(kCommandFileSaveCopyAs, 0));
  EXPECT_TRUE(std::filesystem::exists(copy));
  EXPECT_TRUE(document->IsModified());
  EXPECT_TRUE(document->GetPathName().empty());
}

TEST_F(DocumentCommandsTest, ConnectionPointsInGroupsFollowTheConnectionPoints) {
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  // The test starts from connection points being shown; if the default changed, the steps below
  // would toggle the wrong way, so this stops it first.
  ASSERT_NE(document->GetModelDocument()->GetViewFlags() & kViewConnectionPointsShown, 0);
  document->OnCommand(kCommandConnectionPointsInGroups, 0);
  RecordedCommandState inGroups = StateOf(*document, kCommandConnectionPointsInGroups);
  EXPECT_TRUE(inGroups.enabled);
  EXPECT_EQ(inGroups.checked, 1);

  document->OnCommand(kCommandConnectionPoints, 0);
  EXPECT_EQ(StateOf(*document, kCommandConnectionPoints).checked, 0);
  inGroups = StateOf(*document, kCommandConnectionPointsInGroups);
  EXPECT_FALSE(inGroups.enabled);
  // Hiding the connection points unchecks the dependent command as well as disabling it.
  EXPECT_EQ(inGroups.checked, 0);
  // While hidden the command changes nothing.
  const int32_t flags = document->GetModelDocument()->GetViewFlags();
  document->OnCommand(kCommandConnectionPointsInGroups, 0);
  EXPECT_EQ(document->GetModelDocument()->GetViewFlags(), flags);
}

TEST_F(DocumentCommandsTest, ALineJumpChangeIsOneUndoStepAndTheValueInForceNone) {
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  CKVDocument& model = *document->GetModelDocument();
  const int32_t type = model.GetLineJumpType();
  // Types count from 1 and the command ids follow in the same order: type 1 gives
  // kCommandLineJumpSquare itself, type 3 the id two further on.
  const uint32_t current = kCommandLineJumpSquare + static_cast<uint32_t>(type) - 1;
  // Picks a type that differs from the one in force, whatever the default is, so that the command
  // is a real change.
  const uint32_t other = current == kCommandLineJumpSquare ? kCommandLineJumpGap : kCommandLineJumpSquare;

  ASSERT_TRUE(document->OnCommand(current, 0));
  // Choosing the type already in force is accepted as handled but leaves no empty undo step for
  // the user to step through.
  EXPECT_FALSE(model.Undo());  // nothing was recorded

  ASSERT_TRUE(document->OnCommand(other, 0));
  EXPECT_NE(model.GetLineJumpType(), type);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(StateOf(*document, other).checked, 1);
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.GetLineJumpType(), type);

  ASSERT_TRUE(document->OnCommand(kCommandLineJumpVertical, 0));
  EXPECT_EQ(model.GetLineJumpOrient(), 1);
  ASSERT_TRUE(document->OnCommand(kCommandLineJumpHorizontal, 0));
  EXPECT_EQ(model.GetLineJumpOrient(), 2);
}

// One way to reach the mail command: the state of the document, the answer to the question, and
// whether a mail program exists. sends and told are the expected results; a case can have both, as
// when the user declines to save and the older file on disk is sent.
struct MailCase {
  const char* label;
  bool saved;     // the document has a file
  bool modified;  // and changes since
  int answer;     // to the question whether to save first
  bool installed;
  bool sends;
  const char* told;  // part of the message shown, empty for none
};

TEST_F(DocumentCommandsTest, MailHandsTheFileOnDiskToTheMailProgram) {
  // A long path with characters outside ASCII goes whole, as one argument.
  const std::filesystem::path folder = Folder() / std::string(200, 'd') / "Zeichnungen \xC3\xA4";
  std::filesystem::create_directories(folder);
  const MailCase cases[] = {
      {"never saved", false, true, kvplatform::kAnswerNo, true, false, "wasn't saved"},
      {"saved and unchanged", true, false, kvplatform::kAnswerNo, true, true, ""},
      {"changed, sent as on disk", true, true, kvplatform::kAnswerNo, true, true, "wasn't saved"},
      {"changed, saved first", true, true, kvplatform::kAnswerYes, true, true, "wasn't saved"},
      {"changed, cancelled", true, true, kvplatform::kAnswerCancel, true, false, "wasn't saved"},
      {"no mail program", true, false, kvplatform::kAnswerNo, false, false, "No mail program"},
  };
  int round = 0;
  for (const MailCase& c : cases) {
    SCOPED_TRACE(c.label);
    CKalvenDoc* document = NewDrawing();
    ASSERT_NE(document, nullptr);
    // The running number gives each case its own file, so one left by an earlier case cannot be
    // sent in its place.
    const std::filesystem::path path = folder / ("plan " + std::to_string(++round) + ".kvd");
    // Saving clears the modified flag, so the flag is set to the wanted state after this and not
    // before. The braces keep the ASSERT macro's inner if and else apart from this if.
    if (c.saved) { ASSERT_TRUE(document->SaveDocumentTo(path, 0, false, true)); }
    document->SetModifiedFlag(c.modified);
    starter.started.clear();
    starter.installed = c.installed;
    boxes.texts.clear();
    boxes.answer = c.answer;
    EXPECT_EQ(document->SendByMail(), c.sends);
    EXPECT_EQ(!boxes.texts.empty(), *c.told != '\0');
    if (*c.told != '\0') { EXPECT_TRUE(boxes.Told(c.told)); }
    if (c.sends) {
      ASSERT_EQ(starter.started.size(), 1u);
      EXPECT_EQ(starter.started[0].program, kMailProgram);
      // The path is a single element of the list, spaces included.
      EXPECT_EQ(starter.started[0].arguments, (std::vector<std::string>{"--attach", path.string()}));
      // The mail program failing after it started is told, with the file that stays saved.
      ASSERT_TRUE(starter.started[0].whenFailed);
      boxes.texts.clear();
      // The callback comes from another thread, as it may when a started program ends. After the
      // join, processEvents lets work posted to this thread run, and the message is expected just
      // after that.
      std::thread([&] { starter.started[0].whenFailed(2); }).join();
      QCoreApplication::processEvents();
      EXPECT_TRUE(boxes.Told("mail program failed")) << path;
      EXPECT_TRUE(boxes.Told(path.string())) << path;
    } else {
      EXPECT_TRUE(starter.started.empty());
    }
    // Yes saves the file and so clears the flag. After No or Cancel a changed document stays
    // changed, even when the file on disk was sent.
    EXPECT_EQ(document->IsModified(), c.modified && c.answer != kvplatform::kAnswerYes);
    document->OnCloseDocument();
  }
}

struct RemoveScriptCase {
  const char* label;
  uint32_t command;
  bool onDocument;  // else on the page the document shows (no window is active)
};

TEST_F(DocumentCommandsTest, RemoveTakesTheScriptOfItsLevelAndOnlyWhenThereIsOne) {
  const RemoveScriptCase cases[] = {
      {"document script", kCommandRemoveDocumentScript, true},
      {"page script", kCommandRemovePageScript, false},
  };
  for (const RemoveScriptCase& c : cases) {
    SCOPED_TRACE(c.label);
    CKalvenDoc* document = NewDrawing();
    ASSERT_NE(document, nullptr);
    CKVDocument& model = *document->GetModelDocument();
    // Document and page are different classes, so the document is cast to their common base to
    // give both branches one type. other is the level not under test.
    CKVScriptLevel& level = c.onDocument ? static_cast<CKVScriptLevel&>(model) : *model.GetActivePage();
    CKVScriptLevel& other = c.onDocument ? static_cast<CKVScriptLevel&>(*model.GetActivePage()) : model;
    EXPECT_FALSE(StateOf(*document, c.command).enabled);
    const std::string source = "Trace \"kept\"\n";
    // Both levels get the same script, so removing from the wrong one, or from both, is noticed
    // below.
    for (CKVScriptLevel* scripted : {&level, &other}) {
      scripted->GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
    }
    EXPECT_TRUE(StateOf(*document, c.command).enabled);
    ASSERT_TRUE(document->OnCommand(c.command, 0));
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(StateOf(*document, c.command).enabled);
    // The other level keeps its script.
    ASSERT_TRUE(other.GetProgram()->MainModule().Text());
    EXPECT_EQ(*other.GetProgram()->MainModule().Text(), source);
    document->OnCloseDocument();
  }
  // Without a drawing window there is no selected shape.
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  // The shape command acts on a selection, and with no drawing window there is none, so it has to
  // be disabled even though the document itself is open.
  EXPECT_FALSE(StateOf(*document, kCommandRemoveShapeScript).enabled);
}

TEST_F(DocumentCommandsTest, TheDocumentsCustomMenuItemsAnswerTheirOwnState) {
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  // Two items, so that the checks show each id leads to its own item's state and not to one shared
  // by the whole menu.
  CKVMenuItem* shown = document->GetCustomMenu().AddItem(kMenuItemNormal);
  CKVMenuItem* greyed = document->GetCustomMenu().AddItem(kMenuItemNormal);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(greyed, nullptr);
  // Above the application's ids, so the two menus never share one.
  EXPECT_GT(shown->GetCommandId(), kDocCustomMenuBaseId);
  shown->SetChecked(true);
  greyed->SetEnabled(false);
  const RecordedCommandState first = StateOf(*document, static_cast<uint32_t>(shown->GetCommandId()));
  EXPECT_TRUE(first.enabled);
  EXPECT_EQ(first.checked, 1);
  EXPECT_FALSE(StateOf(*document, static_cast<uint32_t>(greyed->GetCommandId())).enabled);
  // An id without an item, and the menu bar's placeholder, are never enabled.
  EXPECT_FALSE(StateOf(*document, static_cast<uint32_t>(kLastCustomMenuCommandId)).enabled);
  EXPECT_FALSE(StateOf(*document, kCommandDocCustomMenu).enabled);
  // Choosing an item that names nothing to run changes nothing.
  EXPECT_TRUE(document->OnCommand(static_cast<uint32_t>(shown->GetCommandId()), 0));
  EXPECT_FALSE(document->IsModified());
}

// A macro as a user writes it: the document's script puts an item in the document's own custom
// menu, and choosing the item runs the script's procedure with the item's argument text.
TEST_F(DocumentCommandsTest, AnItemTheScriptPutsInTheDocumentsMenuRunsItsProcedure) {
  StartApplication();
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  // The top-level code adds the item and names AddBox as its procedure; AddBox does not run yet.
  // The last line traces the result of that naming, which is why the first run leaves exactly
  // "TRUE" in the trace.
  const std::string source =
      "Sub AddBox(args As String)\n"
      "  thisDoc.PAGE(1).DRAWRECT(100, 100, 500, 400)\n"
      "  Trace \"box \" & args\n"
      "End Sub\n"
      "Dim item As MENUITEM\n"
      "Set item = thisDoc.CUSTOMMENU.ADDMENUITEM(kvNORMAL)\n"
      "item.CAPTION = \"Add &Box\"\n"
      "item.ONCMDARGS = \"from the menu\"\n"
      "Trace item.SETCMDPROCESSING(\"AddBox\", \"\")\n";
  CKVDocument& model = *document->GetModelDocument();
  model.GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  ASSERT_EQ(model.CompileScript({}), 0);
  app->trace.clear();
  model.RunScript(ScriptPermission::kAllowed);
  EXPECT_EQ(app->trace, "TRUE\n");
  // The item is the document's, not the application's.
  ASSERT_EQ(document->GetCustomMenu().GetItemCount(), 1);
  EXPECT_EQ(app->GetCustomMenu()->GetItemCount(), 0);
  const CKVMenuItem* item = document->GetCustomMenu().GetItem(0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetCaption(), u"Add &Box");
  EXPECT_EQ(document->GetScriptMenu(), &document->GetCustomMenu());

  CKVPage* page = model.GetPageAt(0);
  ASSERT_NE(page, nullptr);
  // Counted after the script has run, so the one child more at the end comes from choosing the
  // item and not from setting it up.
  const size_t before = page->Children().size();
  app->trace.clear();
  EXPECT_TRUE(StateOf(*document, static_cast<uint32_t>(item->GetCommandId())).enabled);
  EXPECT_TRUE(document->OnCommand(static_cast<uint32_t>(item->GetCommandId()), 0));
  // The text after "box " is the item's ONCMDARGS, handed over as the procedure's args.
  EXPECT_EQ(app->trace, "box from the menu\n");
  EXPECT_EQ(page->Children().size(), before + 1);
}

TEST_F(DocumentCommandsTest, UndoAndRedoStepThroughTheChangesAndLeaveTheDocumentModified) {
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  CKVDocument& model = *document->GetModelDocument();
  EXPECT_FALSE(StateOf(*document, kCommandEditUndo).enabled);
  EXPECT_FALSE(StateOf(*document, kCommandEditRedo).enabled);
  const int32_t type = model.GetLineJumpType();
  // Avoids choosing the type in force, which would record nothing and leave no step to undo.
  ASSERT_TRUE(document->OnCommand(type == 5 ? kCommandLineJumpSquare : kCommandLineJumpGap, 0));
  const int32_t changed = model.GetLineJumpType();
  // Saving clears the modified flag but keeps the undo history, so undo is still offered below. A
  // later undo then makes the document differ from its file and has to set the flag again.
  ASSERT_TRUE(document->SaveDocumentTo(Folder() / "jumps.kvd", 0, false, true));
  ASSERT_FALSE(document->IsModified());

  EXPECT_TRUE(StateOf(*document, kCommandEditUndo).enabled);
  ASSERT_TRUE(document->OnCommand(kCommandEditUndo, 0));
  EXPECT_EQ(model.GetLineJumpType(), type);
  EXPECT_TRUE(document->IsModified());
  EXPECT_TRUE(StateOf(*document, kCommandEditRedo).enabled);
  // Back at the saved state, and still offered for saving.
  document->SetModifiedFlag(false);
  ASSERT_TRUE(document->OnCommand(kCommandEditRedo, 0));
  EXPECT_EQ(model.GetLineJumpType(), changed);
  EXPECT_TRUE(document->IsModified());
  EXPECT_FALSE(StateOf(*document, kCommandEditRedo).enabled);
}

TEST_F(DocumentCommandsTest, ThePaletteDialogsColoursReachTheDocumentOnlyWithOk) {
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(StateOf(*document, kCommandColorPalette).enabled);
  const std::filesystem::path file = Folder() / "grey.pal";
  {
    std::FILE* out = std::fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs("RGB(9,8,7)\nINDEX(3)\n", out);
    std::fclose(out);
  }
  // The first two colours are noted before any dialog opens, to have something to compare with
  // after Cancel.
  const uint32_t first = document->Model().GetColorTable()[0].color.GetWord();
  const uint32_t second = document->Model().GetColorTable()[1].color.GetWord();
  // Cancel comes first, while the table still holds its first colours; after OK the comparison
  // with them would fail.
  for (const bool ok : {false, true}) {
    // The closure captures by reference and runs inside the OnCommand call below, while ok and
    // file still exist.
    runner.Queue([&](CKVDialogWindow& shown) {
      auto& palette = dynamic_cast<CKVPaletteDlg&>(shown);
      palette.LoadPaletteFrom(file.u16string());
      ok ? palette.OnOK() : palette.OnCancel();
    });
    EXPECT_TRUE(document->OnCommand(kCommandColorPalette, 0));
    const KVColorTable& table = document->Model().GetColorTable();
    // Red is in the lowest byte, then green, then blue, so RGB(9,8,7) gives 0x070809 below the
    // kRgb mark. INDEX(3) is stored as the bare number 3, without that mark.
    EXPECT_EQ(table[0].color.GetWord(), ok ? KV_COLOR::kRgb | 7u << 16 | 8u << 8 | 9u : first) << ok;
    EXPECT_EQ(table[1].color.GetWord(), ok ? 3u : second) << ok;
    EXPECT_EQ(document->IsModified(), ok);
  }
}

// Load and Save ask through the program's own open and save dialogs, which list palette files
// and give a bare name the palette extension.
TEST_F(DocumentCommandsTest, ThePaletteDialogsFilesAreChosenInTheProgramsFileDialogs) {
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  // Presses the real button, so the path from the click to the file dialog is tested too. A failed
  // ASSERT here leaves just the lambda.
  const auto press = [](CKVDialogWindow& shown, int32_t id) {
    auto* button = qobject_cast<QAbstractButton*>(shown.GetDlgItem(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  };
  // Enters the name and confirms it with Return, as a user would. The filter check runs for both
  // dialogs because both go through here.
  const auto type = [](CKVFileDialogWindow& files, const std::filesystem::path& path) {
    EXPECT_TRUE(files.GetNameFilters().contains(QStringLiteral("Palettes (*.pal)")));
    QLineEdit* box = files.GetFileNameBox();
    ASSERT_NE(box, nullptr);
    box->setText(QString::fromStdU16String(path.u16string()));
    QTest::keyClick(box, Qt::Key_Return);
  };
  std::vector<uint32_t> saved;
  std::vector<uint32_t> loaded;
  // The palette dialog is the outer one: the two file dialogs queued next open while its buttons
  // are being pressed. Their order in the queue must therefore match the order of the clicks, save
  // before load.
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& palette = dynamic_cast<CKVPaletteDlg&>(shown);
    // The colours are read before Save is pressed and again after Load, so saved describes what
    // "mine" must contain and loaded what came from the other file.
    for (const KV_COLOR_STORAGE& entry : palette.GetWorkingTable()) saved.push_back(entry.color.GetWord());
    press(shown, kPaletteSaveButton);
    press(shown, kPaletteLoadButton);
    for (const KV_COLOR_STORAGE& entry : palette.GetWorkingTable()) loaded.push_back(entry.color.GetWord());
    palette.OnCancel();
  });
  runner.Queue([&](CKVDialogWindow& shown) {
    auto* save = dynamic_cast<CExportFileDialog*>(&shown);
    ASSERT_NE(save, nullptr) << "the program's save dialog";
    EXPECT_EQ(save->windowTitle(), QStringLiteral("Save Palette:"));
    // The name has no extension on purpose; the check at the end looks for "mine.pal".
    type(*save, Folder() / "mine");
  });
  runner.Queue([&](CKVDialogWindow& shown) {
    auto* open = dynamic_cast<CImportFileDialog*>(&shown);
    ASSERT_NE(open, nullptr) << "the program's open dialog";
    EXPECT_EQ(open->windowTitle(), QStringLiteral("Load Palette:"));
    type(*open, Folder() / "other.pal");
  });
  {
    std::FILE* out = std::fopen((Folder() / "other.pal").c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs("RGB(9,8,7)\n", out);
    std::fclose(out);
  }
  EXPECT_TRUE(document->OnCommand(kCommandColorPalette, 0));
  // If one of the dialogs failed early, loaded would be empty, and reading its first element would
  // be invalid.
  ASSERT_FALSE(loaded.empty());
  EXPECT_EQ(loaded[0], KV_COLOR::kRgb | 7u << 16 | 8u << 8 | 9u) << "the chosen file was read";
  KVColorTable written;
  std::vector<int32_t> badLines;
  ASSERT_EQ(LoadPaletteFile((Folder() / "mine.pal").u16string(), written, badLines), KVPaletteLoad::kLoaded)
      << "the bare name was saved with the palette extension";
  std::vector<uint32_t> words;
  for (const KV_COLOR_STORAGE& entry : written) words.push_back(entry.color.GetWord());
  // Compares the whole table, so it also shows that the file was written before Load replaced the
  // first colour.
  EXPECT_EQ(words, saved);
}

}  // namespace

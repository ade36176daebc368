// Library files as the application opens, saves and closes them: masters come back with their
// cells, the older form reads and writes, damaged files are refused with the program's message
// and open nothing, an open library is found by path or file name, and closing a changed library
// offers to save it.
#include <gtest/gtest.h>

#include <QColor>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/base/file_dialog_window.h"
#include "dialogs/library/library_properties_dialog.h"
#include "model/document/containers/library.h"
#include "model/document_storage/library_file.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "panels/library/library_files.h"
#include "panels/library/library_item_icon.h"
#include "shell/app_context.h"
#include "shell/files/export_file_dialog.h"
#include "shell/message_box.h"
#include "storage/bin_arch.h"
#include "storage/native_document.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/app_test_support.h"
#include "tests/support/temp_folder.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"

namespace {

using Bytes = std::vector<char>;

// Binary mode keeps the bytes as stored, which the byte-for-byte comparisons need. A file that
// can't be opened gives an empty vector and no error.
Bytes ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The temporary stream truncates an existing file and closes at the end of the statement, so the
// next OpenLibrary sees the complete new content. Empty bytes still create a file, of length zero.
void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A rectangle with a text and a red fill, as a master's content.
void AddBoxMaster(CKVLibrary& library, const std::u16string& name, double width) {
  // The master joins the library before it has content. The library owns it from then on, and the
  // raw pointer AddMaster returns serves as the shape's parent.
  auto master = std::make_unique<CKVMasterObject>();
  master->SetName(name);
  master->SetDescription(name + u" for the network");
  CKVMasterObject* added = library.AddMaster(std::move(master));
  // The point is half the width and half the height: {400, 250} for a width of 800 and the fixed
  // height of 500.
  std::unique_ptr<CKVShape> shape = CKVShape::CreateShapeWithGeometry(added, 1, {width / 2, 250}, width, 500);
  shape->BuildRectangleGeometry(0, 0, width, 500);
  shape->GetFillPart().SetFillColorRGB(0x0000FF);
  shape->GetTextBlock()->SetTextDirect(name.c_str(), static_cast<int32_t>(name.size()));
  // The frame is updated after geometry and text are set and before the move below, which leaves
  // shape null. Further changes to the shape belong above that move.
  shape->UpdateLocalFrame();
  added->SetContent(std::move(shape));
}

// Keeps what a command's update handler reports. The start values matter: enabled stays false if
// the handler never calls Enable, and checked stays -1 if it never calls SetCheck, so a checked
// value of 0 proves the handler cleared the mark itself.
class RecordingCmdUI : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  void SetCheck(int state) override { checked = state; }
  bool enabled = false;
  int checked = -1;
};

// Presses the file dialog's Open or Save once it takes the name typed.
void AcceptFileDialog(CKVDialogWindow& shown, const std::u16string& path) {
  // The cast is unchecked, so this may only be queued for a step that shows a file dialog. A
  // failed ASSERT here returns from this helper only; the calling test goes on.
  auto& dialog = static_cast<CKVFileDialogWindow&>(shown);
  QLineEdit* box = dialog.GetFileNameBox();
  ASSERT_NE(box, nullptr);
  // The name goes in before the button is looked at, because the button may enable only once the
  // dialog has handled the text. The wait below runs the event loop for up to five seconds.
  box->setText(QString::fromStdU16String(path));
  auto* buttons = dialog.GetFileDialog()->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  for (QAbstractButton* button : buttons->buttons()) {
    // The role finds the button whether it is labelled Open or Save.
    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
      ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 5000));
      QTest::mouseClick(button, Qt::LeftButton);
      // One click accepts the dialog. Without this return the loop would go on over a dialog
      // already answered and end in the failure below.
      return;
    }
  }
  ADD_FAILURE() << "no Open or Save button";
}

// The icon's first pixel as blue, green, red, alpha.
std::vector<uint8_t> FirstIconPixel(const CKVMasterObject& master) {
  const KVImageBlock* icon = master.GetIcon();
  // A missing icon or one shorter than a pixel gives an empty vector, so a comparison with four
  // bytes fails instead of reading past the end.
  if (icon == nullptr || icon->pixels.size() < 4) return {};
  return {icon->pixels[0], icon->pixels[1], icon->pixels[2], icon->pixels[3]};
}

// Gives each test a folder, a message box factory that records what is asked and gives a preset
// answer, and a runner that answers modal dialogs with queued callbacks. The library files object
// under test works against the shared application context, which is reset before and after each
// test.
class LibraryFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    ResetAppContext();
    // The factory is held by address and boxes lives in the fixture, so TearDown has to take it
    // out again before the fixture goes.
    SetMessageBoxFactory(&boxes);
  }
  void TearDown() override {
    // The library files go first, while the message box factory and the application context are
    // still in place.
    files.reset();
    SetMessageBoxFactory(nullptr);
    ResetDialogContext();
    ResetAppContext();
  }

  // Path gives the UTF-16 string the application's calls take, FsPath the same location for the
  // standard file functions.
  std::u16string Path(const char* name) const { return (folder.path() / name).u16string(); }
  std::filesystem::path FsPath(const char* name) const { return folder.path() / name; }

  // A saved native library of three masters at that name.
  std::u16string SaveSample(const char* name) {
    CKVLibrary* library = files->NewLibrary();
    library->SetTitle(u"Network");
    library->SetAuthor(u"Ann");
    // Other tests rely on exactly three masters: the damage test finds the item list by that
    // count, and the closing test tells a saved file from an unsaved one by 4 against 3.
    AddBoxMaster(*library, u"Router", 800);
    AddBoxMaster(*library, u"Switch", 1200);
    AddBoxMaster(*library, u"Server", 600);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a string can't do. Format 0 on a new library writes the native form.
    EXPECT_TRUE(files->SaveLibrary(*library, Path(name), false, 0, false, true));
    // With these flags the library closes without a question, so no recorded message and no open
    // library is left behind for the caller.
    EXPECT_TRUE(files->CloseLibrary(*library, false, false, false));
    return Path(name);
  }

  // Runs the update handler on a fresh recorder. True means the handler enabled the command; false
  // means it disabled it or left it alone.
  bool UpdateEnabled(uint32_t id) {
    RecordingCmdUI ui(id);
    files->OnUpdateCommand(id, ui);
    return ui.enabled;
  }

  TempFolder folder;
  KVAnsweringMessageBoxes boxes;
  KVAnsweringDialogRunner runner;
  // Declared after runner so that it is destroyed first: members go in reverse order, and the
  // scope refers to the runner.
  CKVSModalRunnerScope runnerScope{runner};
  std::unique_ptr<CKVLibraryFiles> files = std::make_unique<CKVLibraryFiles>();
};

TEST_F(LibraryFilesTest, ASavedLibraryReopensWithItsMastersAndTheirCells) {
  const std::u16string path = SaveSample("network.kvl");
  // Nothing is open at this point, so the library below has to come from the file and not from the
  // list of open ones.
  EXPECT_EQ(AppContext().openLibraries.GetCount(), 0);

  CKVLibrary* library = files->OpenLibrary(path, true, true);
  ASSERT_NE(library, nullptr);
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_EQ(files->GetCurrentLibrary(), library);
  EXPECT_EQ(AppContext().openLibraries.IndexOf(library), 0);
  EXPECT_EQ(library->GetPathName(), path);
  // Filling in the masters while reading must not count as a change, or closing an untouched
  // library would ask to save it.
  EXPECT_FALSE(library->IsModified());
  EXPECT_EQ(library->GetStorageKind(), kLibraryFormatNative);
  EXPECT_EQ(library->GetTitleCell().GetText(), u"Network");
  EXPECT_EQ(library->GetAuthorCell().GetText(), u"Ann");
  EXPECT_EQ(library->GetCreatorRecord().edited_by, u"Kalvenstrom V");
  const char16_t* names[] = {u"Router", u"Switch", u"Server"};
  ASSERT_EQ(library->GetMasterCount(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const CKVMasterObject* master = library->GetMaster(i);
    EXPECT_EQ(master->GetName(), names[i]);
    EXPECT_EQ(master->GetDescription(), std::u16string(names[i]) + u" for the network");
    // The pointer is checked before AsShape is called on it, and the shape before its geometry is
    // read; ASSERT ends the test where the next line would use a null pointer.
    ASSERT_NE(master->GetContent(), nullptr);
    CKVShape* shape = master->GetContent()->AsShape();
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->GetGeometryCount(), 1);
    EXPECT_EQ(shape->GetGeometry(0)->RowCount(), 5);
    EXPECT_EQ(shape->GetTextBlock()->GetText(), names[i]);
  }
  // Saved again, every cell of every master is written as it was read.
  ASSERT_TRUE(files->SaveLibrary(*library, Path("again.kvl"), false, 0, false, true));
  // Equal bytes catch any stored cell that the checks above don't name. This holds only while the
  // file contains nothing that differs between two saves, such as its own path.
  EXPECT_EQ(ReadFileBytes(FsPath("again.kvl")), ReadFileBytes(FsPath("network.kvl")));
  // Saving under another name moves the library to that path; network.kvl stays behind unchanged.
  EXPECT_EQ(library->GetPathName(), Path("again.kvl"));
}

TEST_F(LibraryFilesTest, TheOlderFormWritesAndReadsBackAndKeepsTheLibraryModified) {
  CKVLibrary* library = files->NewLibrary();
  library->SetTitle(u"Old racks");
  AddBoxMaster(*library, u"Rack", 700);
  AddBoxMaster(*library, u"Patch panel", 900);
  // An explicit format overrides the kind the library has, and the library takes on the form it
  // was written in.
  ASSERT_TRUE(files->SaveLibrary(*library, Path("old.kvl"), false, kLibraryFormatVersion1, false, true));
  // That form keeps less, so the library still counts as unsaved.
  EXPECT_TRUE(library->IsModified());
  EXPECT_EQ(library->GetStorageKind(), kLibraryFormatVersion1);
  // No native header: it is not read as one.
  const Bytes bytes = ReadFileBytes(FsPath("old.kvl"));
  // Guards the read of bytes 12 to 15 below, where a native file has the letters KALV.
  ASSERT_GE(bytes.size(), 20u);
  EXPECT_NE(std::string(bytes.data() + 12, 4), "KALV");
  // The library is still modified after this save, so closing it with the third argument true asks
  // the question. No lets it close without another save.
  boxes.answer = kvplatform::kAnswerNo;
  ASSERT_TRUE(files->CloseLibrary(*library, false, true, false));

  CKVLibrary* read = files->OpenLibrary(Path("old.kvl"), true, true);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetStorageKind(), kLibraryFormatVersion1);
  // The save into this form left its library modified, but reading the form back gives an
  // unmodified one.
  EXPECT_FALSE(read->IsModified());
  EXPECT_EQ(read->GetTitleCell().GetText(), u"Old racks");
  ASSERT_EQ(read->GetMasterCount(), 2);
  EXPECT_EQ(read->GetMaster(1)->GetName(), u"Patch panel");
  EXPECT_NE(read->GetMaster(1)->GetContent(), nullptr);
  // Saving with format 0 keeps the form it was read in.
  ASSERT_TRUE(files->SaveLibrary(*read, read->GetPathName(), false, 0, false, true));
  EXPECT_NE(std::string(ReadFileBytes(FsPath("old.kvl")).data() + 12, 4), "KALV");
}

// Every damage is refused with "Can't open file" (or, for a later program's file, the
// unsupported-format report) and leaves nothing open.
TEST_F(LibraryFilesTest, DamagedFilesAreRefusedAndOpenNothing) {
  // One good file is the base of the damage cases made by cutting or patching it. The file itself
  // stays intact, since each such case works on a copy of its bytes.
  const Bytes good = ReadFileBytes(std::filesystem::path(SaveSample("good.kvl")));
  // Makes sure the fixed cuts at 15 and 24 bytes really shorten the file and that the search for
  // the item list has something to look through.
  ASSERT_GT(good.size(), 200u);
  struct Damage {
    const char* name;
    Bytes bytes;
    const char16_t* message;  // how the message starts
  };
  // The size must not exceed the length of good, as the end iterator is computed from it without a
  // check.
  auto truncated = [&](size_t size) { return Bytes(good.begin(), good.begin() + static_cast<long>(size)); };
  // The item list: its section tag 12, whose first word after the 13-byte header is the
  // sample's master count, 3.
  size_t itemList = 0;
  // Takes the first offset from 20 on that holds the byte 12 with the word 3 thirteen bytes later.
  // With the tag at 500, the word lies at 513 to 516, and the bound at + 17 keeps that read inside
  // the file. Zero can mean "not found" because the search starts above it.
  for (size_t at = 20; at + 17 < good.size() && itemList == 0; ++at) {
    int32_t count = 0;
    // Copied and not read through a cast pointer, since the offset may not be aligned for a 32-bit
    // value.
    std::memcpy(&count, good.data() + at + 13, sizeof(count));
    if (good[at] == 12 && count == 3) itemList = at;
  }
  // Without a match the patches below would land at offsets 1 and 13, in the file's header, and
  // test something else.
  ASSERT_NE(itemList, 0u);
  // Overwrites four bytes in a copy of the good file. The offset isn't checked, so at + 4 must lie
  // within it.
  auto withWord = [&](size_t at, int32_t value) {
    Bytes bytes = good;
    std::memcpy(bytes.data() + at, &value, sizeof(value));
    return bytes;
  };
  // Patched words sit relative to the tag: the list's end at +1, the master count at +13. An end
  // equal to itemList points back at the tag itself, and a count of 4 is one more than the three
  // stored. The last case changes the file's first word to 2000, above the 1006 that the script
  // test saves with, and gets the other message.
  const Damage damages[] = {
      {"empty file", {}, u"Can't open file: "},
      {"header only", truncated(24), u"Can't open file: "},
      {"cut in the header", truncated(15), u"Can't open file: "},
      {"cut in the body", truncated(good.size() / 2), u"Can't open file: "},
      {"last byte missing", truncated(good.size() - 1), u"Can't open file: "},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'l', 'i', 'b'}, u"Can't open file: "},
      {"zeros", Bytes(4096, 0), u"Can't open file: "},
      {"all bits set", Bytes(4096, static_cast<char>(0xFF)), u"Can't open file: "},
      {"item list ends past the file", withWord(itemList + 1, 0x7FFFFFF0), u"Can't open file: "},
      {"item list ends before it starts", withWord(itemList + 1, static_cast<int32_t>(itemList)), u"Can't open file: "},
      {"enormous master count", withWord(itemList + 13, 0x7FFFFFF0), u"Can't open file: "},
      {"negative master count", withWord(itemList + 13, -1), u"Can't open file: "},
      {"more masters than stored", withWord(itemList + 13, 4), u"Can't open file: "},
      {"written by a later program", withWord(0, 2000), u"Unsupported format of "},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // Each case reuses the same file name. That works because no earlier case left a library open;
    // otherwise OpenLibrary would return that one by its path without reading the new bytes.
    WriteFileBytes(FsPath("damaged.kvl"), damage.bytes);
    boxes.asked.clear();
    CKVLibrary* library = files->OpenLibrary(Path("damaged.kvl"), true, true);
    ASSERT_EQ(library, nullptr);
    // Exactly one report per file. ASSERT, because the lines below read the first entry.
    ASSERT_EQ(boxes.asked.size(), 1u);
    // rfind with position 0 tests only the start of the text, so this reads "begins with the
    // message". The text is narrowed character by character because the stream can't print UTF-16.
    EXPECT_EQ(boxes.asked[0].text.rfind(damage.message, 0), 0u) << std::string(boxes.asked[0].text.begin(), boxes.asked[0].text.end());
    EXPECT_NE(boxes.asked[0].text.find(Path("damaged.kvl")), std::u16string::npos);
    EXPECT_EQ(AppContext().openLibraries.GetCount(), 0);
    EXPECT_EQ(files->GetCurrentLibrary(), nullptr);
  }
  // Without reporting nothing is said; a missing file is the same message.
  boxes.asked.clear();
  // The second argument decides whether a failure is reported; the result is null either way.
  EXPECT_EQ(files->OpenLibrary(Path("missing.kvl"), false, true), nullptr);
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_EQ(files->OpenLibrary(Path("missing.kvl"), true, true), nullptr);
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text, u"Can't open file: " + Path("missing.kvl"));
}

TEST_F(LibraryFilesTest, ALibraryWithoutTitleIsNamedAfterItsFile) {
  struct Case {
    const char16_t* path;
    const char16_t* title;
  };
  // Only a final .kvl is dropped, in upper or lower case: "a.b.Kvl" gives "a.b", while
  // "cables.lib" keeps its ending. "/libs/.kvl" keeps the whole name, as dropping the ending would
  // leave no title. Both slash and backslash end the folder part.
  const Case cases[] = {
      {u"/libs/Duz.KVL", u"Duz"}, {u"/libs/x.kvl", u"x"},         {u"/libs/.kvl", u".kvl"},
      {u"racks.kvl", u"racks"},   {u"/libs/a.b.Kvl", u"a.b"},     {u"/libs/cables.lib", u"cables.lib"},
      {u"C:\\libs\\pumps.kvl", u"pumps"},
  };
  // The path's length is printed on failure, as a UTF-16 string can't be streamed.
  for (const Case& c : cases) EXPECT_EQ(LibraryTitleFromPath(c.path), c.title) << std::u16string(c.path).size();

  CKVLibrary* library = files->NewLibrary();
  library->SetTitle(u"");
  ASSERT_TRUE(files->SaveLibrary(*library, Path("Duz.KVL"), false, 0, false, true));
  ASSERT_TRUE(files->CloseLibrary(*library, false, false, false));
  CKVLibrary* read = files->OpenLibrary(Path("Duz.KVL"), true, true);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetTitleCell().GetText(), u"Duz");
  // The title taken from the file name is filled in without marking the library changed, so
  // closing it would not ask to save.
  EXPECT_FALSE(read->IsModified());
}

TEST_F(LibraryFilesTest, AnOpenLibraryIsFoundByPathOrFileNameAndNotReadAgain) {
  const std::u16string path = SaveSample("network.kvl");
  std::filesystem::create_directory(FsPath("other"));
  // The copy has to be made before the original is removed below.
  std::filesystem::copy_file(FsPath("network.kvl"), FsPath("other") / "network.kvl");
  CKVLibrary* library = files->OpenLibrary(path, true, true);
  ASSERT_NE(library, nullptr);
  // With the file gone, a second read would fail. Getting the same pointer back shows that the
  // library was found among the open ones.
  std::filesystem::remove(FsPath("network.kvl"));
  EXPECT_EQ(files->OpenLibrary(path, true, true), library);
  EXPECT_EQ(files->OpenLibrary(u"network.kvl", true, true), library);
  // Only the first letter's case differs, and that is enough not to match.
  EXPECT_EQ(files->FindOpenLibrary(u"Network.kvl"), nullptr);
  // Another folder's file of the same name is another library.
  CKVLibrary* other = files->OpenLibrary((FsPath("other") / "network.kvl").u16string(), true, true);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, library);
  EXPECT_EQ(AppContext().openLibraries.GetCount(), 2);
  EXPECT_TRUE(boxes.asked.empty());
}

// Closing a changed library asks: Cancel keeps it open, No closes it unsaved, Yes saves first.
TEST_F(LibraryFilesTest, ClosingAChangedLibraryOffersToSaveIt) {
  struct Case {
    int answer;
    bool closes;
    bool saved;
  };
  const Case cases[] = {
      {kvplatform::kAnswerCancel, false, false},
      {kvplatform::kAnswerNo, true, false},
      {kvplatform::kAnswerYes, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Writes the sample anew in each round, so the four masters saved by the Yes round can't reach
    // another one.
    const std::u16string path = SaveSample("network.kvl");
    CKVLibrary* library = files->OpenLibrary(path, true, true);
    ASSERT_NE(library, nullptr);
    // The fourth master is the change whose fate the reread below checks.
    AddBoxMaster(*library, u"Firewall", 500);
    ASSERT_TRUE(library->IsModified());
    boxes.asked.clear();
    boxes.answer = c.answer;
    EXPECT_EQ(files->CloseLibrary(*library, true, true, false), c.closes);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].text, u"Library \"Network\" wasn't saved.\nSave it?");
    // The low four bits of a message box's flags choose its buttons; the mask leaves out icon and
    // default button.
    EXPECT_EQ(boxes.asked[0].flags & 0xF, kvplatform::kMessageYesNoCancel);
    EXPECT_EQ(AppContext().openLibraries.GetCount(), c.closes ? 0 : 1);
    // After Cancel the library is still open and has to go without saving. Otherwise OpenLibrary
    // would return that open one with its four masters, not the three in the file.
    if (!c.closes) files->CloseLibrary(*library, false, false, false);
    CKVLibrary* reread = files->OpenLibrary(path, true, true);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->GetMasterCount(), c.saved ? 4 : 3);
    files->CloseLibrary(*reread, false, false, false);
  }
  // An unchanged library closes without a question.
  CKVLibrary* library = files->OpenLibrary(SaveSample("network.kvl"), true, true);
  boxes.asked.clear();
  // The answer is still Yes from the last round, so the empty list, not the return value, shows
  // that no question came.
  EXPECT_TRUE(files->CloseLibrary(*library, true, true, false));
  EXPECT_TRUE(boxes.asked.empty());
}

TEST_F(LibraryFilesTest, CloseAllStopsAtTheFirstLibraryKeptOpen) {
  CKVLibrary* first = files->NewLibrary();
  CKVLibrary* second = files->NewLibrary();
  CKVLibrary* third = files->NewLibrary();
  // Only the second library is changed. The other two are new and unmodified, so they close
  // without a question and Cancel can only stop at this one.
  second->SetTitle(u"Changed");
  boxes.answer = kvplatform::kAnswerCancel;
  EXPECT_FALSE(files->CloseAllLibraries(true, false));
  // Closed from the last: the third went, the second was kept, the first was not reached.
  ASSERT_EQ(AppContext().openLibraries.GetCount(), 2);
  EXPECT_EQ(AppContext().openLibraries.GetLibrary(0), first);
  EXPECT_EQ(AppContext().openLibraries.GetLibrary(1), second);
  // The third library is closed, so its pointer serves only as a value to look up and must not be
  // followed.
  EXPECT_FALSE(files->Owns(third));
  // With No the second library is dropped unsaved and the loop gets through to the first.
  boxes.answer = kvplatform::kAnswerNo;
  EXPECT_TRUE(files->CloseAllLibraries(true, false));
  EXPECT_EQ(AppContext().openLibraries.GetCount(), 0);
  EXPECT_EQ(files->GetCurrentLibrary(), nullptr);
}

TEST_F(LibraryFilesTest, SavingALibraryWithoutPathAsksForOneWithItsTitle) {
  CKVLibrary* library = files->NewLibrary();
  library->SetTitle(u"Cables");
  const std::u16string target = Path("chosen.kvl");
  // Queued before the save, because SaveLibrary runs the dialog inside the call and returns only
  // once it is answered.
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& save = static_cast<CExportFileDialog&>(shown);
    ASSERT_NE(save.GetFileNameBox(), nullptr);
    // The suggested name is the title with the library ending added: "Cables" becomes
    // "Cables.kvl".
    EXPECT_EQ(save.GetFileNameBox()->text(), QStringLiteral("Cables.kvl"));
    AcceptFileDialog(shown, target);
  });
  ASSERT_TRUE(files->SaveLibrary(*library, library->GetPathName(), false, 0, false, true));
  EXPECT_EQ(library->GetPathName(), target);
  EXPECT_TRUE(std::filesystem::exists(FsPath("chosen.kvl")));
  EXPECT_FALSE(library->IsModified());
  // Cancel in the dialog saves nothing.
  runner.Queue([](CKVDialogWindow& shown) { shown.EndDialog(kIdCancel); });
  // The library has a path by now, but the fifth argument set to true asks for one all the same.
  // Cancel makes the call return false without an error message.
  EXPECT_FALSE(files->SaveLibrary(*library, library->GetPathName(), false, 0, true, true));
  EXPECT_TRUE(boxes.asked.empty());
  // An unknown format writes nothing and says so.
  EXPECT_FALSE(files->SaveLibrary(*library, Path("odd.kvl"), false, 0x1, false, true));
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text, u"Error writing file: " + Path("odd.kvl"));
  // The format is refused before the target is created, or no trace of it is left: no empty file
  // stays behind.
  EXPECT_FALSE(std::filesystem::exists(FsPath("odd.kvl")));
}

TEST_F(LibraryFilesTest, TheLibraryCommandsFollowTheCurrentLibraryAndItsSelection) {
  EXPECT_TRUE(UpdateEnabled(kCommandLibraryNew));
  EXPECT_TRUE(UpdateEnabled(kCommandLibraryOpen));
  // These need a current library or a selected item, and there is neither yet.
  for (uint32_t id : {kCommandLibraryClose, kCommandLibraryCloseAll, kCommandLibrarySave, kCommandLibraryProperties,
                      kCommandLibraryObjectRemove, kCommandLibraryObjectProperties}) {
    EXPECT_FALSE(UpdateEnabled(id)) << id;
  }
  files->OnCommand(kCommandLibraryNew);
  CKVLibrary* library = files->GetCurrentLibrary();
  ASSERT_NE(library, nullptr);
  EXPECT_TRUE(UpdateEnabled(kCommandLibraryClose));
  // Saving is offered only for a changed library; a new one without changes has nothing to save.
  // Adding masters below enables it.
  EXPECT_FALSE(UpdateEnabled(kCommandLibrarySave));
  AddBoxMaster(*library, u"Router", 500);
  AddBoxMaster(*library, u"Switch", 500);
  AddBoxMaster(*library, u"Printer", 500);
  EXPECT_TRUE(UpdateEnabled(kCommandLibrarySave));

  // The view modes: the chosen one is checked.
  files->OnCommand(kCommandLibraryViewText);
  RecordingCmdUI text(kCommandLibraryViewText);
  files->OnUpdateCommand(kCommandLibraryViewText, text);
  RecordingCmdUI icons(kCommandLibraryViewIcons);
  files->OnUpdateCommand(kCommandLibraryViewIcons, icons);
  EXPECT_EQ(text.checked, 1);
  // Zero and not the recorder's initial -1: the handler has to clear the mark of the other mode,
  // not just leave it.
  EXPECT_EQ(icons.checked, 0);

  // Removing the last master selects the one before it; the middle one, the one after.
  files->Bars().SetSelectedItem(library->GetMaster(2));
  EXPECT_TRUE(UpdateEnabled(kCommandLibraryObjectRemove));
  files->OnCommand(kCommandLibraryObjectRemove);
  ASSERT_EQ(library->GetMasterCount(), 2);
  EXPECT_EQ(files->Bars().GetSelectedItem(), library->GetMaster(1));
  // Of Router and Switch, Router goes; Switch moves up to index 0 and becomes the selected item.
  files->Bars().SetSelectedItem(library->GetMaster(0));
  files->OnCommand(kCommandLibraryObjectRemove);
  ASSERT_EQ(library->GetMasterCount(), 1);
  EXPECT_EQ(files->Bars().GetSelectedItem(), library->GetMaster(0));
  EXPECT_EQ(library->GetMaster(0)->GetName(), u"Switch");

  // The item's properties: OK renames it and marks the library changed.
  library->SetModified(false);
  // The callback runs while OnCommand below shows the dialog, so it is queued first. The cast
  // gives null if the item isn't a line edit, and the assertion then leaves the callback.
  runner.Queue([](CKVDialogWindow& shown) {
    auto* name = qobject_cast<QLineEdit*>(FindDialogItem(&shown, kLibraryItemNameEdit));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("Core switch"));
    shown.OnOK();
  });
  files->OnCommand(kCommandLibraryObjectProperties);
  EXPECT_EQ(library->GetMaster(0)->GetName(), u"Core switch");
  EXPECT_TRUE(library->IsModified());
  // The library's properties: OK without a change still marks it changed; Cancel does not.
  library->SetModified(false);
  runner.Queue([](CKVDialogWindow& shown) { shown.EndDialog(kIdCancel); });
  files->OnCommand(kCommandLibraryProperties);
  EXPECT_FALSE(library->IsModified());
  runner.Queue([](CKVDialogWindow& shown) { shown.OnOK(); });
  files->OnCommand(kCommandLibraryProperties);
  EXPECT_TRUE(library->IsModified());

  // Close asks about the change; No closes it.
  boxes.answer = kvplatform::kAnswerNo;
  files->OnCommand(kCommandLibraryClose);
  EXPECT_EQ(files->GetCurrentLibrary(), nullptr);
  // The recorded messages were not cleared in this test, so a count of one also shows that none of
  // the earlier commands asked anything.
  EXPECT_EQ(boxes.asked.size(), 1u);
}

// A library a script saves goes through the application: its form by its version, and the
// master's icon drawn when the master changes.
TEST_F(LibraryFilesTest, TheInstalledHostSavesLibrariesForScriptsInTheFormAsked) {
  // From here on SaveLibraryAs on a library reaches this object's saving code through the
  // installed host.
  files->InstallLibraryHost();
  CKVLibrary* library = files->NewLibrary();
  library->SetTitle(u"Scripted");
  AddBoxMaster(*library, u"Router", 600);
  library->GetMaster(0)->RenderIcon();
  ASSERT_NE(library->GetMaster(0)->GetIcon(), nullptr);
  struct Case {
    const char* file;
    int32_t version;
    bool native;
  };
  // Versions 0 and 1006 give the native form, 37 the older one.
  const Case cases[] = {{"native.kvl", 0, true}, {"old.kvl", 37, false}, {"current.kvl", 1006, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(library->SaveLibraryAs(Path(c.file), c.version, true));
    const Bytes bytes = ReadFileBytes(FsPath(c.file));
    ASSERT_GE(bytes.size(), 20u);
    // The eight letters fill bytes 12 to 19, which is why at least 20 bytes are required above.
    EXPECT_EQ(std::string(bytes.data() + 12, 8) == "KALVENTL", c.native);
  }
  EXPECT_TRUE(boxes.asked.empty());
  files.reset();
  // The host goes with the application's library files.
  EXPECT_FALSE(LibraryHost().SaveLibrary(*std::make_unique<CKVLibrary>(), Path("gone.kvl"), 4));
}

// Bars that count as made, as the library bars will.
class ShownLibraryBars : public KVWindowlessLibraryBars {
 public:
  // The only answer that differs from the base class; keeping the selected item is left to it.
  bool HasBars() const override { return true; }
};

// A picture of its size in one colour, saved in the format its name ends in.
std::u16string WritePicture(const std::filesystem::path& path, int width, int height, QColor colour) {
  // A single colour throughout, so scaling to another size leaves the first pixel's value as it
  // was.
  QImage picture(width, height, QImage::Format_ARGB32);
  picture.fill(colour);
  EXPECT_TRUE(picture.save(QString::fromStdString(path.string())));
  return path.u16string();
}

TEST_F(LibraryFilesTest, AnItemsIconIsTakenFromAPictureAtThirtyTwoSquare) {
  struct Case {
    const char* name;
    int width;
    int height;
    QColor colour;
    std::vector<uint8_t> pixel;  // blue, green, red, alpha
  };
  // The expected bytes reverse the colour's order: QColor(200, 40, 10) is stored as 10, 40, 200
  // and an opaque 255. The wide picture's opaque first pixel also shows that it fills the square
  // from the corner, without a transparent margin.
  const Case cases[] = {
      {"exact.png", 32, 32, QColor(200, 40, 10), {10, 40, 200, 255}},
      {"wide.png", 96, 20, QColor(0, 160, 0), {0, 160, 0, 255}},
      {"tiny.bmp", 3, 5, QColor(20, 20, 240), {240, 20, 20, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKVMasterObject master;
    ASSERT_TRUE(SetMasterIconFromPicture(master, WritePicture(FsPath(c.name), c.width, c.height, c.colour)));
    const KVImageBlock* icon = master.GetIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->rowCount, 32);
    // 32 pixels of four bytes each.
    EXPECT_EQ(icon->bytesPerRow, 128);
    EXPECT_EQ(icon->bitsPerPixel, 32);
    EXPECT_EQ(FirstIconPixel(master), c.pixel);
  }
  // No pixels: the icon stays.
  CKVMasterObject master;
  ASSERT_TRUE(SetMasterIconFromPicture(master, WritePicture(FsPath("kept.png"), 32, 32, QColor(1, 2, 3))));
  // Starts like a PNG but holds no picture, so loading has to fail on the content and not on the
  // name.
  WriteFileBytes(FsPath("broken.png"), Bytes{'\x89', 'P', 'N', 'G', 0, 0, 1});
  for (const char* name : {"broken.png", "missing.png"}) {
    EXPECT_FALSE(SetMasterIconFromPicture(master, Path(name))) << name;
    // The bytes of the first picture's QColor(1, 2, 3): a failed load must leave the earlier icon
    // in place.
    EXPECT_EQ(FirstIconPixel(master), (std::vector<uint8_t>{3, 2, 1, 255})) << name;
  }

  // Through the command, on the item the bar has selected.
  ShownLibraryBars bars;
  files->SetBars(&bars);
  CKVLibrary* library = files->NewLibrary();
  AddBoxMaster(*library, u"Router", 500);
  // Adding the master marked the library changed. Clearing that lets the check at the end show
  // that the icon command marks it.
  library->SetModified(false);
  EXPECT_FALSE(UpdateEnabled(kCommandLibraryObjectChangeIcon));
  bars.SetSelectedItem(library->GetMaster(0));
  EXPECT_TRUE(UpdateEnabled(kCommandLibraryObjectChangeIcon));
  const std::u16string picture = WritePicture(FsPath("router.png"), 64, 64, QColor(0, 0, 255));
  runner.Queue([&](CKVDialogWindow& shown) { AcceptFileDialog(shown, picture); });
  files->OnCommand(kCommandLibraryObjectChangeIcon);
  EXPECT_EQ(FirstIconPixel(*library->GetMaster(0)), (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_TRUE(library->IsModified());
  files->CloseLibrary(*library, false, false, false);
  // The files object keeps the address of bars, a local that ends before TearDown runs, so it has
  // to be detached here.
  files->SetBars(nullptr);
}

// Without bars only what the user would see is taken; the rest answers "not available yet".
TEST_F(LibraryFilesTest, WithoutBarsOnlyTheCommandsWithAVisibleEffectAreTaken) {
  struct Case {
    uint32_t id;
    bool withoutLibrary;  // taken without bars and without a library
    bool withLibrary;     // taken without bars, a library open
  };
  // Close, for example, is refused with nothing open and taken once a library is; Open is taken in
  // both states and New in neither. The last entry is no library command and is refused
  // throughout.
  const Case cases[] = {
      {kCommandLibraryNew, false, false},          {kCommandLibraryOpen, true, true},
      {kCommandLibraryClose, false, true},         {kCommandLibraryCloseAll, false, true},
      {kCommandLibrarySave, false, true},          {kCommandLibrarySaveAs, false, true},
      {kCommandLibraryProperties, false, true},    {kCommandLibraryViewIcons, false, false},
      {kCommandLibraryViewText, false, false},     {kCommandLibraryObjectRemove, false, false},
      {kCommandLibraryObjectProperties, false, false}, {kCommandShowLibraryWindow, false, false},
      {kCommandLibraryObjectChangeIcon, false, false}, {kCommandLibraryObjectCut, false, false},
      {kCommandLibraryObjectPaste, false, false},  {kCommandFileNew, false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(files->HandlesCommand(c.id), c.withoutLibrary) << c.id;
  CKVLibrary* library = files->NewLibrary();
  for (const Case& c : cases) EXPECT_EQ(files->HandlesCommand(c.id), c.withLibrary) << c.id;
  // Closed again so that the loop below shows bars alone are enough, with no library open.
  files->CloseLibrary(*library, false, false, false);

  ShownLibraryBars bars;
  files->SetBars(&bars);
  for (const Case& c : cases) {
    // With bars, every command in the table except the one for a new file is taken, whether or not
    // it could act now; enabling it is the update handler's part.
    const bool listed = c.id != kCommandFileNew;
    EXPECT_EQ(files->HandlesCommand(c.id), listed) << c.id;
  }
  files->SetBars(nullptr);
}

}  // namespace

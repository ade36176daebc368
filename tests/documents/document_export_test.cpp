// Exporting drawings through the one dispatcher, picture files opened as drawings of their own,
// and the XML save and open paths of the document.
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/export/image_prompt.h"
#include "dialogs/xml/xml_warn_dialog.h"
#include "documents/document_commands.h"
#include "documents/files/document_opener.h"
#include "documents/kalven_doc_graphic.h"
#include "formats/formats_context.h"
#include "formats/registry/format_info.h"
#include "formats/registry/format_registry.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/picture/picture.h"
#include "platform/text_encoding.h"
#include "render/ports/install_ports.h"
#include "render/raster_lib_qt.h"
#include "shell/files/export_file_dialog.h"
#include "tests/documents/documents_test_support.h"

namespace {

// The raster library's rows as the program gets them: PNG and BMP pictures.
struct ExportRasterRows {
  // The rows and extension entries point at each other by member address, so this struct has to
  // stay where it was built: a copy would still point into the first object.
  KVRasterExtensionEntry bmp{"bmp", 0x424D5020, 1, 1, 19, nullptr};
  KVRasterExtensionEntry png{"png", 0x504E4720, 1, 1, 18, nullptr};
  KVRasterExtensionEntry jpeg{"jpeg", 0x4A504547, 1, 1, 17, nullptr};
  // The jpg entry links on to jpeg, so the single JPEG row answers to both extensions.
  KVRasterExtensionEntry jpg{"jpg", 0x4A504547, 1, 1, 17, &jpeg};
  KVRasterFormatRow jpegRow{u"JPEG", kFormatRaster, &jpg, 1, 8 | 2, nullptr};
  KVRasterFormatRow bmpRow{u"Windows Bitmap", kFormatRaster, &bmp, 0, 8 | 4 | 2 | 1, &jpegRow};
  // Head of the list. Following the last field of each row gives PNG, then Windows Bitmap, then
  // JPEG, whose null ends the walk. The 18 in the png entry is the type id that the script export
  // test passes to get a PNG.
  KVRasterFormatRow pngRow{u"Portable Network Graphics", kFormatRaster, &png, 0, 8 | 4 | 2 | 1, &bmpRow};
};
// Static storage, because the format list handed to the registry is a bare pointer into this
// object.
ExportRasterRows gExportRasterRows;

class DocumentExportTest : public DocumentsTest {
 protected:
  // The base fixture comes up first, then ports and codec, and the registry is built last from an
  // emptied context, so rows left by an earlier test cannot mix with these.
  void SetUp() override {
    DocumentsTest::SetUp();
    // What the program installs at start-up: the drawing ports and the raster codec.
    InstallDrawingPorts();
    InstallRasterLib();
    ResetFormatsContext();
    KVRasterLibraryCalls calls;
    // Captures nothing and reads the global directly, which lets it hand out the list without
    // owning it. The matching dispose call is empty for the same reason: nothing was allocated.
    calls.createFormatList = [] { return static_cast<const KVRasterFormatRow*>(&gExportRasterRows.pngRow); };
    calls.disposeFormatList = [](const KVRasterFormatRow*) {};
    BuildFormatRegistry(calls);
  }
  // Reverse order of SetUp: the base fixture tears down while the format registry is still filled,
  // and only then is the context reset.
  void TearDown() override {
    DocumentsTest::TearDown();
    ResetFormatsContext();
  }

  // A new drawing that exports without asking for image options.
  CKalvenDoc* QuietDrawing() {
    // With the prompt left on, a PNG or PICT export would bring up the image options, and a dialog
    // with no queued answer counts as cancelled, so the export would return false. A null drawing
    // is passed through for the caller to assert on.
    CKalvenDoc* document = NewDrawing();
    if (document != nullptr) document->GetModelDocument()->SetExportPrompt(false);
    return document;
  }

  // Gives back the row and, through `entry`, the matching extension inside it. ExportDocumentAs
  // takes both, since one row can carry several extensions, as JPEG does here.
  static const CKVFormatInfo* RowWithExtension(const char* extension, const CKVExtensionInfo** entry) {
    return FormatsContext().registry.FindFormatByExtension(extension, entry);
  }
};

// The length is compared first so that std::equal never reads past the end of a short file. An
// empty file therefore fails for any non-empty prefix instead of being read out of bounds.
bool StartsWith(const std::vector<char>& bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// An enhanced metafile starts with its header record (type 1) and carries " EMF" at byte 40.
bool IsEnhancedMetafile(const std::vector<char>& bytes) {
  // More than 44 bytes guarantees that the four signature bytes 40 to 43 exist. The type is
  // little-endian, so the value 1 shows as byte 0 being 1 and byte 1 being 0.
  return bytes.size() > 44 && bytes[0] == 1 && bytes[1] == 0 && std::string_view(bytes.data() + 40, 4) == " EMF";
}

struct ExportRowCase {
  const char* label;
  const char* extension;  // the row is the registry's row of this extension
  bool written;           // a writer is built: the file must be there and of its format
  // A null here on a written row selects the metafile check, because the telling bytes of that
  // format are not at the start of the file.
  const char* magic;      // what a written file starts with (null: checked otherwise)
};

// One drawing goes through the same call for each row. A written row must return true, leave a
// file of its format and show no message; the others must return false, leave no file and name
// their extension in a message.
TEST_F(DocumentExportTest, EveryExportRowEitherWritesItsFileOrSaysItIsNotAvailable) {
  const ExportRowCase cases[] = {
      {"PNG picture", "png", true, "\x89PNG"},
      {"BMP picture", "bmp", true, "BM"},
      {"enhanced metafile", "emf", true, nullptr},
      {"native XML", "kvx", true, "<?xml"},
      {"PICT", "pct", false, nullptr},
      {"DXF without a DXF library", "dxf", false, nullptr},
      {"HTML", "htm", true, "<HTML>"},
      {"EPS", "eps", true, "%!PS-Adobe-3.0 EPSF-3.0"},
      {"PowerPoint", "ppt", true, "\xD0\xCF\x11\xE0"},
      {"Flash", "swf", true, "FWS"},
      {"PDF", "pdf", true, "%PDF-1.3"},
      {"Visio XML", "vdx", true, "<?xml version='1.0' encoding='utf-8'?>\n<VisioDocument>"},
  };
  CKalvenDoc* document = QuietDrawing();
  ASSERT_NE(document, nullptr);
  // The web pages beside the others, not in a folder of their own.
  document->Model().GetFileState().exportSettings.createFolder = 0;
  for (const ExportRowCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Messages pile up across cases. Without this, the "not available" text of the PICT row would
    // still be there when the HTML row checks that nothing was said.
    boxes.texts.clear();
    const CKVExtensionInfo* entry = nullptr;
    const CKVFormatInfo* row = RowWithExtension(c.extension, &entry);
    ASSERT_NE(row, nullptr);
    const std::filesystem::path path = Folder() / (std::string("export.") + c.extension);
    EXPECT_EQ(document->ExportDocumentAs(path, row, entry, false), c.written);
    if (c.written) {
      const std::vector<char> bytes = FileBytes(path);
      if (c.magic != nullptr) {
        EXPECT_TRUE(StartsWith(bytes, c.magic));
      } else {
        EXPECT_TRUE(IsEnhancedMetafile(bytes));
      }
      EXPECT_TRUE(boxes.texts.empty());
    } else {
      EXPECT_FALSE(std::filesystem::exists(path));
      // For the PICT row this looks for "(*.pct): not available", so the message has to name the
      // extension and not just report a failure.
      EXPECT_TRUE(boxes.Told(std::string("(*.") + c.extension + "): not available"));
    }
  }
}

// The outline text starts at the selected object: with nothing selected it writes nothing.
TEST_F(DocumentExportTest, AnOutlineExportWithNothingSelectedSaysSo) {
  CKalvenDoc* document = QuietDrawing();
  ASSERT_NE(document, nullptr);
  boxes.texts.clear();
  const CKVExtensionInfo* entry = nullptr;
  const CKVFormatInfo* row = RowWithExtension("txt", &entry);
  ASSERT_NE(row, nullptr);
  // A valid, writable path, so the missing selection is the only thing that can stop this export.
  const std::filesystem::path path = Folder() / "export.txt";
  EXPECT_FALSE(document->ExportDocumentAs(path, row, entry, false));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(boxes.Told("There is no selected object"));
}

TEST_F(DocumentExportTest, AnExportThatCannotBeWrittenIsToldWithItsPath) {
  CKalvenDoc* document = QuietDrawing();
  ASSERT_NE(document, nullptr);
  for (const char* extension : {"pdf", "vdx", "eps"}) {
    SCOPED_TRACE(extension);
    boxes.texts.clear();
    const CKVExtensionInfo* entry = nullptr;
    const CKVFormatInfo* row = RowWithExtension(extension, &entry);
    ASSERT_NE(row, nullptr);
    // The folder "gone" is never created, so the writers cannot open their file. For pdf the
    // message must read "Error writing file: " followed by the full path ending in gone/plan.pdf.
    const std::filesystem::path path = Folder() / "gone" / (std::string("plan.") + extension);
    EXPECT_FALSE(document->ExportDocumentAs(path, row, entry, false));
    EXPECT_TRUE(boxes.Told("Error writing file: " + path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

// Each call lacks something different: a row that has an export, a path, a row at all, and a file
// name on the script's entry point. All of them return false without a message, unlike PICT, which
// has an export row and tells the user.
TEST_F(DocumentExportTest, RowsWithoutAnExportAndMissingArgumentsExportNothingSilently) {
  CKalvenDoc* document = QuietDrawing();
  ASSERT_NE(document, nullptr);
  const CKVExtensionInfo* entry = nullptr;
  const CKVFormatInfo* palette = RowWithExtension("pal", &entry);
  ASSERT_NE(palette, nullptr);
  EXPECT_FALSE(document->ExportDocumentAs(Folder() / "colours.pal", palette, entry, false));
  const CKVFormatInfo* png = RowWithExtension("png", &entry);
  EXPECT_FALSE(document->ExportDocumentAs({}, png, entry, false));
  EXPECT_FALSE(document->ExportDocumentAs(Folder() / "a.png", nullptr, nullptr, false));
  EXPECT_FALSE(document->ExportDocument(u"", 18, false, false));
  EXPECT_TRUE(std::filesystem::is_empty(Folder()) || !std::filesystem::exists(Folder() / "a.png"));
  EXPECT_TRUE(boxes.texts.empty());
}

struct ScriptExportCase {
  const char* label;
  const char* fileName;
  // Looked up before the extension. 9999 matches no row, which forces the fall back to the file
  // name.
  int32_t typeId;
  const char* magic;  // null: nothing is written
};

// The first case asks for id 18 under a .bmp name and must get PNG bytes, so the id decides the
// content while the file name is kept as given. CAPITALS.BMP shows that the extension lookup
// ignores case. When neither lookup finds a row, the call returns false and writes nothing.
TEST_F(DocumentExportTest, TheScriptsExportFindsTheFormatByTypeIdElseByTheExtension) {
  const ScriptExportCase cases[] = {
      {"type id wins over the extension", "by_id.bmp", 18, "\x89PNG"},
      {"unknown id: the extension", "by_extension.png", 9999, "\x89PNG"},
      {"unknown id: extension in capitals", "CAPITALS.BMP", 9999, "BM"},
      {"unknown id and unknown extension", "nothing.zzz", 9999, nullptr},
      {"unknown id and no extension", "nothing", 9999, nullptr},
  };
  CKalvenDoc* document = QuietDrawing();
  ASSERT_NE(document, nullptr);
  CKVDocument& model = *document->GetModelDocument();
  for (const ScriptExportCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::filesystem::path path = Folder() / c.fileName;
    // Through the model, as a script calls it.
    EXPECT_EQ(model.ExportDocument(path.u16string(), c.typeId, false, false), c.magic != nullptr);
    if (c.magic != nullptr) {
      EXPECT_TRUE(StartsWith(FileBytes(path), c.magic));
    } else {
      EXPECT_FALSE(std::filesystem::exists(path));
    }
  }
}

// The export dialog as a user works it: picks the type whose text has `type`, types the name
// and presses Save.
void AnswerExportDialog(CKVDialogWindow& shown, const QString& type, const QString& name, QString* shownType) {
  // The cast is unchecked, so queue this helper only where the next dialog is the export file
  // dialog. A failed ASSERT here leaves just this helper; the test that queued it carries on.
  auto& dialog = static_cast<CExportFileDialog&>(shown);
  // fileTypeCombo is the object name inside Qt's own file dialog widget. A native platform dialog
  // has no such child, and the search would return null.
  auto* types = dialog.GetFileDialog()->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  // Read before the type is changed, so the caller learns which format the dialog proposed.
  if (shownType != nullptr) *shownType = types->currentText();
  const int index = types->findText(type, Qt::MatchContains);
  ASSERT_GE(index, 0) << type.toStdString();
  types->setFocus();
  // Moves with the arrow keys because a key press makes the combo box emit its activated signal,
  // which setCurrentIndex does not. From entry 0 to entry 2 it presses Down twice. The bound of
  // count() steps ends the loop even if the box ignores the keys.
  for (int step = 0; step < types->count() && types->currentIndex() != index; ++step) {
    QTest::keyClick(types, types->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
  }
  QLineEdit* box = dialog.GetFileNameBox();
  ASSERT_NE(box, nullptr);
  box->setFocus();
  // Selecting everything first makes the typed name replace the proposed one instead of being
  // added to it.
  box->selectAll();
  QTest::keyClicks(box, name);
  // Typing can open the completer's list. As a popup it would take the mouse click meant for the
  // Save button.
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  auto* buttons = dialog.GetFileDialog()->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  // The button is found by its role and not by its text, which can differ between translations and
  // Qt versions.
  for (QAbstractButton* button : buttons->buttons()) {
    if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole) continue;
    // The button may become enabled only after the typed name has been handled, so this runs the
    // event loop for up to five seconds instead of clicking at once.
    ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 5000));
    QTest::mouseClick(button, Qt::LeftButton);
    return;
  }
  ADD_FAILURE() << "no Save button";
}

TEST_F(DocumentExportTest, TheGraphicExportProposesJpegFirstAndThenTheLastChosenFormat) {
  CKalvenDoc* document = QuietDrawing();
  ASSERT_NE(document, nullptr);
  CKVSCmdUI ui(kCommandExportGraphic);
  EXPECT_TRUE(document->OnUpdateCommand(ui));
  // Cancelled: nothing written, nothing remembered.
  EXPECT_TRUE(document->OnCommand(kCommandExportGraphic, 0));
  // Still the starting value: a cancelled dialog must not change what the next one proposes.
  EXPECT_EQ(DocumentsContext().graphicExportExtension, "jpeg");

  QString firstType;
  runner.Queue([&](CKVDialogWindow& shown) {
    // The name is typed without an extension, so the chosen type has to supply it: "page" becomes
    // page.bmp here and page.png in the next round.
    AnswerExportDialog(shown, QStringLiteral("Windows Bitmap"), QString::fromStdString((Folder() / "page").string()),
                       &firstType);
  });
  EXPECT_TRUE(document->OnCommand(kCommandExportGraphic, 0));
  EXPECT_TRUE(firstType.contains(QStringLiteral("JPEG"))) << firstType.toStdString();
  EXPECT_TRUE(StartsWith(FileBytes(Folder() / "page.bmp"), "BM"));
  EXPECT_EQ(DocumentsContext().graphicExportExtension, "bmp");

  QString secondType;
  runner.Queue([&](CKVDialogWindow& shown) {
    AnswerExportDialog(shown, QStringLiteral("Portable Network"), QString::fromStdString((Folder() / "page").string()),
                       &secondType);
  });
  EXPECT_TRUE(document->OnCommand(kCommandExportGraphic, 0));
  // The second dialog opens on the format confirmed in the first one, which shows that the
  // remembered "bmp" is what picks the proposal.
  EXPECT_TRUE(secondType.contains(QStringLiteral("Windows Bitmap"))) << secondType.toStdString();
  EXPECT_TRUE(StartsWith(FileBytes(Folder() / "page.png"), "\x89PNG"));
  EXPECT_EQ(DocumentsContext().graphicExportExtension, "png");

  // A typed extension of another listed type wins over the type chosen in the list.
  runner.Queue([&](CKVDialogWindow& shown) {
    AnswerExportDialog(shown, QStringLiteral("Portable Network"), QString::fromStdString((Folder() / "typed.emf").string()),
                       nullptr);
  });
  EXPECT_TRUE(document->OnCommand(kCommandExportGraphic, 0));
  EXPECT_TRUE(IsEnhancedMetafile(FileBytes(Folder() / "typed.emf")));
  // Would exist if the extension of the type chosen in the list had been added to the typed name.
  EXPECT_FALSE(std::filesystem::exists(Folder() / "typed.emf.png"));
  EXPECT_EQ(DocumentsContext().graphicExportExtension, "emf");
  EXPECT_TRUE(boxes.texts.empty());
}

// Uses NewDrawing and not QuietDrawing, because the export prompt has to stay on for the options
// dialog to appear.
TEST_F(DocumentExportTest, AskingForImageOptionsKeepsTheConfirmedOnesAndCancelExportsNothing) {
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->GetModelDocument()->GetExportPrompt());
  const CKVExtensionInfo* entry = nullptr;
  const CKVFormatInfo* png = RowWithExtension("png", &entry);

  // Cancelled (no answer): no file, no kept options, no message.
  EXPECT_FALSE(document->ExportDocumentAs(Folder() / "cancelled.png", png, entry, false));
  EXPECT_FALSE(std::filesystem::exists(Folder() / "cancelled.png"));
  EXPECT_EQ(GetKeptImageExportOptions(), nullptr);

  // Answers the options dialog in the order a user would: the fit-to-size choice first, then its
  // width and height, then OK. The result is checked twice, in the written file and in the kept
  // options.
  runner.Queue([](CKVDialogWindow& shown) {
    ClickItem(shown, kImageFitToSizeRadio);
    TypeIntoItem(shown, kImageWidthEdit, QStringLiteral("64"));
    TypeIntoItem(shown, kImageHeightEdit, QStringLiteral("32"));
    ClickItem(shown, kIdOk);
  });
  ASSERT_TRUE(document->ExportDocumentAs(Folder() / "fitted.png", png, entry, false));
  const std::vector<char> bytes = FileBytes(Folder() / "fitted.png");
  ASSERT_TRUE(StartsWith(bytes, "\x89PNG"));
  // The header's width and height, big-endian at bytes 16 and 20.
  auto bigEndian = [&](size_t at) {
    // Each char is turned into uint8_t before it is widened, since a signed char of 0x80 or more
    // would fill the upper bits with ones. The width bytes 00 00 00 40 combine to 64.
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
  };
  EXPECT_EQ(bigEndian(16), 64u);
  EXPECT_EQ(bigEndian(20), 32u);
  const KVImageSizeRecord* kept = GetKeptImageExportOptions();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->sizeMode, 2);
  EXPECT_EQ(kept->width, 64);

  // A PICT export reaches the options and then fails without writing.
  const CKVFormatInfo* pict = RowWithExtension("pct", &entry);
  const int runs = runner.RunCount();
  // The OK is needed: a cancelled options dialog ends the export silently, and the "not available"
  // message below would never come.
  runner.Queue([](CKVDialogWindow& shown) { ClickItem(shown, kIdOk); });
  EXPECT_FALSE(document->ExportDocumentAs(Folder() / "picture.pct", pict, entry, false));
  EXPECT_EQ(runner.RunCount(), runs + 1);
  EXPECT_FALSE(std::filesystem::exists(Folder() / "picture.pct"));
  EXPECT_TRUE(boxes.Told("(*.pct): not available"));
}

// A file size limit for this process: writes past it fail as on a full disk.
class XmlSaveSizeLimit {
 public:
  // The signal is ignored before the limit is lowered, because the default action of SIGXFSZ ends
  // the process. With it ignored, a write past the limit returns an error that the save code can
  // report.
  explicit XmlSaveSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_saved;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse: the limit goes back up before the old signal handler returns, so no write
  // can meet the low limit with the default action in force.
  ~XmlSaveSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_previousHandler);
  }
  // Not copyable, because each copy would restore the saved limit and handler when it is
  // destroyed, possibly while another object still relies on the low limit.
  XmlSaveSizeLimit(const XmlSaveSizeLimit&) = delete;
  XmlSaveSizeLimit& operator=(const XmlSaveSizeLimit&) = delete;

 private:
  rlimit m_saved{};
  void (*m_previousHandler)(int) = nullptr;
};

TEST_F(DocumentExportTest, AnXmlSaveThatFailsLeavesTheOldFileWholeAndSaysWhy) {
  CKalvenDoc* document = QuietDrawing();
  ASSERT_NE(document, nullptr);
  const std::filesystem::path path = Folder() / "plan.kvx";
  ASSERT_TRUE(document->SaveDocumentTo(path, static_cast<int32_t>(kFormatNativeXml), false, true));
  const std::vector<char> before = FileBytes(path);
  // The first save must be well above the 256 bytes allowed later; otherwise the second save could
  // fit and would not fail.
  ASSERT_GT(before.size(), 512u);
  // Set by hand so that the check further down can tell that a failed save does not mark the
  // drawing as saved.
  document->SetModifiedFlag(true);
  boxes.texts.clear();
  bool saved = true;
  {
    // The limit covers every file this process writes, so it lives only for the one save. The
    // checks run after the block, with the old limit back in place.
    XmlSaveSizeLimit limit(256);
    saved = document->SaveDocumentTo(path, static_cast<int32_t>(kFormatNativeXml), false, true);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_TRUE(document->IsModified());
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_TRUE(boxes.Told(path.string()));
  EXPECT_TRUE(boxes.Told("too large")) << boxes.texts.front();
  // Nothing of the failed save is left beside the file.
  size_t files = 0;
  // Adds 1 for each regular file and 0 for a folder. The one expected is plan.kvx itself, so a
  // leftover temporary file would make it 2.
  for (const auto& item : std::filesystem::directory_iterator(Folder())) files += item.is_regular_file();
  EXPECT_EQ(files, 1u);

  // The same through the export dispatcher.
  boxes.texts.clear();
  const CKVExtensionInfo* entry = nullptr;
  const CKVFormatInfo* row = RowWithExtension("kvx", &entry);
  {
    XmlSaveSizeLimit limit(256);
    saved = document->ExportDocumentAs(path, row, entry, false);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_TRUE(boxes.Told("too large"));
}

TEST_F(DocumentExportTest, AnXmlSaveThatHadToReplaceCharactersSaysSoUnlessTheUserTurnedItOff) {
  // Needed for `app`, whose preferences hold the switch this test turns on and off.
  StartApplication();
  CKalvenDoc* document = QuietDrawing();
  ASSERT_NE(document, nullptr);
  CKVDocument& model = *document->GetModelDocument();
  // A lone high surrogate: no XML file can hold it.
  model.GetPageAt(0)->SetName(std::u16string(u"Plan ") + char16_t(0xD800));
  struct XmlWarningCase {
    const char* label;
    uint8_t warn;
    bool told;
  };
  const XmlWarningCase cases[] = {{"warnings on", 1, true}, {"warnings off", 0, false}};
  for (const XmlWarningCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The switch controls only the message. Both passes save the same page name, so the character
    // is replaced either way.
    app->GetPreferences().m_warnOnXmlSave = c.warn;
    boxes.texts.clear();
    ASSERT_TRUE(document->SaveDocumentTo(Folder() / "plan.kvx", static_cast<int32_t>(kFormatNativeXml), false, true));
    EXPECT_EQ(boxes.Told("U+FFFD"), c.told);
  }
  const std::vector<char> bytes = FileBytes(Folder() / "plan.kvx");
  const std::string text(bytes.begin(), bytes.end());
  // The file read here comes from the second pass, with warnings off, and still holds the
  // replacement, written as a character reference directly after "Plan ".
  EXPECT_NE(text.find("Plan &#xFFFD;"), std::string::npos) << text.substr(text.find("Plan"), 20);
}

TEST_F(DocumentExportTest, AnXmlFileOpensAsTheDrawingItHolds) {
  CKalvenDoc* document = QuietDrawing();
  ASSERT_NE(document, nullptr);
  // The angle brackets are markup characters in XML, so the name comes back unchanged only if
  // saving escapes them and opening undoes it.
  document->GetModelDocument()->GetPageAt(0)->SetName(u"Plan <A>");
  const std::filesystem::path path = Folder() / "plan.kvx";
  ASSERT_TRUE(document->SaveDocumentTo(path, static_cast<int32_t>(kFormatNativeXml), false, false));
  // Closed before the open, so the name checked below can come only from the file.
  document->OnCloseDocument();
  boxes.texts.clear();
  CKalvenDoc* opened = Open(path);
  ASSERT_NE(opened, nullptr) << (boxes.texts.empty() ? std::string() : boxes.texts.back());
  EXPECT_EQ(opened->GetModelDocument()->GetPageAt(0)->GetName(), u"Plan <A>");
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(runner.RunCount(), 0) << "a clean file shows no messages";
}

TEST_F(DocumentExportTest, ADamagedXmlFileShowsItsProblemsWithTheirPlacesAndLogsThem) {
  StartApplication();
  const std::filesystem::path path = Folder() / "damaged.kvx";
  {
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version='1.0' encoding='utf-8' ?>\n<KalvenstromDocument Version='201'>\n"
           "<Pages><Page ID='1' Name='P'><Shapes>\n<Shape ID='1' Type='Blob'/>\n"
           "<Shape ID='2' Type='Shape'><Shpe/></Shape>\n</Shapes></Page></Pages>\n</KalvenstromDocument>\n";
  }
  struct XmlOpenWarningCase {
    const char* label;
    bool keepShowing;
  };
  const XmlOpenWarningCase cases[] = {{"left on", true}, {"switched off", false}};
  for (const XmlOpenWarningCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Set again for each case, so that a pass never depends on what the one before it left in the
    // preference.
    app->GetPreferences().m_warnOnXmlOpen = 1;
    std::u16string shown;
    runner.Queue([&](CKVDialogWindow& dialog) {
      EXPECT_EQ(dialog.windowTitle(), QStringLiteral("XML Parser Messages"));
      auto* edit = qobject_cast<QPlainTextEdit*>(FindDialogItem(&dialog, kXmlWarnMessages));
      ASSERT_NE(edit, nullptr);
      shown = edit->toPlainText().toStdU16String();
      // Clicked only in the second case, where it turns the dialog off for later opens. The dialog
      // is then closed through Cancel, and the choice must be kept all the same.
      if (!c.keepShowing) ClickItem(dialog, kXmlWarnShowNextTime);
      ClickItem(dialog, kIdCancel);
    });
    CKalvenDoc* opened = Open(path);
    // The damage is reported but does not stop the open: a drawing is still returned.
    ASSERT_NE(opened, nullptr);
    const std::string text = kvplatform::Utf16ToUtf8String(shown);
    EXPECT_NE(text.find("Line 4: "), std::string::npos) << text;
    EXPECT_NE(text.find("Line 5: "), std::string::npos) << text;
    EXPECT_EQ(app->GetPreferences().m_warnOnXmlOpen, c.keepShowing ? 1 : 0);
    opened->OnCloseDocument();
  }
  // A further open with the dialog switched off shows nothing.
  const int runs = runner.RunCount();
  CKalvenDoc* quiet = Open(path);
  ASSERT_NE(quiet, nullptr);
  // Compared with the count taken just before, since the two opens above have already run the
  // dialog.
  EXPECT_EQ(runner.RunCount(), runs);
  const std::vector<char> log = FileBytes(Folder() / "state" / "wirelattice" / "wirelattice.log");
  const std::string logged(log.begin(), log.end());
  EXPECT_NE(logged.find("XML open: " + path.string() + ", line 4: "), std::string::npos) << logged;
  EXPECT_NE(logged.find("XML open: " + path.string() + ", line 5: "), std::string::npos) << logged;
}

// Writes a plain 40 by 20 picture through Qt, so the raster files opened later do not depend on
// the program's own export.
void WriteQtPicture(const std::filesystem::path& path, const char* format) {
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(QColor(200, 30, 30));
  ASSERT_TRUE(image.save(QString::fromStdString(path.string()), format));
}

struct PictureOpenCase {
  const char* label;
  const char* fileName;
  const char* documentClass;
};

TEST_F(DocumentExportTest, APictureFileOpensAsANewDrawingWithThePictureCentredOnItsPage) {
  // The metafile comes from an export of a drawing, the rasters from Qt's own writer.
  CKalvenDoc* source = QuietDrawing();
  ASSERT_NE(source, nullptr);
  const CKVExtensionInfo* emfEntry = nullptr;
  const CKVFormatInfo* emfRow = RowWithExtension("emf", &emfEntry);
  ASSERT_TRUE(source->ExportDocumentAs(Folder() / "drawing.emf", emfRow, emfEntry, false));
  source->OnCloseDocument();
  WriteQtPicture(Folder() / "photo.png", "PNG");
  WriteQtPicture(Folder() / "scan.bmp", "BMP");

  const PictureOpenCase cases[] = {
      {"PNG", "photo.png", "CKalvenDocRaster"},
      {"BMP", "scan.bmp", "CKalvenDocRaster"},
      {"EMF", "drawing.emf", "CKalvenDocMF"},
  };
  for (const PictureOpenCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::filesystem::path path = Folder() / c.fileName;
    // Read before the open, to be compared after Save has been called on the resulting drawing.
    const std::vector<char> pictureBytes = FileBytes(path);
    CKalvenDoc* document = Open(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetDocumentClassName(), std::string(c.documentClass));
    CKVDocument& model = *document->GetModelDocument();
    ASSERT_GT(model.GetPageCount(), 0);
    CKVPage& page = *model.GetPageAt(0);
    ASSERT_EQ(page.GetPaintCount(), 1);
    CKVPaint* picture = page.GetPaintAt(0);
    ASSERT_NE(dynamic_cast<CKVPicture*>(picture), nullptr);
    // The picture's pin must lie at half the page size in both directions: on a page 10 wide, x
    // has to be 5.
    EXPECT_DOUBLE_EQ(picture->GetWorldPin().x, page.GetContainerWidth() / 2.0);
    EXPECT_DOUBLE_EQ(picture->GetWorldPin().y, page.GetContainerHeight() / 2.0);

    // The drawing is not the picture: Save asks for a name and never writes over the picture.
    EXPECT_TRUE(document->GetPathName().empty());
    EXPECT_EQ(document->GetTitle(), std::filesystem::path(c.fileName).u16string());
    // The count is taken first because the requests add up over the cases; Save must add exactly
    // one to it.
    const size_t asked = saveAs.requests.size();
    document->OnCommand(kCommandFileSave, 0);
    EXPECT_EQ(saveAs.requests.size(), asked + 1);
    EXPECT_EQ(FileBytes(path), pictureBytes);
    document->OnCloseDocument();
  }
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(DocumentExportTest, ADamagedPictureFileOpensNoDrawingAndNamesTheFile) {
  const std::filesystem::path path = Folder() / "broken.png";
  // The first eight bytes are the correct PNG signature, so the file passes for a PNG until its
  // content is decoded. The stream is a temporary and closes at the end of this statement, which
  // puts the bytes on disk before the open.
  std::ofstream(path, std::ios::binary) << "\x89PNG\r\n\x1A\n not really a picture";
  EXPECT_EQ(Open(path), nullptr);
  EXPECT_TRUE(boxes.Told(path.string()));
  // A failed open must not leave a half-made drawing in the manager's list.
  EXPECT_TRUE(manager.GetOpenDocuments().empty());
}

// The two Text Data exports share the text row; the command says which text is written, in the
// characters or with the options their dialog confirms.
// The menu's Flash export writes with the run's settings even where the drawing asks before
// exports; the options come up only for a script that asks for them, and Cancel there writes
// nothing.
TEST_F(DocumentExportTest, OnlyAnExportThatAsksShowsTheFlashOptions) {
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->GetModelDocument()->GetExportPrompt());
  const CKVExtensionInfo* entry = nullptr;
  const CKVFormatInfo* swf = RowWithExtension("swf", &entry);
  ASSERT_NE(swf, nullptr);

  EXPECT_TRUE(document->ExportDocumentAs(Folder() / "menu.swf", swf, entry, false));
  EXPECT_EQ(runner.RunCount(), 0);
  EXPECT_TRUE(StartsWith(FileBytes(Folder() / "menu.swf"), "FWS"));

  // The last argument is what brings the options up. No answer is queued, which counts as Cancel,
  // so the dialog runs once and no file appears.
  EXPECT_FALSE(document->ExportDocumentAs(Folder() / "cancelled.swf", swf, entry, true));
  EXPECT_EQ(runner.RunCount(), 1);
  EXPECT_FALSE(std::filesystem::exists(Folder() / "cancelled.swf"));

  runner.Queue([](CKVDialogWindow& shown) { ClickItem(shown, kIdOk); });
  EXPECT_TRUE(document->ExportDocumentAs(Folder() / "asked.swf", swf, entry, true));
  EXPECT_EQ(runner.RunCount(), 2);
  EXPECT_TRUE(StartsWith(FileBytes(Folder() / "asked.swf"), "FWS"));
}

// Each command sets the text mode that its export then uses. Flow data needs two answered dialogs;
// the outline stops at the missing selection.
TEST_F(DocumentExportTest, TheTextDataExportCommandsWriteFlowDataOrAnOutline) {
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  const std::filesystem::path flow = Folder() / "flow.txt";
  QString optionsCaption;
  runner.Queue([&](CKVDialogWindow& shown) {
    AnswerExportDialog(shown, QStringLiteral("(*.txt)"), QString::fromStdString(flow.string()), nullptr);
  });
  // Answers are used in the order they were queued, so this one must follow the file dialog's: the
  // options come up after the file name is confirmed.
  runner.Queue([&](CKVDialogWindow& shown) {
    optionsCaption = shown.windowTitle();
    ClickItem(shown, kIdOk);  // each list's entry 1: the double quotation mark, ";" and "/"
  });
  EXPECT_TRUE(document->OnCommand(kCommandExportFlowData, 0));
  EXPECT_EQ(optionsCaption, QStringLiteral("Flow Data Settings"));
  const std::vector<char> bytes = FileBytes(flow);
  EXPECT_TRUE(StartsWith(bytes, "/------------------------------------------------------------\n"));
  // Shows the confirmed options at work: ";" stands between the fields and the text value is in
  // double quotation marks, while the line of dashes above starts with "/".
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("\nTemplate;\"Blank Drawing.kvt\"\n"), std::string::npos);
  EXPECT_EQ(DocumentsContext().textFormatMode, kTextImportFlowData);

  // The outline starts at the selected object, and nothing is.
  boxes.texts.clear();
  runner.Queue([&](CKVDialogWindow& shown) {
    AnswerExportDialog(shown, QStringLiteral("(*.txt)"), QString::fromStdString((Folder() / "tree.txt").string()), nullptr);
  });
  EXPECT_TRUE(document->OnCommand(kCommandExportOutline, 0));
  // The mode has moved on to the outline even though the export itself writes nothing.
  EXPECT_EQ(DocumentsContext().textFormatMode, kTextImportOutline);
  EXPECT_TRUE(boxes.Told("There is no selected object"));
  EXPECT_FALSE(std::filesystem::exists(Folder() / "tree.txt"));
}

}  // namespace

// The document body in the native file: what it stores, how a load reads it back, and what
// damaged or foreign files do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/cells/formulas/formula.h"
#include "model/document/doc_props.h"
#include "model/document/document_defaults.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/document_storage/document_file_state.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/uuid_generator.h"
#include "model/pictures/resource_table.h"
#include "model/drawables/rows/start_row.h"
#include "model/document/containers/style.h"
#include "model/text/text_block.h"
#include "storage/native_document.h"
#include "storage/preview_block.h"
#include "tests/support/document_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

CKVShape* AddBodyShape(CKVMasterGroup& container, double x, double y, const char16_t* text) {
  auto owned = std::make_unique<CKVShape>(&container);
  CKVShape* shape = owned.get();
  shape->SetId(container.NewObjectId());
  CKVPlaceObject::Placement placement;
  placement.pinX = x;
  placement.pinY = y;
  placement.width = 40;
  placement.height = 20;
  placement.locPinX = 20;
  placement.locPinY = 10;
  shape->SetPlacementDirect(placement);
  container.AppendPaint(std::move(owned));
  CKVGeometry& section = *shape->AddGeometry();
  section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
  section.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, KV_DPOINT{40, 20}));
  if (text != nullptr) {
    shape->GetTextBlock()->SetTextDirect(text, static_cast<int32_t>(std::char_traits<char16_t>::length(text)));
  }
  return shape;
}

// Two pages (the second a background page), shapes with text, a group, a style.
void FillBodyDocument(CKVDocument& document) {
  document.InitNewDocument();
  CKVPage* first = document.GetPageAt(0);
  first->SetName(u"Plan");
  AddBodyShape(*first, 100, 100, u"Pump");
  AddBodyShape(*first, 300, 100, nullptr);
  CKVPage* second = document.InsertPage(nullptr, -1, false);
  second->SetName(u"Back");
  second->SetBackground(true);
  auto group = CKVGroup::CreateGroup(second, document.NewObjectId(), {50, 50}, 100, 100);
  CKVGroup* placed = group.get();
  second->AppendPaint(std::move(group));
  AddBodyShape(*placed, 10, 10, u"Inner");
  document.AddStyle(std::make_unique<CKVStyle>(u"Thin"), false);
  document.GetDocProps().SetPreviewKind(kPreviewKindNone);
}

int32_t ReadBodyInt32At(const std::vector<uint8_t>& bytes, size_t at) {
  int32_t value = 0;
  std::memcpy(&value, &bytes[at], 4);
  return value;
}

// Every drawable of every page, the members of groups too: what damage could drop unseen.
size_t DrawableCount(const CKVPaintObjContainer& container) {
  size_t count = 0;
  for (const auto& paint : container.Children()) {
    ++count;
    if (const CKVGroup* group = paint->AsGroup()) count += DrawableCount(*group);
  }
  return count;
}
size_t DrawableCount(CKVDocument& document) {
  size_t count = 0;
  for (int32_t i = 0; i < document.GetPageCount(); ++i) count += DrawableCount(*document.GetPageAt(i));
  return count;
}

class DocumentBodyTest : public ::testing::Test {
 protected:
  RecordingFileHost host;
};

}  // namespace

TEST_F(DocumentBodyTest, ADocumentReadBackSavesTheSameBytes) {
  CKVDocument document;
  FillBodyDocument(document);
  const std::vector<uint8_t> first = SaveDocumentToBytes(document);
  CKVDocument loaded;
  ASSERT_TRUE(LoadDocumentFromBytes(first, loaded));
  EXPECT_TRUE(host.messages.empty());
  ASSERT_EQ(loaded.GetPageCount(), 2);
  EXPECT_EQ(loaded.GetPageAt(0)->GetName(), u"Plan");
  EXPECT_EQ(loaded.GetPageAt(0)->GetPaintCount(), 2);
  EXPECT_TRUE(loaded.GetPageAt(1)->IsBackground());
  ASSERT_EQ(loaded.GetPageAt(1)->GetPaintCount(), 1);
  EXPECT_NE(loaded.GetPageAt(1)->GetPaintAt(0)->AsGroup(), nullptr);
  EXPECT_EQ(loaded.GetLayerCount(), document.GetLayerCount());
  EXPECT_EQ(loaded.GetStyles().GetCount(), document.GetStyles().GetCount());
  EXPECT_EQ(SaveDocumentToBytes(loaded), first);
}

// A default attribute that follows a formula keeps it across a save and a load, bound again,
// so that the objects made after the load take it too.
TEST_F(DocumentBodyTest, ADefaultAttributesFormulaIsStoredAndReadBack) {
  CKVDocument document;
  FillBodyDocument(document);
  CKVLongProp& weight = document.GetDefaults().GetLine().weight;
  weight.SetLong(7);
  auto formula = std::make_unique<KVFormula>();
  KVFormulaValue seven;
  seven.SetDouble(7.0);
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(seven));
  weight.SetFormula(std::move(formula));
  const std::vector<uint8_t> bytes = SaveDocumentToBytes(document);
  CKVDocument loaded;
  ASSERT_TRUE(LoadDocumentFromBytes(bytes, loaded));
  const CKVLongProp& read = loaded.GetDefaults().GetLine().weight;
  EXPECT_EQ(read.GetLong(), 7);
  ASSERT_TRUE(read.HasFormula());
  EXPECT_EQ(read.GetFormula()->ToText(), weight.GetFormula()->ToText());
  EXPECT_FALSE(read.GetFormula()->HasFlag(kFormulaIdForm));
  EXPECT_FALSE(loaded.GetDefaults().GetLine().pattern.HasFormula());
  // The shapes read from the file keep what the file says, not what the defaults hand on.
  CKVDrawPaint* stored = loaded.GetPageAt(0)->GetPaintAt(0)->AsDrawPaint();
  ASSERT_NE(stored, nullptr);
  EXPECT_FALSE(stored->GetLinePart().weight.HasFormula());
  EXPECT_EQ(DescribeByteDifference(SaveDocumentToBytes(loaded), bytes), "");
}

TEST_F(DocumentBodyTest, ThePreviewIsTheFirstSectionAndTheHeaderStartsWithTheVersion) {
  for (int32_t kind : {kPreviewKindNone, kPreviewKindAuto}) {
    CKVDocument document;
    document.InitNewDocument();
    document.GetDocProps().SetPreviewKind(kind);
    const std::vector<uint8_t> bytes = SaveDocumentToBytes(document);
    EXPECT_EQ(ReadBodyInt32At(bytes, 0), 1006);
    EXPECT_EQ(ReadBodyInt32At(bytes, 4), 0);
    EXPECT_EQ(ReadBodyInt32At(bytes, 8), 0);
    CKVBinArch archive;
    ASSERT_TRUE(archive.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, nullptr));
    KVFileHeader header;
    KVPreviewBlock preview;
    EXPECT_TRUE(ReadDocumentPrologue(archive, header, preview));
    EXPECT_EQ(preview.GetPreviewKind(), kind);
  }
}

TEST_F(DocumentBodyTest, StoredValuesThatNameNothingReadAsTheirDefaults) {
  CKVDocument document;
  FillBodyDocument(document);
  KVDocumentFileState& state = document.GetFileState();
  state.gridSpacingX = 0.0;
  state.gridSpacingY = 25.0;
  document.GetPageAt(0)->SetBackgroundId(-1);
  CKVDocument loaded;
  ASSERT_TRUE(LoadDocumentFromBytes(SaveDocumentToBytes(document), loaded));
  EXPECT_EQ(loaded.GetFileState().gridSpacingX, 100.0);
  EXPECT_EQ(loaded.GetFileState().gridSpacingY, 25.0);
  EXPECT_EQ(loaded.GetPageAt(0)->GetBackgroundId(), 0);
}

TEST_F(DocumentBodyTest, SettingsAddedByLaterVersionsAreReadOnlyFromThem) {
  CKVDocument document;
  FillBodyDocument(document);
  document.GetFileState().textFactor = 7.5;
  document.SetUndoLimit(12);
  std::vector<uint8_t> bytes = SaveDocumentToBytes(document);
  struct GateCase {
    int32_t version;
    double textFactor;  // an older file leaves the new document's 1
    int32_t undoLimit;
  } const cases[] = {{1000, 1.0, 30}, {1002, 7.5, 30}, {1003, 7.5, 12}, {1006, 7.5, 12}};
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.version);
    std::memcpy(bytes.data(), &c.version, 4);
    CKVDocument loaded;
    ASSERT_TRUE(LoadDocumentFromBytes(bytes, loaded));
    EXPECT_EQ(loaded.GetFileState().textFactor, c.textFactor);
    EXPECT_EQ(loaded.GetHistory().GetUndoLimit(), c.undoLimit);
    EXPECT_EQ(loaded.GetPageCount(), 2);  // what follows the settings is read as usual
  }
}

TEST_F(DocumentBodyTest, TheSettingsCellsKeepTheirStoredWidths) {
  // The snap sensitivity is a 16-bit cell, the option word 32 bits, the shadow offsets doubles:
  // they follow one another with nothing between.
  CKVDocument document;
  FillBodyDocument(document);
  document.SetSnapSensitivity(0x1234, false);
  const int32_t options = document.GetOptionFlags();
  document.SetShadowOffset(1234.5, 20.0, false);
  std::vector<uint8_t> expected(2 + 4 + 8);
  const int16_t snap = 0x1234;
  const double shadowX = 1234.5;
  std::memcpy(expected.data(), &snap, 2);
  std::memcpy(expected.data() + 2, &options, 4);
  std::memcpy(expected.data() + 6, &shadowX, 8);
  const std::vector<uint8_t> bytes = SaveDocumentToBytes(document);
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), expected.begin(), expected.end()), bytes.end());
  CKVDocument loaded;
  ASSERT_TRUE(LoadDocumentFromBytes(bytes, loaded));
  EXPECT_EQ(loaded.GetSnapSensitivity(), 0x1234);
  // A new document's text factor is 1 and is stored so.
  EXPECT_EQ(document.GetFileState().textFactor, 1.0);
  EXPECT_EQ(loaded.GetFileState().textFactor, 1.0);
}

TEST_F(DocumentBodyTest, PageSetupScaleAndPrintSetupRoundTrip) {
  CKVDocument document;
  FillBodyDocument(document);
  CKVDocProps& props = document.GetDocProps();
  props.SetPageSizeKind(CKVDocProps::kCustom);
  props.SetCustomTexts(u"30 cm", u"20 cm");
  props.SetOrientation(2);
  props.SetScaleKind(CKVDocProps::kPredefinedScale);
  props.SetScaleRatio(2, 3);
  props.GetPrintLayout().zoom = 75.0;
  props.GetPrintLayout().justification = 4;
  props.SetStoredPaperSize(2159, 2794);
  document.GetFileState().extraTexts = std::array<std::u16string, 5>{u"a", u"b", u"c", u"d", u"e"};
  CKVDocument loaded;
  ASSERT_TRUE(LoadDocumentFromBytes(SaveDocumentToBytes(document), loaded));
  const CKVDocProps& read = loaded.GetDocProps();
  EXPECT_EQ(read.GetPageSizeKind(), CKVDocProps::kCustom);
  EXPECT_EQ(read.GetCustomWidthText(), u"30 cm");
  EXPECT_EQ(read.GetCustomHeightText(), u"20 cm");
  EXPECT_EQ(read.GetOrientation(), 2);
  EXPECT_EQ(read.GetScaleTable(), 2);
  EXPECT_EQ(read.GetScaleIndex(), 3);
  EXPECT_EQ(read.GetPrintLayout().zoom, 75.0);
  EXPECT_EQ(read.GetPrintLayout().justification, 4);
  EXPECT_EQ(read.GetStoredPaperWidth(), 2159);
  EXPECT_EQ(read.GetStoredPaperHeight(), 2794);
  // Of the five extra texts the first, fourth and fifth are kept.
  const std::array<std::u16string, 5> texts{u"a", u"", u"", u"d", u"e"};
  EXPECT_EQ(loaded.GetFileState().extraTexts, texts);
}

TEST_F(DocumentBodyTest, ViewStatesFollowTheBodyWhenTheSettingAsks) {
  CKVDocument document;
  FillBodyDocument(document);
  host.saveViews = false;
  const std::vector<uint8_t> withoutViews = SaveDocumentToBytes(document);
  // Section 36 with its 13-byte header and the single flag byte 0 ends the file.
  ASSERT_GT(withoutViews.size(), 14u);
  EXPECT_EQ(withoutViews[withoutViews.size() - 14], 36);
  EXPECT_EQ(withoutViews.back(), 0);

  host.saveViews = true;
  KVViewState page;
  page.targetId = document.GetPageAt(1)->GetId();
  page.zoom = 1.5;
  page.left = 10;
  page.right = 400;
  KVViewState table;
  table.kind = KVViewState::kObjectTable;
  table.targetId = 0;
  host.views = {page, table};
  CKVDocument loaded;
  ASSERT_TRUE(LoadDocumentFromBytes(SaveDocumentToBytes(document), loaded));
  ASSERT_EQ(host.applied.size(), 2u);
  EXPECT_EQ(host.applied[0], page);
  EXPECT_EQ(host.applied[1].targetId, 1);  // a target id of 0 reads as 1
}

TEST_F(DocumentBodyTest, ForeignAndNewerHeadersAreReportedOrLeftToTheOlderReader) {
  CKVDocument document;
  FillBodyDocument(document);
  std::vector<uint8_t> bytes = SaveDocumentToBytes(document);
  const int32_t newer = 2500;
  std::memcpy(bytes.data(), &newer, 4);
  CKVDocument loaded;
  EXPECT_FALSE(LoadDocumentFromBytes(bytes, loaded));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].rfind(u"Unsupported format of ", 0), 0u);
  EXPECT_NE(host.messages[0].find(u"This file was created by \"Kalvenstrom V ver.5.0.0\"."),
            std::u16string::npos);

  // A version-1 document header: this reader stays silent.
  host.messages.clear();
  const int32_t older = 150;
  std::memcpy(bytes.data(), &older, 4);
  CKVDocument old;
  EXPECT_FALSE(LoadDocumentFromBytes(bytes, old));
  EXPECT_TRUE(host.messages.empty());

  // Too short for a header: a file cut short.
  const std::vector<uint8_t> stub(bytes.begin(), bytes.begin() + 10);
  CKVDocument none;
  EXPECT_FALSE(LoadDocumentFromBytes(stub, none));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], u"Error reading file: \n\nthe file ends before its header does");
}

namespace {

// Where the byte after the file header stands: the preview section's start.
size_t BodyStartOf(const std::vector<uint8_t>& bytes) {
  CKVBinArch probe;
  EXPECT_TRUE(probe.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, nullptr));
  KVFileHeader header;
  EXPECT_TRUE(header.Read(probe));
  return static_cast<size_t>(probe.Tell());
}

// Lengths to cut a saved document at: every third byte, and around every place where a section of
// the body begins (the preview, then after the marker byte each section up to the end).
std::vector<size_t> CutLengthsOf(const std::vector<uint8_t>& bytes) {
  std::vector<size_t> lengths;
  for (size_t length = 1; length < bytes.size(); length += 3) lengths.push_back(length);
  std::vector<size_t> starts{BodyStartOf(bytes)};
  size_t at = static_cast<size_t>(ReadBodyInt32At(bytes, starts[0] + 1)) + 1;
  while (at + 5 <= bytes.size() && at > starts.back()) {
    starts.push_back(at);
    at = static_cast<size_t>(ReadBodyInt32At(bytes, at + 1));
  }
  for (size_t start : starts) {
    for (size_t offset : {0, 1, 2, 5, 9, 13, 14}) {
      if (start + offset < bytes.size()) lengths.push_back(start + offset);
    }
  }
  EXPECT_GE(starts.size(), 8u);
  return lengths;
}

}  // namespace

// Every cut of a saved document either is the whole document or fails with the read error.
TEST_F(DocumentBodyTest, EveryCutOfADocumentFailsWithTheReadErrorOrReadsWhole) {
  CKVDocument document;
  FillBodyDocument(document);
  const std::vector<uint8_t> bytes = SaveDocumentToBytes(document);
  int32_t whole = 0;
  for (size_t length : CutLengthsOf(bytes)) {
    SCOPED_TRACE(length);
    host.messages.clear();
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    CKVDocument loaded;
    if (LoadDocumentFromBytes(cut, loaded)) {
      ++whole;
      EXPECT_TRUE(host.messages.empty());
      ASSERT_EQ(DescribeByteDifference(SaveDocumentToBytes(loaded), bytes), "");
      continue;
    }
    ASSERT_EQ(host.messages.size(), 1u);
    // The read error, with its cause after the (empty) path.
    const std::u16string prefix = u"Error reading file: \n\n";
    ASSERT_EQ(host.messages[0].substr(0, prefix.size()), prefix);
    ASSERT_GT(host.messages[0].size(), prefix.size());
  }
  // Only the trailing view states can go: the document before them is whole.
  EXPECT_LE(whole, 14);
}

// A damaged preview picture or user list costs that part alone: the document opens and says so.
TEST_F(DocumentBodyTest, ADamagedPreviewOrUserListIsLeftOutAndTold) {
  host.acceptLogin = true;
  CKVDocument document;
  FillBodyDocument(document);
  document.GetDocProps().SetPreviewKind(kPreviewKindCustom);
  auto picture = KVPreviewBitmap::Create(2, 2);
  ASSERT_NE(picture, nullptr);
  document.GetFileState().preview.SetPreviewBitmap(std::move(picture));
  ASSERT_EQ(document.GetFileState().security.AddUser(u"ann", u"secret"), kSecurityOk);
  document.GetFileState().security.SetProtected(true);
  const std::vector<uint8_t> bytes = SaveDocumentToBytes(document);
  // Section 1: 13-byte header, kind, has-picture, width, height, size, pixels; the marker byte;
  // section 2: 13-byte header, then the user count.
  const size_t preview = BodyStartOf(bytes);
  ASSERT_EQ(bytes[preview], kSectionPreview);
  const size_t heightAt = preview + 13 + 4 + 1 + 4;
  ASSERT_EQ(ReadBodyInt32At(bytes, heightAt), 2);
  const size_t countAt = static_cast<size_t>(ReadBodyInt32At(bytes, preview + 1)) + 1 + 13;
  ASSERT_EQ(ReadBodyInt32At(bytes, countAt), -1);

  struct DamagedPartCase {
    const char* what;
    size_t at;
    int32_t value;
    const char16_t* message;
  };
  const DamagedPartCase cases[] = {
      {"preview height 0", heightAt, 0, kDamagedPreviewWarning},
      {"preview rows longer than the picture", heightAt, 1, kDamagedPreviewWarning},
      {"user count -2^31", countAt, std::numeric_limits<int32_t>::min(), kDamagedUsersWarning},
  };
  for (const DamagedPartCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> damaged = bytes;
    std::memcpy(&damaged[c.at], &c.value, 4);
    host.messages.clear();
    CKVDocument loaded;
    ASSERT_TRUE(LoadDocumentFromBytes(damaged, loaded));
    EXPECT_EQ(loaded.GetPageCount(), 2);
    const std::u16string told = FormatWithArgument(c.message, u"");
    EXPECT_EQ(host.messages, std::vector<std::u16string>{told});
    EXPECT_EQ(loaded.GetFileState().loadWarnings, std::vector<std::u16string>{told});
    const bool previewDamaged = c.message == kDamagedPreviewWarning;
    EXPECT_EQ(loaded.GetFileState().preview.GetPreviewBitmap() == nullptr, previewDamaged);
    EXPECT_EQ(loaded.GetFileState().security.IsProtected(), previewDamaged);
  }
}

TEST_F(DocumentBodyTest, ALoginRefusedOrAMarkerNotZeroFailsTheLoad) {
  CKVDocument document;
  FillBodyDocument(document);
  ASSERT_EQ(document.GetFileState().security.AddUser(u"ann", u"secret"), kSecurityOk);
  document.GetFileState().security.SetProtected(true);
  const std::vector<uint8_t> bytes = SaveDocumentToBytes(document);
  CKVDocument refused;
  EXPECT_FALSE(LoadDocumentFromBytes(bytes, refused));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], u"Error reading file: \n\nthe login to the protected document was refused");
  host.acceptLogin = true;
  CKVDocument accepted;
  EXPECT_TRUE(LoadDocumentFromBytes(bytes, accepted));
  EXPECT_EQ(accepted.GetPageCount(), 2);

  // The byte after the preview section must be 0.
  CKVBinArch probe;
  ASSERT_TRUE(probe.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, nullptr));
  KVFileHeader header;
  ASSERT_TRUE(header.Read(probe));
  const size_t marker = static_cast<size_t>(ReadBodyInt32At(bytes, static_cast<size_t>(probe.Tell()) + 1));
  ASSERT_LT(marker, bytes.size());
  std::vector<uint8_t> badMarker = bytes;
  badMarker[marker] = 1;
  host.messages.clear();
  CKVDocument unread;
  EXPECT_FALSE(LoadDocumentFromBytes(badMarker, unread));
  EXPECT_EQ(unread.GetPageCount(), 0);
  EXPECT_EQ(host.messages.size(), 1u);
}

namespace {

std::vector<uint8_t> ReadSavedFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteDamagedFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::u16string BodyTestPathText(const std::filesystem::path& path) {
  const std::string text = path.string();
  return std::u16string(text.begin(), text.end());
}

// A host whose preview maker fails midway through a save.
class FailingPreviewHost : public RecordingFileHost {
 public:
  std::unique_ptr<KVPreviewBitmap> MakePagePreview(CKVDocument&, int32_t) override {
    throw std::runtime_error("no room");
  }
};

// A host whose preview maker has a bug.
class BuggyPreviewHost : public RecordingFileHost {
 public:
  std::unique_ptr<KVPreviewBitmap> MakePagePreview(CKVDocument&, int32_t) override {
    throw std::logic_error("page index past the list");
  }
};

}  // namespace

TEST_F(DocumentBodyTest, AFileSavedAndOpenedAgainHoldsTheSameDocument) {
  TempFolder folder;
  const std::u16string path = BodyTestPathText(folder.path() / "plan.kvd");
  CKVDocument document;
  FillBodyDocument(document);
  ASSERT_TRUE(SaveNativeDocumentFile(document, path));
  EXPECT_EQ(document.GetPathName(), path);
  std::unique_ptr<CKVDocument> loaded = LoadNativeDocumentFile(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetPathName(), path);
  EXPECT_EQ(loaded->GetPageCount(), 2);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_NE(OpenDocumentDetached(path, kFileKindDocument), nullptr);
  EXPECT_EQ(OpenDocumentDetached(path, kFileKindTemplate), nullptr);
}

TEST_F(DocumentBodyTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "plan.kvd";
  CKVDocument document;
  FillBodyDocument(document);
  ASSERT_TRUE(SaveNativeDocumentFile(document, BodyTestPathText(file)));
  const std::vector<uint8_t> saved = ReadSavedFileBytes(file);

  document.GetDocProps().SetPreviewKind(kPreviewKindAuto);
  document.InsertPage(nullptr, -1, false);
  {
    FailingPreviewHost failing;
    EXPECT_FALSE(SaveNativeDocumentFile(document, BodyTestPathText(file)));
    ASSERT_EQ(failing.messages.size(), 1u);
    EXPECT_EQ(failing.messages[0], u"Error writing file: " + BodyTestPathText(file) + u"\n\nno room");
  }
  {
    // A bug is not reported as a failed save; the old file stays all the same.
    BuggyPreviewHost buggy;
    EXPECT_THROW(SaveNativeDocumentFile(document, BodyTestPathText(file)), std::logic_error);
    EXPECT_TRUE(buggy.messages.empty());
  }
  SetDocumentFileHost(&host);
  EXPECT_EQ(ReadSavedFileBytes(file), saved);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

  const std::u16string nowhere = BodyTestPathText(folder.path() / "missing" / "plan.kvd");
  EXPECT_FALSE(SaveNativeDocumentFile(document, nowhere));
  ASSERT_EQ(host.messages.size(), 1u);
  // The message says why: the folder does not exist.
  EXPECT_EQ(host.messages[0], u"Can't open file: " + nowhere + u"\n\nNo such file or directory");
}

// Every cut and many changed bytes of a good file: each load either reads a document or ends in
// "Error reading file: %s" with no document, and nothing else (no crash, no runaway allocation).
TEST_F(DocumentBodyTest, DamagedFilesEndInTheReadErrorAndLeaveNoDocument) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "plan.kvd";
  const std::u16string path = BodyTestPathText(file);
  CKVDocument document;
  FillBodyDocument(document);
  const std::vector<uint8_t> good = SaveDocumentToBytes(document);
  std::unique_ptr<CKVDocument> open = std::make_unique<CKVDocument>();
  ASSERT_TRUE(LoadDocumentFromBytes(good, *open));
  const std::vector<uint8_t> openBytes = SaveDocumentToBytes(*open);

  std::vector<std::vector<uint8_t>> damaged;
  for (size_t cut = 100; cut < good.size(); cut += 97) damaged.emplace_back(good.begin(), good.begin() + cut);
  const size_t cutCount = damaged.size();
  for (size_t at = 100; at < good.size(); at += 61) {
    for (uint8_t value : {uint8_t{0xFF}, uint8_t{0x7F}, uint8_t{0x80}}) {
      std::vector<uint8_t> changed = good;
      changed[at] = value;
      damaged.push_back(std::move(changed));
    }
  }
  int failures = 0;
  const std::u16string prefix = u"Error reading file: " + path + u"\n\n";
  for (size_t i = 0; i < damaged.size(); ++i) {
    const std::vector<uint8_t>& bytes = damaged[i];
    SCOPED_TRACE(testing::Message() << (i < cutCount ? "cut to " : "changed, size ") << bytes.size());
    host.messages.clear();
    WriteDamagedFileBytes(file, bytes);
    std::unique_ptr<CKVDocument> loaded = LoadNativeDocumentFile(path);
    if (loaded != nullptr) continue;
    ++failures;
    ASSERT_EQ(host.messages.size(), 1u);
    // The message names what was wrong after the path.
    const std::u16string& message = host.messages[0];
    ASSERT_EQ(message.substr(0, prefix.size()), prefix);
    const std::u16string cause = message.substr(prefix.size());
    EXPECT_FALSE(cause.empty());
    if (i < cutCount) {
      // A cut file fails where its data ends, or before.
      const std::u16string lead = u"the data is damaged or cut short (at byte ";
      ASSERT_EQ(cause.substr(0, lead.size()), lead);
      const std::string digits(cause.begin() + static_cast<std::ptrdiff_t>(lead.size()), cause.end() - 1);
      EXPECT_LE(std::stoull(digits), bytes.size());
    }
  }
  EXPECT_GT(failures, 0);
  // The document open before is as it was.
  EXPECT_EQ(SaveDocumentToBytes(*open), openBytes);
}

TEST_F(DocumentBodyTest, AFileWithoutTheExtraTextsSectionLoadsTheSame) {
  CKVDocument document;
  FillBodyDocument(document);
  const std::vector<uint8_t> bytes = SaveDocumentToBytes(document);
  // The file ends with section 37 (13-byte header, has-script 0), section 141 (5-byte header,
  // present 0) and section 36 (13-byte header, save-views 0).
  const size_t views = bytes.size() - 14;
  const size_t extra = views - 6;
  const size_t script = extra - 14;
  ASSERT_EQ(bytes[script], 37);
  ASSERT_EQ(bytes[extra], 141);
  ASSERT_EQ(bytes[views], 36);
  ASSERT_EQ(ReadBodyInt32At(bytes, script + 9), static_cast<int32_t>(views));
  std::vector<uint8_t> without(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(extra));
  without.insert(without.end(), bytes.begin() + static_cast<std::ptrdiff_t>(views), bytes.end());
  const int32_t movedViews = static_cast<int32_t>(extra);
  const int32_t movedEnd = static_cast<int32_t>(without.size());
  std::memcpy(&without[script + 9], &movedViews, 4);
  std::memcpy(&without[extra + 1], &movedEnd, 4);

  CKVDocument withSection;
  CKVDocument withoutSection;
  ASSERT_TRUE(LoadDocumentFromBytes(bytes, withSection));
  ASSERT_TRUE(LoadDocumentFromBytes(without, withoutSection));
  EXPECT_FALSE(withoutSection.GetFileState().extraTexts.has_value());
  EXPECT_EQ(SaveDocumentToBytes(withoutSection), SaveDocumentToBytes(withSection));
}

TEST_F(DocumentBodyTest, UsedResourcesOnlyWhenTheSaveFlagsAskForThem) {
  ResetUuidContext();
  UuidContext().folder = std::filesystem::temp_directory_path().string();
  CKVDocument document;
  FillBodyDocument(document);
  CKVPage* page = document.GetPageAt(0);
  auto addPicture = [&](uint8_t shade) {
    auto picture = std::make_unique<CKVRasterPicture>(page);
    const uint8_t pixels[8] = {shade, 2, 3, 255, 4, shade, 6, 255};
    EXPECT_TRUE(picture->PlaceFromPixels(pixels, 8, {100, 100}, {40, 20}, 2, 1, 8, 0.0));
    picture->SetId(document.NewObjectId());
    CKVPaint* placed = picture.get();
    page->AppendPaint(std::move(picture));
    return placed;
  };
  addPicture(10);
  // A picture taken off the page while the table keeps its data counted.
  std::unique_ptr<CKVPaint> taken;
  page->RemovePaint(addPicture(200), taken);
  ASSERT_EQ(document.GetResources().CountUsed(), 2);
  // Without the flag both data are written; with it only the one a picture on a page shows.
  std::vector<size_t> sizes;
  for (int32_t saveFlags : {0, 0x10}) {
    SCOPED_TRACE(saveFlags);
    document.GetFileState().saveFlags = saveFlags;
    const std::vector<uint8_t> bytes = SaveDocumentToBytes(document);
    sizes.push_back(bytes.size());
    CKVDocument loaded;
    ASSERT_TRUE(LoadDocumentFromBytes(bytes, loaded));
    EXPECT_EQ(loaded.GetResources().CountUsed(), 1);
  }
  EXPECT_GT(sizes[0], sizes[1]);
  ResetUuidContext();
}

namespace {

// A document whose page holds groups nested `levels` deep around one shape.
void FillNestedGroups(CKVDocument& document, int levels) {
  document.InitNewDocument();
  document.GetDocProps().SetPreviewKind(kPreviewKindNone);
  CKVMasterGroup* container = document.GetPageAt(0);
  for (int level = 0; level < levels; ++level) {
    auto group = CKVGroup::CreateGroup(container, document.NewObjectId(), {50, 50}, 100, 100);
    CKVGroup* placed = group.get();
    container->AppendPaint(std::move(group));
    container = placed;
  }
  AddBodyShape(*container, 10, 10, u"Core");
}

int NestingDepthOf(CKVDocument& document) {
  int depth = 0;
  CKVMasterGroup* container = document.GetPageAt(0);
  while (container != nullptr && container->GetPaintCount() == 1 && container->GetPaintAt(0)->AsGroup() != nullptr) {
    container = container->GetPaintAt(0)->AsGroup();
    ++depth;
  }
  return depth;
}

}  // namespace

// Whatever the writer writes, the reader reads back; nesting the reader would call damage is
// refused by the save with its cause, and the file saved before stays as it was.
TEST_F(DocumentBodyTest, GroupsNestedTooDeepForAFileAreRefusedByTheSave) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "deep.kvd";
  const std::u16string path = BodyTestPathText(file);
  bool someSaved = false;
  bool someRefused = false;
  for (int levels : {1, 200, 250, 252, 254, 255, 256, 258, 260, 300, 1000}) {
    SCOPED_TRACE(levels);
    host.messages.clear();
    const std::vector<uint8_t> before = ReadSavedFileBytes(file);
    CKVDocument document;
    FillNestedGroups(document, levels);
    if (SaveNativeDocumentFile(document, path)) {
      someSaved = true;
      std::unique_ptr<CKVDocument> loaded = LoadNativeDocumentFile(path);
      ASSERT_NE(loaded, nullptr);
      EXPECT_EQ(NestingDepthOf(*loaded), levels);
      EXPECT_TRUE(host.messages.empty());
      continue;
    }
    someRefused = true;
    EXPECT_EQ(host.messages,
              std::vector<std::u16string>{u"Error writing file: " + path +
                                          u"\n\nthe groups nest deeper than a file can hold"});
    EXPECT_EQ(ReadSavedFileBytes(file), before);
  }
  EXPECT_TRUE(someSaved);
  EXPECT_TRUE(someRefused);
}

// One bit flipped anywhere in the example's body either leaves a document of all its drawables or
// is told: a section tag that no longer matches must not make the reader pass its drawing over.
TEST_F(DocumentBodyTest, EveryFlippedBitOfTheExampleBodyReadsWholeOrIsReportedDamaged) {
  std::ifstream in(KV_EXAMPLES_DIR "/network.kvd", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  CKVDocument original;
  ASSERT_TRUE(LoadDocumentFromBytes(bytes, original));
  ASSERT_TRUE(host.messages.empty());
  EXPECT_FALSE(original.GetFileState().damaged);
  const size_t drawables = DrawableCount(original);
  ASSERT_GT(drawables, 0u);
  CKVBinArch prologue;
  ASSERT_TRUE(prologue.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, nullptr));
  KVFileHeader header;
  KVPreviewBlock preview;
  ASSERT_TRUE(ReadDocumentPrologue(prologue, header, preview));
  const size_t body = static_cast<size_t>(prologue.Tell());

  std::vector<size_t> silent;
  size_t reported = 0;
  for (size_t at = body; at < bytes.size(); ++at) {
    std::vector<uint8_t> flipped = bytes;
    flipped[at] ^= 0x80;
    host.messages.clear();
    CKVDocument loaded;
    const bool read = LoadDocumentFromBytes(flipped, loaded);
    if (!read || loaded.GetFileState().damaged) {
      ++reported;
      if (host.messages.empty()) silent.push_back(at);
    } else if (loaded.GetPageCount() != original.GetPageCount() || DrawableCount(loaded) != drawables) {
      silent.push_back(at);
    }
  }
  EXPECT_EQ(silent, std::vector<size_t>{}) << "body from " << body;
  EXPECT_GT(reported, 0u);
}

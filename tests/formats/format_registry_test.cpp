/*
 * Checks the chain of file formats that a registry builds, and the lookups, dialog lists and
 * availability answers that rest on it. Build must run before a lookup can find anything; it adds
 * the built-in rows and then the rows of a raster library, if its calls are supplied. RowsOf turns
 * the linked chain into plain values, so that one comparison covers contents and order. Order
 * matters throughout, because the same extension or type id can stand in several rows and the
 * first one wins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/registry/format_availability.h"
#include "formats/registry/format_registry.h"

namespace {

struct ExpectedExtension {
  std::string extension;
  int32_t typeId;
  uint32_t macType;
  bool canOpen;
  bool canSave;
  bool operator==(const ExpectedExtension&) const = default;
};

struct ExpectedFormatRow {
  uint32_t flag;
  std::u16string filterText;
  std::vector<ExpectedExtension> extensions;
  bool operator==(const ExpectedFormatRow&) const = default;
};

// GoogleTest uses this to print a row when a comparison fails. The stream is set back to decimal
// after each hexadecimal number, or the type ids behind it would come out in hexadecimal too. The
// filter texts used here are ASCII, so narrowing them loses nothing.
std::ostream& operator<<(std::ostream& out, const ExpectedFormatRow& row) {
  out << std::hex << "0x" << row.flag << std::dec << " " << std::string(row.filterText.begin(), row.filterText.end());
  for (const auto& e : row.extensions) {
    out << " [" << e.extension << " " << e.typeId << " " << std::hex << e.macType << std::dec << " " << e.canOpen
        << e.canSave << "]";
  }
  return out;
}

// The codes are four ASCII letters packed with the first in the high byte: 0x6B, 0x76, 0x64, 0x61
// spell "kvda".
constexpr uint32_t kMacKvda = 0x6B766461, kMacKvdb = 0x6B766462, kMacKvdc = 0x6B766463, kMacKvdd = 0x6B766464;

// The order of the rows is part of the expectation. "kvd" stands in rows 1, 6 and 10, and type id
// 39 in rows 2 and 10 with different Mac types, so moving a row can change what a lookup finds.
// The two Visio rows share a flag and an extension and differ in whether they open or save. The
// table is built on the first call and the reference stays good for later ones.
const std::vector<ExpectedFormatRow>& ExpectedBuiltInRows() {
  static const std::vector<ExpectedFormatRow> rows = {
      {0x1, u"Kalvenstrom Documents", {{"kvd", 1, kMacKvda, true, true}}},
      {0x10000, u"XML for Kalvenstrom", {{"kvx", 39, 0, true, true}}},
      {0x2, u"Kalvenstrom Templates", {{"kvt", 2, kMacKvdb, true, true}}},
      {0x4, u"Kalvenstrom Libraries", {{"kvl", 3, kMacKvdc, true, true}}},
      {0x8, u"Kalvenstrom Workspace Files", {{"kvw", 4, kMacKvdd, true, true}}},
      {0x10, u"Kalvenstrom 1.x Documents", {{"kvd", 5, kMacKvda, true, true}}},
      {0x20, u"Kalvenstrom 1.x Templates", {{"kvt", 6, kMacKvdb, true, true}}},
      {0x40, u"Kalvenstrom 1.x Libraries", {{"kvl", 7, kMacKvdc, true, true}}},
      {0x80, u"Kalvenstrom 1.x Workspace Files", {{"kvw", 8, kMacKvdd, true, true}}},
      {0x100,
       u"All Kalvenstrom Files",
       {{"kvd", 1, kMacKvda, true, true},
        {"kvx", 39, kMacKvda, true, true},
        {"kvt", 2, kMacKvdb, true, true},
        {"kvl", 3, kMacKvdc, true, true},
        {"kvw", 4, kMacKvdd, true, true}}},
      {0x800, u"Windows Metafile", {{"emf", 43, 0x454D4620, true, true}, {"wmf", 44, 0x574D4620, true, false}}},
      {0x1000, u"Macintosh PICT", {{"pct", 34, 0x50494354, true, false}}},
      {0x4000, u"HTML Files", {{"htm", 36, 0, false, true}, {"html", 37, 0, false, true}}},
      {0x2000, u"AutoCAD Files", {{"dxf", 35, 0x44584666, true, true}}},
      {0x8000, u"Encapsulated PostScript", {{"eps", 38, 0, false, true}}},
      {0x200, u"Kalvenstrom Basic Files", {{"kvb", 9, 0, true, true}}},
      {0x80000, u"Palettes", {{"pal", 45, 0, true, true}}},
      {0x20000, u"Text files", {{"txt", 40, 0, true, true}}},
      {0x40000, u"PowerPoint document", {{"ppt", 42, 0, true, true}}},
      {0x100000, u"Macromedia Flash", {{"swf", 46, 0, false, true}}},
      {0x200000, u"Portable Document Format (PDF Documents)", {{"pdf", 47, 0, false, true}}},
      {0x800000, u"Visio XML Drawing", {{"vdx", 49, 0, true, false}}},
      {0x800000, u"Visio XML Drawing", {{"vdx", 49, 0, false, true}}},
  };
  return rows;
}

// Copies the chain front to back and checks the back links of rows and entries on the way, since a
// comparison of the copies alone wouldn't show a wrong one.
std::vector<ExpectedFormatRow> RowsOf(const CKVFormatRegistry& registry) {
  std::vector<ExpectedFormatRow> rows;
  const CKVFormatInfo* previous = nullptr;
  for (const CKVFormatInfo* row = registry.GetHead(); row != nullptr; row = row->GetNext()) {
    EXPECT_EQ(row->GetPrevious(), previous) << "back link of row " << rows.size() + 1;
    previous = row;
    ExpectedFormatRow copy{row->GetFormatFlag(), row->GetFilterText(), {}};
    const CKVExtensionInfo* previousEntry = nullptr;
    for (const CKVExtensionInfo* e = row->GetExtensions(); e != nullptr; e = e->GetNext()) {
      EXPECT_EQ(e->GetPrevious(), previousEntry);
      previousEntry = e;
      copy.extensions.push_back({e->GetExtension(), e->GetTypeId(), e->GetMacType(), e->CanOpen(), e->CanSave()});
    }
    rows.push_back(std::move(copy));
  }
  return rows;
}

class FormatRegistryTest : public ::testing::Test {
 protected:
  // Built without library calls, so tests on this fixture see the built-in rows alone.
  void SetUp() override { m_registry.Build(); }
  CKVFormatRegistry m_registry;
};

TEST_F(FormatRegistryTest, BuiltInRowsAreTheTableInChainOrder) {
  EXPECT_EQ(RowsOf(m_registry), ExpectedBuiltInRows());
  for (const CKVFormatInfo* row = m_registry.GetHead(); row != nullptr; row = row->GetNext()) {
    EXPECT_EQ(row->GetQualityOption(), 0);
    EXPECT_EQ(row->GetColourDepths(), 0);
  }
}

TEST_F(FormatRegistryTest, BuildingTwiceChangesNothing) {
  // The same head address after the second call shows that the first row was neither replaced nor
  // put behind another.
  const CKVFormatInfo* head = m_registry.GetHead();
  m_registry.Build();
  EXPECT_EQ(m_registry.GetHead(), head);
  EXPECT_EQ(RowsOf(m_registry).size(), ExpectedBuiltInRows().size());
}

TEST(FormatRegistryEmptyTest, LookupsBeforeBuildingFindNothing) {
  CKVFormatRegistry registry;
  // Any non-null address will do as a start value, and it is not dereferenced. A lookup that fails
  // must set it to null, which a start value of null couldn't show.
  const CKVExtensionInfo* entry = reinterpret_cast<const CKVExtensionInfo*>(&registry);
  EXPECT_EQ(registry.GetHead(), nullptr);
  EXPECT_EQ(registry.FindFormatByExtension("kvd", &entry), nullptr);
  EXPECT_EQ(entry, nullptr);
  EXPECT_EQ(registry.FindFormatByTypeId(1), nullptr);
}

struct ExtensionLookupCase {
  const char* extension;
  int rowNumber;  // 1-based position in the chain; 0 when nothing matches
  int32_t typeId;
  bool canSave;
};

TEST_F(FormatRegistryTest, LookupByExtensionFindsTheFirstRowInChainOrder) {
  const ExtensionLookupCase cases[] = {
      {"kvd", 1, 1, true},    // not the version-1 row or the all-native row
      {"kvx", 2, 39, true},   {"kvt", 3, 2, true},    {"kvw", 5, 4, true},
      {"emf", 11, 43, true},  {"wmf", 11, 44, false}, {"htm", 13, 36, true},
      {"html", 13, 37, true}, {"vdx", 22, 49, false},  // the open row comes first
      {"KVD", 0, 0, false},   // exact, case-sensitive
      {"png", 0, 0, false},   {"", 0, 0, false},
  };
  // Rows are compared by address, because their extension doesn't tell them apart. Row number 1 is
  // at index 0, hence the subtraction below.
  std::vector<const CKVFormatInfo*> rows;
  for (const CKVFormatInfo* row = m_registry.GetHead(); row != nullptr; row = row->GetNext()) rows.push_back(row);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extension);
    const CKVExtensionInfo* entry = nullptr;
    const CKVFormatInfo* row = m_registry.FindFormatByExtension(c.extension, &entry);
    // A miss must give null for the entry as well as for the row, so callers can test either one.
    if (c.rowNumber == 0) {
      EXPECT_EQ(row, nullptr);
      EXPECT_EQ(entry, nullptr);
      continue;
    }
    ASSERT_NE(row, nullptr);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(row, rows[c.rowNumber - 1]);
    EXPECT_EQ(entry->GetTypeId(), c.typeId);
    EXPECT_EQ(entry->CanSave(), c.canSave);
  }
}

TEST_F(FormatRegistryTest, LookupByTypeIdFindsTheFirstEntryWithThatId) {
  const CKVExtensionInfo* entry = nullptr;
  const CKVFormatInfo* row = m_registry.FindFormatByTypeId(5, &entry);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetFormatFlag(), kFormatVersion1Document);
  EXPECT_EQ(entry->GetExtension(), "kvd");
  row = m_registry.FindFormatByTypeId(39, &entry);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetFormatFlag(), kFormatNativeXml);
  // Mac type 0 proves that the entry is from the XML row; the entry with id 39 in the row of all
  // native files has kMacKvda.
  EXPECT_EQ(entry->GetMacType(), 0u);
  EXPECT_EQ(m_registry.FindFormatByTypeId(18, &entry), nullptr);  // raster ids need the raster library
  EXPECT_EQ(entry, nullptr);
}

TEST_F(FormatRegistryTest, DefaultExtensionIsTheFirstEntryOfTheRow) {
  // The metafile row offers the one extension it can save, and HTML the short form.
  EXPECT_EQ(m_registry.FindFormatByExtension("wmf")->GetDefaultExtension(), "emf");
  EXPECT_EQ(m_registry.FindFormatByExtension("html")->GetDefaultExtension(), "htm");
  EXPECT_EQ(m_registry.FindFormatByExtension("kvd")->GetDefaultExtension(), "kvd");
}

TEST_F(FormatRegistryTest, DialogTypeListsFollowTheUseOfEachEntry) {
  // The flags select rows but don't order them: HTML is named first here, yet the metafile row
  // leads because it comes first in the chain. "wmf" is left out of the label since it can't be
  // saved. Both Visio rows carry the flag, but the one that can't save is dropped, so three types
  // remain.
  auto save = m_registry.DialogFileTypes(kFormatHtml | kFormatMetafile | kFormatVisioXml, KVFormatUse::kSave);
  ASSERT_EQ(save.size(), 3u);
  EXPECT_EQ(save[0].label, u"Windows Metafile (*.emf)");
  EXPECT_EQ(save[1].label, u"HTML Files (*.htm, *.html)");
  EXPECT_EQ(save[1].pattern, u"*.htm; *.html");
  EXPECT_EQ(save[2].row, m_registry.FindFormatByExtension("vdx")->GetNext());  // the save row, not the open one

  // HTML has no entry that opens, so its whole row drops out. The last argument adds two more
  // types, one joining the patterns of the listed rows and one for all files, which makes three.
  auto open = m_registry.DialogFileTypes(kFormatHtml | kFormatMetafile, KVFormatUse::kOpen, true);
  ASSERT_EQ(open.size(), 3u);
  EXPECT_EQ(open[0].label, u"Windows Metafile (*.emf, *.wmf)");
  EXPECT_EQ(open[1].label, u"All Supported Files");
  EXPECT_EQ(open[1].pattern, u"*.emf; *.wmf");
  EXPECT_EQ(open[2].label, u"All Files (*.*)");
}

struct AvailabilityCase {
  const char* extension;
  KVFormatUse use;
  KVFormatAvailability expected;
  const char16_t* message;
};

TEST_F(FormatRegistryTest, FormatsNotBuiltAnswerNotAvailable) {
  // A message is expected just where the answer isn't available, and it names the extension asked
  // for, not the row's full list: "wmf" gives (*.wmf) without *.emf. An unknown extension has no
  // filter text and uses its pattern instead. "vdx" can be saved although the first row with it
  // only opens, so the check can't stop at the first match.
  const AvailabilityCase cases[] = {
      {"kvd", KVFormatUse::kOpen, KVFormatAvailability::kAvailable, u""},
      {"kvt", KVFormatUse::kSave, KVFormatAvailability::kAvailable, u""},
      {"kvb", KVFormatUse::kOpen, KVFormatAvailability::kAvailable, u""},
      {"kvx", KVFormatUse::kSave, KVFormatAvailability::kAvailable, u""},
      {"kvx", KVFormatUse::kOpen, KVFormatAvailability::kAvailable, u""},
      {"pdf", KVFormatUse::kSave, KVFormatAvailability::kAvailable, u""},
      {"pdf", KVFormatUse::kOpen, KVFormatAvailability::kNotAvailable,
       u"Portable Document Format (PDF Documents) (*.pdf): not available"},
      {"wmf", KVFormatUse::kSave, KVFormatAvailability::kNotAvailable, u"Windows Metafile (*.wmf): not available"},
      {"vdx", KVFormatUse::kSave, KVFormatAvailability::kAvailable, u""},
      {"vdx", KVFormatUse::kOpen, KVFormatAvailability::kAvailable, u""},
      {"xyz", KVFormatUse::kOpen, KVFormatAvailability::kUnknownFormat, u"*.xyz: not available"},
      {"emf", KVFormatUse::kSave, KVFormatAvailability::kAvailable, u""},
      {"wmf", KVFormatUse::kOpen, KVFormatAvailability::kAvailable, u""},
      {"pct", KVFormatUse::kOpen, KVFormatAvailability::kAvailable, u""},
      {"pct", KVFormatUse::kSave, KVFormatAvailability::kNotAvailable, u"Macintosh PICT (*.pct): not available"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extension);
    std::u16string message;
    EXPECT_EQ(CheckFormatAvailable(m_registry, c.extension, c.use, &message), c.expected);
    EXPECT_EQ(message, c.message);
  }
}

// A raster library's list, kept in plain records as the library hands them across.
struct FakeRasterLibrary {
  // The links are addresses of sibling members, so an object must stay where it was made: a copy
  // would still point into the first one. The list starts at jpegRow and goes on to pngRow, and
  // the JPEG entries run from "jpg" to "jpeg".
  KVRasterExtensionEntry jpeg{"jpeg", 0, 1, 1, 16, nullptr};
  KVRasterExtensionEntry jpg{"jpg", 0x4A504547, 1, 1, 17, &jpeg};
  KVRasterExtensionEntry png{"png", 0x504E4720, 1, 1, 18, nullptr};
  KVRasterFormatRow pngRow{u"PNG", kFormatRaster, &png, 0, 8 | 4, nullptr};
  KVRasterFormatRow jpegRow{u"JPEG", kFormatRaster, &jpg, 1, 8 | 2, &pngRow};
};
// The library callbacks capture nothing, so they reach the list through this pointer and report
// through the counter below.
FakeRasterLibrary* gFakeRaster = nullptr;
int gDisposed = 0;

TEST(FormatRegistryRasterTest, RasterRowsFollowTheBuiltInRowsInTheLibrarysOrder) {
  FakeRasterLibrary library;
  gFakeRaster = &library;
  gDisposed = 0;
  KVRasterLibraryCalls calls;
  calls.createFormatList = [] { return static_cast<const KVRasterFormatRow*>(&gFakeRaster->jpegRow); };
  // Adds one only when the pointer handed back is the one the create call gave out, so a wrong
  // pointer shows as a count of 0.
  calls.disposeFormatList = [](const KVRasterFormatRow* list) { gDisposed += list == &gFakeRaster->jpegRow; };
  CKVFormatRegistry registry;
  registry.Build(calls);
  // The list has been given back by the time Build returns, so what the registry keeps must be its
  // own copies.
  EXPECT_EQ(gDisposed, 1);

  const CKVExtensionInfo* entry = nullptr;
  const CKVFormatInfo* row = registry.FindFormatByExtension("png", &entry);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetFilterText(), u"PNG");
  EXPECT_EQ(entry->GetTypeId(), 18);
  // The depth flags 8 and 4 join to 12.
  EXPECT_EQ(row->GetColourDepths(), 12);
  const CKVFormatInfo* jpegRow = row->GetPrevious();
  ASSERT_NE(jpegRow, nullptr);
  EXPECT_EQ(jpegRow->GetFilterText(), u"JPEG");
  EXPECT_EQ(jpegRow->GetQualityOption(), 1);
  EXPECT_EQ(jpegRow->GetDefaultExtension(), "jpg");
  EXPECT_EQ(jpegRow->GetPrevious()->GetFilterText(), u"Visio XML Drawing");
  EXPECT_EQ(RowsOf(registry).size(), ExpectedBuiltInRows().size() + 2);
  gFakeRaster = nullptr;
}

TEST(FormatRegistryRasterTest, ALibraryWithoutBothCallsAddsNothing) {
  KVRasterLibraryCalls calls;
  // Only the create call is set. Without its partner to give the list back, the registry must stay
  // as it is with the built-in rows.
  calls.createFormatList = [] { return static_cast<const KVRasterFormatRow*>(nullptr); };
  CKVFormatRegistry registry;
  registry.Build(calls);
  EXPECT_EQ(registry.FindFormatByExtension("png"), nullptr);
  EXPECT_EQ(RowsOf(registry), ExpectedBuiltInRows());
}

TEST(FormatRegistryRasterTest, ACircularListFromTheLibraryIsCopiedOnlyUpToTheBound) {
  KVRasterExtensionEntry loopEntry{"loop", 0, 1, 0, 10, nullptr};
  // The row and its entry each point to themselves, so a copy loop that waits for null would not
  // end. Both limits are tested at once: the number of rows taken and the number of entries per
  // row.
  loopEntry.next = &loopEntry;
  KVRasterFormatRow loopRow{u"Loop", kFormatRaster, &loopEntry, 0, 0, nullptr};
  loopRow.next = &loopRow;
  CKVFormatRegistry registry;
  registry.Build();
  registry.MergeRasterFormats(&loopRow);
  size_t rows = 0;
  for (const CKVFormatInfo* row = registry.GetHead(); row != nullptr; row = row->GetNext()) ++rows;
  EXPECT_EQ(rows, ExpectedBuiltInRows().size() + kMaxRasterRows);
  size_t entries = 0;
  // The lookup gives the first of the copied rows, whose entries stand for those of the others.
  for (auto* e = registry.FindFormatByExtension("loop")->GetExtensions(); e != nullptr; e = e->GetNext()) ++entries;
  EXPECT_EQ(entries, kMaxRasterExtensionsPerRow);
}

TEST(FormatRegistryChainTest, DestroyingTheHeadFreesALongChain) {
  std::unique_ptr<CKVFormatInfo> head;
  for (int i = 0; i < 200000; ++i) {
    // Each new node takes the old head as its next, so the chain grows at the front. Plain nested
    // destruction would need one level of calls per node, 200000 here, and could exhaust the
    // stack.
    head = std::make_unique<CKVFormatInfo>(kFormatRaster, uint8_t{0}, uint8_t{0}, u"",
                                           std::make_unique<CKVExtensionInfo>(10, "bmp", 0, true, true, nullptr),
                                           std::move(head));
  }
  head.reset();  // leaks and deep recursion show under the sanitizers
  SUCCEED();
}

}  // namespace

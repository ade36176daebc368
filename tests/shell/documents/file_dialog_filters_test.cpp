// The type lists of the file dialogs as the registry gives them: which rows each dialog lists and
// how, which entry it opens on, and how the chosen type's extension goes on a file name.
#include <gtest/gtest.h>

#include <string>

#include "shell/files/file_dialog_filters.h"

namespace {

// Works on the registry as the program builds it, so a changed row, ending or order there shows up
// in the tables below.
class FileDialogFiltersTest : public ::testing::Test {
 protected:
  void SetUp() override { registry.Build(); }

  // Some flags are shared by two rows, one that saves and one that does not, so the flag alone may
  // not name the row. Gives the first row that fits both, or null.
  const CKVFormatInfo* RowOf(uint32_t flag, bool canSave) const {
    for (const CKVFormatInfo* row = registry.GetHead(); row != nullptr; row = row->GetNext()) {
      if (row->GetFormatFlag() == flag && row->GetExtensions()->CanSave() == canSave) return row;
    }
    return nullptr;
  }
  // Takes the first row with the flag, whichever way it works. Good enough where a flag has a
  // single row.
  const CKVFormatInfo* RowOf(uint32_t flag) const {
    for (const CKVFormatInfo* row = registry.GetHead(); row != nullptr; row = row->GetNext()) {
      if (row->GetFormatFlag() == flag) return row;
    }
    return nullptr;
  }

  // Filter entries point at rows of this registry, so it has to live as long as any filter built
  // from it.
  CKVFormatRegistry registry;
};

// Each registry row asked for alone: its save entry, its open entry (empty: not listed) and the
// extension the save dialog appends to a name typed without one.
struct RegistryEntryCase {
  uint32_t flag;
  // Null when the save dialog must not list the row; savePattern is then null as well.
  const char16_t* saveLabel;
  const char16_t* savePattern;
  const char16_t* openLabel;
  // Null when no row can be chosen for saving. The test then expects an empty extension.
  const char* defaultExtension;
};

// The default extension is the first of the row's patterns: htm for "*.htm; *.html", and kvd for
// the row of all five native types. The 1.x row shares *.kvd with the current document row, so
// those two are told apart by flag and label alone.
const RegistryEntryCase kRegistryEntryCases[] = {
    {kFormatNativeDocument, u"Kalvenstrom Documents (*.kvd)", u"*.kvd", u"Kalvenstrom Documents (*.kvd)", "kvd"},
    {kFormatNativeXml, u"XML for Kalvenstrom (*.kvx)", u"*.kvx", u"XML for Kalvenstrom (*.kvx)", "kvx"},
    {kFormatNativeTemplate, u"Kalvenstrom Templates (*.kvt)", u"*.kvt", u"Kalvenstrom Templates (*.kvt)", "kvt"},
    {kFormatNativeLibrary, u"Kalvenstrom Libraries (*.kvl)", u"*.kvl", u"Kalvenstrom Libraries (*.kvl)", "kvl"},
    {kFormatNativeWorkspace, u"Kalvenstrom Workspace Files (*.kvw)", u"*.kvw",
     u"Kalvenstrom Workspace Files (*.kvw)", "kvw"},
    {kFormatVersion1Document, u"Kalvenstrom 1.x Documents (*.kvd)", u"*.kvd", u"Kalvenstrom 1.x Documents (*.kvd)",
     "kvd"},
    {kFormatAllNative, u"All Kalvenstrom Files (*.kvd, *.kvx, *.kvt, *.kvl, *.kvw)",
     u"*.kvd; *.kvx; *.kvt; *.kvl; *.kvw", u"All Kalvenstrom Files (*.kvd, *.kvx, *.kvt, *.kvl, *.kvw)", "kvd"},
    // The metafile row saves only EMF but opens both.
    {kFormatMetafile, u"Windows Metafile (*.emf)", u"*.emf", u"Windows Metafile (*.emf, *.wmf)", "emf"},
    {kFormatPict, nullptr, nullptr, u"Macintosh PICT (*.pct)", nullptr},
    {kFormatHtml, u"HTML Files (*.htm, *.html)", u"*.htm; *.html", nullptr, "htm"},
    {kFormatDxf, u"AutoCAD Files (*.dxf)", u"*.dxf", u"AutoCAD Files (*.dxf)", "dxf"},
    {kFormatEps, u"Encapsulated PostScript (*.eps)", u"*.eps", nullptr, "eps"},
    {kFormatScriptSource, u"Kalvenstrom Basic Files (*.kvb)", u"*.kvb", u"Kalvenstrom Basic Files (*.kvb)", "kvb"},
    {kFormatPalette, u"Palettes (*.pal)", u"*.pal", u"Palettes (*.pal)", "pal"},
    {kFormatOutlineText, u"Text files (*.txt)", u"*.txt", u"Text files (*.txt)", "txt"},
    {kFormatPowerPoint, u"PowerPoint document (*.ppt)", u"*.ppt", u"PowerPoint document (*.ppt)", "ppt"},
    {kFormatFlash, u"Macromedia Flash (*.swf)", u"*.swf", nullptr, "swf"},
    {kFormatPdf, u"Portable Document Format (PDF Documents) (*.pdf)", u"*.pdf", nullptr, "pdf"},
    // Two rows share the flag: the save dialog lists the saving one, the open dialog the other.
    {kFormatVisioXml, u"Visio XML Drawing (*.vdx)", u"*.vdx", u"Visio XML Drawing (*.vdx)", "vdx"},
};

TEST_F(FileDialogFiltersTest, EachRegistryRowIsListedWithItsExtensionsAndDefault) {
  for (const RegistryEntryCase& entry : kRegistryEntryCases) {
    SCOPED_TRACE(testing::Message() << "flag 0x" << std::hex << entry.flag);
    // No extension and no preferred flag, so the result shows the listing by itself. A row is
    // still selected, the first one listed, but no extension is offered for it.
    const KVExportFilter save = BuildExportFilter(registry, entry.flag, "", 0);
    if (entry.saveLabel == nullptr) {
      EXPECT_TRUE(save.entries.empty());
      EXPECT_EQ(save.selectedRow, nullptr);
    } else {
      ASSERT_EQ(save.entries.size(), 1u);
      EXPECT_EQ(save.entries[0].label, entry.saveLabel);
      EXPECT_EQ(save.entries[0].pattern, entry.savePattern);
      ASSERT_NE(save.selectedRow, nullptr);
      EXPECT_TRUE(save.selectedRow->GetExtensions()->CanSave());
    }
    // A dialog that chose no row offers the caller's extension only, as the registry has none.
    EXPECT_EQ(save.defaultExtension, "");

    // Naming the row's own flag as preferred counts as a choice, and the extension now comes from
    // the row. For PICT nothing is listed for saving, so there is no row to take one from.
    const KVExportFilter preferred = BuildExportFilter(registry, entry.flag, "", entry.flag);
    EXPECT_EQ(preferred.defaultExtension, entry.defaultExtension == nullptr ? "" : entry.defaultExtension);

    const KVImportFilter open = BuildImportFilter(registry, entry.flag, 0, "");
    if (entry.openLabel == nullptr) {
      EXPECT_TRUE(open.entries.empty());
    } else {
      ASSERT_EQ(open.entries.size(), 1u);
      EXPECT_EQ(open.entries[0].label, entry.openLabel);
      // Matters most for the flag with two rows: the label would look the same if the entry
      // carried the row that only saves.
      EXPECT_TRUE(open.entries[0].row->GetExtensions()->CanOpen());
    }
  }
}

TEST_F(FileDialogFiltersTest, SaveListFollowsTheRegistryOrder) {
  // The metafile row stands before HTML, and HTML before DXF, whatever order the mask names them in.
  const KVExportFilter filter = BuildExportFilter(registry, kFormatDxf | kFormatHtml | kFormatMetafile, "", 0);
  ASSERT_EQ(filter.entries.size(), 3u);
  // Entries are compared by row pointer, so an entry with the right text but the wrong row would
  // fail.
  EXPECT_EQ(filter.entries[0].row, RowOf(kFormatMetafile));
  EXPECT_EQ(filter.entries[1].row, RowOf(kFormatHtml));
  EXPECT_EQ(filter.entries[2].row, RowOf(kFormatDxf));
}

// One request to the save dialog and what it opens on. The first four fields go in, the last three
// are expected back.
struct ExportChoiceCase {
  const char* what;
  uint32_t mask;
  const char* defaultExtension;
  uint32_t preferredFlags;
  uint32_t selectedFlag;  // 0: none
  // Counts from 1. 0 means that neither the flag nor the extension chose an entry; the selected
  // row is then the first one listed, if there is any.
  int filterIndex;
  const char* offeredExtension;
};

TEST_F(FileDialogFiltersTest, SaveDialogOpensOnTheTypeTheCallerAsksFor) {
  const uint32_t native = kFormatNativeDocument | kFormatNativeXml | kFormatNativeTemplate;
  // The native mask lists document, XML and template as entries 1, 2 and 3. Asking for "kvt" gives
  // 3. Preferring XML at the same time gives 2, yet the offered extension stays the caller's
  // "kvt". With document and template both preferred, entry 3 replaces entry 1. "wmf" matches
  // nothing, because the metafile row saves only EMF, so the index stays 0.
  const ExportChoiceCase cases[] = {
      {"text alone by extension", kFormatOutlineText, "txt", 0, kFormatOutlineText, 1, "txt"},
      {"by extension", native, "kvt", 0, kFormatNativeTemplate, 3, "kvt"},
      {"preferred flag without extension", native, "", kFormatNativeXml, kFormatNativeXml, 2, "kvx"},
      {"preferred flag wins over the extension", native, "kvt", kFormatNativeXml, kFormatNativeXml, 2, "kvt"},
      {"the last preferred row wins", native, "", kFormatNativeDocument | kFormatNativeTemplate,
       kFormatNativeTemplate, 3, "kvt"},
      {"extensions compare exactly", native, "KVT", 0, kFormatNativeDocument, 0, "KVT"},
      {"unknown extension falls to the first row", native, "zzz", 0, kFormatNativeDocument, 0, "zzz"},
      {"an extension that only opens chooses nothing", kFormatMetafile, "wmf", 0, kFormatMetafile, 0, "wmf"},
      {"nothing listed", kFormatPict, "", 0, 0, 0, ""},
  };
  for (const ExportChoiceCase& choice : cases) {
    SCOPED_TRACE(choice.what);
    const KVExportFilter filter = BuildExportFilter(registry, choice.mask, choice.defaultExtension, choice.preferredFlags);
    // Looked up on the saving side, as the save dialog must not pick an open-only row that shares
    // the flag.
    EXPECT_EQ(filter.selectedRow, choice.selectedFlag == 0 ? nullptr : RowOf(choice.selectedFlag, true));
    EXPECT_EQ(filter.filterIndex, choice.filterIndex);
    EXPECT_EQ(filter.defaultExtension, choice.offeredExtension);
  }
}

// One request to the open dialog. Its preferred flag is compared as a whole, unlike the save
// dialog's, where any of several bits can choose a row.
struct ImportChoiceCase {
  const char* what;
  uint32_t mask;
  uint32_t preferredFlag;
  const char* defaultExtension;
  int filterIndex;
  const char16_t* chosenLabel;  // the entry at filterIndex (or the first for 0)
};

TEST_F(FileDialogFiltersTest, OpenDialogOpensOnTheTypeTheCallerAsksFor) {
  const uint32_t native = kFormatNativeDocument | kFormatNativeXml;
  // Index 0 again means that nothing was chosen. The entry for all supported files goes on top, so
  // the XML row moves from 2 to 3, and with no other request that top entry is chosen as 1. The
  // entry for all files goes last, after the two native rows, and so has index 3. Here the
  // extension goes before the flag, the reverse of the save dialog.
  const ImportChoiceCase cases[] = {
      {"by extension", native, 0, "kvx", 2, u"XML for Kalvenstrom (*.kvx)"},
      {"by preferred flag", native, kFormatNativeXml, "", 2, u"XML for Kalvenstrom (*.kvx)"},
      {"extension before flag", native, kFormatNativeXml, "kvd", 1, u"Kalvenstrom Documents (*.kvd)"},
      {"two preferred bits match no row", native, kFormatNativeDocument | kFormatNativeXml, "", 0,
       u"Kalvenstrom Documents (*.kvd)"},
      {"all supported leads and is chosen when nothing else is", native | kFileDialogAllSupported, 0, "", 1,
       u"All Supported Files"},
      {"all supported moves the chosen entry down", native | kFileDialogAllSupported, 0, "kvx", 3,
       u"XML for Kalvenstrom (*.kvx)"},
      {"all files preferred", native | kFileDialogAllFiles, kFileDialogAllFiles, "", 3, u"All Files (*.*)"},
      {"a matching row comes before all files", native | kFileDialogAllFiles, kFileDialogAllFiles, "kvd", 1,
       u"Kalvenstrom Documents (*.kvd)"},
  };
  for (const ImportChoiceCase& choice : cases) {
    SCOPED_TRACE(choice.what);
    const KVImportFilter filter = BuildImportFilter(registry, choice.mask, choice.preferredFlag, choice.defaultExtension);
    EXPECT_EQ(filter.filterIndex, choice.filterIndex);
    // Turns the count from 1 into a vector index: 3 becomes 2, and both 1 and 0 lead to the first
    // entry.
    const size_t shown = choice.filterIndex == 0 ? 0 : static_cast<size_t>(choice.filterIndex - 1);
    // Stops the test before an index past the end is used.
    ASSERT_LT(shown, filter.entries.size());
    EXPECT_EQ(filter.entries[shown].label, choice.chosenLabel);
  }
}

TEST_F(FileDialogFiltersTest, AllSupportedListsEachPatternOnceAndAllFilesCloses) {
  const KVImportFilter filter =
      BuildImportFilter(registry,
                        kFormatNativeDocument | kFormatVersion1Document | kFormatMetafile | kFileDialogAllSupported |
                            kFileDialogAllFiles,
                        0, "");
  // Three rows between the two added entries. The 1.x row keeps an entry of its own, although its
  // pattern is already there.
  ASSERT_EQ(filter.entries.size(), 5u);
  EXPECT_EQ(filter.entries.front().label, u"All Supported Files");
  // Both document rows bring *.kvd, but it stands here once, followed by the two patterns of the
  // metafile row.
  EXPECT_EQ(filter.entries.front().pattern, u"*.kvd; *.emf; *.wmf");
  // The added entries belong to no registry row, so code that uses an entry's row has to expect
  // null.
  EXPECT_EQ(filter.entries.front().row, nullptr);
  EXPECT_EQ(filter.entries[1].row, RowOf(kFormatNativeDocument));
  EXPECT_EQ(filter.entries.back().label, u"All Files (*.*)");
  EXPECT_EQ(filter.entries.back().pattern, u"*.*");
  EXPECT_EQ(filter.entries.back().row, nullptr);
}

// A file name, the chosen row and the manner of applying its extension. Where expected equals
// name, the call must also report that it changed nothing.
struct RowExtensionCase {
  const char16_t* name;
  uint32_t flag;
  KVExtensionManner manner;
  const char16_t* expected;
};

TEST_F(FileDialogFiltersTest, ChosenTypeExtensionGoesOnTheName) {
  // Replacing takes whatever follows the last dot as the old extension, so "report.2024" becomes
  // "report.pdf", while appending keeps it and gives "report.2024.pdf". An ending that already
  // belongs to the row is left alone whatever its case, as "report.PDF" shows. An empty name stays
  // empty and does not turn into ".pdf".
  const RowExtensionCase cases[] = {
      {u"plan.kvd", kFormatNativeXml, KVExtensionManner::kReplace, u"plan.kvx"},
      {u"plan", kFormatNativeXml, KVExtensionManner::kReplace, u"plan.kvx"},
      {u"report.2024", kFormatPdf, KVExtensionManner::kAppend, u"report.2024.pdf"},
      {u"report.2024", kFormatPdf, KVExtensionManner::kReplace, u"report.pdf"},
      {u"report.PDF", kFormatPdf, KVExtensionManner::kAppend, u"report.PDF"},
      // Any extension of the row is kept, not only its first.
      {u"page.html", kFormatHtml, KVExtensionManner::kReplace, u"page.html"},
      // A dot in a folder name is no extension of the file.
      {u"/home/ann/v1.2/report", kFormatPdf, KVExtensionManner::kAppend, u"/home/ann/v1.2/report.pdf"},
      {u"", kFormatPdf, KVExtensionManner::kAppend, u""},
  };
  for (const RowExtensionCase& change : cases) {
    std::u16string name = change.name;
    // Narrowed character by character for the failure message, which works because the names in
    // the table are plain ASCII.
    SCOPED_TRACE(testing::Message() << "name " << std::string(name.begin(), name.end()));
    const CKVFormatInfo* row = RowOf(change.flag, true);
    ASSERT_NE(row, nullptr);
    // The expected return value follows from the table: true exactly when the name comes out
    // different.
    const bool changes = std::u16string(change.expected) != change.name;
    // The name is changed in place, so its old value has to be taken from the table.
    EXPECT_EQ(ApplyRowExtension(name, row, change.manner), changes);
    EXPECT_EQ(name, change.expected);
  }
  std::u16string untouched = u"plan";
  // Without a row there is no extension to apply, so the name stays as typed and the call returns
  // false.
  EXPECT_FALSE(ApplyRowExtension(untouched, nullptr, KVExtensionManner::kAppend));
  EXPECT_EQ(untouched, u"plan");
}

TEST_F(FileDialogFiltersTest, QtFilterShowsPatternsItCanMatch) {
  const KVImportFilter filter =
      BuildImportFilter(registry, kFormatMetafile | kFormatPdf | kFileDialogAllFiles | kFileDialogAllSupported, 0, "");
  // PDF can be saved but not opened, so it gets no entry here. What remains is all supported
  // files, the metafile row and all files.
  ASSERT_EQ(filter.entries.size(), 3u);
  EXPECT_EQ(QtNameFilter(filter.entries[0]), u"All Supported Files (*.emf *.wmf)");
  // The label's own list "(*.emf, *.wmf)" gives way to one separated by spaces, as Qt expects. In
  // the entry above, the label had no list and one was added.
  EXPECT_EQ(QtNameFilter(filter.entries[1]), u"Windows Metafile (*.emf *.wmf)");
  // Qt's "*.*" would leave out names without a dot.
  EXPECT_EQ(QtNameFilter(filter.entries[2]), u"All Files (*)");
  const KVExportFilter pdf = BuildExportFilter(registry, kFormatPdf, "", 0);
  ASSERT_EQ(pdf.entries.size(), 1u);
  // This label has two pairs of parentheses. The words in the first are kept, and the patterns
  // stand once, in the last.
  EXPECT_EQ(QtNameFilter(pdf.entries[0]), u"Portable Document Format (PDF Documents) (*.pdf)");
}

TEST_F(FileDialogFiltersTest, FolderAndNameOfAPath) {
  EXPECT_EQ(FolderOfPath(u"/home/ann/plan.kvd"), u"/home/ann");
  EXPECT_EQ(FileNameOfPath(u"/home/ann/plan.kvd"), u"plan.kvd");
  // A file directly under the root keeps the slash as its folder; an empty result would mean that
  // the path names no folder.
  EXPECT_EQ(FolderOfPath(u"/plan.kvd"), u"/");
  // A bare name has no folder part, and the whole of it is the file name.
  EXPECT_EQ(FolderOfPath(u"plan.kvd"), u"");
  EXPECT_EQ(FileNameOfPath(u"plan.kvd"), u"plan.kvd");
}

}  // namespace

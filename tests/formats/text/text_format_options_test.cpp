/*
 * Checks that the text format options survive a trip through a settings store and that missing
 * ones take defaults. It also checks how the flow-data characters are found: from stored choices
 * when dialogs are off, or from the answer of a callback when they are on. Stored flow choices are
 * positions in lists of characters, which the functions here turn into the characters themselves.
 */
#include <gtest/gtest.h>

#include "formats/text/text_format_options.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"

namespace {

TEST(TextFormatOptionsTest, StoredOptionsComeBackAndMissingOnesTakeTheirDefaults) {
  kvplatform::MemorySettingsStore store;
  const KVOutlineImportOptions fresh = LoadOutlineImportOptions(store);
  EXPECT_EQ(fresh.verticalDistance, 100);
  EXPECT_EQ(fresh.direction, 2);
  EXPECT_TRUE(fresh.smartConnect);
  EXPECT_TRUE(LoadOutlineExportOptions(store).showResult);

  // The order is vertical distance, horizontal distance, direction and smart connect; each value
  // differs from its default.
  ASSERT_TRUE(StoreOutlineImportOptions(store, {250, 40, 0, false}));
  ASSERT_TRUE(StoreOutlineExportOptions(store, {true, true, false, false, false}));
  const KVOutlineImportOptions import = LoadOutlineImportOptions(store);
  EXPECT_EQ(import.verticalDistance, 250);
  EXPECT_EQ(import.horizontalDistance, 40);
  EXPECT_EQ(import.direction, 0);
  EXPECT_FALSE(import.smartConnect);
  EXPECT_FALSE(LoadOutlineExportOptions(store).includeLinks);
  EXPECT_TRUE(LoadOutlineExportOptions(store).useSpaces);
  // The outline import and the flow-data format share one key; the export has its own.
  EXPECT_TRUE(store.GetValue(u"Software\\Brennoch\\Kalvenstrom Wirelattice\\ImportText", u"SmartConnect"));
  EXPECT_TRUE(store.GetValue(u"Software\\Brennoch\\Kalvenstrom Wirelattice\\ExportText", u"UseEnums"));
}

TEST(TextFormatOptionsTest, RunsWithoutTheDialogTakeTheStoredCharacters) {
  kvplatform::MemorySettingsStore store;
  // Nothing confirmed yet: the stored defaults are character codes, no list indexes.
  const KVFlowCharacters exportFresh = StoredFlowExportCharacters(store);
  EXPECT_EQ(exportFresh.delimiter, u'\'');
  EXPECT_EQ(exportFresh.separator, u',');
  EXPECT_EQ(exportFresh.comment, u';');
  EXPECT_EQ(StoredFlowImportCharacters(store).delimiter, u'"');
  // A number inside the list is taken as a position, so 3 of 4 stays 3. The character code 34 lies
  // beyond a list of two and gives 1.
  EXPECT_EQ(FlowListSelection(34, 2), 1);
  EXPECT_EQ(FlowListSelection(0, 2), 0);
  EXPECT_EQ(FlowListSelection(3, 4), 3);

  ASSERT_TRUE(StoreFlowFormatOptions(store, {1, 2, 3}));
  // Import and export start with different default delimiters, but once choices are stored both
  // read the same ones: position 1 is the double quote, 2 the tab and 3 the number sign.
  for (const KVFlowCharacters& chars : {StoredFlowExportCharacters(store), StoredFlowImportCharacters(store)}) {
    EXPECT_EQ(chars.delimiter, u'"');
    EXPECT_EQ(chars.separator, u'\t');
    EXPECT_EQ(chars.comment, u'#');
  }
}

// The first case has an answer ready that would give a tab. Expecting the stored semicolon and a
// count of 0 shows that the callback was neither called nor used.
TEST(TextFormatOptionsTest, ARunAsksOnlyWithDialogsShown) {
  kvplatform::MemorySettingsStore store;
  ASSERT_TRUE(StoreFlowFormatOptions(store, {0, 1, 2}));  // ' ; backslash
  struct Case {
    const char* what;
    KVFlowDirection direction;
    bool showDialogs;
    std::optional<KVFlowFormatOptions> answer;
    // How often the callback must run.
    int asked;
    // Empty where a cancelled dialog must give no characters at all, rather than fall back to the
    // stored ones.
    std::optional<char16_t> separator;
  } cases[] = {
      {"import, dialogs off: the stored choices", KVFlowDirection::kImport, false, KVFlowFormatOptions{1, 2, 0}, 0, u';'},
      {"export, dialogs off: the stored choices", KVFlowDirection::kExport, false, std::nullopt, 0, u';'},
      {"import, dialog confirmed", KVFlowDirection::kImport, true, KVFlowFormatOptions{1, 2, 0}, 1, u'\t'},
      {"export, dialog cancelled", KVFlowDirection::kExport, true, std::nullopt, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int asked = 0;
    const auto chars = ChooseFlowCharacters(c.direction, c.showDialogs, store, [&] {
      ++asked;
      return c.answer;
    });
    EXPECT_EQ(asked, c.asked);
    // Both sides must agree here, so the expected separator can be read below whenever characters
    // came back.
    ASSERT_EQ(chars.has_value(), c.separator.has_value());
    if (chars) EXPECT_EQ(chars->separator, *c.separator);
  }
}

}  // namespace

/*
 * Supplies the starting preferences and the table of predefined page sizes. The constructor takes
 * folder names and files from the application's texts and colours from the system, then derives
 * the custom page size from the A4 row by parsing its lengths and formatting them in the measure
 * unit.
 */
#include "model/base/preferences.h"

#include "model/base/app_strings.h"
#include "model/base/draw/system_colors.h"
#include "model/base/length_units.h"

namespace {

// Rows are found by index, so their order must match the page size constants: kPageSizeA4 has to
// select the A4 row. Each length names its own unit.
constexpr KVPredefinedPageSize kPredefinedPageSizes[kPredefinedPageSizeCount] = {
    {u"Letter", u"8.5 in", u"11 in"},   {u"Folio", u"8.5 in", u"13 in"},
    {u"Legal", u"8.5 in", u"14 in"},    {u"Tabloid", u"11 in", u"17 in"},
    {u"A5", u"148 mm", u"210 mm"},      {u"A4", u"210 mm", u"297 mm"},
    {u"A3", u"297 mm", u"420 mm"},      {u"A2", u"420 mm", u"594 mm"},
    {u"A1", u"594 mm", u"841 mm"},      {u"A0", u"841 mm", u"1189 mm"},
};

// Text numbers passed to GetAppString; they must stay in step with the application's text table.
constexpr int32_t kTextDocumentsFolder = 8;
constexpr int32_t kTextTemplatesFolder = 9;
constexpr int32_t kTextLibrariesFolder = 10;
constexpr int32_t kTextHelpFolder = 11;
constexpr int32_t kTextTemplateFile = 12;
constexpr int32_t kTextSearchPage = 14;

// A length text re-written in the measure unit, as the page dialog shows it.
std::u16string PageLengthInUnit(const char16_t* text, int32_t unit) {
  std::u16string out;
  // The text passes through model units of 0.1 mm: "210 mm" becomes 2100 before it is written with
  // the unit's name.
  FormatLengthWithUnits(out, ParseLengthWithUnits(text, kUnitMillimeters), unit, true);
  return out;
}

}  // namespace

const KVPredefinedPageSize* GetPredefinedPageSize(int32_t index) {
  // Indexes outside the table give null, so callers must check the result.
  if (index < 0 || index >= kPredefinedPageSizeCount) return nullptr;
  return &kPredefinedPageSizes[index];
}

CKVPreferences::CKVPreferences()
    : m_templateFile(GetAppString(kTextTemplateFile)),
      m_documentsFolder(GetAppString(kTextDocumentsFolder)),
      m_templatesFolder(GetAppString(kTextTemplatesFolder)),
      m_librariesFolder(GetAppString(kTextLibrariesFolder)),
      m_helpFolder(GetAppString(kTextHelpFolder)),
      m_searchPage(GetAppString(kTextSearchPage)),
      m_pageBackground(KVGetSysColor(kSysAppWorkspace)),
      m_libraryBackground(KVGetSysColor(kSysAppWorkspace)),
      m_libraryText(KVGetSysColor(kSysWindowText)),
      m_scriptFont(u"Courier New") {
  // This needs m_measureUnit to hold its value already, so it runs in the body, after all members
  // are initialised.
  const KVPredefinedPageSize& a4 = kPredefinedPageSizes[kPageSizeA4];
  m_customPageWidth = PageLengthInUnit(a4.width, m_measureUnit);
  m_customPageHeight = PageLengthInUnit(a4.height, m_measureUnit);
}

CKVPreferences::~CKVPreferences() = default;

/*
 * Exercises the list of installed fonts, its lookup by face name and the table of charset names.
 * The list and the table are shared by the whole process and filled through free functions, either
 * one entry at a time or from a KVFontSource. Lookup tries the face itself before a family with
 * the same metrics, and returns null when neither is present.
 */
#include "model/base/draw/installed_fonts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stands in for the system's fonts so that loading gives the same list on any machine.
class FixedFontSource : public KVFontSource {
 public:
  explicit FixedFontSource(std::vector<KVEnumeratedFont> fonts) : m_fonts(std::move(fonts)) {}
  std::vector<KVEnumeratedFont> EnumerateFonts() override { return m_fonts; }

 private:
  std::vector<KVEnumeratedFont> m_fonts;
};

// Frees the shared list and the charset names before and after each test, so no test sees fonts or
// names left by another. Freeing before matters as well, since code outside this fixture may have
// filled them.
class InstalledFonts : public testing::Test {
 protected:
  void SetUp() override { Free(); }
  void TearDown() override { Free(); }
  static void Free() {
    FreeInstalledFonts();
    FreeCharsetNames();
  }

  static std::vector<std::u16string> Faces() {
    std::vector<std::u16string> faces;
    const KVInstalledFontList& list = InstalledFontList();
    for (int32_t i = 0; i < list.GetCount(); ++i) faces.push_back(list.GetAt(i).GetFace());
    return faces;
  }
};

TEST_F(InstalledFonts, FindOnEmptyListAndOutsideTheFacesGivesNull) {
  EXPECT_EQ(FindInstalledFont(u"Arial"), nullptr);
  AddInstalledFont(u"Courier", 1, 0);
  AddInstalledFont(u"Times", 1, 0);
  EXPECT_EQ(FindInstalledFont(u"Arial"), nullptr);    // below the first
  EXPECT_EQ(FindInstalledFont(u"Verdana"), nullptr);  // above the last
  // Helvetica sorts between the two installed faces, so here the search fails inside the list and
  // not at its ends.
  EXPECT_EQ(FindInstalledFont(u"Helvetica"), nullptr);
  ASSERT_NE(FindInstalledFont(u"Times"), nullptr);
  EXPECT_EQ(FindInstalledFont(u"Times")->GetFace(), u"Times");
}

TEST_F(InstalledFonts, AFaceWithoutItsOwnFontIsFoundAsItsMetricCompatibleFamily) {
  AddInstalledFont(u"Liberation Sans", KVInstalledFont::kTrueType, 0);
  AddInstalledFont(u"Times New Roman", KVInstalledFont::kTrueType, 204);
  // Arial is found as Liberation Sans only because no Arial was added. Times New Roman shows the
  // order of the two steps: its own entry wins before a substitute is considered.
  const struct {
    std::u16string_view face;
    std::u16string_view found;  // empty: none
  } cases[] = {{u"Arial", u"Liberation Sans"},
               {u"MS Sans Serif", u"Liberation Sans"},
               {u"Times New Roman", u"Times New Roman"},  // its own font comes first
               {u"Courier New", u""},                     // its family is not installed
               {u"Arial Black", u""}};                    // no family of the same metrics
  for (const auto& c : cases) {
    const KVInstalledFont* font = FindInstalledFont(c.face);
    EXPECT_EQ(font != nullptr ? std::u16string_view(font->GetFace()) : std::u16string_view(), c.found);
  }
}

TEST_F(InstalledFonts, CharsetsAreAscendingOnceAndTheFirstTypeBitsStay) {
  // 204 is added before 0 and then once more, yet the charsets come out as 0, 204. The later
  // kDevice calls extend the existing entry and leave its type bits as the first call set them.
  AddInstalledFont(u"Arial", KVInstalledFont::kTrueType, 204);
  AddInstalledFont(u"Arial", KVInstalledFont::kDevice, 0);
  AddInstalledFont(u"Arial", KVInstalledFont::kDevice, 204);
  const KVInstalledFont* arial = FindInstalledFont(u"Arial");
  ASSERT_NE(arial, nullptr);
  EXPECT_EQ(arial->GetCharsets(), (std::vector<uint8_t>{0, 204}));
  EXPECT_EQ(arial->GetTypeBits(), KVInstalledFont::kTrueType);
  EXPECT_EQ(InstalledFontList().GetCount(), 1);
}

TEST_F(InstalledFonts, FacesAreOrderedByCodeUnitsCaseSensitively) {
  // By code unit Z (0x5A) comes before a (0x61), and the accented capital (0xC4) after both. A
  // language-aware order would place them differently, and a lookup relying on the list's order
  // must compare in the same way.
  for (const char16_t* face : {u"arial", u"Zapf", u"Arial", u"Courier", u"\u00C4gypt"}) {
    AddInstalledFont(face, 1, 0);
  }
  EXPECT_EQ(Faces(), (std::vector<std::u16string>{u"Arial", u"Courier", u"Zapf", u"arial",
                                                  u"\u00C4gypt"}));
  EXPECT_NE(FindInstalledFont(u"arial"), FindInstalledFont(u"Arial"));
  FreeInstalledFonts();
  EXPECT_EQ(InstalledFontList().GetCount(), 0);
  EXPECT_EQ(FindInstalledFont(u"Arial"), nullptr);
}

TEST_F(InstalledFonts, EqualFaceNamesShareOnePooledString) {
  AddInstalledFont(u"Georgia", 1, 0);
  // Equal text gives the same pooled string, while a difference in case gives another one.
  EXPECT_EQ(FindInstalledFont(u"Georgia")->GetPooledFace(), CFontFaceStorage::Intern(u"Georgia"));
  EXPECT_NE(CFontFaceStorage::Intern(u"Georgia"), CFontFaceStorage::Intern(u"georgia"));
}

TEST_F(InstalledFonts, CharsetNamesKeepTheFirstAndIndexByTheLowByte) {
  // The first name for a charset stays and "Other" is ignored. Lookup takes the low byte of the
  // code: 257 is 0x101 and reads entry 1, and -1 reads entry 255, which is not set.
  SetCharsetNameOnce(0, u"Western");
  SetCharsetNameOnce(0, u"Other");
  SetCharsetNameOnce(1, u"Default");
  ASSERT_NE(GetCharsetName(0), nullptr);
  EXPECT_EQ(*GetCharsetName(0), u"Western");
  ASSERT_NE(GetCharsetName(257), nullptr);
  EXPECT_EQ(*GetCharsetName(257), u"Default");
  EXPECT_EQ(GetCharsetName(204), nullptr);
  EXPECT_EQ(GetCharsetName(-1), nullptr);  // 255
  FreeCharsetNames();
  EXPECT_EQ(GetCharsetName(0), nullptr);
}

TEST_F(InstalledFonts, LoadingFromASourceSkipsFontsOfNeitherType) {
  FixedFontSource source({
      {u"Liberation Sans", KVInstalledFont::kTrueType, 0, u"Western"},
      {u"Liberation Sans", KVInstalledFont::kTrueType, 204, u"Cyrillic"},
      {u"Fixed", KVInstalledFont::kDevice, 0, u"Latin"},
      {u"Raster", 0, 161, u"Greek"},
  });
  // Raster has no type bits, so it is skipped together with its charset name, and 161 stays unset.
  // "Latin" comes after "Western" for charset 0 and is therefore dropped.
  LoadInstalledFonts(source);
  EXPECT_EQ(Faces(), (std::vector<std::u16string>{u"Fixed", u"Liberation Sans"}));
  EXPECT_EQ(FindInstalledFont(u"Liberation Sans")->GetCharsets(), (std::vector<uint8_t>{0, 204}));
  EXPECT_EQ(*GetCharsetName(0), u"Western");
  EXPECT_EQ(*GetCharsetName(204), u"Cyrillic");
  EXPECT_EQ(GetCharsetName(161), nullptr);
}

TEST_F(InstalledFonts, TheSystemSourceListsFacesWithAType) {
  // Whatever the machine has: every entry it reports is one the list accepts.
  for (const KVEnumeratedFont& font : MakeSystemFontSource()->EnumerateFonts()) {
    EXPECT_FALSE(font.face.empty());
    EXPECT_NE(font.typeBits, 0);
    EXPECT_FALSE(font.scriptName.empty());
  }
}

}  // namespace

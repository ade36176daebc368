// The font page's list of scripts: entries carry a character-set byte, are named from the page's
// table or shown as their number, and are found and chosen by that byte.
#include <gtest/gtest.h>

#include <QComboBox>

#include "dialogs/styles/languages_combo_box.h"
#include "tests/app/support/app_qt_application.h"

namespace {

std::vector<std::u16string> ItemsOf(const QComboBox& box) {
  std::vector<std::u16string> items;
  // Returns the texts as UTF-16 in list order, so one comparison checks names, order and count
  // together.
  for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdU16String());
  return items;
}

TEST(LanguagesComboTest, EachCharsetShowsItsNameOrItsNumber) {
  EnsureAppQtApplication();
  QComboBox box;
  CLanguagesComboBox languages(&box);
  const KVCharsetNames names = {{0, u"Western"}, {204, u"Cyrillic"}};
  struct Case {
    const char* what;
    std::vector<uint8_t> charsets;
    const KVCharsetNames* names;
    std::vector<std::u16string> shown;
  };
  const Case cases[] = {
      {"named and unnamed", {0, 238, 204}, &names, {u"Western", u"238", u"Cyrillic"}},
      {"no table", {0, 255}, nullptr, {u"0", u"255"}},
      {"nothing", {}, &names, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one box, so each fill has to replace the entries of the case before. The
    // "nothing" case comes last because the check after the loop needs an empty list.
    EXPECT_TRUE(languages.FillCharsets(c.charsets, c.names));
    EXPECT_EQ(ItemsOf(box), c.shown);
  }
  uint8_t charset = 7;
  // The 7 has to survive: a failed call leaves the caller's byte as it was.
  EXPECT_FALSE(languages.GetSelectedCharset(&charset)) << "an empty list selects nothing";
  EXPECT_EQ(charset, 7);
}

TEST(LanguagesComboTest, ACharsetIsFoundAndChosenByItsByte) {
  EnsureAppQtApplication();
  QComboBox box;
  CLanguagesComboBox languages(&box);
  // 238 stands at rows 1 and 3, and the search below has to give the first of them, 1.
  languages.FillCharsets({0, 238, 204, 238}, nullptr);
  struct Case {
    uint8_t charset;
    int index;
  };
  // 161 is not in the list yet, so choosing it gives -1 and also drops the choice of 0 made just
  // before. It stays last because the final check of the test expects nothing selected.
  for (const Case& c : {Case{238, 1}, Case{204, 2}, Case{0, 0}, Case{161, -1}}) {
    SCOPED_TRACE(c.charset);
    EXPECT_EQ(languages.FindCharset(c.charset), c.index);
    EXPECT_EQ(languages.SelectCharset(c.charset), c.index);
    uint8_t selected = 99;
    EXPECT_EQ(languages.GetSelectedCharset(&selected), c.index >= 0);
    if (c.index >= 0) EXPECT_EQ(selected, c.charset);
  }
  // Four rows are there already, the repeated 238 included, so the new one gets index 4. Adding it
  // does not select it.
  EXPECT_EQ(languages.AddCharset(u"Greek", 161), 4);
  EXPECT_EQ(languages.FindCharset(161), 4);
  EXPECT_TRUE(languages.GetSelectedCharset(nullptr) == false);
}

}  // namespace

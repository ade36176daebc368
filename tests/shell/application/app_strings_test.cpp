// User-interface texts by number: the program's own texts up to 215, the application's table from
// 217 to 511, fetched once from the application.
#include <gtest/gtest.h>

#include <string>

#include "model/base/app_strings.h"
#include "platform/text_encoding.h"
#include "shell/application.h"
#include "tests/app/support/app_test_support.h"

namespace {

using AppStringsTest = AppFixture;

TEST_F(AppStringsTest, TextsByNumber) {
  struct AppStringCase {
    int32_t number;
    const char16_t* text;
  };
  // The empty rows cover zero, a negative number, the gap at 216 between the two tables, the first
  // number past the end and a hole inside the application's range. All of them give the empty text
  // rather than an error.
  const AppStringCase cases[] = {
      {0, u""},
      {-3, u""},
      {216, u""},
      {512, u""},
      {507, u""},  // a number without a text
      {1, u"&Compile\tCtrl+K"},
      {198, u"The KVBasic script execution is paused.\nPress 'OK' to continue..."},
      {215, u"Height"},
      {217, u"Page"},
      {373, u"Document \"%s\" wasn't saved.\nSave it?"},
      {395, u"Application"},
      {435, u"Error reading file: %s"},
      {511, u"Color:"},
  };
  KVTestApplication app;
  for (const AppStringCase& c : cases) {
    EXPECT_EQ(GetAppString(c.number), c.text) << c.number;
  }
}

class KVCountingTableApplication : public KVTestApplication {
 public:
  // Counts how often the table is asked for, so the test can tell a kept table from one fetched
  // again.
  const char16_t* const* GetAppStringTable() override {
    ++fetches;
    return kTable;
  }
  int fetches = 0;

 private:
  static const char16_t* const kTable[kAppStringTableSize];
};

// Only two entries are given, so the language fills the rest with null pointers. The entry for a
// number is at the number minus 216: 217 reads index 1, "Page of mine", and 218 reads index 2,
// which is null.
const char16_t* const KVCountingTableApplication::kTable[kAppStringTableSize] = {u"", u"Page of mine"};

TEST_F(AppStringsTest, TheApplicationsTableIsFetchedOnceOnTheFirstRequestAboveTheBuiltInTexts) {
  KVCountingTableApplication app;
  EXPECT_EQ(GetAppString(215), u"Height");
  // Number 215 is still a built-in text, so the application must not have been asked yet.
  EXPECT_EQ(app.fetches, 0);
  EXPECT_EQ(GetAppString(217), u"Page of mine");
  EXPECT_EQ(GetAppString(218), u"");  // a table's missing entry is the empty text
  EXPECT_EQ(GetAppString(0), u"");
  EXPECT_EQ(app.fetches, 1);
}

TEST_F(AppStringsTest, WithoutAnApplicationTheProgramsTableServes) {
  // The applications in the other tests are local objects, so none may still be registered once
  // those tests have ended.
  EXPECT_EQ(GetKVApplication(), nullptr);
  EXPECT_EQ(GetAppString(217), u"Page");
  EXPECT_EQ(GetAppString(395), u"Application");
}

}  // namespace

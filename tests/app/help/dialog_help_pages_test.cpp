// Every page a dialog's help button or F1 opens is in the help the build wrote, titled and saying
// what the dialog is for; none opens a missing page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "dialogs/base/help_table.h"
#include "tools/kvhelpgen/dialog_pages.h"

namespace {

// Reads pages from the built help and holds them against two tables: the pages that dialogs name
// and the topics the pages are written from. A file that cannot be opened reads as an empty
// string, so an empty text counts as a missing page.
std::string ReadTopicPage(const std::string& name) {
  const std::filesystem::path file =
      std::filesystem::path(KV_BUILT_HELP_DIR) / "Kalvenstrom Wirelattice Help" / "HelpHtml" / name;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DialogHelpPagesTest, EveryPageADialogNamesWasWritten) {
  for (const KVHelpEntry& entry : GetDialogHelpTable()) {
    // A dialog may have no help page; such an entry is passed over.
    if (entry.page.empty()) continue;
    const std::string page(entry.page.begin(), entry.page.end());
    SCOPED_TRACE(page + " of dialog " + std::to_string(entry.id));
    const std::string html = ReadTopicPage(page);
    ASSERT_FALSE(html.empty()) << "the help has no such page";
    EXPECT_NE(html.find("<h1>"), std::string::npos);
    EXPECT_NE(html.find("<p>"), std::string::npos);
  }
}

TEST(DialogHelpPagesTest, EachTopicIsWrittenOnceWithATitleAndAText) {
  std::set<std::string_view> seen;
  for (const KVDialogTopic& topic : DialogTopics()) {
    SCOPED_TRACE(std::string(topic.page));
    // The second member of the result is false when the page was already in the set, which shows
    // two topics sharing one file name.
    EXPECT_TRUE(seen.insert(topic.page).second) << "written twice";
    EXPECT_TRUE(topic.page.ends_with(".htm"));
    EXPECT_FALSE(topic.title.empty());
    EXPECT_FALSE(topic.text.empty());
    const std::string html = ReadTopicPage(std::string(topic.page));
    // The page holds the title escaped, an ampersand as &amp; for instance, so the expected title
    // is escaped as well.
    EXPECT_NE(html.find("<title>" + HtmlEscape(topic.title) + "</title>"), std::string::npos);
  }
}

}  // namespace

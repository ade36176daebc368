// The names the recent files show in the menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/menus/recent_file_menu.h"
#include "shell/settings/dialog_histories.h"

namespace {

// A folder counts only up to a slash, so /home/ana does not shorten /home/anaconda. Ampersands are
// doubled because a menu takes a single one as a mnemonic mark. In the first long path
// "/.../network/floor/rack.kvd" has 27 characters, and "/projects" would make it 36, over the 30.
// A file name too long by itself is shown whole, without its folders.
TEST(RecentFileMenu, NamesAreShortInsideTheCurrentFolderAndKeepTheirAmpersands) {
  struct RecentNameCase {
    const char16_t* path;
    const char16_t* folder;
    const char16_t* shown;
  };
  const RecentNameCase cases[] = {
      {u"/home/ana/plans/rack.kvd", u"/home/ana", u"plans/rack.kvd"},
      {u"/home/ana/plans/rack.kvd", u"/home/ana/", u"plans/rack.kvd"},
      {u"/home/anaconda/rack.kvd", u"/home/ana", u"/home/anaconda/rack.kvd"},  // not below the folder
      {u"/srv/R&D/net.kvd", u"/home/ana", u"/srv/R&&D/net.kvd"},
      {u"/home/ana", u"/home/ana", u"/home/ana"},
      // Longer than the menu's 30 characters: the root, "..." and the last parts that fit.
      {u"/home/ana/projects/network/floor/rack.kvd", u"/tmp", u"/.../network/floor/rack.kvd"},
      {u"/home/ana/projects/network/floor/rack.kvd", u"/home/ana", u".../network/floor/rack.kvd"},
      {u"/srv/plans/a-very-long-file-name-of-a-floor.kvd", u"/tmp", u"a-very-long-file-name-of-a-floor.kvd"},
      {u"/srv/R&D/an/office/plan/of/floor-one.kvd", u"/tmp", u"/.../plan/of/floor-one.kvd"},
  };
  for (const RecentNameCase& c : cases) {
    EXPECT_EQ(RecentFileDisplayName(c.path, c.folder), c.shown) << std::u16string(c.path).size();
  }
}

TEST(RecentFileMenu, TheSourceListsTheFilesMostRecentFirst) {
  CKVRecentFileList list;
  list.Add(u"/work/a.kvd");
  list.Add(u"/work/b&c.kvd");
  CKVRecentFileMenuSource source(list, u"/work");
  // The file added last comes first, and both names lose /work, the current folder given to the
  // source.
  EXPECT_EQ(source.RecentFileDisplayNames(), (std::vector<std::u16string>{u"b&&c.kvd", u"a.kvd"}));
}

}  // namespace

// Getting work back after a crash, as a user does: a shape drawn, an autosave at the period the
// preferences set, the editor killed, and at the next start the offer answered Yes by key; the
// drawing comes back with its shape.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/autosave_fixture.h"

namespace {

class AutosaveRecoveryUserTest : public KVAutosaveUserTest {
 protected:
  static bool RecoveryIndexWritten() {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(Session().Home() / "data", error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (it->path().filename() == "bk_guard.kvg") return true;
    }
    return false;
  }
};

TEST_F(AutosaveRecoveryUserTest, AKilledEditorOffersItsAutosavedDrawingAndYesBringsTheShapeBack) {
  // A first start imports the factory settings into the file; the period is changed after it.
  ASSERT_TRUE(EnsureEditor());
  ASSERT_TRUE(WaitUntil([] { return std::filesystem::exists(AutosaveSettingsFile()); }));
  Editor().Stop();
  SetAutosavePeriod(1);
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 8));
  const QRect rectangle(fresh.grid.At(1, 1), fresh.grid.At(5, 4));
  const QPoint empty = fresh.grid.At(1, 7) + QPoint(5, 5);
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), empty);
  const QImage drawn = Screen();
  ASSERT_TRUE(SameBox(rectangle, ChangedBox(fresh.screen, drawn, fresh.page, 25))) << KeepPicture(drawn, "autosave-drawn");

  // The period is a minute: the copy and its index are there soon after.
  ASSERT_TRUE(WaitUntil(RecoveryIndexWritten, std::chrono::seconds(90))) << "no autosave within 90 s; running " << Editor().Running() << "\n"
      << Editor().SanitizerReport() << Editor().LogSinceStart();
  Editor().Kill();

  ASSERT_EQ(Editor().Start(), "");
  KVXWindow offer;
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<KVXWindow> others = Editor().OtherWindows();
    if (!others.empty()) offer = others.front();
    return !others.empty();
  }, std::chrono::seconds(20))) << KeepPicture(Screen(), "autosave-no-offer");
  KeepPicture(Screen(), "autosave-offer");
  Session().Run({"xdotool", "windowactivate", "--sync", offer.id});
  Pause(300);
  Input().Key({"alt+y"});
  ASSERT_TRUE(WaitUntil([] { return Editor().OtherWindows().empty(); }, std::chrono::seconds(10)))
      << KeepPicture(Screen(), "autosave-offer-stays");

  // The drawing is back, marked changed, with the rectangle where it was drawn.
  QImage restored;
  QRect page;
  ASSERT_TRUE(WaitUntil([&] {
    restored = Screen();
    page = FindPage(restored);
    return !page.isNull();
  })) << KeepPicture(Screen(), "autosave-no-page");
  Pause(500);
  restored = Screen();
  KeepPicture(restored, "autosave-restored");
  EXPECT_TRUE(SameBox(rectangle, ChangedBox(fresh.screen, restored, fresh.page, 25))) << "the restored rectangle";
  EXPECT_EQ(Editor().SanitizerReport(), "");
}

// A backup index that names its copy with a lone UTF-16 surrogate (no file name can hold one):
// the editor still starts, says why once, and keeps the copy set aside where the next start
// neither asks about it nor deletes it.
TEST_F(AutosaveRecoveryUserTest, ADamagedBackupIndexIsSetAsideWithAMessageAndTheEditorStarts) {
  ASSERT_TRUE(EnsureEditor());
  Editor().Stop();
  std::filesystem::path product;
  for (const auto& item : std::filesystem::directory_iterator(Session().Home() / "data")) {
    if (item.is_directory()) product = item.path();
  }
  ASSERT_FALSE(product.empty());
  const std::filesystem::path dead = product / "Backup" / "run-1-1-0";
  std::filesystem::create_directories(dead);
  std::ofstream(dead / "plan.kvd", std::ios::binary) << "kept as it was";
  // The index: one entry, its copy's path ending in a lone surrogate, the document "plan".
  const std::u16string copy = std::u16string(dead.u16string()) + u"/pl" + char16_t(0xDC00) + u"n.kvd";
  std::string index("\x01\0\0\0", 4);
  for (const std::u16string& text : {copy, std::u16string(u"plan")}) {
    const uint32_t bytes = static_cast<uint32_t>(text.size() * 2);
    for (int shift = 0; shift < 32; shift += 8) index.push_back(static_cast<char>((bytes >> shift) & 0xFF));
    for (char16_t unit : text) {
      index.push_back(static_cast<char>(unit & 0xFF));
      index.push_back(static_cast<char>(unit >> 8));
    }
  }
  std::ofstream(dead / "bk_guard.kvg", std::ios::binary) << index;

  ASSERT_EQ(Editor().Start(), "");
  KVXWindow message;
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<KVXWindow> others = Editor().OtherWindows();
    if (!others.empty()) message = others.front();
    return !others.empty();
  }, std::chrono::seconds(20))) << KeepPicture(Screen(), "autosave-damaged-no-message") << Editor().LogSinceStart();
  KeepPicture(Screen(), "autosave-damaged-message");
  Session().Run({"xdotool", "windowactivate", "--sync", message.id});
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<KVXWindow> others = Editor().OtherWindows();
    return std::none_of(others.begin(), others.end(), [&](const KVXWindow& w) { return w.id == message.id; });
  }, std::chrono::seconds(10))) << KeepPicture(Screen(), "autosave-damaged-message-stays");
  EXPECT_TRUE(Editor().Running());
  EXPECT_FALSE(Editor().MainTitle().empty());
  EXPECT_TRUE(std::filesystem::exists(product / "Backup" / "set-aside-run-1-1-0" / "plan.kvd"));
  EXPECT_EQ(Editor().SanitizerReport(), "");
}

}  // namespace

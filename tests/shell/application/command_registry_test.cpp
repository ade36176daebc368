#include "toolkit/commands/command_registry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "shell/menus/document_accelerators.h"
#include "shell/menus/document_menus.h"
#include "shell/menus/main_frame_menu.h"
#include "toolkit/menus/menu_model.h"

namespace {

// Every command row of a menu and its pop-ups, as "path > text" and its id.
struct KVRegistryMenuRow {
  std::string path;
  uint32_t id;
};

void CollectCommandRows(const CKVSMenu& menu, const std::string& path, std::vector<KVRegistryMenuRow>& rows) {
  for (const CKVSMenuItem& item : menu.items) {
    const std::string here = path + " > " + kvplatform::Utf16ToUtf8String(item.text);
    if (item.separator) continue;
    if (item.subMenu) {
      CollectCommandRows(*item.subMenu, here, rows);
    } else {
      rows.push_back({here, item.id});
    }
  }
}

std::vector<KVRegistryMenuRow> EveryMenuRow() {
  std::vector<KVRegistryMenuRow> rows;
  CollectCommandRows(*BuildMainFrameMenu(), "main", rows);
  CollectCommandRows(*BuildToolbarListMenu(), "tool-bar list", rows);
  for (const int32_t menuId : {kMenuDrawingWindow, kMenuGroupEditing, kMenuObjectTable}) {
    CollectCommandRows(*BuildDocumentMenu(menuId), "menu " + std::to_string(menuId), rows);
  }
  return rows;
}

TEST(CommandRegistry, EveryMenuRowNamesARegisteredCommandWithALabel) {
  const std::vector<KVRegistryMenuRow> rows = EveryMenuRow();
  ASSERT_FALSE(rows.empty());
  for (const KVRegistryMenuRow& row : rows) {
    const KVCommandInfo* info = FindCommandInfo(row.id);
    ASSERT_NE(info, nullptr) << row.path << " has id " << row.id << ", which the registry lacks";
    EXPECT_NE(std::u16string(info->label), u"") << row.path;
  }
}

TEST(CommandRegistry, EveryAcceleratorRunsARegisteredCommand) {
  for (const KVSAccel& accel : MainFrameAccelerators()) {
    EXPECT_NE(FindCommandInfo(accel.command), nullptr)
        << kvplatform::Utf16ToUtf8String(AcceleratorKeyText(accel)) << " runs " << accel.command;
  }
}

TEST(CommandRegistry, NoIdHasTwoNamesAndNoNameTwoIds) {
  std::set<uint32_t> ids;
  std::set<std::string> names;
  for (const KVCommandInfo& info : AllCommands()) {
    EXPECT_TRUE(ids.insert(info.id).second) << info.id << " is registered twice, the second time as " << info.name;
    EXPECT_TRUE(names.insert(info.name).second) << info.name << " names two ids";
    EXPECT_EQ(std::string(info.name).rfind("kCommand", 0), 0u) << info.name;
  }
}

TEST(CommandRegistry, LooksUpByIdAndAnswersNothingForAnUnknownOne) {
  const KVCommandInfo* save = FindCommandInfo(kCommandFileSave);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->id, 57603u);
  EXPECT_STREQ(save->name, "kCommandFileSave");
  EXPECT_EQ(FindCommandInfo(0), nullptr);
  EXPECT_EQ(FindCommandInfo(57603 + 1000000), nullptr);
  EXPECT_EQ(CommandTip(0), u"");
}

TEST(CommandRegistry, ARangeAnswersForEveryIdInsideItAndNoneBeyond) {
  const struct {
    uint32_t id;
    uint32_t first;  // 0: no command
  } cases[] = {
      {kCommandFirstAction, kCommandFirstAction},
      {kCommandFirstAction + 3, kCommandFirstAction},
      {kCommandLastAction, kCommandFirstAction},
      {kCommandFirstAction - 1, 0},
      {kCommandFirstUserToolbar + 4, kCommandFirstUserToolbar},
      {kCommandRotateStepLast, kCommandRotateStepFirst},
      {kCommandRotateStepLast + 1, 0},
  };
  for (const auto& c : cases) {
    const KVCommandInfo* info = FindCommandInfo(c.id);
    EXPECT_EQ(info != nullptr ? info->id : 0u, c.first) << c.id;
  }
}

TEST(CommandRegistry, TipIsTheLabelsPlainWords) {
  const struct {
    uint32_t id;
    const char16_t* tip;
  } cases[] = {
      {kCommandFileSaveAs, u"Save As"},                 // mnemonic and ellipsis go
      {kCommandFloatingFillAndShadow, u"Fill & Shadow"},  // a doubled ampersand is one
      {kCommandGridAndRulers, u"Grid & Rulers"},
      {kCommandZoom100, u"100%"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandTip(c.id), c.tip) << c.id;
}

}  // namespace

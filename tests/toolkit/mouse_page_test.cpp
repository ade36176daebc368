// The mouse manager's double-click commands, their stored record, and the Mouse page that edits
// them. The program itself makes no manager; a program that does gets these.
#include <memory>
#include <string>
#include <vector>

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "platform/settings_store.h"
#include "toolkit/bars/tool_bar_button.h"
#include "toolkit/command_window.h"
#include "toolkit/customize/keyboard/command_catalog.h"
#include "toolkit/customize/keyboard/mouse_manager.h"
#include "toolkit/customize/keyboard/mouse_page.h"
#include "toolkit_test_environment.h"

namespace {

constexpr char16_t kMouseProfile[] = u"Software\\Test\\Mouse\\";

class MouseFrame : public QWidget, public CKVSFrameWnd {
 public:
  std::u16string LoadCommandString(uint32_t id) override { return id == 0xE101 ? u"Opens a file\nOpen" : u""; }
};

using MouseManagerTest = ToolkitTest;

TEST_F(MouseManagerTest, AssignmentsRoundTripAndDamageKeepsThem) {
  EXPECT_EQ(CKVSMouseManager::Current(), nullptr);
  CKVSMouseManager manager;
  EXPECT_EQ(CKVSMouseManager::Current(), &manager);
  manager.AddView(u"Drawing", 3, 0x7B01);
  manager.AddView(u"Object table", 5);
  EXPECT_EQ(manager.FindViewByName(u"Drawing"), 3);
  EXPECT_EQ(manager.FindViewByName(u"Script"), -1);
  EXPECT_EQ(manager.GetViewIcon(3), 0x7B01u);
  EXPECT_EQ(manager.GetViewIcon(5), 0u);
  manager.SetDoubleClickCommand(3, 0xE101);
  manager.SetDoubleClickCommand(5, 0xE103);
  manager.SetDoubleClickCommand(5, 0);
  EXPECT_EQ(manager.GetDoubleClickCommand(5), 0u);
  ASSERT_TRUE(manager.SaveState(kMouseProfile));

  manager.SetDoubleClickCommand(3, 0);
  ASSERT_TRUE(manager.LoadState(kMouseProfile));
  EXPECT_EQ(manager.GetDoubleClickCommand(3), 0xE101u);
  EXPECT_EQ(manager.GetDoubleClickCommand(5), 0u);

  const std::u16string key = u"Software\\Test\\Mouse";
  auto value = kvplatform::CurrentUserSettings().GetValue(key, u"Mouse");
  ASSERT_TRUE(value.has_value());
  struct Damage {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> beyond = value->bytes;
  beyond[6] = 0xFF;
  std::vector<uint8_t> shortened = value->bytes;
  shortened.pop_back();
  std::vector<uint8_t> empty = value->bytes;
  empty.resize(10);
  empty[6] = 0;
  const Damage damages[] = {{"a count beyond the bytes", beyond}, {"a partial pair", shortened}, {"no tag", {1, 2, 3}}};
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    kvplatform::CurrentUserSettings().SetValue(key, u"Mouse", kvplatform::SettingValue::Binary(damage.bytes));
    EXPECT_FALSE(manager.LoadState(kMouseProfile));
    EXPECT_EQ(manager.GetDoubleClickCommand(3), 0xE101u);
  }
  // A count of 0 leaves no assignment.
  kvplatform::CurrentUserSettings().SetValue(key, u"Mouse", kvplatform::SettingValue::Binary(empty));
  ASSERT_TRUE(manager.LoadState(kMouseProfile));
  EXPECT_EQ(manager.GetDoubleClickCommand(3), 0u);
}

TEST_F(MouseManagerTest, ThePageListsViewsAndAssignsTheirCommand) {
  CKVSMouseManager manager;
  manager.AddView(u"Zoom view", 7);
  manager.AddView(u"Drawing", 3);
  manager.SetDoubleClickCommand(3, 0xE101);
  const std::u16string open = u"Open", save = u"Save";
  CKVSToolbarButton openButton(0xE101, -1, &open, false, false), saveButton(0xE103, -1, &save, false, false);
  CKVSCommandCatalog catalog;
  catalog.AddCategory({CKVSCommandCatalog::kAllCommands, {&openButton, &saveButton}});
  MouseFrame frame;
  CKVSMousePage page(&frame, &catalog, &manager, &frame);
  frame.show();
  page.OnInitDialog();
  ASSERT_EQ(page.ViewList()->count(), 2);
  EXPECT_EQ(page.ViewList()->item(0)->text(), "Drawing");
  EXPECT_EQ(page.ViewList()->item(1)->text(), "Zoom view");
  EXPECT_TRUE(page.ViewList()->item(1)->icon().isNull());
  // The first view shows its command.
  EXPECT_EQ(page.CurrentView(), 3);
  EXPECT_TRUE(page.CommandRadio()->isChecked());
  EXPECT_EQ(page.CommandList()->currentItem()->text(), "Open");
  EXPECT_EQ(page.Description()->text(), "Opens a file");

  // "Associate" without a command leaves the view without one, and the next visit says so.
  page.ViewList()->setCurrentRow(1);
  EXPECT_TRUE(page.NoCommandRadio()->isChecked());
  EXPECT_FALSE(page.CommandList()->isEnabled());
  QTest::mouseClick(page.CommandRadio(), Qt::LeftButton);
  EXPECT_TRUE(page.CommandList()->isEnabled());
  EXPECT_EQ(manager.GetDoubleClickCommand(7), 0u);
  page.ViewList()->setCurrentRow(0);
  page.ViewList()->setCurrentRow(1);
  EXPECT_TRUE(page.NoCommandRadio()->isChecked());

  // Choosing a command assigns it; "No double-click event" takes it away.
  QTest::mouseClick(page.CommandRadio(), Qt::LeftButton);
  QListWidgetItem* saveRow = page.CommandList()->findItems("Save", Qt::MatchExactly).front();
  QTest::mouseClick(page.CommandList()->viewport(), Qt::LeftButton, {}, page.CommandList()->visualItemRect(saveRow).center());
  EXPECT_EQ(manager.GetDoubleClickCommand(7), 0xE103u);
  QTest::mouseClick(page.NoCommandRadio(), Qt::LeftButton);
  EXPECT_EQ(manager.GetDoubleClickCommand(7), 0u);
  EXPECT_EQ(manager.GetDoubleClickCommand(3), 0xE101u);
}

}  // namespace

// The Formatting bar's four style buttons: after start-up and after every reset each place of the
// resource holds one menu button that drops its menu down (from "None" to "More..."), with the
// picture of its command, never a plain button nor a second copy.
#include <gtest/gtest.h>

#include <vector>

#include "shell/frame/app_bars.h"
#include "shell/toolbars/toolbar_resources.h"
#include "tests/app/support/main_window_fixture.h"
#include "toolkit/bars/command_images.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/menus/menu_button.h"

namespace {

constexpr uint32_t kFormattingResource = 2535;

struct StyleButton {
  uint32_t command;
  uint32_t firstRow;
  uint32_t lastRow;
};

constexpr StyleButton kStyleButtons[] = {
    {kCommandLineWeightMenu, kCommandFirstLineWeightItem, kCommandLastLineWeightItem},
    {kCommandLinePatternMenu, kCommandFirstLinePatternItem, kCommandLastLinePatternItem},
    {kCommandLineEndMenu, kCommandFirstLineEndItem, kCommandLastLineEndItem},
    {kCommandFillPatternMenu, kCommandFirstFillPatternItem, kCommandLastFillPatternItem},
};

CKVSToolBar* FormattingBar(CKalvenstromApp& app) {
  for (size_t row = 0; row < kToolBarCount; ++row) {
    if (kToolBarTable[row].resourceId == kFormattingResource) return app.GetToolBar(row);
  }
  return nullptr;
}

void ExpectStyleButtons(const CKVSToolBar& bar) {
  for (const StyleButton& b : kStyleButtons) {
    SCOPED_TRACE(b.command);
    std::vector<int> places;
    for (int i = 0; i < bar.GetCount(); ++i) {
      if (bar.GetButton(i)->m_commandId == b.command) places.push_back(i);
    }
    ASSERT_EQ(places, std::vector<int>{bar.CommandToIndex(b.command)}) << "one button, not two";
    auto* button = bar.GetButton(places[0])->AsMenuButton();
    ASSERT_NE(button, nullptr) << "a menu button, not a plain one";
    EXPECT_TRUE(button->m_menuOnly);
    EXPECT_GE(button->ImageInUse(), 0);
    EXPECT_EQ(button->ImageInUse(), GetCommandImage(b.command, false));
    std::vector<uint32_t> rows;
    for (const auto& row : button->m_subItems) rows.push_back(row->m_commandId);
    std::vector<uint32_t> expected;
    for (uint32_t id = b.firstRow; id <= b.lastRow; ++id) expected.push_back(id);
    EXPECT_EQ(rows, expected);
  }
}

using StyleMenuButtonsTest = MainWindowTest;

TEST_F(StyleMenuButtonsTest, TheFormattingBarHoldsTheFourMenusAfterStartUpAndEveryReset) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  CKVSToolBar* bar = FormattingBar(*app);
  ASSERT_NE(bar, nullptr);
  {
    SCOPED_TRACE("start-up");
    ExpectStyleButtons(*bar);
  }
  const KVToolBarResource* resource = FindToolBarResource(kFormattingResource);
  ASSERT_NE(resource, nullptr);
  const std::vector<uint32_t> commands(resource->commands.begin(), resource->commands.end());
  for (int reset = 1; reset <= 2; ++reset) {
    SCOPED_TRACE(testing::Message() << "reset " << reset);
    // As the customisation's reset does: the resource's plain buttons, then the application's.
    ASSERT_TRUE(bar->SetButtons(commands.data(), static_cast<int>(commands.size())));
    ExpectStyleButtons(*bar);
  }
  // A second reset over the menu buttons themselves changes nothing.
  EXPECT_TRUE(app->ResetToolbar(kFormattingResource));
  ExpectStyleButtons(*bar);
  ShutDown(app);
}

}  // namespace

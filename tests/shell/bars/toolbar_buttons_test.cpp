// The buttons the tool bars start with: every button has a picture of its own, start-up gives each
// bar its resource's buttons with the drop-down buttons of the palettes in place, menus show a
// command's bar picture, a reset puts the same buttons back, and a bar or palette whose images
// are missing is left out and named, or its failed reset told.
#include <gtest/gtest.h>

#include <set>

#include <QTest>

#include "model/base/app_strings.h"
#include "model/base/preferences.h"
#include "shell/frame/app_bars.h"
#include "shell/help/web_addresses.h"
#include "shell/toolbars/button_pictures.h"
#include "shell/toolbars/toolbar_resources.h"
#include "tests/app/support/main_window_fixture.h"
#include "toolkit/bars/command_images.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/buttons/drop_down_button.h"

namespace {

TEST(ToolBarPicturesTest, EveryButtonOfABarHasItsOwnPicture) {
  for (const KVToolBarResource& resource : AllToolBarResources()) {
    SCOPED_TRACE(resource.resourceId);
    std::set<std::vector<uint8_t>> seen;
    for (uint32_t command : resource.commands) {
      if (command == 0) continue;
      EXPECT_TRUE(HasButtonPicture(command)) << command;
      const QImage picture = DrawButtonPicture(command);
      ASSERT_EQ(picture.size(), QSize(kButtonImageWidth, kButtonImageHeight));
      const std::vector<uint8_t> bytes(picture.constBits(), picture.constBits() + picture.sizeInBytes());
      EXPECT_TRUE(seen.insert(bytes).second) << command << " looks like another button of its bar";
    }
  }
}

std::vector<uint32_t> ButtonCommandsOf(const CKVSToolBar& bar) {
  std::vector<uint32_t> commands;
  for (int i = 0; i < bar.GetCount(); ++i) commands.push_back(bar.GetButton(i)->m_commandId);
  return commands;
}

// The resource's commands as the bar shows them after start-up: a palette's place holds the
// palette's first command.
std::vector<uint32_t> ExpectedCommands(uint32_t resourceId) {
  const std::pair<uint32_t, uint32_t> palettes[] = {
      {kCommandAlignPalette, kCommandAlignLeft},
      {kCommandDistributePalette, kCommandDistributeHorizontalSpacing},
      {kCommandMakeSamePalette, kCommandMakeSameHeight},
      {kCommandLineJumpShapePalette, kCommandLineJumpSquare},
      {kCommandLineJumpStylePalette, kCommandLineJumpNone},
  };
  std::vector<uint32_t> commands;
  for (uint32_t command : FindToolBarResource(resourceId)->commands) {
    for (const auto& [place, first] : palettes) {
      if (command == place) command = first;
    }
    commands.push_back(command);
  }
  return commands;
}

using ToolBarButtonsTest = MainWindowTest;

TEST_F(ToolBarButtonsTest, StartUpGivesEachBarItsButtonsAndMenusTheirPictures) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  for (size_t row = 0; row < kToolBarCount; ++row) {
    SCOPED_TRACE(row);
    CKVSToolBar* bar = app->GetToolBar(row);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(ButtonCommandsOf(*bar), ExpectedCommands(kToolBarTable[row].resourceId));
  }
  // The palettes' places on the Arrange and Routing bars drop their palettes down.
  struct DropDown {
    size_t row;
    int index;
    const char16_t* name;
    uint32_t palette;
  };
  for (const DropDown& d : {DropDown{4, 0, u"Align", 2516}, DropDown{4, 2, u"Make Same", 2518},
                            DropDown{11, 0, u"Cross Type", 474}, DropDown{11, 1, u"Cross Style", 476}}) {
    auto* button = dynamic_cast<CKVSDropDownToolbarButton*>(app->GetToolBar(d.row)->GetButton(d.index));
    ASSERT_NE(button, nullptr) << d.row << " " << d.index;
    EXPECT_EQ(button->GetName(), d.name);
    EXPECT_EQ(button->GetSourceBar(), app->GetPaletteBar(d.palette));
  }
  // A menu row of a command shows the picture of its bar button.
  CKVSToolBar* main = app->GetToolBar(0);
  for (uint32_t command : {kCommandFileSave, kCommandEditUndo, kCommandHelp}) {
    const CKVSToolbarButton* button = main->GetButton(main->CommandToIndex(command));
    ASSERT_NE(button, nullptr);
    EXPECT_GE(button->ImageInUse(), 0) << command;
    EXPECT_EQ(GetCommandImage(command, false), button->ImageInUse()) << command;
  }
  ShutDown(app);
}

TEST_F(ToolBarButtonsTest, AResetPutsTheSameButtonsBackAndLeavesOtherBarsAlone) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  for (size_t row : {size_t{11}, size_t{4}, size_t{12}}) {
    SCOPED_TRACE(row);
    CKVSToolBar* bar = app->GetToolBar(row);
    const uint32_t resource = kToolBarTable[row].resourceId;
    const std::vector<uint32_t> before = ButtonCommandsOf(*bar);
    // As the customisation's reset does: the resource's buttons again, twice.
    for (int i = 0; i < 2; ++i) {
      const std::vector<uint32_t> commands(FindToolBarResource(resource)->commands.begin(),
                                           FindToolBarResource(resource)->commands.end());
      ASSERT_TRUE(bar->SetButtons(commands.data(), static_cast<int>(commands.size())));
    }
    EXPECT_EQ(ButtonCommandsOf(*bar), before);
  }
  // The Action bar has nothing to replace.
  CKVSToolBar* action = app->GetToolBar(5);
  const std::vector<uint32_t> actions = ButtonCommandsOf(*action);
  EXPECT_TRUE(app->ResetToolbar(kToolBarTable[5].resourceId));
  EXPECT_EQ(ButtonCommandsOf(*action), actions);
  EXPECT_TRUE(boxes.asked.empty());
  ShutDown(app);
}

TEST_F(ToolBarButtonsTest, MissingImagesLeaveTheBarOutOrTheResetUndoneAndTheUserIsTold) {
  struct Case {
    const char* what;
    uint32_t brokenResource;
    size_t missingRow;  // kToolBarCount: every bar is there
    const char16_t* told;
  };
  for (const Case& c : {Case{"a bar", 2541, 9, u"These tool bars could not be made and are missing:\nView"},
                        Case{"a palette", 476, kToolBarCount,
                             u"The tool bar \"Routing\" was reset, but some of its boxes and buttons could not be put back."}}) {
    SCOPED_TRACE(c.what);
    ResetToolkitContext();
    RegisterToolkitBitmap(c.brokenResource, QImage());
    boxes.asked.clear();
    std::unique_ptr<CKalvenstromApp> app = Start();
    ASSERT_TRUE(started);
    EXPECT_TRUE(app->GetMainFrame()->isVisible());
    for (size_t row = 0; row < kToolBarCount; ++row) EXPECT_EQ(app->GetToolBar(row) == nullptr, row == c.missingRow) << row;
    int told = 0;
    for (const KVMessageBoxRequest& box : boxes.asked) told += box.text == c.told ? 1 : 0;
    EXPECT_EQ(told, 1);
    ShutDown(app);
  }
}

// The Web bar, button by button, with the tip a user reads over the web page buttons.
TEST_F(ToolBarButtonsTest, TheWebBarCarriesTheLinkAndWebButtonsWithTheirTips) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  CKVSToolBar* web = app->GetToolBar(8);
  ASSERT_NE(web, nullptr);
  struct Button {
    uint32_t command;
    const char16_t* tip;  // null: not looked at
  };
  const Button buttons[] = {
      {kCommandOpenHyperlink, u"Open Hyperlink (Ctrl+Shift+H)"},
      {kCommandEditHyperlink, u"Edit Hyperlink (Ctrl+Shift+E)"},
      {kCommandRemoveHyperlink, u"Remove Hyperlink"},
      {0, nullptr},
      {kCommandExportHtml, u"Export as HTML"},
      {kCommandGenerateWebSiteMap, u"Generate Web Site Map"},
      {0, nullptr},
      {kCommandSearchInternet, u"Search the Internet"},
      {kCommandConverterPage, u"Kalvenstrom-Visio Converter"},
  };
  ASSERT_EQ(web->GetCount(), static_cast<int>(std::size(buttons)));
  for (int i = 0; i < web->GetCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(web->GetButton(i)->m_commandId, buttons[i].command);
    if (buttons[i].tip != nullptr) EXPECT_EQ(web->ButtonToolTip(i), buttons[i].tip);
  }
  ShutDown(app);
}

// A click on the search and converter buttons opens their pages in the browser.
TEST_F(ToolBarButtonsTest, TheWebSearchAndConverterButtonsOpenTheirPages) {
  // The recording starter stays in place until the test ends, whichever way it ends.
  struct StarterInPlace {
    StarterInPlace() { kvplatform::SetProgramStarter(&starter); }
    ~StarterInPlace() { kvplatform::SetProgramStarter(nullptr); }
    KVRecordingProgramStarter starter;
  } recording;
  KVRecordingProgramStarter& starter = recording.starter;
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  app->GetPreferences().m_browser.clear();
  app->GetPreferences().m_searchPage = u"https://search.example/?q=";
  CKVSToolBar* web = app->GetToolBar(8);
  ASSERT_NE(web, nullptr);
  web->show();
  struct Case {
    uint32_t command;
    std::string address;
  };
  const Case cases[] = {
      {kCommandSearchInternet, "https://search.example/?q="},
      {kCommandConverterPage, QString::fromStdU16String(ConverterPageAddress()).toStdString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    starter.started.clear();
    const int index = web->CommandToIndex(c.command);
    ASSERT_GE(index, 0);
    const RECT r = web->GetItemRect(index);
    QTest::mouseClick(web, Qt::LeftButton, Qt::NoModifier, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    Drain();
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0].program, "xdg-open");
    EXPECT_EQ(starter.started[0].arguments, std::vector<std::string>{c.address});
  }
  EXPECT_TRUE(boxes.asked.empty());
  app->GetPreferences().m_searchPage.clear();
  ShutDown(app);
}

}  // namespace

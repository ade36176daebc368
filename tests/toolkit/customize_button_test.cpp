// The customise button at the end of a docked bar: which buttons it hides and lists, how it
// measures, and the pop-up it opens.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "toolkit/bars/customize_button.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit_test_environment.h"

namespace {

// Checks the button that ends a docked tool bar and collects what no longer fits. The bar measures
// itself, gets its width from the test and places its buttons; those without room are marked
// hidden and listed in the customise button, which makes its pop-up rows from that list. A plain
// button counts as 23 pixels wide in the widths chosen here. A test that changes the width places
// the buttons again before it reads the list.
class CustomizeButtonTest : public ToolkitTest {
 protected:
  // A docked bar of the commands with a customise button at its end, `width` pixels wide.
  CKVSToolBar* MakeBarWithCustomize(std::vector<uint32_t> commands, int width, int32_t extraCommand = 0) {
    auto* bar = new CKVSToolBar(&m_frame);
    bar->CreateEx(kCbrsAlignTop);
    bar->SetButtons(commands.data(), static_cast<int>(commands.size()), true);
    std::unique_ptr<CKVSToolbarButton> customize =
        std::make_unique<CKVSCustomizeButton>(extraCommand, u"Customize...");
    EXPECT_GE(bar->InsertButton(customize), 0);
    const SIZE size = bar->CalcFixedLayout(false, true);
    bar->setGeometry(0, 0, width, size.cy);
    bar->PlaceButtons();
    return bar;
  }
  static CKVSCustomizeButton& CustomizeOf(CKVSToolBar* bar) {
    // Meant for bars from MakeBarWithCustomize, where the last button has this type; the result of
    // the cast is used without a test.
    return *dynamic_cast<CKVSCustomizeButton*>(bar->GetButton(bar->GetCount() - 1));
  }
  static std::vector<uint32_t> Commands(const std::vector<CKVSToolbarButton*>& buttons) {
    std::vector<uint32_t> ids;
    // Separators come out as 0, the same mark that the lists given to the bar use, so the two
    // compare directly.
    for (CKVSToolbarButton* b : buttons) ids.push_back(b->IsSeparator() ? 0 : b->m_commandId);
    return ids;
  }
  QWidget m_frame;
};

TEST_F(CustomizeButtonTest, OverflowListHoldsExactlyTheHiddenButtons) {
  // Room for about three buttons and the customise button.
  CKVSToolBar* bar = MakeBarWithCustomize({1, 2, 3, 0, 4, 5}, 3 * 23 + 24);
  CKVSCustomizeButton& customize = CustomizeOf(bar);
  std::vector<CKVSToolbarButton*> hidden;
  // The bound i + 1 leaves out the customise button itself, which is the last on the bar.
  for (int i = 0; i + 1 < bar->GetCount(); ++i) {
    if (bar->GetButton(i)->m_hidden) hidden.push_back(bar->GetButton(i));
  }
  ASSERT_FALSE(customize.m_hiddenButtons.empty());
  // The pointers must agree in number and in order, so the list keeps the order of the bar.
  EXPECT_EQ(customize.m_hiddenButtons, hidden);
  EXPECT_EQ(Commands(customize.m_hiddenButtons).back(), 5u);
  EXPECT_FALSE(customize.m_collapsed);
  // Nothing visible runs under the customise button, which ends the bar.
  for (int i = 0; i + 1 < bar->GetCount(); ++i) {
    if (!bar->GetButton(i)->m_hidden) { EXPECT_LE(bar->GetButton(i)->m_rect.right, customize.m_rect.left); }
  }
  EXPECT_EQ(customize.m_rect.right, bar->ClientRect().right);

  // Widening the bar gives the buttons back and the customise button takes no room.
  bar->setGeometry(0, 0, 400, bar->height());
  bar->PlaceButtons();
  EXPECT_TRUE(customize.m_hiddenButtons.empty());
  EXPECT_TRUE(customize.m_collapsed);
  // Count - 2 is the last command button, just before the customise button.
  EXPECT_FALSE(bar->GetButton(bar->GetCount() - 2)->m_hidden);
}

TEST_F(CustomizeButtonTest, PopupRowsSkipALeadingSeparatorAndEndWithTheExtraEntry) {
  CKVSToolBar* bar = MakeBarWithCustomize({1, 2, 3, 0, 4, 5}, 400, 77);
  CKVSCustomizeButton& customize = CustomizeOf(bar);
  // With an extra entry the button shows even when everything fits.
  EXPECT_FALSE(customize.m_collapsed);
  // Filled by hand so that it begins with the separator: positions 3, 4 and 5 hold 0, 4 and 5. The
  // leading separator is dropped, and a new one divides the hidden buttons from the extra entry
  // 77.
  customize.m_hiddenButtons = {bar->GetButton(3), bar->GetButton(4), bar->GetButton(5)};
  std::vector<uint32_t> rows;
  for (const auto& row : customize.CreatePopupRows()) rows.push_back(row->IsSeparator() ? 0 : row->m_commandId);
  EXPECT_EQ(rows, (std::vector<uint32_t>{4, 5, 0, 77}));
  customize.m_hiddenButtons.clear();
  // With nothing hidden there is nothing to divide, so the extra entry stands alone without a
  // separator.
  const auto onlyExtra = customize.CreatePopupRows();
  ASSERT_EQ(onlyExtra.size(), 1u);
  EXPECT_EQ(onlyExtra[0]->m_text, u"Customize...");
}

TEST_F(CustomizeButtonTest, ClickOpensThePopupOfHiddenButtons) {
  // The bar is 70 pixels wide while six buttons need 6 * 23 = 138, so some of them must hide.
  CKVSToolBar* bar = MakeBarWithCustomize({1, 2, 3, 4, 5, 6}, 2 * 23 + 24);
  m_frame.show();
  CKVSCustomizeButton& customize = CustomizeOf(bar);
  const std::vector<uint32_t> expected = Commands(customize.m_hiddenButtons);
  ASSERT_FALSE(expected.empty());
  const RECT r = customize.m_rect;
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  // The pop-up need not exist as soon as the click returns, so the test waits for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return customize.GetPopup() != nullptr; }, 2000));
  CKVSPopupMenuBar* rows = customize.GetPopup()->GetMenuBar();
  std::vector<uint32_t> shown;
  for (int i = 0; i < rows->GetCount(); ++i) shown.push_back(rows->GetItemID(i));
  EXPECT_EQ(shown, expected);
  customize.ClosePopup();
}

TEST_F(CustomizeButtonTest, MeasuresNothingOnAFloatingBar) {
  CKVSToolBar* bar = MakeBarWithCustomize({1, 2}, 400, 77);
  CKVSCustomizeButton& customize = CustomizeOf(bar);
  BarRecordingPort port;
  // The button takes 18 pixels along the bar and the full button size across it, so the two values
  // change places with the direction.
  EXPECT_EQ(customize.CalcSize(port, {23, 22}, true), (SIZE{18, 22}));
  EXPECT_EQ(customize.CalcSize(port, {23, 22}, false), (SIZE{23, 18}));
  EXPECT_EQ(customize.m_text, u"More Buttons");
  bar->SetBarStyle(bar->GetBarStyle() | kCbrsFloating);
  EXPECT_EQ(customize.CalcSize(port, {23, 22}, true), (SIZE{0, 0}));
}

}  // namespace

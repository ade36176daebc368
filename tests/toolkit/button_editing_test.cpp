// A button changed through its context menu while customising: each command's effect on the
// bar's buttons, which rows the menu greys or checks, and a locked bar refusing the menu.
#include <string>
#include <vector>

#include <QContextMenuEvent>
#include <QTest>

#include "platform/ui_host.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/customize/button_editing.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

constexpr uint32_t kEditBarResource = 0xE850;
// Base of the command ids; Shape subtracts it, so 0x8402 reads as 2.
constexpr uint32_t kFirstEdited = 0x8400;

// Beeps counted.
class EditingHost : public kvplatform::HeadlessUiHost {
 public:
  void Beep() override { ++beeps; }
  int beeps = 0;
};

// How a bar's buttons read: command ids, "|" for a separator, with "i", "t" or "it" for what shows.
std::string Shape(const CKVSToolBar& bar) {
  // For example "0i | 1i 2it": command 0 with its image, a separator, command 1 with its image,
  // command 2 with image and text.
  std::string shape;
  for (int i = 0; i < bar.GetCount(); ++i) {
    const CKVSToolbarButton& button = *bar.GetButton(i);
    if (!shape.empty()) shape += " ";
    if (button.IsSeparator()) {
      shape += "|";
      continue;
    }
    // The ids are unsigned, so a button below kFirstEdited would read as a huge number.
    shape += std::to_string(button.m_commandId - kFirstEdited);
    shape += button.m_showImage ? "i" : "";
    shape += button.m_showText ? "t" : "";
  }
  return shape;
}

class ButtonEditingTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // The host is a member of this fixture, so TearDown has to take it out again before the
    // fixture goes away.
    kvplatform::SetUiHost(&m_host);
    // Three images of 16 by 15 for three commands: the 0 in the list below makes a separator and
    // uses up no image, so the button at index 2 shows image 1.
    QImage strip(16 * 3, 15, QImage::Format_RGB32);
    strip.fill(Qt::darkYellow);
    RegisterToolkitBitmap(kEditBarResource, strip);
    m_bar.CreateEx(kCbrsAlignTop, {1, 1, 1, 1}, 0xE850);
    m_bar.LoadToolBar(kEditBarResource, {kFirstEdited, 0, kFirstEdited + 1, kFirstEdited + 2}, {16, 15});
    m_bar.resize(300, 30);
    m_bar.AdjustLayout();
  }
  void TearDown() override {
    SetButtonEditMenuRunner(nullptr);
    CKVSToolBar::EnableCustomizeMode(false);
    kvplatform::SetUiHost(nullptr);
    ToolkitTest::TearDown();
  }
  EditingHost m_host;
  CKVSToolBar m_bar;
};

// Indices count the separator: 0 is command 0, 1 the separator, 2 and 3 are commands 1 and 2.
// Start group works on the separator before the button, so on index 2 it removes the one at 1, and
// on index 3 it adds one.
TEST_F(ButtonEditingTest, EachMenuCommandChangesTheButtonAsItsRowSays) {
  struct ButtonEditCase {
    const char* name;
    int index;
    uint32_t command;
    std::string after;
  };
  const ButtonEditCase cases[] = {
      {"delete", 2, kButtonEditDelete, "0i | 2i"},
      {"text only", 0, kButtonEditText, "0t | 1i 2i"},
      {"image and text", 3, kButtonEditImageAndText, "0i | 1i 2it"},
      {"start group where one starts removes it", 2, kButtonEditStartGroup, "0i 1i 2i"},
      {"start group adds one", 3, kButtonEditStartGroup, "0i | 1i | 2i"},
  };
  for (const ButtonEditCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one bar, so the edits of the previous case are undone first.
    m_bar.RestoreFromResource();
    // Captions come from the commands' strings, which this bar has none of.
    for (int i = 0; i < m_bar.GetCount(); ++i) m_bar.GetButton(i)->m_text = u"Command";
    ASSERT_EQ(Shape(m_bar), "0i | 1i 2i");
    EXPECT_TRUE(RunButtonEdit(m_bar, c.index, c.command));
    EXPECT_EQ(Shape(m_bar), c.after);
  }
}

TEST_F(ButtonEditingTest, TextOnAButtonWithoutCaptionBeepsAndKeepsTheImage) {
  m_bar.GetButton(0)->m_text.clear();
  // Text only would leave this button blank, so the edit is refused with one beep and returns
  // false.
  EXPECT_FALSE(RunButtonEdit(m_bar, 0, kButtonEditText));
  EXPECT_EQ(m_host.beeps, 1);
  EXPECT_EQ(Shape(m_bar), "0i | 1i 2i");
}

TEST_F(ButtonEditingTest, ResetToDefaultBringsBackTheResourcesImage) {
  CKVSToolbarButton& button = *m_bar.GetButton(2);
  button.SetImage(-1);
  button.m_showImage = false;
  button.m_showText = true;
  EXPECT_TRUE(RunButtonEdit(m_bar, 2, kButtonEditResetToDefault));
  // Image 1 again, the second of the strip, since the separator has none. Reset also puts back
  // which of image and text is shown.
  EXPECT_EQ(button.ImageInUse(), 1);
  EXPECT_TRUE(button.m_showImage);
  EXPECT_FALSE(button.m_showText);
}

TEST_F(ButtonEditingTest, TheMenuGreysAndChecksItsRowsForTheButton) {
  const auto row = [](const std::vector<KVSButtonEditItem>& items, uint32_t command) {
    for (const KVSButtonEditItem& item : items)
      if (item.command == command) return item;
    return KVSButtonEditItem{};
  };
  const std::vector<KVSButtonEditItem> first = ButtonEditItems(m_bar, 0);
  // The first button has nothing before it to be parted from, so its row is greyed. The button at
  // index 2 follows a separator, which checks the row.
  EXPECT_FALSE(row(first, kButtonEditStartGroup).enabled);
  EXPECT_TRUE(row(first, kButtonEditImage).checked);
  EXPECT_FALSE(row(first, kButtonEditText).checked);
  const std::vector<KVSButtonEditItem> grouped = ButtonEditItems(m_bar, 2);
  EXPECT_TRUE(row(grouped, kButtonEditStartGroup).enabled);
  EXPECT_TRUE(row(grouped, kButtonEditStartGroup).checked);
}

TEST_F(ButtonEditingTest, ARightClickWhileCustomisingOpensTheMenuOnTheButtonAndALockedBarBeeps) {
  CKVSToolBar::EnableCustomizeMode(true);
  // Answers the menu with Delete without showing one, so the click alone removes the button it
  // hits, here index 3.
  SetButtonEditMenuRunner([](const std::vector<KVSButtonEditItem>&, QPoint) { return kButtonEditDelete; });
  const RECT rect = m_bar.GetItemRect(3);
  const QPoint at((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, m_bar.mapToGlobal(at));
  QApplication::sendEvent(&m_bar, &click);
  EXPECT_EQ(Shape(m_bar), "0i | 1i");
  m_bar.m_locked = true;
  QContextMenuEvent refused(QContextMenuEvent::Mouse, at, m_bar.mapToGlobal(at));
  QApplication::sendEvent(&m_bar, &refused);
  // One beep in total, so the first click made none; the locked bar refuses the second and keeps
  // its buttons.
  EXPECT_EQ(m_host.beeps, 1);
  EXPECT_EQ(Shape(m_bar), "0i | 1i");
}

}  // namespace

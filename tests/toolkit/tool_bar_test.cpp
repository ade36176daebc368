// A tool bar's button list, layout, mouse and command states.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "render/ports/port_dc.h"
#include "toolkit/bars/bar_painter.h"
#include "toolkit/commands/command_registry.h"
#include "toolkit/command_window.h"
#include "toolkit/global_data.h"
#include "toolkit/keyboard_manager.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

// A frame that records the commands it gets and answers command states from a table.
class RecordingCommandFrame : public QWidget, public CKVSCommandTarget, public CKVSFrameWnd {
 public:
  bool OnCommand(uint32_t id, uint32_t) override {
    commands.push_back(id);
    if (onCommand) onCommand(id);
    return true;
  }
  bool OnUpdateCommand(CKVSCmdUI& ui) override {
    const auto found = states.find(ui.GetID());
    if (found == states.end()) return false;
    ui.Enable(found->second.enabled);
    ui.SetCheck(found->second.check);
    return true;
  }
  bool event(QEvent* event) override {
    if (DeliverCommandEvent(*this, event)) return true;
    return QWidget::event(event);
  }
  std::u16string LoadCommandString(uint32_t id) override {
    return id == 11 ? u"Opens a drawing\nOpen" : u"";
  }
  struct State {
    bool enabled = true;
    int check = 0;
  };
  std::map<uint32_t, State> states;
  std::vector<uint32_t> commands;
  std::function<void(uint32_t)> onCommand;
};

class ToolBarTest : public ToolkitTest {
 protected:
  // A bar of the commands on the frame, laid out horizontally at its own size.
  CKVSToolBar* MakeBar(std::vector<uint32_t> commands) {
    auto* bar = new CKVSToolBar(&m_frame);
    bar->CreateEx(kCbrsAlignTop);
    bar->SetButtons(commands.data(), static_cast<int>(commands.size()), true);
    for (int i = 0; i < bar->GetCount(); ++i) m_frame.states[bar->GetItemID(i)] = {};
    const SIZE size = bar->CalcFixedLayout(false, true);
    bar->setGeometry(0, 0, size.cx, size.cy);
    bar->PlaceButtons();
    return bar;
  }
  QPoint Centre(CKVSToolBar* bar, int index) {
    const RECT r = bar->GetItemRect(index);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  RecordingCommandFrame m_frame;
};

TEST_F(ToolBarTest, SeparatorsNeverDoubleNorEndTheBar) {
  CKVSToolBar* bar = MakeBar({1, 0, 2, 0, 3});
  EXPECT_EQ(bar->InsertSeparator(0), -1);
  ASSERT_TRUE(bar->RemoveButton(2));  // the button between the separators
  ASSERT_EQ(bar->GetCount(), 3);
  EXPECT_TRUE(bar->GetButton(1)->IsSeparator());
  EXPECT_EQ(bar->GetItemID(2), 3u);
  ASSERT_TRUE(bar->RemoveButton(2));  // the last button takes the separator before it
  EXPECT_EQ(bar->GetCount(), 1);

  CKVSToolBar empty(&m_frame);
  EXPECT_EQ(empty.InsertSeparator(-1), -1);
  const uint32_t leading[] = {0, 5};
  empty.SetButtons(leading, 2, true);
  ASSERT_EQ(empty.GetCount(), 1);
  EXPECT_EQ(empty.GetItemID(0), 5u);
}

TEST_F(ToolBarTest, ForbiddenCommandsAreRefusedAndTheLaterMnemonicWins) {
  ToolkitContext().bars.forbiddenCommands = {9};
  CKVSToolBar* bar = MakeBar({1, 9, 2});
  EXPECT_EQ(bar->GetCount(), 2);
  bar->GetButton(0)->m_text = u"&First";
  bar->GetButton(1)->m_text = u"&Fixed";
  bar->RebuildMnemonics();
  ASSERT_EQ(bar->m_mnemonics.count(u'F'), 1u);
  EXPECT_EQ(bar->m_mnemonics[u'F'], bar->GetButton(1));
}

TEST_F(ToolBarTest, NarrowBarsWrapAfterEveryButton) {
  CKVSToolBar* bar = MakeBar({1, 2, 0, 3});
  bar->SetBarStyle(kCbrsAlignTop | kCbrsSizeDynamic);
  const SIZE oneRow = bar->CalcLayout(kLmHorz, -1);
  EXPECT_EQ(bar->WrapToolBar(0, 32767), 3);
  EXPECT_TRUE(bar->GetButton(0)->m_wrap);
  const SIZE wrapped = bar->CalcSize(false);
  EXPECT_EQ(wrapped.cy, 2 * (bar->GetRowHeight() + 5) + bar->GetRowHeight());
  EXPECT_LT(wrapped.cx, oneRow.cx);
}

TEST_F(ToolBarTest, ClickSendsTheCommandAndCheckBoxesToggle) {
  CKVSToolBar* bar = MakeBar({11, 12, 13});
  m_frame.states[13].enabled = false;
  bar->GetButton(1)->m_style |= kTbbsCheckBox;
  m_frame.show();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, Centre(bar, 0));
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, Centre(bar, 1));
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, Centre(bar, 2));
  EXPECT_EQ(m_frame.commands, (std::vector<uint32_t>{11, 12}));
  // The update after the release gives the state back from the frame's table: unchecked.
  m_frame.states[12].check = 1;
  bar->UpdateButton(1);
  EXPECT_NE(bar->GetButtonStyle(1) & kTbbsChecked, 0u);
  EXPECT_NE(bar->GetButtonStyle(2) & kTbbsDisabled, 0u);

  // Released elsewhere: nothing sent, the pressed look goes.
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, Centre(bar, 0));
  EXPECT_NE(bar->GetButtonStyle(0) & kTbbsPressed, 0u);
  bar->OnLButtonUp({-50, -50});
  EXPECT_EQ(bar->GetButtonStyle(0) & kTbbsPressed, 0u);
  EXPECT_EQ(m_frame.commands.size(), 2u);
}

TEST_F(ToolBarTest, ACommandThatDestroysItsOwnBarIsSafe) {
  QPointer<CKVSToolBar> bar = MakeBar({21, 22});
  m_frame.onCommand = [&](uint32_t id) {
    if (id == 21) delete bar.data();
  };
  const RECT r = bar->GetItemRect(0);
  const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  bar->OnLButtonDown(centre, false);
  bar->OnLButtonUp(centre);  // must not touch the bar after the command
  EXPECT_EQ(bar, nullptr);
  EXPECT_EQ(m_frame.commands, std::vector<uint32_t>{21});
}

TEST_F(ToolBarTest, CommandStatesFollowTheFrameAtIdle) {
  CKVSToolBar* bar = MakeBar({31, 32, 33, 34});
  m_frame.states[31] = {false, 0};
  m_frame.states[32] = {true, 2};
  m_frame.states[33] = {true, 7};
  m_frame.states.erase(34);  // no handler: disabled
  m_frame.show();
  CKVSIdleUpdate idle;
  idle.Request();
  QApplication::processEvents();
  EXPECT_NE(bar->GetButtonStyle(0) & kTbbsDisabled, 0u);
  EXPECT_NE(bar->GetButtonStyle(1) & kTbbsIndeterminate, 0u);
  EXPECT_NE(bar->GetButtonStyle(2) & kTbbsChecked, 0u);  // above 2 counts as checked
  EXPECT_NE(bar->GetButtonStyle(3) & kTbbsDisabled, 0u);
  // A click on a disabled button does nothing.
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, Centre(bar, 0));
  EXPECT_TRUE(m_frame.commands.empty());
}

TEST_F(ToolBarTest, ToolTipsTellTheCommandAndItsShortcut) {
  CKVSToolBar* bar = MakeBar({11, 12});
  bar->GetButton(1)->m_text = u"&Close";
  bar->GetButton(1)->m_userImage = true;
  CKVSKeyboardManager keyboard;
  keyboard.SetDefaultTable(0, {{kAccelVirtKey | kAccelControl, 0, 'O', 11}});
  EXPECT_EQ(bar->ButtonToolTip(0), u"Open (Ctrl+O)");
  EXPECT_EQ(bar->ButtonToolTip(1), u"Close");
  ToolkitContext().bars.shortcutKeys = false;
  EXPECT_EQ(bar->ButtonToolTip(0), u"Open");
  ToolkitContext().bars.tooltips = false;
  EXPECT_TRUE(bar->ButtonToolTip(0).empty());
}

TEST_F(ToolBarTest, AButtonWhoseCommandStringNamesNoTipIsShownByTheCommandsOwnWords) {
  // No command string at all for the program's Print command here: its menu words, plain.
  CKVSToolBar* bar = MakeBar({kCommandFilePrint});
  ToolkitContext().bars.shortcutKeys = false;
  EXPECT_EQ(bar->ButtonToolTip(0), CommandTip(kCommandFilePrint));
  EXPECT_FALSE(bar->ButtonToolTip(0).empty());
}

TEST_F(ToolBarTest, PaletteChangesReachTheSharedColours) {
  ToolkitGlobalData();
  const QPalette saved = QApplication::palette();
  QPalette changed = saved;
  changed.setColor(QPalette::Button, QColor(10, 20, 30));
  QApplication::setPalette(changed);
  QApplication::processEvents();
  EXPECT_EQ(ToolkitGlobalData().buttonFace, 0x1E140Au);
  QApplication::setPalette(saved);
  QApplication::processEvents();
}

// What the screen shows of each button, with the frame a hovered button gets: the window's
// pixels as painted, not a fresh rendering of the bar.
std::vector<QImage> ShownButtons(QWidget& frame, CKVSToolBar& bar) {
  QApplication::processEvents();
  const QImage shown = frame.screen()->grabWindow(frame.winId()).toImage();
  std::vector<QImage> buttons;
  for (int i = 0; i < bar.GetCount(); ++i) {
    const RECT r = bar.GetItemRect(i);
    buttons.push_back(shown.copy(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top).translated(bar.pos())));
  }
  return buttons;
}

TEST_F(ToolBarTest, TheHoverFrameFollowsThePointerAndGoesWithIt) {
  CKVSToolBar* bar = MakeBar({11, 12, 13});
  m_frame.resize(bar->width() + 100, bar->height() + 100);
  m_frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
  const QPoint away(bar->width() + 50, bar->height() + 50);
  QTest::mouseMove(&m_frame, away);
  const std::vector<QImage> plain = ShownButtons(m_frame, *bar);
  // Off the bar is -1; a click first gives the bar the focus, which must not keep a frame.
  for (bool clickedFirst : {false, true}) {
    SCOPED_TRACE(clickedFirst ? "after a click on the bar" : "without a click");
    if (clickedFirst) {
      QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, Centre(bar, 2));
      QTest::mouseMove(&m_frame, away);
    }
    for (int over : {0, 1, 2, 1, -1, 0, -1}) {
      SCOPED_TRACE(testing::Message() << "pointer over " << over);
      QTest::mouseMove(&m_frame, over >= 0 ? bar->mapTo(&m_frame, Centre(bar, over)) : away);
      const std::vector<QImage> shown = ShownButtons(m_frame, *bar);
      for (int i = 0; i < bar->GetCount(); ++i) {
        EXPECT_EQ(shown[static_cast<size_t>(i)] != plain[static_cast<size_t>(i)], i == over) << "button " << i;
      }
    }
  }
}

TEST_F(ToolBarTest, AClickedButtonLeavesTheKeyboardWhereItWas) {
  CKVSToolBar* bar = MakeBar({11, 12, 13});
  auto* editor = new QLineEdit(&m_frame);
  editor->move(0, bar->height() + 10);
  m_frame.resize(bar->width() + 100, bar->height() + 100);
  m_frame.show();
  QApplication::setActiveWindow(&m_frame);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_frame));
  editor->setFocus();
  ASSERT_TRUE(editor->hasFocus());
  // Picking a tool and then pressing Delete must reach the drawing, not the bar.
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, Centre(bar, 1));
  EXPECT_TRUE(editor->hasFocus());
  EXPECT_FALSE(bar->hasFocus());
}

// The bar paints through a buffer that holds whatever it held before: every pixel of it must be
// painted, the corners the borders leave out included, or the screen keeps an old pixel there.
TEST_F(ToolBarTest, EveryPixelOfTheBarIsPaintedWhicheverBordersItHas) {
  struct BorderCase {
    const char* name;
    uint32_t borders;
  };
  const std::vector<BorderCase> cases = {
      {"none", 0},
      {"left only", kCbrsBorderLeft},
      {"top and bottom", kCbrsBorderTop | kCbrsBorderBottom},
      {"every side", kCbrsBorderAny},
      {"every side raised", kCbrsBorderAny | kCbrsBorder3d},
  };
  CKVSToolBar* bar = MakeBar({11, 12, 13});
  const uint32_t plain = bar->GetBarStyle() & ~(kCbrsBorderAny | kCbrsBorder3d);
  const QRgb stale = qRgb(1, 254, 3);
  for (const BorderCase& each : cases) {
    SCOPED_TRACE(each.name);
    bar->SetBarStyle(plain | each.borders);
    QImage image(bar->size(), QImage::Format_RGB32);
    image.fill(stale);
    {
      QPainter painter(&image);
      CKVScreenDC port(nullptr, &painter);
      bar->DoPaint(port, RECT{0, 0, bar->width(), bar->height()});
    }
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        ASSERT_NE(image.pixel(x, y), stale) << "at " << x << "," << y;
      }
    }
  }
}

}  // namespace

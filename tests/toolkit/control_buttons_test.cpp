// Tool-bar buttons that carry a live combo box or edit box.
#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "toolkit/archived_object.h"
#include "toolkit/buttons/combo_box_button.h"
#include "toolkit/buttons/edit_box_button.h"
#include "toolkit/command_window.h"
#include "toolkit/record_archive.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

// Drives tool-bar buttons that hold a real Qt combo box or edit box, by key presses and by direct
// calls, and checks which commands reach the frame. A user step posts a command that the frame
// logs once the event loop runs, so the tests wait or process events before they look. Buttons
// with the same command id act as copies of each other, and static lookups find them by that id
// with no bar passed in. Buttons are also written to records and read back, whole or damaged.
constexpr uint32_t kZoomCommand = 700;
constexpr uint32_t kFindCommand = 701;

// Receives the commands of the bars it holds and logs them. The id and the notification code of
// one command stand at the same position of the two vectors.
class ControlButtonFrame : public QWidget, public CKVSCommandTarget, public CKVSFrameWnd {
 public:
  bool OnCommand(uint32_t id, uint32_t code) override {
    commands.push_back(id);
    codes.push_back(code);
    return true;
  }
  bool event(QEvent* event) override {
    // Posted commands arrive here as events and are turned into OnCommand calls. Without this line
    // they would go on to QWidget and both logs would stay empty.
    if (DeliverCommandEvent(*this, event)) return true;
    return QWidget::event(event);
  }
  std::vector<uint32_t> commands;
  std::vector<uint32_t> codes;
};

class ControlButtonsTest : public ToolkitTest {
 protected:
  // A horizontal bar holding the button, laid out at its own size.
  template <typename Button>
  Button* PutOnNewBar(std::unique_ptr<CKVSToolbarButton> button) {
    auto* bar = new CKVSToolBar(&m_frame);
    bar->CreateEx(kCbrsAlignTop);
    // InsertButton takes the pointer by reference and the bar owns the button afterwards, so the
    // raw pointer handed back to the test is taken first.
    auto* raw = static_cast<Button*>(button.get());
    EXPECT_EQ(bar->InsertButton(button), 0);
    // The order matters: PlaceButtons lays the buttons out within the bar's rectangle, so the size
    // is worked out and set before it.
    const SIZE size = bar->CalcFixedLayout(false, true);
    bar->setGeometry(0, 0, size.cx, size.cy);
    bar->PlaceButtons();
    return raw;
  }
  CKVSToolbarComboBoxButton* NewZoomBox() {
    auto combo = std::make_unique<CKVSToolbarComboBoxButton>(kZoomCommand, -1);
    // The number is the item's data, kept apart from its text and its index. Index 1, for example,
    // has the text "100%" and the data 100.
    combo->AddItem(u"50%", 50);
    combo->AddItem(u"100%", 100);
    combo->AddItem(u"200%", 200);
    return PutOnNewBar<CKVSToolbarComboBoxButton>(std::move(combo));
  }
  bool WaitForCommands(size_t count) {
    // The test is >= and not ==, so a command sent twice still ends the wait and is caught by the
    // comparison that follows. After two seconds the wait gives up and returns false.
    return QTest::qWaitFor([&] { return m_frame.commands.size() >= count; }, 2000);
  }
  ControlButtonFrame m_frame;
};

std::vector<uint8_t> StoredButton(const CKVSToolbarButton& button) {
  CKVSRecordWriter writer;
  // The class is stored with the object, so LoadedButton can make the right type from
  // ToolbarButtonClasses without being told which it is.
  StoreObjectWithClass(writer, button);
  return writer.Bytes();
}

// The caller owns the result and casts it to the type it expects. A record that is cut short or
// holds an impossible count ends in a KVSRecordError.
std::unique_ptr<CKVSObject> LoadedButton(const std::vector<uint8_t>& bytes) {
  CKVSRecordReader reader(bytes.data(), bytes.size());
  return LoadObjectWithClass(reader, ToolbarButtonClasses());
}

TEST_F(ControlButtonsTest, ChoosingAnItemPostsTheCommandOnceAndEveryCopyShowsIt) {
  CKVSToolbarComboBoxButton* first = NewZoomBox();
  CKVSToolbarComboBoxButton* second = NewZoomBox();
  ASSERT_NE(first->GetControl(), nullptr);
  ASSERT_TRUE(first->GetControl()->isVisibleTo(first->GetControl()->parentWidget()));
  EXPECT_EQ(first->GetControl()->count(), 3);

  first->GetControl()->setCurrentIndex(0);
  QTest::keyClick(first->GetControl(), Qt::Key_Down);  // the user moves to "100%"
  ASSERT_TRUE(WaitForCommands(1));
  EXPECT_EQ(m_frame.commands, std::vector<uint32_t>{kZoomCommand});
  EXPECT_EQ(first->GetText(), u"100%");
  EXPECT_EQ(first->GetItemData(), 100u);
  // The second box was not touched; the choice reaches it through the shared command id, both in
  // the button and in its live control.
  EXPECT_EQ(second->GetCurSel(), 1);
  EXPECT_EQ(second->GetControl()->currentText(), QString("100%"));
  EXPECT_EQ(CKVSToolbarComboBoxButton::GetCurSelForCommand(kZoomCommand), 1);
  EXPECT_EQ(CKVSToolbarComboBoxButton::GetItemDataForCommand(kZoomCommand, 2), 200);

  // Selecting by data from the program shows the item and sends no command.
  EXPECT_TRUE(CKVSToolbarComboBoxButton::SelectItemForCommand(kZoomCommand, 200));
  EXPECT_EQ(second->GetText(), u"200%");
  EXPECT_FALSE(CKVSToolbarComboBoxButton::SelectItemForCommand(kZoomCommand, 7));
  // Gives a command that was posted by mistake the chance to arrive before the log is counted
  // again.
  QApplication::processEvents();
  EXPECT_EQ(m_frame.commands.size(), 1u);
}

TEST_F(ControlButtonsTest, LookupsAndSelectionsOutsideTheItemsChangeNothing) {
  // No combo has been made in this test yet, so the static lookups must report false, -1 and -1. A
  // button still registered from an earlier test would show up here.
  EXPECT_FALSE(CKVSToolbarComboBoxButton::SelectItemForCommand(kZoomCommand, 50));
  EXPECT_EQ(CKVSToolbarComboBoxButton::GetCurSelForCommand(kZoomCommand), -1);
  EXPECT_EQ(CKVSToolbarComboBoxButton::GetItemDataForCommand(kZoomCommand, 0), int64_t{-1});

  CKVSToolbarComboBoxButton* combo = NewZoomBox();
  ASSERT_TRUE(combo->SelectItem(2, false));
  // Three items allow the indexes 0 to 2, so these values lie just below, just above and far
  // beyond. After each one the last good choice must stand.
  for (int badIndex : {-1, 3, 1000}) {
    SCOPED_TRACE(badIndex);
    EXPECT_FALSE(combo->SelectItem(badIndex, true));
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->GetText(), u"200%");
  }
  combo->RemoveAllItems();
  EXPECT_EQ(combo->GetControl()->count(), 0);
  EXPECT_TRUE(combo->GetText().empty());
  // An empty button reads its data as 0, unlike the -1 that the static lookup gives when no button
  // is found.
  EXPECT_EQ(combo->GetItemData(), 0u);
}

TEST_F(ControlButtonsTest, AComboBoxComesBackWithItsItemsDataAndSelection) {
  CKVSToolbarComboBoxButton* combo = NewZoomBox();
  ASSERT_TRUE(combo->SelectItem(1, false));
  // A width other than the usual 150 shows that it is read back from the record and not set
  // afresh.
  combo->OnSize(120);
  const std::vector<uint8_t> bytes = StoredButton(*combo);

  std::unique_ptr<CKVSObject> object = LoadedButton(bytes);
  auto* loaded = dynamic_cast<CKVSToolbarComboBoxButton*>(object.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->m_commandId, kZoomCommand);
  EXPECT_EQ(loaded->GetCount(), 3);
  EXPECT_EQ(loaded->GetCurSel(), 1);
  EXPECT_EQ(loaded->GetText(), u"100%");
  EXPECT_EQ(loaded->GetItemData(2), 200u);
  EXPECT_EQ(loaded->Width(), 120);
  EXPECT_EQ(loaded->ListHeight(), 180);

  // On a bar the new box is filled from the loaded items.
  std::unique_ptr<CKVSToolbarButton> button(static_cast<CKVSToolbarButton*>(object.release()));
  auto* placed = PutOnNewBar<CKVSToolbarComboBoxButton>(std::move(button));
  ASSERT_NE(placed->GetControl(), nullptr);
  EXPECT_EQ(placed->GetControl()->currentText(), QString("100%"));
}

TEST_F(ControlButtonsTest, DamagedControlRecordsAreRefused) {
  auto combo = std::make_unique<CKVSToolbarComboBoxButton>(kZoomCommand, -1);
  combo->AddItem(u"50%", 50);
  const std::vector<uint8_t> comboBytes = StoredButton(*combo);
  const std::vector<uint8_t> editBytes = StoredButton(CKVSToolbarEditBoxButton(kFindCommand, -1));
  struct DamagedControlRecordCase {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The one item and the count before it take the last 18 bytes of the combo record. A cut of 3
  // therefore leaves the item incomplete, while a cut of 20 removes the count as well and reaches
  // into the field before it.
  std::vector<DamagedControlRecordCase> cases = {
      {"combo cut in its items", {comboBytes.begin(), comboBytes.end() - 3}},
      {"combo cut before its items", {comboBytes.begin(), comboBytes.end() - 20}},
      {"edit cut in its contents", {editBytes.begin(), editBytes.end() - 2}},
  };
  // A huge item count must fail before anything is allocated.
  std::vector<uint8_t> hugeCount = comboBytes;
  // Counted back from the end: 4 bytes of item data, a 4-byte length with the three UTF-16 units
  // of "50%" in 6 bytes, and the 4-byte count itself.
  const size_t countAt = hugeCount.size() - 4 - (4 + 2 * 3) - 4;
  // This is the highest byte of the little-endian count, so 1 becomes 0x7F000001, over two
  // thousand million items.
  hugeCount[countAt + 3] = 0x7F;
  cases.push_back({"combo with a huge item count", hugeCount});
  for (const DamagedControlRecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(LoadedButton(c.bytes), KVSRecordError);
  }
}

TEST_F(ControlButtonsTest, InAVerticalBarTheBoxHidesAndTheButtonActsAsAnOrdinaryOne) {
  CKVSToolbarComboBoxButton* combo = NewZoomBox();
  // While the box shows, the button claims the click and draws no hot frame. Once the box is
  // hidden both answers turn round.
  EXPECT_TRUE(combo->OnClick(nullptr, false));
  EXPECT_FALSE(combo->ShowsHotFrame());
  // The last argument is the bar's direction, true for horizontal. Measuring alone hides or shows
  // the box; no layout call is needed in between.
  combo->CalcSize(ToolkitMeasurePort(), {23, 22}, false);
  EXPECT_FALSE(combo->GetControl()->isVisibleTo(combo->GetControl()->parentWidget()));
  EXPECT_FALSE(combo->OnClick(nullptr, false));
  EXPECT_TRUE(combo->ShowsHotFrame());
  const SIZE horizontal = combo->CalcSize(ToolkitMeasurePort(), {23, 22}, true);
  // The box's own width replaces the 23 pixels of a plain button.
  EXPECT_EQ(horizontal.cx, 150);
  EXPECT_TRUE(combo->GetControl()->isVisibleTo(combo->GetControl()->parentWidget()));
}

TEST_F(ControlButtonsTest, EachUserStepReachesTheCommandWithItsNotification) {
  // This combo's box is editable, as asserted below, while NewZoomBox makes one limited to its
  // items. Both kinds share the command.
  auto editable = std::make_unique<CKVSToolbarComboBoxButton>(kZoomCommand, -1, 0x2);
  editable->AddItem(u"50%", 50);
  editable->AddItem(u"100%", 100);
  auto* typed = PutOnNewBar<CKVSToolbarComboBoxButton>(std::move(editable));
  CKVSToolbarComboBoxButton* other = NewZoomBox();
  QComboBox* box = typed->GetControl();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isEditable());
  box->setCurrentIndex(1);
  // Focus changes need an active window and another place for the focus to go, so the frame is
  // shown, activated and made to take focus itself.
  m_frame.setFocusPolicy(Qt::StrongFocus);
  m_frame.show();
  m_frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_frame));
  m_frame.setFocus();

  // Focus in the box marks the combos as being edited until the focus leaves.
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_frame.hasFocus(); }, 2000));
  EXPECT_FALSE(CKVSToolbarComboBoxButton::AnyComboHasFocus());
  box->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
  EXPECT_TRUE(CKVSToolbarComboBoxButton::AnyComboHasFocus());

  // Typing is an edit; Enter chooses the typed text once, although the list has no such item.
  box->lineEdit()->selectAll();
  // Three keys make three edit notifications; the first key also replaces the selected text,
  // without a notification of its own for that.
  QTest::keyClicks(box, "150");
  QTest::keyClick(box, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_FALSE(m_frame.codes.empty());
  EXPECT_EQ(std::count(m_frame.codes.begin(), m_frame.codes.end(), kCbnEditChange), 3);
  EXPECT_EQ(std::count(m_frame.codes.begin(), m_frame.codes.end(), kCbnSelEndOk), 1);
  // The choice has to come after the edits, so that a handler reading the text at this point gets
  // all of "150".
  EXPECT_EQ(m_frame.codes.back(), kCbnSelEndOk);
  EXPECT_EQ(box->count(), 2) << "the typed text is not added to the list";
  // Two combos share the command. The one the user typed in is reported as the sender, so a
  // handler reads its text and not the other's.
  EXPECT_EQ(CKVSToolbarComboBoxButton::FindSenderForCommand(kZoomCommand), typed);
  EXPECT_EQ(typed->GetComboText(), u"150");
  EXPECT_TRUE(CKVSToolbarComboBoxButton::AnyComboHasFocus());
  m_frame.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !CKVSToolbarComboBoxButton::AnyComboHasFocus(); }, 2000));

  // A list closed without a choice is a cancel; a choice from it is no cancel.
  m_frame.codes.clear();
  box->showPopup();
  QTest::keyClick(box->view(), Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_frame.codes.empty(); }, 2000));
  EXPECT_EQ(m_frame.codes, std::vector<uint32_t>{kCbnSelEndCancel});
  m_frame.codes.clear();
  box->showPopup();
  // This only moves the list's current row; the Enter key that follows makes it the choice.
  box->view()->setCurrentIndex(box->model()->index(0, 0));
  QTest::keyClick(box->view(), Qt::Key_Return);
  QApplication::processEvents();
  // The second pass delivers what the first one posted, so a late cancel after the choice would
  // appear in the comparison.
  QApplication::processEvents();
  EXPECT_EQ(m_frame.codes, std::vector<uint32_t>{kCbnSelEndOk});
  EXPECT_EQ(typed->GetComboText(), u"50%");


  // Hiding the bar (as Print Preview hides the bars) closes no list the user opened: no cancel.
  m_frame.codes.clear();
  box->parentWidget()->hide();
  box->parentWidget()->show();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_TRUE(m_frame.codes.empty());

  // The program showing a value sends nothing: an item's text selects it, any other text shows
  // in the edit field with nothing selected.
  m_frame.codes.clear();
  typed->SelectComboText(u"100%");
  EXPECT_EQ(box->currentIndex(), 1);
  typed->SelectComboText(u"33%");
  EXPECT_EQ(box->currentIndex(), -1);
  EXPECT_EQ(box->currentText(), QString("33%"));
  EXPECT_EQ(typed->GetComboText(), u"33%");
  // This box is not editable, so a text that matches no item has nowhere to show and the combo
  // text ends up empty.
  other->SelectComboText(u"33%");
  EXPECT_EQ(other->GetComboText(), u"");
  QApplication::processEvents();
  EXPECT_TRUE(m_frame.codes.empty());
}

TEST_F(ControlButtonsTest, TypingCopiesTheTextToEveryEditBoxOfTheCommandAndSendsItOnce) {
  auto* first = PutOnNewBar<CKVSToolbarEditBoxButton>(
      std::make_unique<CKVSToolbarEditBoxButton>(kFindCommand, -1));
  auto* second = PutOnNewBar<CKVSToolbarEditBoxButton>(
      std::make_unique<CKVSToolbarEditBoxButton>(kFindCommand, -1));
  ASSERT_NE(first->GetControl(), nullptr);
  // The key event goes straight to the control, so the frame need not be shown or active here.
  QTest::keyClick(first->GetControl(), Qt::Key_Q);
  ASSERT_TRUE(WaitForCommands(1));
  // One more pass after the first command lets a second one, echoed by the copy, arrive and fail
  // the comparison.
  QApplication::processEvents();
  EXPECT_EQ(m_frame.commands, std::vector<uint32_t>{kFindCommand});
  EXPECT_EQ(second->GetContents(), u"q");
  EXPECT_EQ(second->GetControl()->text(), QString("q"));

  // The program setting the text of one copy shows it in all of them and sends nothing.
  second->SetContents(u"other");
  QApplication::processEvents();
  EXPECT_EQ(m_frame.commands.size(), 1u);
  EXPECT_EQ(first->GetControl()->text(), QString("other"));

  // The text was set through the second button but is stored from the first, so the copy must have
  // reached the button's own contents and not just its live box.
  std::unique_ptr<CKVSObject> loaded = LoadedButton(StoredButton(*first));
  auto* edit = dynamic_cast<CKVSToolbarEditBoxButton*>(loaded.get());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetContents(), u"other");
}

}  // namespace

// The Keyboard page of the customisation sheet as a user drives it: keys typed into the shortcut
// field, a key assigned to a command, a key already taken, removal and the reset of every table.
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "platform/ui_host.h"
#include "toolkit/bars/tool_bar_button.h"
#include "toolkit/command_window.h"
#include "toolkit/customize/keyboard/accel_key_text.h"
#include "toolkit/customize/keyboard/command_catalog.h"
#include "toolkit/customize/keyboard/hot_key_edit.h"
#include "toolkit/customize/keyboard/keyboard_page.h"
#include "toolkit/keyboard_manager.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

// Drives the Keyboard page with key and mouse events and checks the result on both sides: in the
// page's widgets and in table 0 of the keyboard manager. The fixture sets up the manager, the
// command catalogue and the message host before it creates the page, which OnInitDialog then
// fills. Choosing a command unlocks the key field, a typed key shows who holds it, and Assign,
// Remove and Reset All change the manager's table. Key texts and the key field are first tested on
// their own.
constexpr uint16_t kKeysOpen = 0xE101;
constexpr uint16_t kKeysSave = 0xE103;
constexpr uint16_t kKeysPrint = 0xE107;
constexpr uint16_t kKeysHiddenCommand = 0x8123;  // bound to a key, no button for it

class KeysFrame : public QWidget, public CKVSFrameWnd {
 public:
  // The page shows only the part before the line break as the description, so "Save" must not
  // appear there.
  std::u16string LoadCommandString(uint32_t id) override {
    return id == kKeysSave ? u"Saves the active document\nSave" : u"";
  }
  void OnResetKeyboard() override { ++resets; }
  int resets = 0;
};

// Replies at once, so a question box cannot block the test, and keeps the text. A test can change
// the answer between two clicks.
class KeysAnsweringHost : public kvplatform::HeadlessUiHost {
 public:
  int ShowAppMessage(const std::u16string& text, int, const std::u16string&) override {
    questions.push_back(text);
    return answer;
  }
  int answer = kvplatform::kAnswerYes;
  std::vector<std::u16string> questions;
};

std::u16string FormatKeys(const KVSAccel& accel) {
  std::u16string text;
  CKVSAccelKeyText(&accel).Format(&text);
  return text;
}

TEST(AccelKeyTextTest, CombinationsReadAsTheKeyboardNamesThem) {
  struct Case {
    KVSAccel accel;
    const char16_t* text;
  };
  // The modifiers read Ctrl, Shift, Alt in that order however the flags were combined. Without
  // kAccelVirtKey the key is a character, so 'x' keeps its lower case.
  const Case cases[] = {
      {{kAccelVirtKey | kAccelControl | kAccelShift, 0, 0x71, 0}, u"Ctrl+Shift+F2"},
      {{kAccelVirtKey | kAccelAlt | kAccelShift | kAccelControl, 0, 'K', 0}, u"Ctrl+Shift+Alt+K"},
      {{kAccelVirtKey, 0, 0x22, 0}, u"Page down"},
      {{kAccelVirtKey | kAccelControl, 0, 0xBA, 0}, u"Ctrl+;"},
      {{kAccelVirtKey | kAccelShift, 0, 0x6B, 0}, u"Shift+Num +"},
      {{kAccelVirtKey, 0, 0x2E, 0}, u"Delete"},
      {{kAccelControl, 0, 'x', 0}, u"Ctrl+x"},  // a character key
      {{0, 0, 27, 0}, u""},                     // Escape as a character is no text
  };
  for (const Case& c : cases) EXPECT_EQ(FormatKeys(c.accel), c.text);
  std::u16string text = u"old";
  // With no accelerator set, Format still overwrites the string, so the caller is not left with
  // "old".
  CKVSAccelKeyText().Format(&text);
  EXPECT_TRUE(text.empty());
}

using HotKeyEditTest = ToolkitTest;

TEST_F(HotKeyEditTest, KeysComposeACombinationAndTabAndEscapeClearIt) {
  QWidget window;
  auto* edit = new CKVSHotKeyEdit(&window);
  // Gives plain Tab somewhere to move the focus to. The window owns both widgets and deletes them.
  auto* next = new QPushButton(QStringLiteral("next"), &window);
  window.show();
  // A widget gets the keyboard focus only in an active window; without this the hasFocus checks
  // could fail.
  QApplication::setActiveWindow(&window);
  edit->setFocus();
  int changes = 0;
  edit->SetOnKeyChanged([&] { ++changes; });

  // Pressed and not released: a modifier alone shows as an unfinished text and does not count as a
  // combination.
  QTest::keyPress(edit, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "Ctrl+");
  EXPECT_FALSE(edit->IsComplete());
  // Shift was never pressed by itself, so the field has to take the modifiers from the key event
  // and not from earlier presses.
  QTest::keyClick(edit, Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(edit->text(), "Ctrl+Shift+F2");
  ASSERT_TRUE(edit->IsComplete());
  EXPECT_EQ(edit->Accel(), (KVSAccel{kAccelVirtKey | kAccelControl | kAccelShift, 0, 0x71, 0}));
  // Letting the modifiers go keeps the finished combination.
  QTest::keyRelease(edit, Qt::Key_Control, Qt::ShiftModifier);
  EXPECT_EQ(edit->text(), "Ctrl+Shift+F2");
  // The next key starts a new one.
  QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(edit->text(), "Alt+S");
  EXPECT_GT(changes, 0);

  // Plain Escape empties the field and is not recorded as a key. Unlike plain Tab, it leaves the
  // focus where it is.
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_FALSE(edit->IsComplete());
  EXPECT_TRUE(edit->hasFocus());

  QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_FALSE(edit->IsComplete());
  EXPECT_TRUE(next->hasFocus());
  // With a modifier, Tab is a key like any other.
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "Ctrl+Tab");
  EXPECT_TRUE(edit->hasFocus());
}

// Holds the page together with what it depends on. The catalogue keeps plain pointers to the
// buttons, and the host is registered by address, so both must outlive the page.
class KeyboardPageTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // The page is not handed a manager, so one has to exist, with its table, before OnInitDialog
    // fills the lists.
    manager = std::make_unique<CKVSKeyboardManager>();
    manager->SetDefaultTable(0, defaults);
    const std::u16string open = u"Open", save = u"Save", print = u"Print";
    buttons.push_back(std::make_unique<CKVSToolbarButton>(kKeysOpen, 0, &open, false, false));
    buttons.push_back(std::make_unique<CKVSToolbarButton>(kKeysSave, 1, &save, false, false));
    buttons.push_back(std::make_unique<CKVSToolbarButton>(kKeysPrint, 2, &print, false, false));
    buttons.push_back(std::make_unique<CKVSToolbarButton>());  // a separator's empty command
    // Command 0 marks the button as a separator, whatever the default constructor set.
    buttons.back()->m_commandId = 0;
    KVSCommandCategory file{u"File", {}};
    KVSCommandCategory all{CKVSCommandCatalog::kAllCommands, {}};
    // Both categories share the same buttons. The pointers stay good because the vector owns the
    // buttons through unique_ptr and they do not move when it grows.
    for (const auto& button : buttons) {
      file.buttons.push_back(button.get());
      all.buttons.push_back(button.get());
    }
    catalog.AddCategory(file);
    catalog.AddCategory(all);
    kvplatform::SetUiHost(&host);
    page = std::make_unique<CKVSKeyboardPage>(&frame, &catalog, true, &frame);
    frame.show();
    QApplication::setActiveWindow(&frame);
    page->OnInitDialog();
  }
  void TearDown() override {
    // The page goes first, while the manager, catalogue and host are still there. The host is
    // unregistered before the member it points to is destroyed.
    page.reset();
    kvplatform::SetUiHost(nullptr);
    manager.reset();
    ToolkitTest::TearDown();
  }
  void PickCommand(const QString& text) {
    // A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
    // Rows are found by exact text, so the helper does not depend on sorting.
    const QList<QListWidgetItem*> found = page->CommandList()->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    page->CommandList()->setCurrentItem(found.front());
  }
  void Type(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Focus is set again for every key, since a click on a button may have taken it.
    page->NewKeyEdit()->setFocus();
    QTest::keyClick(page->NewKeyEdit(), key, modifiers);
  }
  std::vector<QString> CurrentKeys() const {
    std::vector<QString> keys;
    for (int i = 0; i < page->CurrentKeys()->count(); ++i) keys.push_back(page->CurrentKeys()->item(i)->text());
    return keys;
  }
  // Reads the manager's table and not the page, so a test sees what is really in force, in table
  // order.
  std::vector<KVSAccel> KeysOf(uint16_t command) const {
    std::vector<KVSAccel> keys;
    for (const KVSAccel& accel : *manager->GetTable(0))
      if (accel.command == command) keys.push_back(accel);
    return keys;
  }

  // Print starts without a key so that one can be assigned to it, and Ctrl+H belongs to a command
  // the catalogue does not offer.
  const std::vector<KVSAccel> defaults = {{kAccelVirtKey | kAccelControl, 0, 'S', kKeysSave},
                                          {kAccelVirtKey | kAccelControl, 0, 'O', kKeysOpen},
                                          {kAccelVirtKey | kAccelControl, 0, 'H', kKeysHiddenCommand}};
  std::unique_ptr<CKVSKeyboardManager> manager;
  std::vector<std::unique_ptr<CKVSToolbarButton>> buttons;
  CKVSCommandCatalog catalog;
  KeysAnsweringHost host;
  KeysFrame frame;
  std::unique_ptr<CKVSKeyboardPage> page;
};

TEST_F(KeyboardPageTest, StartsOnTheFirstCategoryAndTheFrameTable) {
  EXPECT_EQ(page->CategoryList()->currentText(), "File");
  // The separator's empty command is no row; the rows are sorted.
  ASSERT_EQ(page->CommandList()->count(), 3);
  // The order is Open, Print, Save, so Save is row 2 although it was added second.
  EXPECT_EQ(page->CommandList()->item(0)->text(), "Open");
  EXPECT_EQ(page->CommandList()->item(2)->text(), "Save");
  ASSERT_EQ(page->OwnerList()->count(), 1);
  EXPECT_EQ(page->OwnerList()->currentText(), "Default");
  // With no command chosen there is nothing to give a key to, so the field and both buttons stay
  // disabled.
  EXPECT_FALSE(page->NewKeyEdit()->isEnabled());
  EXPECT_FALSE(page->AssignButton()->isEnabled());
  EXPECT_FALSE(page->RemoveButton()->isEnabled());

  PickCommand("Save");
  EXPECT_EQ(page->Description()->text(), "Saves the active document");
  EXPECT_EQ(CurrentKeys(), std::vector<QString>{"Ctrl+S"});
  EXPECT_TRUE(page->NewKeyEdit()->isEnabled());
}

TEST_F(KeyboardPageTest, AKeyAssignedReachesTheManagerAndTheList) {
  PickCommand("Print");
  EXPECT_TRUE(CurrentKeys().empty());
  Type(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(page->NewKeyEdit()->text(), "Ctrl+Shift+P");
  EXPECT_FALSE(page->AssignedToLabel()->isHidden());
  EXPECT_EQ(page->AssignedTo()->text(), "[Unassigned]");
  ASSERT_TRUE(page->AssignButton()->isEnabled());
  QTest::mouseClick(page->AssignButton(), Qt::LeftButton);

  const std::vector<KVSAccel> expected = {{kAccelVirtKey | kAccelControl | kAccelShift, 0, 'P', kKeysPrint}};
  // The letter is stored as 'P' and Shift goes into the flags, so the record is compared whole,
  // flags included.
  EXPECT_EQ(KeysOf(kKeysPrint), expected);
  EXPECT_EQ(CurrentKeys(), std::vector<QString>{"Ctrl+Shift+P"});
  // Assigning clears the field and hides the verdict, so a second click cannot add the same key
  // again.
  EXPECT_TRUE(page->NewKeyEdit()->text().isEmpty());
  EXPECT_FALSE(page->AssignButton()->isEnabled());
  EXPECT_TRUE(page->AssignedToLabel()->isHidden());
  // The menus' key texts follow at once.
  std::u16string shortcut;
  ASSERT_TRUE(FindCommandShortcut(kKeysPrint, &shortcut));
  EXPECT_EQ(shortcut, u"Ctrl+Shift+P");

  // The same key typed again is now taken.
  Type(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(page->AssignedTo()->text(), "Print");
  // Assign stays disabled even though the key's holder is the chosen command itself: a taken key
  // is refused whoever has it.
  EXPECT_FALSE(page->AssignButton()->isEnabled());
}

TEST_F(KeyboardPageTest, AKeyInUseNamesItsCommandAndCannotBeAssigned) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString assignedTo;
    bool assignable;
  };
  // A key is taken only if key and modifiers both match: Ctrl+S belongs to Save but Ctrl+Alt+S is
  // free, and O alone is free although Ctrl+O opens. A holder without a button has no name to
  // show, hence the question marks.
  const Case cases[] = {
      {Qt::Key_S, Qt::ControlModifier, "Save", false},
      {Qt::Key_H, Qt::ControlModifier, "????", false},  // bound to a command that has no button
      {Qt::Key_S, Qt::ControlModifier | Qt::AltModifier, "[Unassigned]", true},  // other modifiers
      {Qt::Key_O, Qt::NoModifier, "[Unassigned]", true},
  };
  PickCommand("Print");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assignedTo.toStdString());
    // Each key replaces the combination before it, so the field needs no clearing between cases.
    Type(c.key, c.modifiers);
    EXPECT_EQ(page->AssignedTo()->text(), c.assignedTo);
    EXPECT_FALSE(page->AssignedToLabel()->isHidden());
    EXPECT_EQ(page->AssignButton()->isEnabled(), c.assignable);
  }
  // Pressing Escape clears the field and the verdict.
  QTest::keyClick(page->NewKeyEdit(), Qt::Key_Escape);
  EXPECT_TRUE(page->AssignedToLabel()->isHidden());
  EXPECT_TRUE(page->AssignedTo()->text().isEmpty());
  EXPECT_FALSE(page->AssignButton()->isEnabled());
}

TEST_F(KeyboardPageTest, RemovingAKeyTakesTheSelectedOneEvenAfterAnAssignment) {
  PickCommand("Save");
  // Selecting a key is what enables Remove.
  page->CurrentKeys()->setCurrentRow(0);
  ASSERT_TRUE(page->RemoveButton()->isEnabled());
  // A key assigned after the selection was made leaves the selection on Ctrl+S.
  Type(Qt::Key_F12, Qt::ShiftModifier);
  QTest::mouseClick(page->AssignButton(), Qt::LeftButton);
  ASSERT_EQ(KeysOf(kKeysSave).size(), 2u);
  // Looked up by text, because the new key may have changed the row at which Ctrl+S stands.
  const QList<QListWidgetItem*> ctrlS = page->CurrentKeys()->findItems("Ctrl+S", Qt::MatchExactly);
  ASSERT_EQ(ctrlS.size(), 1);
  page->CurrentKeys()->setCurrentItem(ctrlS.front());
  QTest::mouseClick(page->RemoveButton(), Qt::LeftButton);
  // Only the Shift+F12 record is left. Its key code is 0x7B, ten above the 0x71 of F2.
  const std::vector<KVSAccel> left = {{kAccelVirtKey | kAccelShift, 0, 0x7B, kKeysSave}};
  EXPECT_EQ(KeysOf(kKeysSave), left);
  EXPECT_EQ(CurrentKeys(), std::vector<QString>{"Shift+F12"});
  // The other commands keep their keys.
  EXPECT_EQ(KeysOf(kKeysOpen).size(), 1u);

  // Removing the last key leaves the list empty and Remove disabled.
  page->CurrentKeys()->setCurrentRow(0);
  QTest::mouseClick(page->RemoveButton(), Qt::LeftButton);
  EXPECT_TRUE(KeysOf(kKeysSave).empty());
  EXPECT_TRUE(CurrentKeys().empty());
  EXPECT_FALSE(page->RemoveButton()->isEnabled());
}

TEST_F(KeyboardPageTest, ResetAllAsksAndPutsTheProgramKeysBack) {
  // Takes Ctrl+O away first, so the reset has a change to undo.
  PickCommand("Open");
  page->CurrentKeys()->setCurrentRow(0);
  QTest::mouseClick(page->RemoveButton(), Qt::LeftButton);
  ASSERT_TRUE(KeysOf(kKeysOpen).empty());

  // Answering No must leave everything as it was: Open still has no key and the frame is not told
  // of a reset.
  host.answer = kvplatform::kAnswerNo;
  QTest::mouseClick(page->ResetAllButton(), Qt::LeftButton);
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.questions[0],
            u"All your changes will be lost! Do you really want to reset the keyboard assignments?");
  EXPECT_TRUE(KeysOf(kKeysOpen).empty());
  EXPECT_EQ(frame.resets, 0);

  host.answer = kvplatform::kAnswerYes;
  QTest::mouseClick(page->ResetAllButton(), Qt::LeftButton);
  // Whole tables are compared, so the order of the records has to come back too, not just the
  // missing key.
  EXPECT_EQ(*manager->GetTable(0), defaults);
  EXPECT_EQ(frame.resets, 1);
  // The page shows the table as it is now, on the same command.
  EXPECT_EQ(page->OwnerTable(), defaults);
  EXPECT_EQ(page->CommandList()->currentItem()->text(), "Open");
  EXPECT_EQ(CurrentKeys(), std::vector<QString>{"Ctrl+O"});
}

TEST_F(KeyboardPageTest, ChangingTheCategoryDropsTheChosenCommand) {
  PickCommand("Save");
  // The second category holds the same four buttons, again three rows without the separator. Save
  // is among them, yet the choice is not carried over, so the key list empties and the field locks
  // again.
  page->CategoryList()->setCurrentIndex(1);
  EXPECT_EQ(page->CommandList()->count(), 3);
  EXPECT_EQ(page->CommandList()->currentItem(), nullptr);
  EXPECT_TRUE(CurrentKeys().empty());
  EXPECT_FALSE(page->NewKeyEdit()->isEnabled());
  EXPECT_FALSE(page->AssignButton()->isEnabled());
}

}  // namespace

// The keys a focused text field keeps from the frame's accelerators, and the ones it leaves to
// the frame.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <string>

#include "toolkit/controls/text_field_keys.h"
#include "toolkit_test_environment.h"

namespace {

// One key press and the expected answer for an editable field. The text is what the key event
// carries as typed characters; the name appears in failure messages.
struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  const char* text;
  bool kept;
};

// Neither the text nor the modifier decides alone: Alt+F carries an "f" and is still left to the
// frame, while Ctrl+C carries none and is kept. Shift+M is ordinary typing.
const KeyCase kKeyCases[] = {
    {"Ctrl+A selects the field's text", Qt::Key_A, Qt::ControlModifier, "", true},
    {"Ctrl+C copies", Qt::Key_C, Qt::ControlModifier, "", true},
    {"Ctrl+V pastes", Qt::Key_V, Qt::ControlModifier, "", true},
    {"Ctrl+X cuts", Qt::Key_X, Qt::ControlModifier, "", true},
    {"Ctrl+Z undoes the typing", Qt::Key_Z, Qt::ControlModifier, "", true},
    {"Delete deletes a character", Qt::Key_Delete, Qt::NoModifier, "", true},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "", true},
    {"Shift+Home selects to the start", Qt::Key_Home, Qt::ShiftModifier, "", true},
    {"a digit", Qt::Key_5, Qt::NoModifier, "5", true},
    {"a capital", Qt::Key_M, Qt::ShiftModifier, "M", true},
    {"a space", Qt::Key_Space, Qt::NoModifier, " ", true},
    {"Ctrl+S saves the drawing", Qt::Key_S, Qt::ControlModifier, "", false},
    {"Ctrl+N opens a drawing", Qt::Key_N, Qt::ControlModifier, "", false},
    {"F1 asks for help", Qt::Key_F1, Qt::NoModifier, "", false},
    {"Alt+F opens the menu", Qt::Key_F, Qt::AltModifier, "f", false},
    {"Ctrl+PgDn turns the page", Qt::Key_PageDown, Qt::ControlModifier, "", false},
};

class TextFieldKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TextFieldKeysTest, AnEditableFieldKeepsTheKeysItEditsWith) {
  const KeyCase& c = GetParam();
  // The event is only handed to the function under test and never sent, so the fields stay empty
  // and need no focus.
  QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
  QLineEdit line;
  QPlainTextEdit plain;
  EXPECT_EQ(TextFieldKeepsKey(&line, key), c.kept) << c.name << " in a line edit";
  EXPECT_EQ(TextFieldKeepsKey(&plain, key), c.kept) << c.name << " in a text box";
}

TEST_P(TextFieldKeysTest, AnythingButAnEditableFieldKeepsNoKey) {
  // The row's kept value is deliberately not used: even keys that an editable field keeps, such as
  // Ctrl+C, must be refused here.
  const KeyCase& c = GetParam();
  QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
  QLineEdit readOnly;
  readOnly.setReadOnly(true);
  QLabel label;
  // A combo box is not editable unless told to be, so this one has no text field to type in.
  QComboBox list;
  EXPECT_FALSE(TextFieldKeepsKey(&readOnly, key)) << c.name << " in a read-only field";
  EXPECT_FALSE(TextFieldKeepsKey(&label, key)) << c.name << " on a label";
  EXPECT_FALSE(TextFieldKeepsKey(&list, key)) << c.name << " on a closed list";
  EXPECT_FALSE(TextFieldKeepsKey(nullptr, key)) << c.name << " with no focus";
}

// Tests are named by row number, because the names in the table contain spaces and plus signs,
// which GoogleTest does not accept in a test name. Ctrl+S is number 11, and a row inserted above
// it would shift that number.
INSTANTIATE_TEST_SUITE_P(Keys, TextFieldKeysTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::to_string(info.index); });

}  // namespace

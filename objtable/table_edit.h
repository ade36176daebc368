// The object table's formula bar: a tool-bar button hosting the single-line edit in which the user
// edits the focused cell's text. Enter accepts, Escape cancels, and every change tells the view
// that the user is editing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QLineEdit>

#include "toolkit/buttons/edit_box_button.h"

class QKeyEvent;

// The edit box's change notification (also when the program sets the text).
inline constexpr uint32_t kEnChange = 0x300;
// The edit style the button gives its box: it scrolls sideways.
inline constexpr uint32_t kEsAutoHScroll = 0x80;

// Word-break queries, as the edit control asks them.
inline constexpr int kWbLeft = 0;
inline constexpr int kWbRight = 1;
inline constexpr int kWbIsDelimiter = 2;

// The formula rule for word moves and double-click selection: words end at spaces, quotes,
// brackets, operators, full stops and semicolons. Answers a position, or 0/1 for kWbIsDelimiter;
// 0 for null text or other codes. One word-break state is shared by every table edit box.
int TableWordBreak(const char16_t* text, int position, int length, int code);
bool IsTableWordDelimiter(char16_t character);

class CTableEdit : public QLineEdit {
 public:
  explicit CTableEdit(QWidget* parent = nullptr);

  // The keys the edit takes before the frame's accelerators: true when it used the key. Without
  // an active view it leaves every key to the plain edit.
  bool PreTranslateKey(const QKeyEvent& event);
  // Tells the active view that the text changed (command 36555).
  static void NotifyEditStarted();
  // The word under the position, by the table's word-break rule.
  void SelectWordAt(int position);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // Deletes the selection; with none, the character before (or after) the caret first.
  void DeleteCharacter(bool before);
  void MoveByWord(bool right, bool select);
};

class CTableEditToolbarBtn : public CKVSToolbarEditBoxButton {
 public:
  CTableEditToolbarBtn();
  CTableEditToolbarBtn(uint32_t commandId, int width);

  std::string_view GetClassName() const override { return "CTableEditToolbarBtn"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  QLineEdit* CreateControl(QWidget* bar, const RECT& rect) override;
  bool NotifyCommand(uint32_t code) override;
  void OnMove() override;

  CTableEdit* GetEdit() const;
  // The button's text without the change counting as typed by the user.
  void SetEditText(const std::u16string& text);
};

// Lets the toolkit make the button again when it loads a saved bar layout; once per run.
void RegisterTableEditButtonClass();

// The state of an open text edit: the edited text, the selection and caret, the format rows in
// force at the caret and the typing format. Drawing the caret and the highlight is the view's.
#pragma once

#include <cstdint>

#include "model/text/text_rows.h"

class CKVText;
class CKVParagraphRow;

// A place in the edited text: character index and layout line.
struct KVTextPosition {
  int32_t charIndex = 0;
  int32_t lineIndex = 0;
};

class CKVTextEditor {
 public:
  // Bits of the edit's change word.
  static constexpr uint32_t kTextChanged = 0x1;

  CKVTextEditor() = default;
  CKVTextEditor(const CKVTextEditor&) = delete;
  CKVTextEditor& operator=(const CKVTextEditor&) = delete;
  ~CKVTextEditor() = default;

  // Keeps the text (not owned) and starts with the caret at its beginning.
  void BeginEdit(CKVText* text);
  // Caret, selection and rows back to the start of the held text; nothing is drawn.
  void ResetCaretState();

  CKVText* GetText() const { return m_text; }
  const KVTextPosition& GetSelectionStart() const { return m_selectionStart; }
  const KVTextPosition& GetSelectionEnd() const { return m_selectionEnd; }
  const KVTextPosition& GetAnchor() const { return m_anchor; }
  CKVCharacterRow* GetCurrentCharacterRow() const { return m_currentCharacterRow; }
  CKVParagraphRow* GetCurrentParagraphRow() const { return m_currentParagraphRow; }
  CKVCharacterRow& GetTypingFormat() { return m_typingFormat; }
  uint32_t GetChangeBits() const { return m_changeBits; }
  void MarkChanged() { m_changeBits |= kTextChanged; }
  bool IsHighlightDrawn() const { return m_highlightDrawn; }
  bool IsInOuterScope() const { return m_outerScope; }
  bool IsTypingRun() const { return m_typingRun; }
  bool FollowsCaret() const { return m_caretFollow; }

 private:
  CKVText* m_text = nullptr;  // not owned
  KVTextPosition m_selectionStart;
  KVTextPosition m_selectionEnd;
  // The previous selection, kept to redraw its highlight.
  KVTextPosition m_savedSelectionStart;
  KVTextPosition m_savedSelectionEnd;
  // The fixed end of the selection; the caret is at the other.
  KVTextPosition m_anchor;
  CKVCharacterRow* m_currentCharacterRow = nullptr;
  CKVParagraphRow* m_currentParagraphRow = nullptr;
  CKVCharacterRow m_typingFormat;
  uint32_t m_changeBits = 0;
  bool m_highlightDrawn = false;
  // An editing step found the change tracker's scope open and leaves the user action to it.
  bool m_outerScope = false;
  // Set after each typed character, passed with the next replacement.
  bool m_typingRun = false;
  // The caret is placed again whenever the current rows are refreshed.
  bool m_caretFollow = false;
};

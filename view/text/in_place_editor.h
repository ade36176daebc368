// Editing the text of one object directly on the drawing: the caret and selection inside the
// text, typed characters and keys turned into edits of its string, and pasting. All edits of one
// editing session form one undo step of the document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CKalvenView;
class CKVText;
class QMimeData;
namespace kvplatform {
class Clipboard;
}

// A key as the view's key handling passes it on.
struct KVKeyRecord {
  int32_t key = 0;  // Qt key code
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

class CKVInPlaceEditor {
 public:
  explicit CKVInPlaceEditor(CKalvenView& view);
  CKVInPlaceEditor(const CKVInPlaceEditor&) = delete;
  CKVInPlaceEditor& operator=(const CKVInPlaceEditor&) = delete;

  // ---- the session ----
  // Starts editing the text (true when it is, or already was, edited); with selectAll the whole
  // text is selected, otherwise the caret is at its start.
  bool BeginTextEdit(CKVText* text, bool selectAll);
  // Ends the session; its edits stay as one undo step.
  void FinishTextEdit();
  bool IsEditing() const { return m_text != nullptr; }
  CKVText* GetEditedText() const { return m_text; }
  // The text block of the first selected drawable, made when `create` is set and it has none.
  CKVText* GetFirstSelectedText(bool create) const;

  // ---- input ----
  // A typed character. Without a session, a printable character (above the space) starts
  // editing the first selected object's text and replaces all of it.
  bool OnCharToEditor(char16_t character);
  // Text committed by an input method or typed as several UTF-16 units (surrogate pairs).
  bool OnTextToEditor(std::u16string_view text);
  // Keys the editor handles itself; false leaves the key to the view.
  bool HandleEditKey(const KVKeyRecord& key);
  // Paste: rich text first, then Unicode text, then 8-bit text. A rich text the reader cannot
  // use falls back to the plain forms; nothing usable pastes nothing.
  bool PasteFrom(const kvplatform::Clipboard& clipboard);
  // Drop or paste of Qt mime data through the same path.
  bool PasteMime(const QMimeData& data);
  // Whether a drag's data can be dropped into the edited text.
  bool CanTakeDrop(const QMimeData& data) const;
  // The selection as rich and plain text, for the system clipboard or a drag.
  void CopySelectionTo(QMimeData& data) const;
  // Cut, copy and paste through the system clipboard.
  bool CopySelection() const;
  bool CutSelection();
  bool PasteText();
  // Turns a character style bit on over the selection, or off when all of it has the bit.
  bool ToggleCharacterStyle(int32_t bit);

  // ---- editing ----
  void SelectRange(int32_t first, int32_t last);
  void SelectAll();
  bool ReplaceSelection(std::u16string_view characters);
  bool DeleteBackward();
  bool DeleteForward();
  int32_t GetSelectionStart() const { return m_start; }
  int32_t GetSelectionEnd() const { return m_end; }
  bool IsOverwriteMode() const { return m_overwrite; }
  void ToggleOverwriteMode() { m_overwrite = !m_overwrite; }

 private:
  int32_t TextLength() const;
  // False, ending the session silently, when the edited text is no longer the selected one.
  bool CheckSession();
  // Runs one change of the text inside the session's undo step.
  void BeginEditAction();
  // Collapses the selection at the caret; a caret below 0 keeps the selection.
  void EndEditAction(int32_t caret);
  bool ReplaceRange(int32_t first, int32_t last, std::u16string_view characters, bool continued);
  void MoveCaret(int32_t position, bool extend);
  int32_t LineStart(int32_t position) const;
  int32_t LineEnd(int32_t position) const;
  int32_t NextWordStart(int32_t position) const;
  int32_t PrevWordEnd(int32_t position) const;
  char16_t ConvertSymbolCharacter(char16_t character) const;
  void Redraw();

  CKalvenView& m_view;
  CKVText* m_text = nullptr;  // not owned
  int32_t m_start = 0;
  int32_t m_end = 0;
  int32_t m_anchor = 0;
  bool m_continuation = false;
  bool m_overwrite = false;
  // The undo step the session's first edit made; later edits are added to it while it is
  // still the document's newest step.
  const void* m_sessionStep = nullptr;
};

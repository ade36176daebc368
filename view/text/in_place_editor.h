// Editing the text of one object directly on the drawing: the caret and selection inside the
// text, typed characters and keys turned into edits of its string, and pasting. All edits of one
// editing session form one undo step of the document.
#pragma once

#include <QPolygon>
#include <QRegion>
#include <QTimer>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/text/text_rows.h"

class KVToolHost;
class CKVPlaceObject;
class CKVText;
class QMimeData;
class QPainter;
struct KVTextFormatRequest;
namespace kvplatform {
class Clipboard;
}

// The eight I-beam cursors, one for every eighth of a half turn of the text.
inline constexpr int32_t kCursorIBeamFirst = 3060;
inline constexpr int32_t kCursorIBeamCount = 8;

// Whether edits grow the text's box (or its shape) to fit the text; process-wide, off at start.
bool& TextAutoExpandMode();

// A key as the view's key handling passes it on.
struct KVKeyRecord {
  int32_t key = 0;  // Qt key code
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

class CKVInPlaceEditor {
 public:
  explicit CKVInPlaceEditor(KVToolHost& view);
  CKVInPlaceEditor(const CKVInPlaceEditor&) = delete;
  CKVInPlaceEditor& operator=(const CKVInPlaceEditor&) = delete;

  // ---- the session ----
  // Starts editing the text (true when it is, or already was, edited); with selectAll the whole
  // text is selected, otherwise the caret is at its start.
  bool BeginTextEdit(CKVText* text, bool selectAll);
  // Ends the session; its edits stay as one undo step. An automatic zoom goes back now, or at
  // the next button release.
  void FinishTextEdit(bool restoreZoomNow = true);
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
  // Drop or paste of Qt mime data through the same path; `rich` and `plain` say which of its
  // forms may be taken.
  bool PasteMime(const QMimeData& data, bool rich = true, bool plain = true);
  // Whether a drag's data can be dropped into the edited text.
  bool CanTakeDrop(const QMimeData& data) const;
  // The selection as rich and plain text, for the system clipboard or a drag.
  void CopySelectionTo(QMimeData& data) const;
  // Cut, copy and paste through the system clipboard.
  bool CopySelection() const;
  bool CutSelection();
  bool PasteText();
  // Paste Special into the text: only the one format asked for (rich text, or plain text for the
  // 8-bit and Unicode text formats); any other format pastes nothing.
  bool PasteTextFormat(int32_t format);
  // Turns a character style bit on over the selection, or off when all of it has the bit. With a
  // caret only, the bit changes the format the next typed characters take.
  bool ToggleCharacterStyle(int32_t bit);
  // Sets the face (a face-table index) or the size in points of the selected characters. With a
  // caret only, the value changes the format the next typed characters take.
  bool SetCharacterFace(int32_t faceIndex);
  bool SetCharacterSize(int32_t points);
  // The format shared by the selected characters (the caret's with a caret only), with the
  // character comparison mask of what is uniform; null without a session.
  const CKVCharacterRow* GetSelectionFormat(uint32_t& mask) const;
  // Paragraph alignment of the paragraphs the selection touches: 0 left, 1 centre, 2 right.
  bool AlignParagraphs(int32_t alignment);

  // ---- format requests (edit_format_requests.cpp) ----
  // A request's kind and value, inside the session's undo step: a character request on the
  // selected characters (on a caret, on the format the next typed characters take), a paragraph
  // request on the paragraphs the selection touches, a text-block or tab request on the text.
  bool ApplyCharRequest(const KVTextFormatRequest& request);
  bool ApplyParaRequest(const KVTextFormatRequest& request);
  bool ApplyTextBlockRequest(const KVTextFormatRequest& request);
  bool ApplyTabRequest(const KVTextFormatRequest& request);

  // ---- hyperlinks of the edited text (edit_hyperlinks.cpp) ----
  // A selection, or a caret on a linked character: a link can be set there.
  bool HasHyperlinkAtSelection() const;
  // The link id of the character at the selection start; 0 for none.
  int32_t GetHyperlinkAtCaret() const;
  // Gives the selected characters the link (0 removes it), inside the session's undo step. A caret
  // takes the extent of the link around it, else of the word; false, changing nothing, without one.
  bool SetHyperlink(int32_t linkId);

  // ---- editing ----
  void SelectRange(int32_t first, int32_t last);
  void SelectAll();
  bool ReplaceSelection(std::u16string_view characters);
  bool DeleteBackward();
  bool DeleteForward();
  int32_t GetSelectionStart() const { return m_start; }
  int32_t GetSelectionEnd() const { return m_end; }
  bool IsOverwriteMode() const { return m_overwrite; }
  bool HasTextSelection() const { return m_text != nullptr && m_start != m_end; }
  // False for a locked text, which refuses every change.
  bool CanChangeText() const;
  void ToggleOverwriteMode() { m_overwrite = !m_overwrite; }

  // ---- typing format (typing_format.cpp) ----
  // The format a style change on a caret left for the next typed characters; null when there is
  // none. Any caret movement or edit forgets it.
  const CKVCharacterRow* GetPendingFormat() const {
    return m_pendingActive ? &m_pendingFormat : nullptr;
  }
  // Whether the font is a symbol font in the document's font table (character set 2).
  bool IsSymbolFont(int32_t fontId) const;

  // ---- the mouse inside the edited text (edit_mouse.cpp); points in model units ----
  // Whether a point lies in the edited text's box or on its characters.
  bool ContainsPoint(KV_DPOINT point) const;
  // The press places the caret at the character position under it (Shift too: only the arrow
  // keys extend); the button then selects while it is held.
  void OnEditMouseDown(KV_DPOINT point);
  void OnEditMouseMove(KV_DPOINT point);
  void OnEditMouseUp();
  bool IsMouseSelecting() const { return m_mouseSelecting; }
  // Selects the word under the caret with the spaces up to the next word.
  void OnEditDoubleClick(KV_DPOINT point);
  // The I-beam cursor that leans with the edited text as the view shows it.
  int32_t CursorAt(KV_DPOINT point) const;
  // The I-beam of eight, 3060 to 3067, for a text angle in [-pi, pi].
  static int32_t CursorForAngle(double angle);

  // ---- caret and highlight (edit_highlight.cpp) ----
  // They are drawn by inverting the shown picture over the back buffer, which never holds them:
  // showing, hiding and blinking repaint only their own pixels.
  // The caret as a device line from the top of its line to the bottom, leaning with the text;
  // empty while the selection is not collapsed or nothing is edited.
  QPolygon GetCaretLine() const;
  // The selection as one device quadrilateral per line it covers; empty for a caret.
  std::vector<QPolygon> GetSelectionQuads() const;
  // The device pixels the caret or highlight covers (the caret even while blinked away).
  QRegion GetHighlightRegion() const;
  bool IsCaretBlinkedAway() const { return m_blinkHidden; }
  bool IsCaretTimerActive() const { return m_blinkTimer.isActive(); }
  // One blink: only with a caret (no selection) and no user action open on the document.
  void BlinkCaret();
  // Inverts the caret or highlight within the painter's clip (the view's paint event).
  void PaintHighlight(QPainter& painter) const;
  // The length of the edited text in characters; 0 when nothing is edited.
  int32_t TextLength() const;

 private:
  // False, ending the session silently, when the edited text is no longer the selected one.
  bool CheckSession();
  // Runs one change of the text inside the session's undo step.
  void BeginEditAction();
  // Runs `apply` on the request, its history set, inside one edit action; the selection stays.
  bool ApplyKeepingSelection(KVTextFormatRequest request, void (CKVText::*apply)(const KVTextFormatRequest&));
  // Collapses the selection at the caret; a caret below 0 keeps the selection.
  void EndEditAction(int32_t caret);
  bool ReplaceRange(int32_t first, int32_t last, std::u16string_view characters, bool continued);
  void MoveCaret(int32_t position, bool extend);
  int32_t LineStart(int32_t position) const;
  int32_t LineEnd(int32_t position) const;
  int32_t NextWordStart(int32_t position) const;
  int32_t PrevWordEnd(int32_t position) const;
  char16_t ConvertSymbolCharacter(char16_t character) const;
  // The character row typed characters join: the one before the caret, or the first.
  const CKVCharacterRow* CaretFormat() const;
  // One character value (a CKVText request kind) over the selection, or for the next typed text.
  bool ApplyCharacterValue(int32_t kind, int32_t value);
  // After [first, first + count) was typed or pasted: the pending format, or the language of
  // symbol-font text, goes onto those characters, and addresses among them become links.
  void ApplyTypingFormat(int32_t first, int32_t count, bool typed);
  // Addresses in [first, last) become links, inside the session's undo step.
  void DetectLinks(int32_t first, int32_t last);
  // ---- auto-expand (auto_expand.cpp) ----
  // The object that grows: the shape when the text fills it, else the text's own box.
  CKVPlaceObject* ExpandTarget() const;
  void RememberStartSize();
  // With Text Auto Expand Mode on, inside the current edit action.
  void AutoExpandText();
  void Redraw(bool scroll);
  // Shows the caret or highlight as it is now, repainting only where it was and where it is;
  // with scroll, the view first scrolls the moving end of the selection into the window.
  void RefreshHighlight(bool scroll);
  void ScrollCaretIntoView();
  // The caret position under a model point.
  int32_t PositionAt(KV_DPOINT point) const;
  // Device quadrilateral of [from, to) on one laid-out line, from its top over its height.
  QPolygon LineQuad(int32_t line, int32_t from, int32_t to) const;

  KVToolHost& m_host;  // the view the editor works in
  CKVText* m_text = nullptr;  // not owned
  int32_t m_start = 0;
  int32_t m_end = 0;
  int32_t m_anchor = 0;
  bool m_continuation = false;
  bool m_overwrite = false;
  // The undo step the session's first edit made; later edits are added to it while it is
  // still the document's newest step.
  const void* m_sessionStep = nullptr;
  bool m_mouseSelecting = false;
  bool m_blinkHidden = false;
  // The session changed the string: the word typed last may be an address.
  bool m_stringChanged = false;
  CKVCharacterRow m_pendingFormat;
  bool m_pendingActive = false;
  // The size the expanding object had when the edit began; it never shrinks below it.
  double m_startWidth = 0.0;
  double m_startHeight = 0.0;
  // Where the caret or highlight was last shown, to repaint when it moves.
  QRegion m_shownHighlight;
  QTimer m_blinkTimer;
};

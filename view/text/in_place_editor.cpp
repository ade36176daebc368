/*
 * Turns typed characters, keys and pastes into edits of one text block and keeps the caret and
 * selection that go with them. Input first passes through CheckSession, which ends the session
 * when the text is no longer the selected one and clamps the positions to its length. A change
 * then runs between BeginEditAction and EndEditAction, which gather the session's edits into one
 * undo step while no other step comes between them. Positions index UTF-16 units; m_start stays at
 * or below m_end, and m_anchor is the end that stays put while Shift moves the other.
 */
#include "view/text/in_place_editor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <cwctype>

#include "model/cells/objects/commands/command_history.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "model/text/text_clipboard.h"
#include "platform/clipboard.h"
#include "platform/code_pages.h"
#include "shell/clipboard/clipboard_formats.h"
#include "view/commands/clipboard/paste_formats.h"
#include "view/tools/tool_host.h"

namespace {

// The code page the 8-bit characters of symbol fonts come from.
constexpr int kSymbolCodePage = 42;
// Pasted text beyond this many bytes per format is not read.
constexpr size_t kMaxPasteBytes = 16u * 1024u * 1024u;
// Single bits, since ToggleCharacterStyle takes one style bit to turn on or off.
constexpr int32_t kStyleBold = 1;
constexpr int32_t kStyleItalic = 2;
constexpr int32_t kStyleUnderline = 4;
const char* const kRtfMimeType = "text/rtf";

// Qt's own test knows only "text/plain"; the program itself, and others, may give only the UTF-8
// form, which QMimeData::text() reads as well.
bool HoldsPlainText(const QMimeData& data) {
  return data.hasText() || data.hasFormat(QStringLiteral("text/plain;charset=utf-8"));
}

constexpr int kCaretBlinkMilliseconds = 500;

// Decides where Ctrl+arrow stops and what a double-click selects, through NextWordStart and
// PrevWordEnd.
bool IsWordCharacter(char16_t c) { return std::iswalnum(static_cast<wint_t>(c)) != 0; }

}  // namespace

// Only prepares the blink timer; it is not started here. The lambda may hold `this` because the
// timer is a member, so the connection goes away together with the editor.
CKVInPlaceEditor::CKVInPlaceEditor(KVToolHost& view) : m_host(view) {
  m_blinkTimer.setInterval(kCaretBlinkMilliseconds);
  QObject::connect(&m_blinkTimer, &QTimer::timeout, [this] { BlinkCaret(); });
}

// Looks only at which formats are offered; the bytes are read and their size checked later, in
// PasteMime.
bool CKVInPlaceEditor::CanTakeDrop(const QMimeData& data) const {
  if (m_text == nullptr) return false;
  return HoldsPlainText(data) || data.hasFormat(QString::fromLatin1(kRtfMimeType)) ||
         data.hasFormat(QStringLiteral("application/rtf"));
}

// Zero without a session, which lets callers clamp positions without testing m_text first.
int32_t CKVInPlaceEditor::TextLength() const {
  return m_text == nullptr ? 0 : m_text->GetTextLength();
}

// ---- the session ----

CKVText* CKVInPlaceEditor::GetFirstSelectedText(bool create) const {
  for (const KVSelectionEntry& entry : m_host.GetSelectionList()) {
    CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr;
    if (paint == nullptr) continue;
    // The first drawable decides, even when it has no text: without `create` the result is then
    // null, and later entries of the selection are not tried.
    return create ? paint->GetTextBlock() : paint->FindTextBlock();
  }
  return nullptr;
}

bool CKVInPlaceEditor::BeginTextEdit(CKVText* text, bool selectAll) {
  if (text == nullptr) return false;
  // Beginning again on the text already being edited keeps its caret, selection and undo step, and
  // `selectAll` is ignored.
  if (text == m_text) return true;
  // The previous session has to end while m_text still points to its text, because ending it may
  // add links and repaints that text.
  FinishTextEdit();
  m_host.AutoZoomForTextEdit(text);
  m_text = text;
  m_text->UpdateLocalFrame();
  m_start = m_end = m_anchor = 0;
  m_continuation = false;
  // With no step remembered, the first edit of this session cannot join the step of the session
  // before.
  m_sessionStep = nullptr;
  m_stringChanged = false;
  m_pendingActive = false;
  RememberStartSize();
  if (selectAll) {
    // The anchor stays at 0, so Shift with an arrow key moves the far end of the full selection.
    m_end = TextLength();
  }
  Redraw(false);
  return true;
}

void CKVInPlaceEditor::FinishTextEdit(bool restoreZoomNow) {
  if (m_text == nullptr) return;
  m_mouseSelecting = false;
  m_pendingActive = false;
  // The word typed last, not yet followed by a space, may be an address.
  if (m_stringChanged && CheckSession()) DetectLinks(-1, -1);
  // CheckSession above may have ended the session and cleared m_text, so it is tested again before
  // the text is used.
  if (m_text == nullptr) return;
  m_stringChanged = false;
  // Repaints while the text is still known. The highlight is refreshed once more after m_text is
  // cleared, when there is no caret or selection left to show.
  Redraw(false);
  m_text = nullptr;
  m_sessionStep = nullptr;
  m_start = m_end = m_anchor = 0;
  m_continuation = false;
  RefreshHighlight(false);
  m_host.OnTextEditEnded(restoreZoomNow);
}

// Call this before using m_text on any path that input can reach. It asks for the selected text
// without creating one, so a mere check leaves the document unchanged.
bool CKVInPlaceEditor::CheckSession() {
  if (m_text == nullptr) return false;
  // The edited object left the selection (deleted, undone, replaced): the session ends without
  // touching the text, which may be gone.
  if (GetFirstSelectedText(false) != m_text) {
    m_text = nullptr;
    m_sessionStep = nullptr;
    m_start = m_end = m_anchor = 0;
    m_continuation = false;
    m_mouseSelecting = false;
    RefreshHighlight(false);
    return false;
  }
  // The string may have become shorter since the last input, for instance through an undo, and
  // stale positions would point past its end.
  const int32_t length = TextLength();
  m_start = std::min(m_start, length);
  m_end = std::min(m_end, length);
  m_anchor = std::min(m_anchor, length);
  return true;
}

// ---- input ----

bool CKVInPlaceEditor::OnCharToEditor(char16_t character) {
  if (!CheckSession()) {
    // A space or control character does not open a session, and nothing opens one while the tool
    // host is tracking; the character then goes back to the caller.
    if (m_host.IsTracking() || character < 33) return false;
    // Everything is selected on entry, so the character replaces the old text through the same
    // ReplaceRange call as any other.
    if (!BeginTextEdit(GetFirstSelectedText(true), true)) return false;
  }
  // Control characters other than Enter and Tab are not text.
  if (character < 32 && character != u'\r' && character != u'\t' && character != u'\n') {
    // Reported as handled although nothing is inserted, so the caller does not use it for
    // something else.
    return true;
  }
  character = ConvertSymbolCharacter(character);
  if (character == u'\r') character = u'\n';
  int32_t last = m_end;
  // Overwriting takes in the character after the caret: with the caret at 2 in "abcd", typing X
  // replaces [2, 3) and gives "abXd". At the end of the text, with a selection or for a line
  // break, it inserts as usual.
  if (m_overwrite && m_start == m_end && character != u'\n' && m_end < TextLength()) ++last;
  const char16_t one[1] = {character};
  const int32_t first = m_start;
  if (ReplaceRange(first, last, std::u16string_view(one, 1), m_continuation)) {
    // The new character is at `first`; m_start has already moved past it. The pending format is
    // still there because ReplaceRange drops it only for deletions.
    ApplyTypingFormat(first, 1, true);
    // Lets the next character or Backspace merge with this edit, until a caret move or another
    // kind of edit clears the flag.
    m_continuation = true;
  }
  return true;
}

bool CKVInPlaceEditor::OnTextToEditor(std::u16string_view text) {
  if (text.empty()) return false;
  // A single unit takes the typing path, which also handles overwrite mode and symbol fonts;
  // longer text is inserted without either.
  if (text.size() == 1) return OnCharToEditor(text[0]);
  if (!CheckSession()) {
    if (m_host.IsTracking()) return false;
    if (!BeginTextEdit(GetFirstSelectedText(true), true)) return false;
  }
  std::u16string clean;
  for (char16_t c : text) {
    if (c >= 32 || c == u'\t') clean.push_back(c);
    else if (c == u'\r' || c == u'\n') clean.push_back(u'\n');
  }
  const int32_t first = m_start;
  if (ReplaceRange(first, m_end, clean, m_continuation)) {
    ApplyTypingFormat(first, static_cast<int32_t>(clean.size()), true);
    m_continuation = true;
  }
  return true;
}

// Only values below 256 can be 8-bit symbol characters. The character comes back unchanged when
// the caret's font is not a symbol font or the conversion does not yield exactly one unit.
char16_t CKVInPlaceEditor::ConvertSymbolCharacter(char16_t character) const {
  if (character >= 256 || m_text == nullptr) return character;
  const CKVCharacterRow* format = CaretFormat();
  if (format == nullptr || !IsSymbolFont(format->GetFaceIndex())) return character;
  char16_t out[2] = {0, 0};
  if (kvplatform::ByteToWideChar(static_cast<uint8_t>(character), out, kSymbolCodePage) == 1) {
    return out[0];
  }
  return character;
}

// Returns true for a key that was used up, even if it changed nothing, and false to leave it to
// the view. Up, Down, Home and End work on lines between line breaks, not on wrapped lines.
bool CKVInPlaceEditor::HandleEditKey(const KVKeyRecord& key) {
  if (!CheckSession()) return false;
  const int32_t length = TextLength();
  const bool collapsed = m_start == m_end;
  // The end that moves while Shift extends the selection.
  const int32_t active = m_anchor == m_start ? m_end : m_start;
  switch (key.key) {
    case Qt::Key_Left: {
      if (key.ctrl) {
        // PrevWordEnd gives the index of a character, so adding 1 puts the caret just after it;
        // its -1 for no earlier word becomes position 0.
        const int32_t target = PrevWordEnd(key.shift ? active : m_start) + 1;
        MoveCaret(std::max(0, target), key.shift);
      } else if (key.shift) {
        MoveCaret(std::max(0, active - 1), true);
      } else {
        // With a selection, a plain arrow key only collapses it, Left to its start and Right to
        // its end, without a further step.
        MoveCaret(collapsed ? std::max(0, m_start - 1) : m_start, false);
      }
      return true;
    }
    case Qt::Key_Right: {
      if (key.ctrl) {
        MoveCaret(NextWordStart(key.shift ? active : m_end), key.shift);
      } else if (key.shift) {
        MoveCaret(std::min(length, active + 1), true);
      } else {
        MoveCaret(collapsed ? std::min(length, m_end + 1) : m_end, false);
      }
      return true;
    }
    case Qt::Key_Up: {
      if (key.ctrl) return false;
      const int32_t from = key.shift ? active : m_start;
      const int32_t lineStart = LineStart(from);
      if (lineStart == 0) {
        MoveCaret(0, key.shift);
      } else {
        const int32_t column = from - lineStart;
        const int32_t previousStart = LineStart(lineStart - 1);
        // Keeps the column but stops before the break of a shorter line: in "ab\ncdef" Up from 7
        // has column 4 and goes to min(0 + 4, 2) = 2, the end of "ab".
        MoveCaret(std::min(previousStart + column, lineStart - 1), key.shift);
      }
      return true;
    }
    case Qt::Key_Down: {
      if (key.ctrl) return false;
      const int32_t from = key.shift ? active : m_end;
      const int32_t lineEnd = LineEnd(from);
      if (lineEnd >= length) {
        MoveCaret(length, key.shift);
      } else {
        const int32_t column = from - LineStart(from);
        // The line below starts just after the break at lineEnd. In "abcd\nef" Down from 4 gives
        // min(5 + 4, 7) = 7, the end of the shorter line.
        MoveCaret(std::min(lineEnd + 1 + column, LineEnd(lineEnd + 1)), key.shift);
      }
      return true;
    }
    case Qt::Key_Home:
      MoveCaret(key.ctrl ? 0 : LineStart(key.shift ? active : m_start), key.shift);
      return true;
    case Qt::Key_End: {
      int32_t target = key.ctrl ? length : LineEnd(key.shift ? active : m_end);
      if (!key.ctrl && key.shift && target < length) ++target;  // the line's break too
      MoveCaret(target, key.shift);
      return true;
    }
    case Qt::Key_Backspace:
      // Ctrl+Backspace is used up without deleting anything; with Shift as well, the key is left
      // to the view.
      if (key.ctrl) return !key.shift;
      DeleteBackward();
      return true;
    case Qt::Key_Delete:
      if (key.ctrl) return !key.shift;
      if (key.shift) {
        CutSelection();
        return true;
      }
      DeleteForward();
      return true;
    case Qt::Key_Insert:
      // The paste or copy still runs, and `|| true` reports the key as handled whatever its
      // result.
      if (key.shift && !key.ctrl) return PasteText() || true;
      if (key.ctrl && !key.shift) return CopySelection() || true;
      return false;
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_B:
    case Qt::Key_I:
    case Qt::Key_U:
    case Qt::Key_E:
    case Qt::Key_L:
    case Qt::Key_R:
      // Ctrl alone makes these letters commands; without it they are left to arrive as typed
      // characters.
      if (!key.ctrl || key.shift) return false;
      switch (key.key) {
        case Qt::Key_E: AlignParagraphs(1); break;
        case Qt::Key_L: AlignParagraphs(0); break;
        case Qt::Key_R: AlignParagraphs(2); break;
        case Qt::Key_A: SelectAll(); break;
        case Qt::Key_C: CopySelection(); break;
        case Qt::Key_V: PasteText(); break;
        case Qt::Key_X: CutSelection(); break;
        case Qt::Key_B: ToggleCharacterStyle(kStyleBold); break;
        case Qt::Key_I: ToggleCharacterStyle(kStyleItalic); break;
        default: ToggleCharacterStyle(kStyleUnderline); break;
      }
      return true;
    default: return false;
  }
}

// Tries the formats from richest to plainest, going on to the next only while nothing has been
// inserted. The document and lock tests come before BeginEditAction, so a refused paste opens no
// undo step.
bool CKVInPlaceEditor::PasteFrom(const kvplatform::Clipboard& clipboard) {
  if (!CheckSession()) return false;
  CKVDocument* document = m_host.GetDocument();
  if (document == nullptr) return false;
  // A locked text refuses pastes silently, as it refuses typing.
  if (m_text->GetTextCell().IsValueLocked()) return false;
  // The clipboard interface reads through a non-const object; nothing here changes it.
  auto& source = const_cast<kvplatform::Clipboard&>(clipboard);
  // Kept because EndEditAction moves m_start: a paste of 5 characters at 3 leaves the caret at 8,
  // while the formatting below still has to begin at 3.
  const int32_t first = m_start;
  BeginEditAction();
  CKVCommandHistory* history = &document->GetHistory();
  int32_t count = 0;
  if (clipboard.GetDataSize(kvplatform::kClipboardRtf) > 0 &&
      clipboard.GetDataSize(kvplatform::kClipboardRtf) <= kMaxPasteBytes) {
    count = PasteRtf(source, *m_text, history, m_start, m_end);
  }
  const bool rich = count > 0;
  if (count == 0 && clipboard.GetDataSize(kvplatform::kClipboardUnicodeText) > 0 &&
      clipboard.GetDataSize(kvplatform::kClipboardUnicodeText) <= kMaxPasteBytes) {
    count = PasteUnicodeText(source, *m_text, history, m_start, m_end);
  }
  if (count == 0 && clipboard.GetDataSize(kvplatform::kClipboardText) > 0 &&
      clipboard.GetDataSize(kvplatform::kClipboardText) <= kMaxPasteBytes) {
    count = PasteAnsiText(source, *m_text, history, m_start, m_end);
  }
  EndEditAction(first + count);
  m_continuation = false;
  if (count <= 0) return false;
  m_stringChanged = true;
  // Plain text takes the caret's pending format and its addresses become links; rich text
  // brings its own formats.
  if (rich) {
    m_pendingActive = false;
  } else {
    ApplyTypingFormat(first, count, false);
  }
  return true;
}

// Copies the permitted forms into a memory clipboard, so drops, pastes and Paste Special share
// PasteFrom and its order of formats.
bool CKVInPlaceEditor::PasteMime(const QMimeData& data, bool rich, bool plain) {
  kvplatform::MemoryClipboard clipboard;
  for (const char* format : {kRtfMimeType, "application/rtf", "text/richtext"}) {
    if (!rich) break;
    if (!data.hasFormat(QString::fromLatin1(format))) continue;
    const QByteArray bytes = data.data(QString::fromLatin1(format));
    // An empty or oversized form is passed over, and the next rich format name is tried.
    if (bytes.isEmpty() || static_cast<size_t>(bytes.size()) > kMaxPasteBytes) continue;
    clipboard.SetData(kvplatform::kClipboardRtf, bytes.constData(),
                      static_cast<size_t>(bytes.size()));
    break;
  }
  if (plain && HoldsPlainText(data)) {
    const QString text = data.text();
    clipboard.SetUnicodeText(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                            static_cast<size_t>(text.size())));
  }
  return PasteFrom(clipboard);
}

void CKVInPlaceEditor::CopySelectionTo(QMimeData& data) const {
  if (m_text == nullptr || m_end <= m_start) return;
  kvplatform::MemoryClipboard clipboard;
  CopyTextAsRtf(clipboard, *m_text, m_start, m_end);
  CopyTextAsUnicode(clipboard, *m_text, m_start, m_end);
  const size_t size = clipboard.GetDataSize(kvplatform::kClipboardRtf);
  if (size > 0) {
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    // Cut down to the number of bytes GetData actually delivered, which may be less than the size
    // asked for.
    bytes.resize(static_cast<qsizetype>(
        clipboard.GetData(kvplatform::kClipboardRtf, bytes.data(), size)));
    data.setData(QString::fromLatin1(kRtfMimeType), bytes);
  }
  std::u16string plain;
  if (clipboard.GetUnicodeText(plain)) {
    data.setText(QString::fromUtf16(plain.data(), static_cast<qsizetype>(plain.size())));
  }
  // The 8-bit text, in the character set of the selection's first run, for programs that read
  // nothing else; the system clipboard keeps it without its closing zero.
  if (CopyTextAsAnsi(clipboard, *m_text, m_start, m_end)) {
    QByteArray bytes(static_cast<qsizetype>(clipboard.GetDataSize(kvplatform::kClipboardText)), '\0');
    bytes.resize(static_cast<qsizetype>(
        clipboard.GetData(kvplatform::kClipboardText, bytes.data(), static_cast<size_t>(bytes.size()))));
    if (bytes.endsWith('\0')) bytes.chop(1);
    data.setData(QString::fromLatin1(kMimeAnsiText.data(), static_cast<qsizetype>(kMimeAnsiText.size())), bytes);
  }
}

bool CKVInPlaceEditor::CopySelection() const {
  if (m_text == nullptr || m_end <= m_start) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  auto data = std::make_unique<QMimeData>();
  CopySelectionTo(*data);
  // QClipboard takes ownership of the mime data, hence the release().
  clipboard->setMimeData(data.release());
  return true;
}

bool CKVInPlaceEditor::CutSelection() {
  // The text is deleted only after the copy has succeeded; with no selection or no clipboard it
  // stays as it is. A locked text is copied, but ReplaceRange then refuses the deletion.
  if (!CopySelection()) return false;
  return ReplaceRange(m_start, m_end, {}, false);
}

bool CKVInPlaceEditor::PasteText() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
  return data != nullptr && PasteMime(*data);
}

// Clears `rich` or `plain` for PasteMime, so a form that was not asked for cannot step in when the
// chosen one is unusable.
bool CKVInPlaceEditor::PasteTextFormat(int32_t format) {
  const bool rich = format == kPasteFormatRichText;
  const bool plain = format == kPasteFormatText || format == kPasteFormatUnicodeText;
  if (!rich && !plain) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
  return data != nullptr && PasteMime(*data, rich, plain);
}

// ---- editing ----

void CKVInPlaceEditor::SelectRange(int32_t first, int32_t last) {
  const int32_t length = TextLength();
  first = std::clamp(first, 0, length);
  last = std::clamp(last, 0, length);
  if (last < first) std::swap(first, last);
  m_start = first;
  m_end = last;
  // For a non-empty range the anchor is left alone, so a caller that makes one has to set it
  // afterwards, as SelectAll does. It must equal one end of the range, or Shift+arrow would extend
  // from the wrong place.
  if (first == last) m_anchor = first;
  m_continuation = false;
  m_pendingActive = false;
  RefreshHighlight(true);
}

void CKVInPlaceEditor::SelectAll() {
  SelectRange(0, TextLength());
  m_anchor = 0;
}

bool CKVInPlaceEditor::ReplaceSelection(std::u16string_view characters) {
  if (m_start == m_end && characters.empty()) return false;
  return ReplaceRange(m_start, m_end, characters, false);
}

bool CKVInPlaceEditor::DeleteBackward() {
  if (m_start == m_end) {
    if (m_start == 0) return false;
    // Passing m_continuation lets a run of Backspaces merge into one edit. Deleting a selection
    // instead stands alone and ends the run.
    const bool done = ReplaceRange(m_start - 1, m_start, {}, m_continuation);
    if (done) m_continuation = true;
    return done;
  }
  const bool done = ReplaceRange(m_start, m_end, {}, false);
  m_continuation = false;
  return done;
}

bool CKVInPlaceEditor::DeleteForward() {
  if (m_start == m_end && m_end >= TextLength()) return false;
  // A caret deletes the one unit after it, a selection exactly its own range.
  const int32_t last = m_start == m_end ? m_end + 1 : m_end;
  const bool done = ReplaceRange(m_start, last, {}, false);
  m_continuation = false;
  return done;
}

// Needs a session and a document, which callers check first, and must be paired with
// EndEditAction, since it leaves a user action open.
void CKVInPlaceEditor::BeginEditAction() {
  CKVDocument* document = m_host.GetDocument();
  // The text's area before the change is repainted too: the text may shrink.
  m_host.DrawObject(m_text);
  document->BeginUserAction(true);
  CKVCommandHistory& history = document->GetHistory();
  // A later edit of the session joins the session's step while nothing came after it.
  if (m_sessionStep != nullptr && history.GetCurrentStep() == m_sessionStep) {
    history.ReopenLastStep(false);
  }
}

void CKVInPlaceEditor::EndEditAction(int32_t caret) {
  CKVDocument* document = m_host.GetDocument();
  // Growing the box comes before EndUserAction, so undo takes back the text and the new size
  // together.
  AutoExpandText();
  document->EndUserAction(false);
  // Laid out again now: the frame of its lines says where it is repainted and hit.
  m_text->UpdateLocalFrame();
  // Read only after the action is closed; BeginEditAction compares it with the newest step to
  // decide whether the next edit may join.
  m_sessionStep = document->GetHistory().GetCurrentStep();
  const int32_t length = TextLength();
  if (caret >= 0) {
    m_start = m_end = m_anchor = std::clamp(caret, 0, length);
  } else {
    m_start = std::min(m_start, length);
    m_end = std::min(m_end, length);
    m_anchor = std::min(m_anchor, length);
  }
  Redraw(true);
}

bool CKVInPlaceEditor::CanChangeText() const {
  return m_text != nullptr && !m_text->GetTextCell().IsValueLocked();
}

// The common path for typing, deleting and cutting: replaces [first, last) with `characters`,
// where an empty view deletes. `continued` asks the text to merge the edit with the one before.
bool CKVInPlaceEditor::ReplaceRange(int32_t first, int32_t last, std::u16string_view characters,
                                    bool continued) {
  CKVDocument* document = m_host.GetDocument();
  if (m_text == nullptr || document == nullptr) return false;
  // A locked text refuses changes silently.
  if (m_text->GetTextCell().IsValueLocked()) return false;
  BeginEditAction();
  KVTextEdit edit;
  edit.start = first;
  edit.end = last;
  edit.inserted = characters.data();
  edit.insertedLength = static_cast<int32_t>(characters.size());
  edit.merge = continued;
  edit.history = &document->GetHistory();
  edit.caret = first;
  const bool done = m_text->ReplaceText(edit, true);
  // The caret goes behind the inserted text: replacing [2, 5) with two characters leaves it at 4.
  // When the text refuses the edit, the selection collapses to its start.
  EndEditAction(done ? first + edit.insertedLength : m_start);
  if (done) m_stringChanged = true;
  // A deletion forgets the pending format; typed characters take it afterwards.
  if (characters.empty()) m_pendingActive = false;
  return done;
}

void CKVInPlaceEditor::MoveCaret(int32_t position, bool extend) {
  const int32_t length = TextLength();
  position = std::clamp(position, 0, length);
  if (!extend) {
    SelectRange(position, position);
    return;
  }
  // The anchor stays fixed and the range may flip around it: with the anchor at 5, moving to 3
  // selects [3, 5) and moving on to 8 selects [5, 8).
  m_start = std::min(m_anchor, position);
  m_end = std::max(m_anchor, position);
  m_continuation = false;
  m_pendingActive = false;
  RefreshHighlight(true);
}

// Steps back until the unit before is a line break, so a position just after a break is already a
// line start.
int32_t CKVInPlaceEditor::LineStart(int32_t position) const {
  const std::u16string& text = m_text->GetText();
  int32_t i = std::clamp(position, 0, static_cast<int32_t>(text.size()));
  while (i > 0 && text[static_cast<size_t>(i - 1)] != u'\n') --i;
  return i;
}

// Gives the position of the break itself, or the text length on the last line; LineEnd + 1 is
// therefore the start of the next line.
int32_t CKVInPlaceEditor::LineEnd(int32_t position) const {
  const std::u16string& text = m_text->GetText();
  const int32_t length = static_cast<int32_t>(text.size());
  int32_t i = std::clamp(position, 0, length);
  while (i < length && text[static_cast<size_t>(i)] != u'\n') ++i;
  return i;
}

// Skips the rest of the current word, then everything up to the next: in "one two" position 1
// gives 4. Without a next word it gives the text length.
int32_t CKVInPlaceEditor::NextWordStart(int32_t position) const {
  const std::u16string& text = m_text->GetText();
  const int32_t length = static_cast<int32_t>(text.size());
  int32_t i = std::clamp(position, 0, length);
  while (i < length && IsWordCharacter(text[static_cast<size_t>(i)])) ++i;
  while (i < length && !IsWordCharacter(text[static_cast<size_t>(i)])) ++i;
  return i;
}

// Gives the index of the last character of the word before the current one, or -1 if there is
// none: in "one two" position 7 walks back over "two" and the space to 2. Callers add 1 to get a
// caret position.
int32_t CKVInPlaceEditor::PrevWordEnd(int32_t position) const {
  const std::u16string& text = m_text->GetText();
  int32_t i = std::clamp(position, 0, static_cast<int32_t>(text.size())) - 1;
  while (i > 0 && IsWordCharacter(text[static_cast<size_t>(i)])) --i;
  if (i <= 0) return -1;
  while (i >= 0 && !IsWordCharacter(text[static_cast<size_t>(i)])) --i;
  return i;
}

void CKVInPlaceEditor::Redraw(bool scroll) {
  if (m_text != nullptr) {
    m_host.DrawObject(m_text);
    m_host.UpdateDirtyArea();
  }
  // Runs without a text too, so that a caret or highlight still on screen is removed once the
  // session is over.
  RefreshHighlight(scroll);
}

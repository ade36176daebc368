// The format typed and pasted characters take: a style change on a caret is kept for the next
// typed characters, text in a symbol font is marked with the symbol character set, and typed or
// pasted addresses become links.
#include <algorithm>

#include "model/base/draw/installed_fonts.h"
#include "model/cells/index_decoder.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/document.h"
#include "model/text/text_block.h"
#include "view/text/in_place_editor.h"
#include "view/tools/tool_host.h"

namespace {

// The character set of symbol fonts.
constexpr uint8_t kTypingSymbolCharset = 2;
// Style bits as ToggleCharacterStyle takes them; with a range selected, any other bit is handled
// as underline.
constexpr int32_t kTypingBold = 1;
constexpr int32_t kTypingItalic = 2;

}  // namespace

// Returns a reference to one flag shared by all callers, so the same call reads the mode and sets
// it. It starts off.
bool& TextAutoExpandMode() {
  static bool on = false;
  return on;
}

// A font that matches no installed one counts as not symbol, as does any font while there is no
// document. One symbol entry among several character sets is enough for true.
bool CKVInPlaceEditor::IsSymbolFont(int32_t fontId) const {
  CKVDocument* document = m_host.GetDocument();
  if (document == nullptr) return false;
  const KVFaceEntry& face = document->GetIndexDecoder().GetFace(fontId);
  // Faces a stored document names are found among the installed fonts by their name.
  const KVInstalledFont* installed = face.installed;
  if (installed == nullptr && face.face != nullptr) installed = FindInstalledFont(*face.face);
  if (installed == nullptr) return false;
  const std::vector<uint8_t>& charsets = installed->GetCharsets();
  return std::find(charsets.begin(), charsets.end(), kTypingSymbolCharset) != charsets.end();
}

// The pending format wins; otherwise the caret takes the format of the character before it. A
// caret at 5 looks up character 4, and one at 0 is held at character 0. The result may point at
// m_pendingFormat itself.
const CKVCharacterRow* CKVInPlaceEditor::CaretFormat() const {
  if (m_pendingActive) return &m_pendingFormat;
  if (m_text == nullptr) return nullptr;
  return m_text->GetCharacterRow(m_text->FindCharacterRowAt(std::max(0, m_start - 1)));
}

// On a caret the bit is flipped in the pending format and the text stays untouched. On a range the
// style is switched on unless the whole range has it already, and the change is recorded in the
// document's history.
bool CKVInPlaceEditor::ToggleCharacterStyle(int32_t bit) {
  CKVDocument* document = m_host.GetDocument();
  if (m_text == nullptr || document == nullptr) return false;
  if (m_end <= m_start) {
    // Nothing to change yet: the caret remembers the style for what is typed next.
    if (!m_pendingActive) {
      // The copy has to come before m_pendingActive is set: from then on CaretFormat returns
      // m_pendingFormat, and the row would be copied onto itself.
      const CKVCharacterRow* current = CaretFormat();
      if (current != nullptr) m_pendingFormat.CopyFormatCells(*current);
      m_pendingActive = true;
    }
    m_pendingFormat.SetStyle(static_cast<uint8_t>(m_pendingFormat.GetStyle() ^ bit));
    return true;
  }
  uint32_t mask = 0;
  const CKVCharacterRow* common = m_text->GetCommonCharFormat(m_start, m_end, mask);
  // The bit in the common row is not enough; the mask must also carry it 16 places higher, 0x10000
  // for bold. If either is missing, the toggle turns the style on for the whole range.
  const bool allHaveIt = common != nullptr && (common->m_style.GetValue() & bit) != 0 &&
                         (mask & (static_cast<uint32_t>(bit) << 16)) != 0;
  BeginEditAction();
  CKVCommandHistory* history = &document->GetHistory();
  switch (bit) {
    case kTypingBold: m_text->SetBoldRange(!allHaveIt, history, m_start, m_end); break;
    case kTypingItalic: m_text->SetItalicRange(!allHaveIt, history, m_start, m_end); break;
    default: m_text->SetUnderlineRange(!allHaveIt, history, m_start, m_end); break;
  }
  EndEditAction(-1);
  m_continuation = false;
  return true;
}

bool CKVInPlaceEditor::SetCharacterFace(int32_t faceIndex) {
  return ApplyCharacterValue(CKVText::kCmdCharFont, faceIndex);
}

bool CKVInPlaceEditor::SetCharacterSize(int32_t points) { return ApplyCharacterValue(CKVText::kCmdCharSize, points); }

// Shared by the font and size setters. On a caret every kind but the font is stored as a size, so
// a further kind needs its own branch there.
bool CKVInPlaceEditor::ApplyCharacterValue(int32_t kind, int32_t value) {
  CKVDocument* document = m_host.GetDocument();
  if (m_text == nullptr || document == nullptr) return false;
  if (m_end <= m_start) {
    if (!m_pendingActive) {
      const CKVCharacterRow* current = CaretFormat();
      if (current != nullptr) m_pendingFormat.CopyFormatCells(*current);
      m_pendingActive = true;
    }
    if (kind == CKVText::kCmdCharFont) {
      m_pendingFormat.SetFaceIndex(value);
    } else {
      m_pendingFormat.SetSize(static_cast<int16_t>(value));
    }
    return true;
  }
  KVTextFormatRequest request;
  request.kind = kind;
  request.start = m_start;
  request.end = m_end;
  request.history = &document->GetHistory();
  request.intValue = value;
  BeginEditAction();
  m_text->ApplyCharFormat(request);
  EndEditAction(-1);
  m_continuation = false;
  return true;
}

// With a caret the mask stays at kCharMaskAll, since a single format has nothing mixed in it; with
// a range GetCommonCharFormat is given the mask to fill in. The result is null without a text.
const CKVCharacterRow* CKVInPlaceEditor::GetSelectionFormat(uint32_t& mask) const {
  mask = kCharMaskAll;
  if (m_text == nullptr) return nullptr;
  if (m_end <= m_start) return m_pendingActive ? &m_pendingFormat : CaretFormat();
  return m_text->GetCommonCharFormat(m_start, m_end, mask);
}

bool CKVInPlaceEditor::AlignParagraphs(int32_t alignment) {
  CKVDocument* document = m_host.GetDocument();
  if (m_text == nullptr || document == nullptr) return false;
  const int32_t start = m_start;
  const int32_t end = m_end;
  // An empty range at 0 would mean the whole text; the caret's paragraph holds its character.
  const int32_t last = start == 0 && end == 0 ? std::min(1, TextLength()) : end;
  BeginEditAction();
  CKVCommandHistory* history = &document->GetHistory();
  switch (alignment) {
    case 0: m_text->AlignRangeLeft(history, start, last); break;
    case 1: m_text->AlignRangeCenter(history, start, last); break;
    default: m_text->AlignRangeRight(history, start, last); break;
  }
  EndEditAction(-1);
  // The selection is put back as it was on entry, not as the widened range used for a caret at 0.
  m_start = start;
  m_end = end;
  return true;
}

// Expects the new characters to be in the text already, at first up to first + count, because it
// reads and formats them there.
void CKVInPlaceEditor::ApplyTypingFormat(int32_t first, int32_t count, bool typed) {
  CKVDocument* document = m_host.GetDocument();
  if (m_text == nullptr || document == nullptr || count <= 0) return;
  const bool pending = m_pendingActive;
  // The pending format serves one insertion: the flag drops here, while the row keeps its cells
  // for the request below to point at.
  m_pendingActive = false;
  const CKVCharacterRow* format =
      pending ? &m_pendingFormat : m_text->GetCharacterRow(m_text->FindCharacterRowAt(first));
  if (format == nullptr) return;
  const bool symbol = IsSymbolFont(format->GetFaceIndex());
  const int32_t caret = first + count;
  KVTextFormatRequest request;
  request.start = first;
  request.end = caret;
  request.history = &document->GetHistory();
  // A pending format is applied as a whole row, so the symbol character set must be put into it
  // first. Without one, just the character set is changed, and not if the row has it already.
  if (pending) {
    if (symbol) m_pendingFormat.SetCharSet(kTypingSymbolCharset);
    request.kind = CKVText::kCmdCharAll;
    request.charRow = &m_pendingFormat;
  } else if (symbol && format->GetCharSet() != kTypingSymbolCharset) {
    request.kind = CKVText::kCmdCharLanguage;
    request.intValue = kTypingSymbolCharset;
  }
  // The kind is still 0 when neither branch chose a change, and then no edit action is opened.
  if (request.kind != 0) {
    BeginEditAction();
    m_text->ApplyCharFormat(request);
    EndEditAction(caret);
  }
  // A single typed letter cannot finish an address; the space or the end of the edit does.
  const bool oneLetter = typed && count == 1 && m_text->GetText()[static_cast<size_t>(first)] > 32;
  if (!oneLetter) DetectLinks(first, caret);
}

void CKVInPlaceEditor::DetectLinks(int32_t first, int32_t last) {
  CKVDocument* document = m_host.GetDocument();
  if (m_text == nullptr || document == nullptr) return;
  // A locked text value is left alone before any edit action begins.
  if (m_text->GetTextCell().IsValueLocked()) return;
  const int32_t start = m_start;
  const int32_t end = m_end;
  BeginEditAction();
  m_text->DetectHyperlinks(first, last, &document->GetHistory());
  EndEditAction(-1);
  m_start = start;
  m_end = end;
}

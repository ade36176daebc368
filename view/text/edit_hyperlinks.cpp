// Links on the characters of the edited text: whether one can be set, which one the caret is on,
// and setting or removing one over the selection.
#include <algorithm>
#include <cwctype>

#include "model/document/document.h"
#include "model/text/text_block.h"
#include "view/text/in_place_editor.h"
#include "view/tools/tool_host.h"

namespace {

// Works on one UTF-16 unit at a time; spaces, punctuation and line breaks end the word that
// SetHyperlink gathers around a caret.
bool IsLinkWordCharacter(char16_t c) { return std::iswalnum(static_cast<wint_t>(c)) != 0; }

}  // namespace

bool CKVInPlaceEditor::HasHyperlinkAtSelection() const {
  if (m_text == nullptr) return false;
  return m_start != m_end || m_text->GetHyperlinkAt(m_start) != 0;
}

int32_t CKVInPlaceEditor::GetHyperlinkAtCaret() const {
  return m_text != nullptr ? m_text->GetHyperlinkAt(m_start) : 0;
}

bool CKVInPlaceEditor::SetHyperlink(int32_t linkId) {
  CKVDocument* document = m_host.GetDocument();
  if (m_text == nullptr || document == nullptr || !CanChangeText()) return false;
  int32_t first = m_start;
  int32_t last = m_end;
  if (first == last) {
    int32_t linkStart = 0;
    int32_t linkEnd = 0;
    // An existing link wins over the word, so a caret inside a link of several words changes or
    // removes the whole of it.
    if (m_text->GetHyperlinkRange(first, linkStart, linkEnd) != 0) {
      first = linkStart;
      last = linkEnd;
    } else {
      // Widens both ways from the caret: in "see docs now" a caret at 6 gives [4, 8), the word
      // "docs".
      const std::u16string& text = m_text->GetText();
      const int32_t length = static_cast<int32_t>(text.size());
      while (first > 0 && IsLinkWordCharacter(text[static_cast<size_t>(first - 1)])) --first;
      while (last < length && IsLinkWordCharacter(text[static_cast<size_t>(last)])) ++last;
    }
    // Leaves before BeginEditAction, so a caret with no word beside it opens no undo step.
    if (first == last) return false;
  }
  // The widened range goes only into the request; the user's own caret or selection is put back
  // afterwards.
  const int32_t start = m_start;
  const int32_t end = m_end;
  KVTextFormatRequest request;
  request.kind = CKVText::kCmdCharHyperlink;
  request.start = first;
  request.end = last;
  request.history = &document->GetHistory();
  request.intValue = linkId;
  BeginEditAction();
  m_text->ApplyHyperlinkRequest(request);
  EndEditAction(-1);
  m_start = start;
  m_end = end;
  // The next typed character must not merge with typing done before the link was set.
  m_continuation = false;
  return true;
}

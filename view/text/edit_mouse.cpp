// The mouse inside the edited text: a press places the caret at the character position under
// it, dragging with the button held selects from there, a double-click selects a word, and the
// pointer shows an I-beam that leans with the text.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/cells/hyperlink.h"
#include "model/cells/index_decoder.h"
#include "model/cells/objects/document_services.h"
#include "model/text/text_block.h"
#include "model/text/layout/text_layout.h"
#include "view/cursor_ids.h"
#include "view/text/in_place_editor.h"
#include "view/tools/tool_host.h"

bool CKVInPlaceEditor::ContainsPoint(KV_DPOINT point) const {
  if (m_text == nullptr) return false;
  return m_text->HitTestTextBox(point) != nullptr || m_text->HitTestText(point) != nullptr;
}

int32_t CKVInPlaceEditor::PositionAt(KV_DPOINT point) const {
  m_text->WorldToLocal(point);
  m_text->EnsureLayout();
  int32_t line = 0;
  const int32_t position =
      HitTestCaret(m_text->GetLines(), point, m_text->GetCharAdvances(), false, line);
  return std::clamp(position, 0, TextLength());
}

void CKVInPlaceEditor::OnEditMouseDown(KV_DPOINT point) {
  if (!CheckSession()) return;
  m_mouseSelecting = true;
  const int32_t position = PositionAt(point);
  SelectRange(position, position);
}

void CKVInPlaceEditor::OnEditMouseMove(KV_DPOINT point) {
  if (!m_mouseSelecting || m_text == nullptr) return;
  MoveCaret(PositionAt(point), true);
}

void CKVInPlaceEditor::OnEditMouseUp() { m_mouseSelecting = false; }

void CKVInPlaceEditor::OnEditDoubleClick(KV_DPOINT point) {
  if (!CheckSession()) return;
  // A link is followed and the selection stays.
  if (const int32_t link = m_text->HitTestHyperlink(point)) {
    m_host.FollowLinkById(link);
    return;
  }
  const int32_t position = PositionAt(point);
  // From just after the word before to the start of the next one: the word and the spaces
  // that follow it.
  const int32_t first = std::max(0, PrevWordEnd(position) + 1);
  const int32_t last = NextWordStart(position);
  SelectRange(first, last);
  m_anchor = first;
}

int32_t CKVInPlaceEditor::CursorForAngle(double angle) {
  constexpr double kPi = std::numbers::pi;
  if (!std::isfinite(angle)) return kCursorIBeamFirst;
  double a = std::fmod(angle - kPi / 16.0, kPi);
  if (a < 0.0) a += kPi;
  const int32_t index = static_cast<int32_t>(std::floor(a / (kPi / 8.0)));
  return kCursorIBeamFirst + std::clamp(index, 0, kCursorIBeamCount - 1);
}

int32_t CKVInPlaceEditor::CursorAt(KV_DPOINT point) const {
  if (m_text == nullptr) return kCursorTextNothing;
  const int32_t link = m_text->HitTestHyperlink(point);
  if (link != 0) {
    CKVDocumentServices* document = m_text->GetDocument();
    if (document != nullptr && document->GetIndexDecoder().GetHyperlinkBook().FindLink(link) != nullptr) {
      return kCursorHyperlink;
    }
  }
  return CursorForAngle(m_text->GetAngleInView(m_host.GetTool()));
}

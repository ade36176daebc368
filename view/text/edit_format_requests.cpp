// Format requests of the view's text-format commands on the edited text. The editor fills in
// the range and the history; the caller's kind and value go through unchanged.
#include <algorithm>

#include "model/cells/objects/commands/command_history.h"
#include "model/document/document.h"
#include "model/text/text_block.h"
#include "view/text/in_place_editor.h"
#include "view/text/loose_format.h"
#include "view/tools/tool_host.h"

bool CKVInPlaceEditor::ApplyCharRequest(const KVTextFormatRequest& request) {
  CKVDocument* document = m_host.GetDocument();
  if (m_text == nullptr || document == nullptr) return false;
  if (m_end <= m_start) {
    // Nothing visible changes: the caret remembers the format for what is typed next.
    if (!m_pendingActive) {
      const CKVCharacterRow* current = CaretFormat();
      if (current != nullptr) m_pendingFormat.CopyFormatCells(*current);
      m_pendingActive = true;
    }
    ApplyToLooseCharRow(m_pendingFormat, request);
    return true;
  }
  KVTextFormatRequest ranged = request;
  ranged.start = m_start;
  ranged.end = m_end;
  ranged.history = &document->GetHistory();
  BeginEditAction();
  m_text->ApplyCharFormat(ranged);
  EndEditAction(-1);
  m_continuation = false;
  return true;
}

bool CKVInPlaceEditor::ApplyKeepingSelection(KVTextFormatRequest request,
                                             void (CKVText::*apply)(const KVTextFormatRequest&)) {
  CKVDocument* document = m_host.GetDocument();
  if (m_text == nullptr || document == nullptr) return false;
  const int32_t start = m_start;
  const int32_t end = m_end;
  request.history = &document->GetHistory();
  BeginEditAction();
  (m_text->*apply)(request);
  EndEditAction(-1);
  m_start = start;
  m_end = end;
  return true;
}

bool CKVInPlaceEditor::ApplyParaRequest(const KVTextFormatRequest& request) {
  KVTextFormatRequest ranged = request;
  ranged.start = m_start;
  // An empty range at 0 would mean the whole text; the caret's paragraph holds its character.
  ranged.end = m_start == 0 && m_end == 0 ? std::min(1, TextLength()) : m_end;
  return ApplyKeepingSelection(ranged, &CKVText::ApplyRangeFormat);
}

bool CKVInPlaceEditor::ApplyTextBlockRequest(const KVTextFormatRequest& request) {
  return ApplyKeepingSelection(request, &CKVText::ApplyTextBlockFormat);
}

bool CKVInPlaceEditor::ApplyTabRequest(const KVTextFormatRequest& request) {
  return ApplyKeepingSelection(request, &CKVText::ApplyTabRequest);
}

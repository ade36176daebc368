/*
 * Swaps a document's default formats for standard ones and puts the saved values back later.
 * CaptureAndReset copies the live defaults into the snapshot before overwriting them;
 * RestoreAndFree writes them back, either when called or from the destructor. The document must
 * outlive a snapshot that has not been restored yet.
 */
#include "sheets/preview/default_attribute_snapshot.h"

#include "model/cells/objects/document_defaults.h"
#include "model/document/document.h"

namespace {

void CopyTextDefaults(const KVDocumentTextDefaults& from, KVDocumentTextDefaults& to) {
  // The destination comes first in this call, while CopyTextDefaults itself takes the source
  // first.
  CopyFormatCells(to.character, from.character);
  to.paragraph.Assign(from.paragraph);
  to.textBlock.Assign(from.textBlock);
}

}  // namespace

std::unique_ptr<KVDefaultAttributeSnapshot> KVDefaultAttributeSnapshot::CaptureAndReset(
    CKVDocument& document) {
  std::unique_ptr<KVDefaultAttributeSnapshot> snapshot(new KVDefaultAttributeSnapshot(document));
  CKVDocumentDefaults& defaults = document.GetDefaults();
  KVDocumentTextDefaults& text = document.GetTextDefaults();
  // Saving must come before the reset below, since text and defaults refer to the document's live
  // values.
  CopyTextDefaults(text, snapshot->m_text);
  snapshot->m_line.Assign(defaults.GetLine());
  snapshot->m_fill.Assign(defaults.GetFill());
  snapshot->m_shadow.Assign(defaults.GetShadow());
  snapshot->m_beginArrow = defaults.GetBeginArrow();
  snapshot->m_endArrow = defaults.GetEndArrow();
  snapshot->m_lineEndSize = defaults.GetLineEndSize();

  // The paragraph and block formats stay as constructed; only the font and size are set.
  KVDocumentTextDefaults standardText;
  standardText.character.SetFaceIndex(0);
  standardText.character.SetSize(10);
  CopyTextDefaults(standardText, text);
  CKVPropPen line;
  line.SetPattern(1);
  line.SetWeight(1);
  line.SetColor(KV_COLOR::FromIndex(0));
  defaults.GetLine().Assign(line);
  CKVPropBrush fill;
  fill.SetPatColor(KV_COLOR::FromIndex(0));
  fill.SetFillColor(KV_COLOR::FromIndex(15));
  fill.SetPattern(1);
  defaults.GetFill().Assign(fill);
  CKVPropShadow shadow;
  defaults.GetShadow().Assign(shadow);
  defaults.SetBeginArrow(nullptr, 0);
  defaults.SetEndArrow(nullptr, 0);
  defaults.SetLineEndSize(nullptr, 0);
  return snapshot;
}

KVDefaultAttributeSnapshot::~KVDefaultAttributeSnapshot() { RestoreAndFree(); }

void KVDefaultAttributeSnapshot::RestoreAndFree() {
  if (m_document == nullptr) return;
  CKVDocumentDefaults& defaults = m_document->GetDefaults();
  CopyTextDefaults(m_text, m_document->GetTextDefaults());
  defaults.GetLine().Assign(m_line);
  defaults.GetFill().Assign(m_fill);
  defaults.GetShadow().Assign(m_shadow);
  defaults.SetBeginArrow(nullptr, m_beginArrow);
  defaults.SetEndArrow(nullptr, m_endArrow);
  defaults.SetLineEndSize(nullptr, m_lineEndSize);
  // Marks the restore as done, so the destructor does not overwrite defaults set after an early
  // restore.
  m_document = nullptr;
}

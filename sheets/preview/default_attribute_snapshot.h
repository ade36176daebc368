// Samples built with the standard default attributes although the document's own defaults
// differ: the document's default cells are saved, standard ones take their place while the
// samples are made, and the saved ones come back.
#pragma once

#include <memory>

#include "model/cells/style_cells.h"
#include "model/text/document_text_defaults.h"

class CKVDocument;

class KVDefaultAttributeSnapshot {
 public:
  // Saves the document's defaults and puts the standard ones in their place: text in font 0 at
  // size 10 with fresh paragraph and block formats, a solid line of weight 1 in palette colour 0,
  // a solid fill of palette colours 0 and 15, a fresh shadow, no line ends.
  static std::unique_ptr<KVDefaultAttributeSnapshot> CaptureAndReset(CKVDocument& document);
  // Restores the document's defaults when RestoreAndFree was not called.
  ~KVDefaultAttributeSnapshot();
  KVDefaultAttributeSnapshot(const KVDefaultAttributeSnapshot&) = delete;
  KVDefaultAttributeSnapshot& operator=(const KVDefaultAttributeSnapshot&) = delete;

  // The saved defaults go back into the document; later calls do nothing.
  void RestoreAndFree();

 private:
  explicit KVDefaultAttributeSnapshot(CKVDocument& document) : m_document(&document) {}

  CKVDocument* m_document;  // not owned; null once restored
  KVDocumentTextDefaults m_text;
  CKVPropPen m_line;
  CKVPropBrush m_fill;
  CKVPropShadow m_shadow;
  int32_t m_beginArrow = 0;
  int32_t m_endArrow = 0;
  int32_t m_lineEndSize = 0;
};

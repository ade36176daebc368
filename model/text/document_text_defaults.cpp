/*
 * Finds a document's text defaults by dynamic_cast; a null document, or one that is no
 * CKVTextDefaultsSource, gives null.
 */
#include "model/text/document_text_defaults.h"

#include "model/cells/objects/document_services.h"

KVDocumentTextDefaults* DocumentTextDefaults(CKVDocumentServices* document) {
  auto* source = dynamic_cast<CKVTextDefaultsSource*>(document);
  return source != nullptr ? &source->GetTextDefaults() : nullptr;
}

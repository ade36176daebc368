/*
 * Holds one process-wide context, built on first use and replaced whole on reset.
 */
#include "documents/documents_context.h"

#include "documents/files/document_file_host.h"

namespace {

std::unique_ptr<KVDocumentsContext>& TheDocumentsContext() {
  static std::unique_ptr<KVDocumentsContext> context = std::make_unique<KVDocumentsContext>();
  return context;
}

}  // namespace

KVDocumentsContext::KVDocumentsContext() = default;
KVDocumentsContext::~KVDocumentsContext() = default;

KVDocumentsContext& DocumentsContext() { return *TheDocumentsContext(); }

void ResetDocumentsContext() {
  // Must come before the old context is destroyed, or the registered pointer would dangle; a host
  // registered from elsewhere stays in place.
  if (DocumentsContext().fileHost != nullptr && &DocumentFileHost() == DocumentsContext().fileHost.get()) {
    SetDocumentFileHost(nullptr);
  }
  TheDocumentsContext() = std::make_unique<KVDocumentsContext>();
}

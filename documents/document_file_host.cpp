/*
 * Routes document-file messages and login requests to the application, using the opening document
 * that a scope object publishes in the shared documents context.
 */
#include "documents/document_file_host.h"

#include "app/app_messages.h"
#include "documents/documents_context.h"
#include "documents/kalven_doc.h"

void CKalvenFileHost::ShowMessage(const std::u16string& text) { ShowAppMessage(text, kMessageIconExclamation); }

bool CKalvenFileHost::LoginToProtectedDocument(const CKVSAModule& security) {
  CKalvenDoc* document = DocumentsContext().openingDocument;
  return document != nullptr && document->LoginToDocument(security);
}

void InstallKalvenFileHost() {
  KVDocumentsContext& context = DocumentsContext();
  if (context.fileHost == nullptr) context.fileHost = std::make_unique<CKalvenFileHost>();
  SetDocumentFileHost(context.fileHost.get());
}

KVOpeningDocumentScope::KVOpeningDocumentScope(CKalvenDoc& document)
    : m_previous(DocumentsContext().openingDocument) {
  DocumentsContext().openingDocument = &document;
}

// Putting back the earlier pointer instead of null lets a read nested inside another hand the
// login back to the outer document.
KVOpeningDocumentScope::~KVOpeningDocumentScope() { DocumentsContext().openingDocument = m_previous; }

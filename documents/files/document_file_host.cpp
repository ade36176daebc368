/*
 * Answers the document storage's requests from the program's state. Login and stored views go to
 * the document that a scope object has published as the opening one, while collecting views starts
 * from the model and looks up its drawing.
 */
#include "documents/files/document_file_host.h"

#include "app/startup/kalvenstrom_app.h"
#include "documents/document_view_states.h"
#include "documents/documents_context.h"
#include "documents/kalven_doc.h"
#include "shell/app_messages.h"
#include "shell/frame/active_window.h"

void CKalvenFileHost::ShowMessage(const std::u16string& text) { ShowAppMessage(text, kMessageIconExclamation); }

bool CKalvenFileHost::LoginToProtectedDocument(const CKVSAModule& security) {
  CKalvenDoc* document = DocumentsContext().openingDocument;
  return document != nullptr && document->LoginToDocument(security);
}

bool CKalvenFileHost::GetIgnoreStoredViews() {
  const CKalvenstromApp* application = GetKalvenstromApp();
  return application != nullptr && application->IsLoadingWorkspace();
}

std::vector<KVViewState> CKalvenFileHost::CollectViewStates(CKVDocument& model) {
  const CKalvenDoc* document = CKalvenDoc::FromModel(&model);
  return document != nullptr ? CollectDocumentViewStates(*document) : std::vector<KVViewState>{};
}

void CKalvenFileHost::ApplyViewStates(CKVDocument& model, const std::vector<KVViewState>& states) {
  CKalvenDoc* document = DocumentsContext().openingDocument;
  // Records read for a model other than the opening document's are dropped, so a side read cannot
  // hand its windows to the wrong drawing.
  if (document != nullptr && &document->Model() == &model) document->KeepStoredViews(states);
}

void InstallKalvenFileHost() {
  KVDocumentsContext& context = DocumentsContext();
  // A repeated call keeps the existing host and registers the same pointer again; the context
  // keeps ownership.
  if (context.fileHost == nullptr) context.fileHost = std::make_unique<CKalvenFileHost>();
  SetDocumentFileHost(context.fileHost.get());
}

KVOpeningDocumentScope::KVOpeningDocumentScope(CKalvenDoc& document)
    : m_previous(DocumentsContext().openingDocument) {
  DocumentsContext().openingDocument = &document;
}

// Scopes must end in reverse order of their start, as locals do, for the outer document to come
// back.
KVOpeningDocumentScope::~KVOpeningDocumentScope() { DocumentsContext().openingDocument = m_previous; }

/*
 * Answers the file layer's messages and its login to a protected document on behalf of the
 * document being opened; without one the login fails. That document is a function-local static,
 * set and put back by the scope object.
 */
#include "formats/documents/document_file_host.h"

#include "app/app_messages.h"
#include "formats/documents/kalven_doc.h"

namespace {

CKalvenDoc*& OpeningDocument() {
  static CKalvenDoc* document = nullptr;
  return document;
}

}  // namespace

void CKalvenFileHost::ShowMessage(const std::u16string& text) { ShowAppMessage(text, kMessageIconExclamation); }

bool CKalvenFileHost::LoginToProtectedDocument(const CKVSAModule& security) {
  CKalvenDoc* document = OpeningDocument();
  return document != nullptr && document->LoginToDocument(security);
}

void InstallKalvenFileHost() {
  static CKalvenFileHost host;
  SetDocumentFileHost(&host);
}

// Scopes can nest: when the inner one ends, the outer document is current again.
KVOpeningDocumentScope::KVOpeningDocumentScope(CKalvenDoc& document) : m_previous(OpeningDocument()) {
  OpeningDocument() = &document;
}

KVOpeningDocumentScope::~KVOpeningDocumentScope() { OpeningDocument() = m_previous; }

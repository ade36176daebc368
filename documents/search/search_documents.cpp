/*
 * Gives a search its drawings: read from a file without a window, found among the open ones, or
 * opened in a window. Open documents are handed on as their model, so those that are not drawings
 * come out as null.
 */
#include "documents/search/search_documents.h"

#include <filesystem>

#include "app/startup/kalvenstrom_app.h"
#include "documents/files/document_opener.h"
#include "documents/kalven_doc.h"
#include "formats/registry/format_registry.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "shell/frame/active_window.h"
#include "shell/framework/base_document.h"
#include "shell/framework/doc_manager.h"
#include "storage/file_header.h"

std::unique_ptr<CKVDocument> KVSearchDocuments::Load(const std::u16string& path) {
  return OpenDocumentDetached(path, kFileKindDocument | kFileKindVersion1Document);
}

namespace {

CKVDocument* ModelOf(CBaseDocument* document) {
  auto* drawing = dynamic_cast<CKalvenDoc*>(document);
  return drawing != nullptr ? &drawing->Model() : nullptr;
}

}  // namespace

// Null when the application or its document manager is missing, or when the text is empty, as
// TitleOf gives for a model without a drawing.
CKVDocument* KVAppSearchDocuments::FindOpen(const std::u16string& text, bool byTitle) {
  CKalvenstromApp* application = GetKalvenstromApp();
  if (application == nullptr || text.empty()) return nullptr;
  if (byTitle) return ModelOf(application->FindOpenDocumentByTitle(text));
  CKVDocManager* manager = application->GetDocManager();
  if (manager == nullptr) return nullptr;
  // The full path only: two files of one name in different folders are two documents.
  for (CBaseDocument* document : manager->GetOpenDocuments()) {
    CKVDocument* model = ModelOf(document);
    if (model == nullptr) continue;
    // Either the framework document's path or the model's may match. The spelling has to be
    // identical, as nothing is normalised here.
    if (document->GetPathName().u16string() == text || model->GetPathName() == text) return model;
  }
  return nullptr;
}

std::u16string KVAppSearchDocuments::TitleOf(CKVDocument& document) {
  CKalvenDoc* drawing = CKalvenDoc::FromModel(&document);
  return drawing != nullptr ? drawing->GetTitle() : std::u16string();
}

// Null when there is no suitable opener, when opening fails, or when what opened is not a drawing;
// the search then keeps its own copy.
CKVDocument* KVAppSearchDocuments::OpenWithWindow(const std::u16string& path) {
  CKalvenstromApp* application = GetKalvenstromApp();
  auto* opener = application != nullptr ? dynamic_cast<CKalvenDocOpener*>(application->GetDocumentOpening()) : nullptr;
  if (opener == nullptr) return nullptr;
  KVOpenResult result;
  if (!opener->OpenFileByFormat(std::filesystem::path(path), kFormatNativeDocument | kFormatVersion1Document, result)) {
    return nullptr;
  }
  return ModelOf(result.document);
}

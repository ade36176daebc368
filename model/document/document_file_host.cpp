/*
 * Holds one static pointer to the application's host and answers with a static default host while
 * it is null. Setting it passes the same pointer, null included, to SetMessageHost, so both change
 * together.
 */
#include "model/document/document_file_host.h"

#include "model/base/progress.h"
#include "storage/preview_block.h"

namespace {

KVDocumentFileHost*& InstalledFileHost() {
  static KVDocumentFileHost* host = nullptr;
  return host;
}

}  // namespace

std::unique_ptr<CKVProgressInterface> KVDocumentFileHost::OpenProgress(const std::u16string&) {
  return nullptr;
}

std::unique_ptr<KVPreviewBitmap> KVDocumentFileHost::MakePagePreview(CKVDocument&, int32_t) {
  return nullptr;
}

KVDocumentFileHost& DocumentFileHost() {
  static KVDocumentFileHost fallback;
  KVDocumentFileHost* host = InstalledFileHost();
  return host != nullptr ? *host : fallback;
}

// The pointer is kept without ownership.
void SetDocumentFileHost(KVDocumentFileHost* host) {
  InstalledFileHost() = host;
  SetMessageHost(host);
}

#include "formats/documents/xml_document_open.h"

#include "formats/formats_context.h"
#include "formats/registry/format_availability.h"
#include "formats/registry/format_registry.h"

KVXmlOpenResult ReadXmlDocumentFile(CKVDocument&, const std::filesystem::path&) {
  // No XML reader is built in yet: the registry's answer tells the user so.
  KVXmlOpenResult result;
  BuildFormatRegistry();
  CheckFormatAvailable(FormatsContext().registry, "kvx", KVFormatUse::kOpen, &result.errorText);
  return result;
}

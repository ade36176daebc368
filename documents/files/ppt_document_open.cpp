#include "documents/files/ppt_document_open.h"

#include "formats/powerpoint/import/build/ppt_file_import.h"
#include "platform/text_encoding.h"
#include "shell/app_log.h"

KVXmlOpenResult ReadPowerPointDocumentFile(CKVDocument& model, const std::filesystem::path& path,
                                           CKVProgressInterface* progress) {
  KVXmlOpenResult result;
  const PptImportOutcome outcome = ImportPowerPointFile(model, path, progress);
  result.read = outcome.read;
  if (!outcome.read) {
    result.errorText = outcome.message;
    CKVAppLog log(CKVAppLog::DefaultPath());
    log.Write("PowerPoint open", path.string() + ": not opened: " + kvplatform::Utf16ToUtf8String(outcome.message));
  }
  return result;
}

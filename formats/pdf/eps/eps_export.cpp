/*
 * Runs the EPS device over a document and turns a failure into one message for the user, answering
 * false.
 */
#include "formats/pdf/eps/eps_export.h"

#include "formats/pdf/eps/eps_export_device.h"
#include "model/base/file_failure.h"
#include "model/document_storage/document_file.h"
#include "platform/text_encoding.h"

bool ExportDocumentAsEps(CKVDocument& document, const std::u16string& path) {
  std::string failure;
  std::u16string cause;
  EPSExportDevice device;
  if (RunFileStep([&]() { return device.Export(&document, kvplatform::Utf16ToUtf8String(path), &failure); }, cause))
    return true;
  // The device's own text is used only when RunFileStep left no cause.
  if (cause.empty()) cause = kvplatform::Utf8ToUtf16String(failure);
  MessageHost().ShowMessage(FileMessageWithCause(kAppStringErrorWriting, path, cause));
  return false;
}

/*
 * Runs the export inside RunFileStep and reports a failure once, in a message and the optional
 * diagnostic.
 */
#include "formats/powerpoint/export/ppt_export_file.h"

#include "formats/powerpoint/export/ppt_export.h"
#include "model/base/file_failure.h"
#include "model/document_storage/document_file.h"
#include "platform/text_encoding.h"

bool ExportDocumentAsPowerPoint(CKVDocument& document, const std::u16string& path, std::string* diagnostic) {
  std::u16string cause;
  // Declared outside the step because LastError is read after it, when the step gave no cause.
  CPptExport exporter;
  if (RunFileStep([&]() { return exporter.WritePowerPointFile(&document, path); }, cause)) return true;
  if (cause.empty()) cause = kvplatform::Utf8ToUtf16String(exporter.LastError());
  if (diagnostic != nullptr) *diagnostic = kvplatform::Utf16ToUtf8String(cause);
  MessageHost().ShowMessage(FileMessageWithCause(kAppStringErrorWriting, path, cause));
  return false;
}

/*
 * Hands the Visio writer to RunFileStep and turns a failed write into one message for the user
 * that names the path and the cause.
 */
#include "formats/visio/visio_export.h"

#include <filesystem>

#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "model/base/file_failure.h"
#include "model/document_storage/document_file.h"
#include "platform/text_encoding.h"

bool ExportDocumentAsVisioXml(CKVDocument& document, const std::u16string& path) {
  std::u16string cause;
  CNewXmlArch archive(std::filesystem::path(kvplatform::Utf16ToUtf8String(path)), CNewXmlArch::kModeStoring);
  CVisioXmlSerializer writer;
  if (RunFileStep([&]() { return writer.Write(archive, &document); }, cause)) return true;
  // A cause set by the step takes precedence; the archive's own error lines are used only when
  // there is none.
  if (cause.empty()) cause = archive.GetErrors();
  // The archive's lines end with a line break of their own.
  while (!cause.empty() && (cause.back() == u'\n' || cause.back() == u'\r')) cause.pop_back();
  MessageHost().ShowMessage(FileMessageWithCause(kAppStringErrorWriting, path, cause));
  return false;
}

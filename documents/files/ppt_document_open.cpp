#include "documents/files/ppt_document_open.h"

#include "formats/powerpoint/import/build/ppt_file_import.h"
#include "formats/powerpoint/import/library/ppt_object_library.h"
#include "platform/text_encoding.h"
#include "shell/app_context.h"
#include "shell/app_log.h"
#include "shell/application.h"

namespace {

// The library of PowerPoint objects, opened through the application once per process; without
// an application the presets are drawn as outlines of their anchors. The opener asks for the
// application of the moment: the holder keeps it for later tries.
void OpenPptObjectLibrary() {
  if (AppContext().application == nullptr) return;
  std::u16string path;
  CKVApplication::MakeAbsolutePath(path, PptObjectLibraryPath(u""));
  CPptObjectLibrary::Instance().Open(
      [](const std::u16string& file) -> CKVLibrary* {
        CKVApplication* application = AppContext().application;
        return application != nullptr ? application->OpenLibrary(file, false, false) : nullptr;
      },
      path);
}

}  // namespace

KVXmlOpenResult ReadPowerPointDocumentFile(CKVDocument& model, const std::filesystem::path& path,
                                           CKVProgressInterface* progress) {
  KVXmlOpenResult result;
  OpenPptObjectLibrary();
  const PptImportOutcome outcome = ImportPowerPointFile(model, path, progress);
  result.read = outcome.read;
  if (!outcome.read) {
    result.errorText = outcome.message;
    CKVAppLog log(CKVAppLog::DefaultPath());
    log.Write("PowerPoint open", path.string() + ": not opened: " + kvplatform::Utf16ToUtf8String(outcome.message));
  }
  return result;
}

/*
 * Loads a DXF drawing into a model and turns the importer's outcome into the result shared with
 * the XML open. Undo recording is switched off only around the import itself. Afterwards the
 * outcome becomes either an optional warning or an error text, and both are also written to the
 * program log.
 */
#include "documents/files/dxf_document_open.h"

#include "formats/dxf/import/dxf_file_import.h"
#include "model/base/file_failure.h"
#include "model/cells/objects/change_tracker.h"
#include "model/document_storage/document_file.h"
#include "platform/text_encoding.h"
#include "shell/app_log.h"

namespace {

// Cell changes made while the drawing loads record no undo steps.
class DxfLoadingScope {
 public:
  // Saves the flag instead of assuming it was on, so a scope opened inside another one leaves
  // recording off when it ends.
  DxfLoadingScope() : m_saved(ChangeScopesEnabled()) { ChangeScopesEnabled() = false; }
  ~DxfLoadingScope() { ChangeScopesEnabled() = m_saved; }
  DxfLoadingScope(const DxfLoadingScope&) = delete;
  DxfLoadingScope& operator=(const DxfLoadingScope&) = delete;

 private:
  bool m_saved;
};

}  // namespace

KVXmlOpenResult ReadDxfDocumentFile(CKVDocument& model, const std::filesystem::path& path,
                                    CKVProgressInterface* progress) {
  KVXmlOpenResult result;
  DxfImportOutcome outcome;
  {
    // The inner block ends this scope right after the import, also when the import throws, so the
    // flag is restored before messages are built.
    DxfLoadingScope loading;
    outcome = ImportDxfFileWithLibrary(model, path, progress);
  }
  result.read = outcome.read;
  // A cut file opens with what came before the cut; the caller says so (never the XML dialog).
  if (outcome.read && !outcome.warning.empty()) {
    result.warnings = FileMessageWithCause(kAppStringErrorReading, path.u16string(), outcome.warning);
    CKVAppLog log(CKVAppLog::DefaultPath());
    log.Write("DXF open", path.string() + ": " + kvplatform::Utf16ToUtf8String(outcome.warning));
  }
  if (!outcome.read) {
    result.errorText = FileMessageWithCause(kAppStringCannotOpen, path.u16string(), outcome.message);
    CKVAppLog log(CKVAppLog::DefaultPath());
    log.Write("DXF open", path.string() + ": not opened: " + kvplatform::Utf16ToUtf8String(outcome.message));
  }
  return result;
}

// The XML side of the drawing document: saving as native XML and opening native XML files.
#include "formats/documents/kalven_doc_xml.h"

#include "app/app_context.h"
#include "app/app_messages.h"
#include "app/application.h"
#include "formats/documents/xml_document_open.h"
#include "formats/registry/format_registry.h"
#include "formats/xml/xml_arch.h"
#include "model/base/file_failure.h"
#include "model/document_storage/document_file.h"

namespace {

// The XML warnings preferences; null without an application (no warnings are shown then).
CKVPreferences* XmlPreferences() {
  CKVApplication* application = AppContext().application;
  return application != nullptr ? &application->GetPreferences() : nullptr;
}

void ShowXmlWarnings(const std::u16string& warnings, bool wanted) {
  if (!warnings.empty() && wanted) ShowAppMessage(warnings, kMessageIconInformation);
}

}  // namespace

// Only kFormatNativeXml writes a file; the Visio flag just shows a message, and another flag
// returns false silently. A failed write shows the archive's own error and, with progress set, a
// second message that names the path.
bool CKalvenDoc::SaveDocumentAsXml(const std::filesystem::path& path, uint32_t flag, bool progress) {
  bool written = false;
  std::u16string cause;
  if (flag == kFormatNativeXml) {
    CKVXmlArch archive;
    written = archive.Write(&Model(), path.u16string());
    if (!written) {
      cause = archive.GetErrorText();
      ShowAppMessage(cause, kMessageIconHand);
    } else if (CKVPreferences* preferences = XmlPreferences()) {
      // Warnings are shown only after a successful write and do not change the result: the file
      // counts as saved.
      ShowXmlWarnings(archive.GetWarnings(), preferences->m_warnOnXmlSave != 0);
    }
  } else if (flag == kFormatVisioXml) {
    ShowAppMessage(u"XML for Visio (*.vdx): not available", kMessageIconExclamation);
  }
  if (!written && progress && flag == kFormatNativeXml) {
    ShowAppMessage(FileMessageWithCause(kAppStringErrorWriting, path.u16string(), {}), kMessageIconHand);
  }
  return written;
}

CKalvenDocXml::CKalvenDocXml() { SetLastSaveFormat(kSaveFormatXml); }

// The read expects a new, empty model, so OnNewDocument comes first and its failure ends the open.
// After a failed read the document stays marked modified and titled with the path, and the caller
// learns of it by the false result.
bool CKalvenDocXml::OnOpenDocument(const std::filesystem::path& path) {
  if (!OnNewDocument()) return false;
  SetModifiedFlag(true);
  SetTitle(path.u16string());
  const KVXmlOpenResult result = ReadXmlDocumentFile(Model(), path);
  if (!result.read) {
    ShowAppMessage(result.errorText, kMessageIconHand);
    return false;
  }
  if (CKVPreferences* preferences = XmlPreferences()) {
    ShowXmlWarnings(result.warnings, preferences->m_warnOnXmlOpen != 0);
  }
  return true;
}

// Drops the tie to the file but still shows where the drawing came from: the path name is emptied,
// the title is the path, and the document counts as modified.
void CKalvenDocXml::KeepAsUnsaved(const std::filesystem::path& path) {
  SetPathName({}, false);
  SetTitle(path.u16string());
  SetModifiedFlag(true);
}

// The XML side of the drawing document: saving as native XML and opening native XML files.
#include "documents/kalven_doc_xml.h"

#include "dialogs/base/progress_wnd.h"
#include "dialogs/xml/xml_warn_dialog.h"
#include "documents/files/dxf_document_open.h"
#include "documents/files/ppt_document_open.h"
#include "documents/files/visio_document_open.h"
#include "documents/files/xml_document_open.h"
#include "formats/registry/format_registry.h"
#include "formats/visio/visio_export.h"
#include "formats/xml/xml_arch.h"
#include "model/base/app_strings.h"
#include "model/base/file_failure.h"
#include "model/document_storage/document_file.h"
#include "shell/app_context.h"
#include "shell/app_messages.h"
#include "shell/application.h"

namespace {

// Whether the user wants to hear what a save (or an open) had to change; without an application
// the preferences' default holds, which is yes.
bool XmlWarningsWanted(bool save) {
  CKVApplication* application = AppContext().application;
  if (application == nullptr) return true;
  const CKVPreferences& preferences = application->GetPreferences();
  return (save ? preferences.m_warnOnXmlSave : preferences.m_warnOnXmlOpen) != 0;
}

void ShowXmlWarnings(const std::u16string& warnings, bool save) {
  if (!warnings.empty() && XmlWarningsWanted(save)) ShowAppMessage(warnings, kMessageIconInformation);
}

}  // namespace

bool CKalvenDoc::SaveDocumentAsXml(const std::filesystem::path& path, uint32_t flag, bool progress) {
  bool written = false;
  std::u16string cause;
  if (flag == kFormatNativeXml) {
    CKVXmlArch archive;
    written = archive.Write(&Model(), path.u16string());
    if (!written) {
      cause = archive.GetErrorText();
      ShowAppMessage(cause, kMessageIconHand);
    } else {
      ShowXmlWarnings(archive.GetWarnings(), true);
    }
  } else if (flag == kFormatVisioXml) {
    // The writer tells the user itself why a file could not be written.
    written = ExportDocumentAsVisioXml(Model(), path.u16string());
  }
  if (!written && progress && flag == kFormatNativeXml) {
    ShowAppMessage(FileMessageWithCause(kAppStringErrorWriting, path.u16string(), {}), kMessageIconHand);
  }
  return written;
}

CKalvenDocXml::CKalvenDocXml() { SetLastSaveFormat(kSaveFormatXml); }

bool CKalvenDocXml::OnOpenDocument(const std::filesystem::path& path) {
  if (!OnNewDocument()) return false;
  SetModifiedFlag(true);
  SetTitle(path.u16string());
  const KVXmlOpenResult result = ReadFile(path);
  // What the read met is shown before its failure, if any: a damaged file's problems with their
  // places. The user may switch the dialog off for later opens.
  if (result.showWarnings) {
    CKVXmlWarnDlg dialog;
    dialog.AddMessage(result.warnings);
    dialog.DoModal();
    if (CKVApplication* application = AppContext().application) {
      application->GetPreferences().m_warnOnXmlOpen = dialog.GetShowNextTime();
    }
  }
  if (!result.read) {
    ShowAppMessage(result.errorText, kMessageIconHand);
    return false;
  }
  // The trust rule decides on the file read, as for a native drawing; the document then forgets
  // the path again (it is kept as unsaved).
  SetPathName(path, false);
  RunTrustedScripts();
  KeepAsUnsaved(path);
  return true;
}


KVXmlOpenResult CKalvenDocXml::ReadFile(const std::filesystem::path& path) {
  return ReadXmlDocumentFile(Model(), path);
}

KVXmlOpenResult CKalvenDocVisioXml::ReadFile(const std::filesystem::path& path) {
  return ReadVisioDocumentFile(Model(), path);
}

KVXmlOpenResult CKalvenDocDxf::ReadFile(const std::filesystem::path& path) {
  // "Opening file: " and the file's name over a bar that follows the bytes read.
  constexpr int32_t kTextOpeningFile = 458;
  CProgressWnd progress(nullptr);
  progress.SetText(GetAppString(kTextOpeningFile) + path.filename().u16string());
  progress.Show();
  const KVXmlOpenResult result = ReadDxfDocumentFile(Model(), path, &progress);
  progress.Hide();
  if (result.read && !result.warnings.empty()) ShowAppMessage(result.warnings, kMessageIconExclamation);
  return result;
}

bool CKalvenDocPPT::OnOpenDocument(const std::filesystem::path& path) {
  if (!OnNewDocument()) return false;
  const KVXmlOpenResult result = ReadPresentation(path);
  if (!result.read) {
    ShowAppMessage(result.errorText, kMessageIconHand);
    return false;
  }
  return true;
}

KVXmlOpenResult CKalvenDocPPT::ReadPresentation(const std::filesystem::path& path) {
  // "Opening file: " and the file's name over a bar that follows the slides read.
  constexpr int32_t kTextOpeningFile = 458;
  CProgressWnd progress(nullptr);
  progress.SetText(GetAppString(kTextOpeningFile) + path.filename().u16string());
  progress.Show();
  const KVXmlOpenResult result = ReadPowerPointDocumentFile(Model(), path, &progress);
  progress.Hide();
  return result;
}

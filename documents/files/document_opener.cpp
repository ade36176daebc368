#include "documents/files/document_opener.h"

#include <system_error>

#include "app/startup/kalvenstrom_app.h"
#include "dialogs/base/dialog_ids.h"
#include "documents/files/kalven_document_template.h"
#include "documents/kalven_doc.h"
#include "documents/remote/ftp_session.h"
#include "formats/formats_context.h"
#include "formats/registry/format_availability.h"
#include "formats/registry/format_info.h"
#include "formats/registry/format_registry.h"
#include "model/base/app_strings.h"
#include "model/base/file_failure.h"
#include "model/base/path_helpers.h"
#include "shell/app_messages.h"
#include "shell/application.h"
#include "shell/files/import_file_dialog.h"
#include "shell/framework/base_document.h"
#include "shell/framework/doc_manager.h"
#include "shell/shell_command.h"

namespace {

constexpr int32_t kTextNoNewDocumentTemplate = 331;
constexpr int32_t kTextCannotOpenFile = 437;
// The kinds read as they are: the native ones and native XML. Any other becomes a new drawing.
constexpr uint32_t kKeptAsOpenedFormats = 0x100FF;
constexpr uint32_t kLibraryFormats = kFormatNativeLibrary | kFormatVersion1Library;
constexpr uint32_t kWorkspaceFormats = kFormatNativeWorkspace | kFormatVersion1Workspace;
constexpr uint32_t kTemplateFormats = kFormatNativeTemplate | kFormatVersion1Template;
constexpr uint32_t kPictureFormats = kFormatRaster | kFormatMetafile | kFormatPict | kFormatDxf;
// What a script's import offers when its type id names no importable format.
constexpr uint32_t kScriptImportRows = 0x73C00;
constexpr int32_t kOutlineTextTypeId = '(';
constexpr int32_t kFlowTextTypeId = ')';

// Whether both name the same file; a relative path is taken from the working folder.
bool IsSameFile(const std::filesystem::path& asked, const std::filesystem::path& opened) {
  std::error_code error;
  if (std::filesystem::equivalent(asked, opened, error)) return true;
  const std::filesystem::path a = std::filesystem::weakly_canonical(std::filesystem::absolute(asked, error), error);
  const std::filesystem::path b = std::filesystem::weakly_canonical(std::filesystem::absolute(opened, error), error);
  return a == b;
}

// The first entry that opens files of the format, with its row; null for none.
const CKVExtensionInfo* OpeningEntryOf(int32_t format, const CKVFormatInfo*& row) {
  for (row = GetFormatRegistryHead(); row != nullptr; row = row->GetNext()) {
    if (row->GetFormatFlag() != static_cast<uint32_t>(format)) continue;
    for (const CKVExtensionInfo* entry = row->GetExtensions(); entry != nullptr; entry = entry->GetNext()) {
      if (entry->CanOpen()) return entry;
    }
  }
  return nullptr;
}

// "Can't open file", and for a registered format that this build cannot read yet, which one.
void ReportCannotOpen(const std::u16string& path, int32_t format) {
  std::u16string text = FormatWithArgument(GetAppString(kTextCannotOpenFile), path);
  const CKVFormatInfo* row = nullptr;
  if (const CKVExtensionInfo* entry = format != 0 ? OpeningEntryOf(format, row) : nullptr)
    text += u"\n" + FormatNotAvailableMessage(*row, *entry);
  ShowAppMessage(text, kvplatform::kMessageOkOnly | kMessageIconExclamation);
}

bool EndsWithLowerCaseTxt(const std::u16string& path) {
  return path.size() >= 4 && path.compare(path.size() - 4, 4, u".txt") == 0;
}

}  // namespace

CKalvenDocOpener::CKalvenDocOpener(CKVDocManager& manager, CKVApplication& application)
    : m_manager(manager), m_application(application) {}

bool CKalvenDocOpener::HandlesCommand(uint32_t id) const {
  switch (id) {
    case kCommandFileNew:
    case kCommandFileOpen:
    case kCommandImportGraphic:
    case kCommandImportPowerPoint:
    case kCommandImportNativeXml:
    case kCommandImportVisioXml:
    case kCommandImportOutlineText:
    case kCommandImportFlowText:
    case kCommandOpenFromFtp: return true;
    default: return false;
  }
}

bool CKalvenDocOpener::OnCommand(uint32_t id) {
  switch (id) {
    case kCommandFileNew: NewDocument(); return true;
    case kCommandFileOpen: FileOpen(); return true;
    case kCommandImportGraphic: ImportWithDialog(kGraphicImportRows, kFileDialogAllSupported); return true;
    case kCommandImportPowerPoint: ImportWithDialog(kFormatPowerPoint, kFormatPowerPoint); return true;
    case kCommandImportNativeXml: ImportWithDialog(kFormatNativeXml, kFormatNativeXml); return true;
    case kCommandImportVisioXml: ImportWithDialog(kFormatVisioXml, kFormatVisioXml); return true;
    case kCommandImportOutlineText: ImportText(kTextImportOutline); return true;
    case kCommandImportFlowText: ImportText(kTextImportFlowData); return true;
    case kCommandOpenFromFtp: OpenFromFtpServer(*this); return true;
    default: return false;
  }
}

CBaseDocument* CKalvenDocOpener::OpenDocumentFile(const std::u16string& path, bool reportFailure) {
  // The path as given first (a relative one from the working folder), then the application's
  // folders.
  std::u16string resolved;
  std::error_code error;
  if (!path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), error)) resolved = path;
  KVOpenResult result;
  if (resolved.empty() && (path.empty() || !m_application.ResolveFilePath(path, resolved, nullptr, false))) {
    // A format a script chose was for this file only.
    m_pendingFormat = 0;
    m_detectFormat = true;
    if (reportFailure) ReportCannotOpen(path, 0);
    return nullptr;
  }
  if (!OpenFileByFormat(std::filesystem::path(resolved), kOpenableFormats, result)) {
    // A reader that tried has told the user why already.
    if (reportFailure && !m_readerTried) ReportCannotOpen(path, result.format);
    return nullptr;
  }
  // A stored path whose file moved may have found a same-named file elsewhere: the user must
  // know which file is in the window.
  if (!IsSameFile(std::filesystem::path(path), std::filesystem::path(resolved))) {
    ShowAppMessage(FormatWithArgument(FormatWithArgument(kOpenedInsteadMessage, path), resolved), kMessageIconInformation);
  }
  return result.document;
}

bool CKalvenDocOpener::OpenFileByFormat(const std::filesystem::path& path, uint32_t mask, KVOpenResult& result) {
  m_readerTried = false;
  if (m_pendingFormat == 0 || m_detectFormat) m_pendingFormat = DetectFileFormatForOpen(path);
  m_detectFormat = true;
  result.format = m_pendingFormat;
  result.document = nullptr;
  m_pendingFormat = 0;
  const auto format = static_cast<uint32_t>(result.format);
  if ((format & mask) == 0) return false;
  if ((format & kLibraryFormats) != 0) {
    // The application tells the user itself why a library did not open.
    m_readerTried = true;
    return m_application.OpenLibrary(path.u16string(), true, true) != nullptr;
  }
  if ((format & kWorkspaceFormats) != 0) return m_application.OpenWorkspace(path.u16string());
  if (!HasTemplateFor(result.format)) return false;
  m_readerTried = true;
  SetPendingOpenFormat(result.format);
  CBaseDocument* document = m_manager.OpenDocumentFile(path);
  SetPendingOpenFormat(0);
  auto* drawing = dynamic_cast<CKalvenDoc*>(document);
  if ((format & kKeptAsOpenedFormats) == 0 && drawing != nullptr && !drawing->GetPathName().empty()) {
    // An import is a new native drawing named after its source; Save asks nothing more of it.
    std::u16string native = path.u16string();
    if (native.size() >= 3) native.replace(native.size() - 3, 3, u"kvd");
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::path(native), error)) {
      // A drawing of that name exists already: Save asks for a name rather than replace it.
      drawing->SetPathName({}, false);
      drawing->SetTitle(std::filesystem::path(native).filename().u16string());
    } else {
      drawing->SetPathName(std::filesystem::path(native), false);
    }
    drawing->SetModifiedFlag(true);
  }
  result.document = document;
  return document != nullptr;
}

bool CKalvenDocOpener::HasTemplateFor(int32_t format) const {
  const char* className = DocumentClassForFormat(format);
  if (className == nullptr) return false;
  for (const CKVDocTemplate* docTemplate : m_manager.GetTemplates()) {
    if (docTemplate->GetDocumentClassName() == className) return true;
  }
  return false;
}

std::u16string CKalvenDocOpener::FindDefaultTemplate() const {
  const CKVPreferences& preferences = m_application.GetPreferences();
  if (preferences.m_templateFile.empty()) return {};
  std::u16string folder;
  if (!preferences.m_templatesFolder.empty()) CKVApplication::MakeAbsolutePath(folder, preferences.m_templatesFolder);
  std::u16string found;
  if (!m_application.ResolveFilePath(preferences.m_templateFile, found, folder.empty() ? nullptr : &folder, false))
    return {};
  return found;
}

std::u16string CKalvenDocOpener::DefaultTemplatePath() const {
  const CKVPreferences& preferences = m_application.GetPreferences();
  if (preferences.m_templatesFolder.empty() || IsAbsolutePath(preferences.m_templateFile)) {
    return preferences.m_templateFile;
  }
  std::u16string folder;
  CKVApplication::MakeAbsolutePath(folder, preferences.m_templatesFolder);
  if (!folder.empty() && folder.back() != u'/') folder += u'/';
  return folder + preferences.m_templateFile;
}

CBaseDocument* CKalvenDocOpener::NewDocument() {
  if (m_application.GetPreferences().m_useTemplate == 0) return m_manager.OnFileNew();
  const std::u16string found = FindDefaultTemplate();
  if (found.empty()) {
    // Without a preferences page to mend the setting from, the user still gets a drawing; the
    // message names the place to put the template, and is not repeated at every New.
    const std::u16string looked = DefaultTemplatePath();
    if (looked != m_reportedMissingTemplate) {
      m_reportedMissingTemplate = looked;
      ShowAppMessage(GetAppString(kTextNoNewDocumentTemplate) + u"\n" + looked, 0);
    }
    return m_manager.OnFileNew();
  }
  const std::filesystem::path path(found);
  SetPendingOpenFormat(0);
  const int32_t format = DetectFileFormatForOpen(path);
  if ((static_cast<uint32_t>(format) & kTemplateFormats) != 0) {
    // The template kind makes the document untitled; the template is no recent file.
    SetPendingOpenFormat(format);
    CBaseDocument* document = m_manager.OpenDocumentFile(path, false);
    SetPendingOpenFormat(0);
    if (document != nullptr) return document;
  }
  return m_manager.OnFileNew();
}

void CKalvenDocOpener::FileOpen() {
  if (m_lastOpenFolder.empty()) m_lastOpenFolder = m_application.GetDocumentsStartFolder();
  BuildFormatRegistry();
  CImportFileDialog dialog(FormatsContext().registry, kFileOpenRows, kFormatAllNative, true, u"Open", true, "");
  if (!m_lastOpenFolder.empty()) SetFileDialogInitialDir(dialog, m_lastOpenFolder);
  if (dialog.DoModal() != kIdOk) return;
  const std::vector<std::u16string> paths = dialog.GetPathNames();
  for (size_t i = 0; i < paths.size(); ++i) {
    OpenDocumentFile(paths[i], true);
    if (i == 0) m_lastOpenFolder = GetPathFolder(paths[i]);
  }
}

void CKalvenDocOpener::ImportWithDialog(uint32_t mask, uint32_t preferredFlag) {
  BuildFormatRegistry();
  CImportFileDialog dialog(FormatsContext().registry, mask, preferredFlag, true, u"Import", true, "");
  if (dialog.DoModal() != kIdOk) return;
  const std::vector<std::u16string> paths = dialog.GetPathNames();
  for (const std::u16string& path : paths) OpenDocumentFile(path, true);
}

void CKalvenDocOpener::ImportText(int32_t mode) {
  m_textImportMode = mode;
  BuildFormatRegistry();
  CImportFileDialog dialog(FormatsContext().registry, kFormatOutlineText, kFormatOutlineText, false, u"Import", false,
                           "");
  if (dialog.DoModal() != kIdOk) return;
  // The text reader takes only files that say they are text.
  const std::u16string path = dialog.GetPathName();
  if (EndsWithLowerCaseTxt(path)) OpenDocumentFile(path, true);
}

CKVDocument* CKalvenDocOpener::ImportFile(const std::u16string& path, int32_t typeId, bool ask) {
  if (path.empty() && !ask) return nullptr;
  BuildFormatRegistry();
  const CKVFormatInfo* row = FormatsContext().registry.FindFormatByTypeId(typeId);
  uint32_t flag = row != nullptr ? row->GetFormatFlag() : 0;
  // The flow-data text shares the outline text's row and reader.
  if (row == nullptr && (typeId == kOutlineTextTypeId || typeId == kFlowTextTypeId)) flag = kFormatOutlineText;
  uint32_t rows = flag & kFormatNativeXml;
  if ((flag & kPictureFormats) != 0) {
    rows = kPictureFormats;
  } else if ((flag & kFormatPowerPoint) != 0) {
    rows = kFormatPowerPoint;
  } else if ((flag & kFormatOutlineText) != 0) {
    rows = kFormatOutlineText;
    if (typeId == kOutlineTextTypeId) m_textImportMode = kTextImportOutline;
    if (typeId == kFlowTextTypeId) m_textImportMode = kTextImportFlowData;
  }
  CBaseDocument* document = nullptr;
  if (ask) {
    if (rows == 0) rows = kScriptImportRows;
    CImportFileDialog dialog(FormatsContext().registry, rows, rows, true, u"Import", true, "");
    if (dialog.DoModal() != kIdOk) return nullptr;
    for (const std::u16string& chosen : dialog.GetPathNames()) {
      m_detectFormat = true;
      document = OpenDocumentFile(chosen, true);
    }
  } else {
    // A known format reads the file as that format whatever its content looks like.
    m_detectFormat = flag == 0;
    m_pendingFormat = static_cast<int32_t>(flag);
    document = OpenDocumentFile(path, true);
  }
  return document != nullptr ? document->GetModelDocument() : nullptr;
}

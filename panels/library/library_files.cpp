/*
 * Opens, makes, saves and closes libraries while keeping three records in step: m_libraries owns
 * them, the application context's list points to them, and the bars behind m_bars show them. A
 * library opened or made goes into m_libraries first, then through AddLibraryToBar into a bar and
 * the list; a refusal is undone through Forget. CloseLibrary goes the other way: bar, list, then
 * the object. Saving settles the path and format, asking where needed, and hands a writer to
 * SaveFileAtomically.
 */
#include "panels/library/library_files.h"

#include <algorithm>

#include "dialogs/base/dialog_ids.h"
#include "formats/formats_context.h"
#include "model/base/app_strings.h"
#include "model/base/shared_paths.h"
#include "model/document/containers/library.h"
#include "model/document_storage/document_file.h"
#include "model/document_storage/library_file.h"
#include "shell/app_context.h"
#include "shell/app_messages.h"
#include "shell/files/export_file_dialog.h"
#include "storage/atomic_save.h"
#include "storage/bin_arch.h"

namespace {

constexpr int32_t kTextLibraryNotSaved = 374;
// 0x4 | 0x40 = 0x44, the mask given to the save dialog: the same two forms SaveLibrary has a
// writer for.
constexpr int32_t kLibraryFormats = kLibraryFormatNative | kLibraryFormatVersion1;

CKVLibList& OpenLibraryList() { return AppContext().openLibraries; }

}  // namespace

CKVLibraryFiles::CKVLibraryFiles() = default;

CKVLibraryFiles::~CKVLibraryFiles() {
  // A host that someone else has installed since stays in place. The loop below still calls the
  // bars, so they must outlive this object or be replaced through SetBars first.
  if (&LibraryHost() == &m_host) SetLibraryHost(nullptr);
  while (!m_libraries.empty()) {
    CKVLibrary& library = *m_libraries.back();
    if (m_bars->HoldsLibrary(library)) m_bars->RemoveLibrary(library, true);
    Forget(library);
  }
}

void CKVLibraryFiles::InstallLibraryHost() { SetLibraryHost(&m_host); }

// m_bars is never null, so the other methods call through it unchecked.
void CKVLibraryFiles::SetBars(KVLibraryBars* bars) { m_bars = bars != nullptr ? bars : &m_windowless; }

bool CKVLibraryFiles::Owns(const CKVLibrary* library) const {
  return std::any_of(m_libraries.begin(), m_libraries.end(),
                     [library](const std::unique_ptr<CKVLibrary>& owned) { return owned.get() == library; });
}

void CKVLibraryFiles::Forget(CKVLibrary& library) {
  // Unlisted before it is freed, so the list never keeps a dead pointer. After the next line the
  // reference passed in is dead if the library was owned here.
  OpenLibraryList().Remove(&library);
  std::erase_if(m_libraries, [&library](const std::unique_ptr<CKVLibrary>& owned) { return owned.get() == &library; });
}

// For an open /a/tools.kvl both the full path and tools.kvl match; /b/tools.kvl does not, since
// the text is compared whole, folder included.
CKVLibrary* CKVLibraryFiles::FindOpenLibrary(const std::u16string& text) const {
  const CKVLibList& libraries = OpenLibraryList();
  for (int32_t i = 0; i < libraries.GetCount(); ++i) {
    CKVLibrary* library = libraries.GetLibrary(i);
    if (library->GetPathName() == text || GetFileNameFromPath(library->GetPathName()) == text) return library;
  }
  return nullptr;
}

CKVLibrary* CKVLibraryFiles::OpenLibrary(const std::u16string& path, bool reportErrors, bool addToBar) {
  if (CKVLibrary* open = FindOpenLibrary(path)) {
    m_bars->ShowLibrary(*open);
    return open;
  }
  CKVBinArch archive;
  if (!archive.ConstructOnFile(path, kArchiveLoad, nullptr)) {
    if (reportErrors) ShowFileMessage(kAppStringCannotOpen, path);
    return nullptr;
  }
  auto library = std::make_unique<CKVLibrary>();
  const bool loaded = LoadLibraryFile(*library, archive, path, reportErrors);
  // Closed before the result is looked at, so a failed load releases the file too.
  archive.Close();
  if (!loaded) return nullptr;
  CKVLibrary* opened = library.get();
  m_libraries.push_back(std::move(library));
  if (addToBar && !AddLibraryToBar(*opened, false, nullptr)) {
    Forget(*opened);
    return nullptr;
  }
  return opened;
}

bool CKVLibraryFiles::LoadLibraryFile(CKVLibrary& library, CKVBinArch& archive, const std::u16string& path,
                                      bool reportErrors) {
  const KVLibraryFileResult result = ReadLibraryFromArchive(archive, library, path);
  switch (result.read) {
    case KVLibraryFileRead::kUnsupported:
      if (reportErrors) ReportOpenFailure(path, &result.header);
      return false;
    case KVLibraryFileRead::kDamaged:
      if (reportErrors) ShowFileMessage(kAppStringCannotOpen, path);
      return false;
    case KVLibraryFileRead::kNative:
    case KVLibraryFileRead::kVersion1:
      break;
  }
  library.SetPathName(path);
  library.SetModified(false);
  return true;
}

bool CKVLibraryFiles::AddLibraryToBar(CKVLibrary& library, bool newBar, const QPoint* position) {
  if (!m_bars->AddLibrary(library, newBar, position)) return false;
  // A library already listed keeps its place and is not listed twice. A library the bars refuse
  // never gets this far.
  if (OpenLibraryList().IndexOf(&library) < 0) OpenLibraryList().Append(&library);
  return true;
}

CKVLibrary* CKVLibraryFiles::NewLibrary() {
  auto library = std::make_unique<CKVLibrary>();
  library->InitNewLibrary();
  library->SetModified(false);
  CKVLibrary* made = library.get();
  m_libraries.push_back(std::move(library));
  if (!AddLibraryToBar(*made, false, nullptr)) {
    Forget(*made);
    return nullptr;
  }
  return made;
}

bool CKVLibraryFiles::AskSavePath(CKVLibrary& library, std::u16string& path, int32_t& format) {
  BuildFormatRegistry();
  const std::u16string initial = path.empty() ? library.GetTitleCell().GetText() : path;
  CExportFileDialog dialog(FormatsContext().registry, kLibraryFormats, initial, "kvl", u"Save Library As", true,
                           static_cast<uint32_t>(format));
  // On Cancel neither path nor format has been touched; on OK without a selected row the format
  // passed in stays.
  if (dialog.DoModal() != kIdOk) return false;
  if (const CKVFormatInfo* row = dialog.GetSelectedFormat()) format = static_cast<int32_t>(row->GetFormatFlag());
  path = dialog.GetPathWithExtension();
  return !path.empty();
}

bool CKVLibraryFiles::SaveLibrary(CKVLibrary& library, const std::u16string& path, bool askFirst, int32_t format,
                                  bool saveAs, bool reportErrors) {
  if (askFirst) {
    const int answer =
        ShowAppMessage(FormatWithArgument(GetAppString(kTextLibraryNotSaved), library.GetTitleCell().GetText()),
                       kvplatform::kMessageYesNoCancel | kMessageIconExclamation, kHelpIdSaveChanges);
    if (answer == kvplatform::kAnswerCancel) return false;
    // No counts as success so that CloseLibrary goes on and drops the changes.
    if (answer == kvplatform::kAnswerNo) return true;
  }
  if (format == 0) format = library.GetStorageKind();
  std::u16string target = path;
  if (target.empty() || saveAs) {
    if (!AskSavePath(library, target, format)) return false;
  }
  // Tells the two failures apart for the message: still false means the writer never had an open
  // archive, true means a later step failed.
  bool opened = false;
  const bool saved = SaveFileAtomically(target, &library, [&](CKVBinArch& archive) {
    opened = archive.IsOpen();
    if (!opened) return false;
    if (format == kLibraryFormatNative) return WriteNativeLibraryToArchive(archive, library);
    if (format == kLibraryFormatVersion1) return WriteVersion1LibraryToArchive(archive, library);
    return false;
  });
  if (!saved) {
    if (reportErrors) ShowFileMessage(opened ? kAppStringErrorWriting : kAppStringCannotOpen, target);
    return false;
  }
  // The temporary file the archive wrote is gone: the library is at the path asked for.
  library.SetPathName(target);
  // A later save with format 0 takes this kind again: saved once as 0x40, the library stays 0x40.
  library.SetStorageKind(format);
  m_bars->RedrawList(library);
  return true;
}

bool CKVLibraryFiles::CloseLibrary(CKVLibrary& library, bool redrawList, bool askToSave, bool keepCurrent) {
  if (!m_bars->HoldsLibrary(library)) return false;
  if (askToSave && library.IsModified() &&
      !SaveLibrary(library, library.GetPathName(), true, 0, false, true)) {
    return false;
  }
  m_bars->RemoveLibrary(library, keepCurrent);
  // Asked while the library is still in m_libraries. Forget frees it, so nothing after that may
  // touch the reference; a library not owned here is only unlisted.
  const bool owned = Owns(&library);
  OpenLibraryList().Remove(&library);
  if (owned) Forget(library);
  if (redrawList) {
    if (CKVLibrary* current = m_bars->GetCurrentLibrary()) m_bars->RedrawList(*current);
  }
  return true;
}

bool CKVLibraryFiles::CloseAllLibraries(bool askToSave, bool keepCurrent) {
  for (int32_t i = OpenLibraryList().GetCount() - 1; i >= 0; --i) {
    // Covers a list that shrank by more than one entry: if closing index 4 leaves 2 entries, 3 and
    // 2 are skipped and 1 is next.
    if (i >= OpenLibraryList().GetCount()) continue;
    if (!CloseLibrary(*OpenLibraryList().GetLibrary(i), false, askToSave, keepCurrent)) return false;
  }
  return true;
}

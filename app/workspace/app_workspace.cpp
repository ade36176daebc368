// The application's workspaces: Save Workspace collects the open libraries and the documents that
// have paths with their windows; opening reads the whole file before it opens anything, so a
// damaged file leaves the program as it was.
#include <filesystem>
#include <system_error>

#include "app/startup/kalvenstrom_app.h"
#include "app/workspace/workspace_windows.h"
#include "dialogs/base/dialog_ids.h"
#include "formats/formats_context.h"
#include "formats/registry/format_registry.h"
#include "model/base/app_strings.h"
#include "model/base/file_failure.h"
#include "model/base/path_helpers.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/document_storage/workspace_file.h"
#include "shell/app_messages.h"
#include "shell/files/export_file_dialog.h"
#include "shell/framework/base_document.h"
#include "shell/framework/doc_manager.h"
#include "storage/bin_arch.h"

namespace {

// Said after the failed open when some of a workspace's files are gone; the rest are open.
constexpr const char16_t* kTextWorkspaceFilesMissing = u"These files were not found and stay closed:";
// The dialog offers both kinds this program writes.
constexpr uint32_t kWorkspaceSaveFormats = kFormatNativeWorkspace | kFormatVersion1Workspace;

// An empty path counts as absent, and the error_code overload turns a failed lookup into false
// instead of an exception. A folder counts as existing too.
bool FileExists(const std::u16string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(std::filesystem::path(path), error);
}

// The folder of a path, without a trailing separator.
std::u16string FolderOf(const std::u16string& path) {
  // A relative path is completed from the working folder first, so "w.kvw" still yields a folder.
  // For "/a/work/w.kvw" the result is "/a/work"; if the path can't be made absolute, it is empty.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), error);
  return absolute.parent_path().u16string();
}

}  // namespace

// The empty path makes the dialog start from the default name; false also covers a cancelled
// dialog.
bool CKalvenstromApp::OnSaveWorkspaceCommand() {
  return SaveWorkspaceAs(std::u16string(), static_cast<int32_t>(kFormatNativeWorkspace), true);
}

void CKalvenstromApp::SaveWorkspace(const std::u16string& path, int32_t fileKind, bool ask) {
  SaveWorkspaceAs(path, fileKind, ask);
}

// With `ask`, the dialog's choice replaces both path and format. Without it, the caller's values
// are used as given, and an empty path is refused.
bool CKalvenstromApp::SaveWorkspaceAs(std::u16string path, int32_t format, bool ask) {
  if (ask) {
    if (path.empty()) path = u"WorkSpace";
    // The dialog takes its formats from this registry, so it has to be filled first.
    BuildFormatRegistry();
    CExportFileDialog dialog(FormatsContext().registry, kWorkspaceSaveFormats, path, "kvw", u"Save Workspace",
                             true, kFormatNativeWorkspace);
    if (dialog.DoModal() != kIdOk) return false;
    path = dialog.GetPathWithExtension();
    const CKVFormatInfo* row = dialog.GetSelectedFormat();
    format = row != nullptr ? static_cast<int32_t>(row->GetFormatFlag()) : static_cast<int32_t>(kFormatNativeWorkspace);
  }
  if (path.empty()) return false;
  // Only the low byte selects the file kind. The native bit is tested first and wins if both are
  // set; with neither, nothing is written.
  const uint32_t kind = static_cast<uint32_t>(format) & 0xFF;
  if ((kind & kFormatNativeWorkspace) != 0) return SaveWorkspaceFile(path);
  if ((kind & kFormatVersion1Workspace) != 0) return SaveWorkspaceFileV1(path);
  return false;
}

bool CKalvenstromApp::SaveWorkspaceFile(const std::u16string& path) {
  // Comes before anything is collected, so the paths below are those the documents have after
  // saving. If it returns false, no workspace file is written.
  if (!SaveAllModified()) return false;
  KVWorkspaceState workspace;
  workspace.folder = FolderOf(path);
  for (CKVLibrary* library : m_libraryFiles.OpenLibraries()) {
    // A null library still takes a place in the list, as an empty string, which OpenWorkspace
    // skips.
    workspace.libraries.push_back(library != nullptr ? library->GetPathName() : std::u16string());
  }
  if (m_docManager) {
    for (CBaseDocument* document : m_docManager->GetOpenDocuments()) {
      if (document->GetPathName().empty()) continue;
      workspace.documents.push_back({document->GetPathName().u16string(), CaptureWorkspaceWindows(*document)});
    }
  }
  // The leading :: picks the free function that writes the file; without it, lookup would stop at
  // this member of the same name.
  return ::SaveWorkspaceFile(path, workspace);
}

bool CKalvenstromApp::SaveWorkspaceFileV1(const std::u16string& path) {
  if (!SaveAllModified()) return false;
  KVWorkspace workspace;
  workspace.text = FolderOf(path);
  if (m_docManager) {
    for (CBaseDocument* document : m_docManager->GetOpenDocuments()) {
      if (document->GetPathName().empty()) continue;
      KVWorkspaceDocument stored{document->GetPathName().u16string(), {}};
      const std::vector<KVViewState> views = CaptureWorkspaceWindows(*document);
      const std::vector<int32_t> pageNumbers = WorkspaceWindowPageNumbers(*document);
      // The two lists are read in step, so WorkspaceWindowPageNumbers must give a number for every
      // captured view, in the same order.
      for (size_t i = 0; i < views.size(); ++i) stored.windows.push_back(Version1WindowOf(views[i], pageNumbers[i]));
      workspace.documents.push_back(std::move(stored));
    }
  }
  for (CKVLibrary* library : m_libraryFiles.OpenLibraries()) {
    workspace.libraries.push_back(library != nullptr ? library->GetPathName() : std::u16string());
  }
  return ::SaveWorkspaceFileV1(path, workspace);
}

// Runs in two stages: read the archive into `workspace`, then resolve and open each file. True
// means the workspace was read, even if some of its files were missing.
bool CKalvenstromApp::OpenWorkspace(const std::u16string& path) {
  CKVBinArch archive;
  if (!archive.ConstructOnFile(path, kArchiveLoad, nullptr)) {
    ShowFileMessage(kAppStringCannotOpen, path);
    return false;
  }
  KVWorkspaceState workspace;
  std::u16string cause;
  const KVWorkspaceRead read = ReadWorkspace(archive, workspace, &cause);
  // Closed before the result is examined, so every way out below leaves the archive closed.
  archive.Close();
  switch (read) {
    case KVWorkspaceRead::kRead:
      break;
    case KVWorkspaceRead::kUnsupported:
      return false;  // the reader has said so
    case KVWorkspaceRead::kBodyBroken:
      ShowAppMessage(FileMessageWithCause(kAppStringCannotOpen, path, cause),
                     kvplatform::kMessageOkOnly | kMessageIconExclamation);
      return false;
    case KVWorkspaceRead::kUnreadable:
      ShowFileMessage(kAppStringCannotOpen, path);
      return false;
  }

  const std::u16string currentBase = FolderOf(path);
  std::u16string missing;
  // Stays set while all the libraries and documents open. Nothing between here and the reset
  // returns early; a new exit would have to clear it as well.
  m_loadingWorkspace = true;
  for (const std::u16string& stored : workspace.libraries) {
    if (stored.empty()) continue;
    std::u16string found;
    if (ResolveWorkspaceFile(stored, found, workspace.folder, currentBase, false)) {
      OpenLibrary(found, true, true);
    } else {
      // Each name brings its own line break in front, so the list can be appended straight to the
      // message heading.
      missing += u"\n" + stored;
    }
  }
  for (const KVWorkspaceDocumentState& stored : workspace.documents) {
    std::u16string found;
    if (!ResolveWorkspaceFile(stored.path, found, workspace.folder, currentBase, false)) {
      missing += u"\n" + stored.path;
      continue;
    }
    // Windows are restored only on a document that did open. The missing list holds just the paths
    // that could not be resolved.
    if (CBaseDocument* document = OpenDocumentFile(found, true)) {
      RestoreWorkspaceWindows(*document, stored.views, workspace.pagesByNumber);
    }
  }
  m_loadingWorkspace = false;
  if (!missing.empty()) {
    ShowAppMessage(kTextWorkspaceFilesMissing + missing,
                   kvplatform::kMessageOkOnly | kMessageIconExclamation);
  }
  return true;
}

// Tries the stored path, then the same place relative to the workspace's present folder, then a
// search by the tail of the path. The order matters: a file still at its stored path wins over a
// copy beside the moved workspace.
bool CKalvenstromApp::ResolveWorkspaceFile(const std::u16string& stored, std::u16string& found,
                                           const std::u16string& savedBase, const std::u16string& currentBase,
                                           bool acceptFolders) {
  if (FileExists(stored)) {
    found = stored;
    return true;
  }
  std::u16string extraFolder;
  if (!savedBase.empty() && !currentBase.empty() && savedBase != currentBase) {
    // Saved in "/a/work" and now in "/b/work", a stored "/a/work/sub/x.kvd" becomes "sub/x.kvd"
    // and then "/b/work/sub/x.kvd". The result is empty when the two paths can't be related, such
    // as a relative one against an absolute one.
    const std::filesystem::path relative =
        std::filesystem::path(stored).lexically_relative(std::filesystem::path(savedBase));
    if (!relative.empty()) {
      // Normalising folds the ".." of files outside the saved folder: "../lib/x.kvl" under
      // "/b/work" becomes "/b/lib/x.kvl".
      const std::filesystem::path moved = (std::filesystem::path(currentBase) / relative).lexically_normal();
      if (FileExists(moved.u16string())) {
        found = moved.u16string();
        return true;
      }
      // The file is not there, but its expected folder is handed to the tail search as an extra
      // place; null is passed when no such folder was worked out.
      extraFolder = moved.parent_path().u16string();
    }
  }
  return FindFileByPathTail(stored, found, extraFolder.empty() ? nullptr : &extraFolder, acceptFolders);
}

CBaseDocument* CKalvenstromApp::FindOpenDocumentByPath(const std::u16string& text) const {
  if (!m_docManager) return nullptr;
  for (CBaseDocument* document : m_docManager->GetOpenDocuments()) {
    const std::filesystem::path& path = document->GetPathName();
    // Accepts the full path or just the file name, compared exactly, case included. The first
    // match in open order wins, so an earlier document with that file name is returned before
    // later ones.
    if (path.u16string() == text || (!path.empty() && path.filename().u16string() == text)) return document;
  }
  return nullptr;
}

// Compares the whole title exactly; with equal titles the first open document is returned, and
// null when none matches.
CBaseDocument* CKalvenstromApp::FindOpenDocumentByTitle(const std::u16string& text) const {
  if (!m_docManager) return nullptr;
  for (CBaseDocument* document : m_docManager->GetOpenDocuments()) {
    if (document->GetTitle() == text) return document;
  }
  return nullptr;
}

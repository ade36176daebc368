#include "model/document_storage/workspace_file.h"

#include "model/base/app_strings.h"
#include "model/document_storage/document_file.h"
#include "model/document_storage/version1/doc1x_file.h"
#include "model/base/file_failure.h"
#include "storage/atomic_save.h"
#include "storage/bin_arch.h"
#include "storage/file_header.h"
#include "storage/native_document.h"
#include "storage/version1_records.h"

namespace {

constexpr uint8_t kWorkspaceMarkSection = 139;
constexpr uint8_t kLibraryListSection = 34;
constexpr uint8_t kDocumentListSection = 35;
// A stored path is at least its length word.
constexpr int64_t kMinStoredWorkspacePath = 4;
// A stored document: its path's length word and an empty section 36.
constexpr int64_t kMinStoredWorkspaceDocument = 4 + 13 + 4;

int32_t ReadWorkspaceListCount(CKVBinArch& archive, int64_t minimumEntry) {
  int32_t count = 0;
  archive.ReadInt32(count);
  if (count < 0) archive.RaiseReadError();
  archive.CheckAvailable(count * minimumEntry);
  return count;
}

void WriteNativeWorkspaceBody(CKVBinArch& archive, const KVWorkspaceState& workspace) {
  archive.WriteString(workspace.folder);
  archive.BeginSection(kWorkspaceMarkSection);
  archive.EndSection();
  archive.BeginSection(kLibraryListSection);
  archive.WriteInt32(static_cast<int32_t>(workspace.libraries.size()));
  for (const std::u16string& path : workspace.libraries) archive.WriteString(path);
  archive.EndSection();
  archive.BeginSection(kDocumentListSection);
  archive.WriteInt32(static_cast<int32_t>(workspace.documents.size()));
  for (const KVWorkspaceDocumentState& document : workspace.documents) {
    archive.WriteString(document.path);
    archive.BeginSection(kSectionViewStates);
    WriteViewStates(archive, document.views);
    archive.EndSection();
  }
  archive.EndSection();
}

void ReadNativeWorkspaceBody(CKVBinArch& archive, KVWorkspaceState& workspace) {
  archive.ReadString(workspace.folder);
  if (archive.BeginSection(kWorkspaceMarkSection)) archive.EndSection();
  if (archive.BeginSection(kLibraryListSection)) {
    const int32_t count = ReadWorkspaceListCount(archive, kMinStoredWorkspacePath);
    for (int32_t i = 0; i < count; ++i) {
      std::u16string path;
      archive.ReadString(path);
      workspace.libraries.push_back(std::move(path));
    }
    archive.EndSection();
  }
  if (archive.BeginSection(kDocumentListSection)) {
    const int32_t count = ReadWorkspaceListCount(archive, kMinStoredWorkspaceDocument);
    for (int32_t i = 0; i < count; ++i) {
      KVWorkspaceDocumentState document;
      archive.ReadString(document.path);
      if (archive.BeginSection(kSectionViewStates)) {
        document.views = ReadViewStates(archive);
        archive.EndSection();
      }
      workspace.documents.push_back(std::move(document));
    }
    archive.EndSection();
  }
}

// Show commands of the platform, as both forms store them.
constexpr int32_t kShowNormal = 1;
constexpr int32_t kShowMinimized = 2;
constexpr int32_t kShowMaximized = 3;

// The version-1 body from the archive's first byte, taken over only when read whole.
bool ReadVersion1Workspace(CKVBinArch& archive, KVWorkspaceState& workspace) {
  if (!archive.Seek(0)) return false;
  archive.SetVersion(kV1DocumentVersion);
  KVWorkspace body;
  if (!CKVDoc1xFile().ReadWorkspace(archive, body)) return false;
  workspace.folder = body.text;
  workspace.libraries = body.libraries;
  workspace.documents.clear();
  for (const KVWorkspaceDocument& document : body.documents) {
    KVWorkspaceDocumentState state{document.path, {}};
    for (const KVWorkspaceWindow& window : document.windows) state.views.push_back(ViewStateOfVersion1Window(window));
    workspace.documents.push_back(std::move(state));
  }
  workspace.pagesByNumber = true;
  return true;
}

template <class Write>
bool SaveWorkspaceThrough(const std::u16string& path, Write write) {
  bool opened = false;
  std::u16string cause;
  const bool saved = SaveFileAtomically(path, nullptr, [&](CKVBinArch& archive) {
    opened = archive.IsOpen();
    return opened && write(archive, cause);
  });
  if (!saved) {
    DocumentFileHost().ShowMessage(
        FileMessageWithCause(opened ? kAppStringErrorWriting : kAppStringCannotOpen, path, cause));
  }
  return saved;
}

}  // namespace

KVWorkspaceWindow Version1WindowOf(const KVViewState& view, int32_t pageNumber) {
  KVWorkspaceWindow window;
  // The version-1 form tells page and group windows apart by the object shown, 0 for a page.
  window.viewKind = view.kind == KVViewState::kObjectTable ? KVWorkspaceWindow::kObjectTable : 1;
  window.objectId = view.kind == KVViewState::kPageView ? 0 : view.targetId;
  window.pageNumber = pageNumber;
  window.value1 = view.mode;
  window.hasPlacement = true;
  window.placement.showCommand =
      view.showState == kShowMinimized || view.showState == kShowMaximized ? view.showState : kShowNormal;
  window.placement.normalPosition = {view.left, view.top, view.right, view.bottom};
  return window;
}

KVViewState ViewStateOfVersion1Window(const KVWorkspaceWindow& window) {
  KVViewState view;
  if (window.viewKind == KVWorkspaceWindow::kObjectTable) {
    view.kind = KVViewState::kObjectTable;
    view.targetId = window.objectId;
  } else if (window.objectId != 0) {
    view.kind = KVViewState::kGroupView;
    view.targetId = window.objectId;
  } else {
    view.kind = KVViewState::kPageView;
    view.targetId = window.pageNumber;
  }
  view.mode = window.value1;
  if (window.hasPlacement) {
    const int32_t show = window.placement.showCommand;
    view.showState = show == kShowMinimized || show == kShowMaximized ? show : kShowNormal;
    const KVWindowRect& rect = window.placement.normalPosition;
    view.left = rect.left;
    view.top = rect.top;
    view.right = rect.right;
    view.bottom = rect.bottom;
  }
  return view;
}

bool WriteWorkspace(CKVBinArch& archive, const KVWorkspaceState& workspace, std::u16string* failure) {
  KVCreatorInfo creator;
  creator.created_version = creator.edited_version = kProgramVersionNumber;
  creator.created_by = creator.edited_by = kProgramLongName;
  std::u16string cause;
  const bool written = RunFileStep(
      [&] {
        if (!MakeNativeHeader(kMagicWorkspace, creator).Write(archive)) return false;
        WriteNativeWorkspaceBody(archive, workspace);
        return true;
      },
      cause);
  if (failure != nullptr) *failure = cause;
  return written && (archive.GetStream()->state & kStreamStateError) == 0;
}

KVWorkspaceRead ReadWorkspace(CKVBinArch& archive, KVWorkspaceState& workspace, std::u16string* failure) {
  KVFileHeader header;
  header.Init();
  // A version-1 workspace has no header (and may be shorter than one): it is read from byte 0.
  if (!header.Read(archive) || header.GetFileKind() != kFileKindWorkspace) {
    return ReadVersion1Workspace(archive, workspace) ? KVWorkspaceRead::kRead : KVWorkspaceRead::kUnreadable;
  }
  if (header.version < kFirstVersion2Format || header.version >= kFirstUnsupportedVersion) {
    DocumentFileHost().ShowMessage(
        FormatWithArgument(GetAppString(kAppStringUnsupportedFormat), archive.GetFileName()));
    return KVWorkspaceRead::kUnsupported;
  }
  std::u16string cause;
  const bool read = RunFileStep(
      [&] {
        ReadNativeWorkspaceBody(archive, workspace);
        return true;
      },
      cause);
  if (failure != nullptr) *failure = cause;
  return read ? KVWorkspaceRead::kRead : KVWorkspaceRead::kBodyBroken;
}

bool SaveWorkspaceFile(const std::u16string& path, const KVWorkspaceState& workspace) {
  return SaveWorkspaceThrough(path, [&](CKVBinArch& archive, std::u16string& cause) {
    return WriteWorkspace(archive, workspace, &cause);
  });
}

bool SaveWorkspaceFileV1(const std::u16string& path, const KVWorkspace& workspace) {
  return SaveWorkspaceThrough(path, [&](CKVBinArch& archive, std::u16string& cause) {
    return RunFileStep([&] { return CKVDoc1xFile().WriteWorkspace(archive, workspace); }, cause);
  });
}

KVWorkspaceRead LoadWorkspaceFile(const std::u16string& path, KVWorkspaceState& workspace) {
  CKVBinArch archive;
  KVWorkspaceRead result = KVWorkspaceRead::kUnreadable;
  if (archive.ConstructOnFile(path, kArchiveLoad, nullptr)) result = ReadWorkspace(archive, workspace);
  if (result == KVWorkspaceRead::kUnreadable) {
    DocumentFileHost().ShowMessage(FormatWithArgument(GetAppString(kAppStringCannotOpen), path));
  }
  return result;
}

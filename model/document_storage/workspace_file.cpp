#include "model/document_storage/workspace_file.h"

#include "model/base/app_strings.h"
#include "model/document_storage/document_file.h"
#include "model/base/file_failure.h"
#include "storage/atomic_save.h"
#include "storage/bin_arch.h"
#include "storage/file_header.h"
#include "storage/native_document.h"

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

}  // namespace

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
  if (!header.Read(archive)) return KVWorkspaceRead::kUnreadable;
  if (header.GetFileKind() != kFileKindWorkspace) {
    return archive.Seek(0) ? KVWorkspaceRead::kVersion1 : KVWorkspaceRead::kUnreadable;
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
  bool opened = false;
  std::u16string cause;
  const bool saved = SaveFileAtomically(path, nullptr, [&](CKVBinArch& archive) {
    opened = archive.IsOpen();
    return opened && WriteWorkspace(archive, workspace, &cause);
  });
  if (!saved) {
    DocumentFileHost().ShowMessage(
        FileMessageWithCause(opened ? kAppStringErrorWriting : kAppStringCannotOpen, path, cause));
  }
  return saved;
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

// Pictures the document makes from files and encoded bytes, and where it looks for the files
// its scripts name.
#include <filesystem>
#include <memory>
#include <vector>

#include "model/document/document.h"
#include "model/document/containers/master_group.h"
#include "model/base/file_failure.h"
#include "model/base/model_context.h"
#include "model/base/path_helpers.h"
#include "model/document/export/dxf_export.h"
#include "model/pictures/picture/picture.h"
#include "model/base/preferences.h"
#include "model/pictures/resource/raster_calls.h"
#include "model/base/shared_paths.h"
#include "platform/text_encoding.h"
#include "storage/file_header.h"

// A kind of 0 asks for detection from the file; after that, a kind other than the three handled
// here gives null. The container only lends its owner interface, and the caller owns the returned
// picture.
std::unique_ptr<CKVPicture> CKVDocument::InsertPictureFile(const std::u16string& path,
                                                           int32_t kind, const KV_DPOINT& point,
                                                           CKVMasterGroup& container) {
  if (path.empty()) return nullptr;
  if (kind == 0) kind = DetectRegisteredFileKind(kPictureFileMask, path);
  CKVPaintOwner* owner = container.GetOwnerInterface();
  CKVResourceTable* table = &GetResources();
  switch (kind) {
    case kPictureFileRaster: return NewRasterPictureFromFile(path, owner, table, point);
    case kPictureFileMetafile: return NewMFPictureFromFile(path, owner, table, point);
    case kPictureFileVector: return NewVFPictureFromFile(path, owner, table, point);
    default: return nullptr;
  }
}

std::unique_ptr<CKVRasterPicture> CKVDocument::CreateRasterPictureFromMemory(
    const uint8_t* bytes, int32_t length, const char* formatName, const KV_DPOINT& point,
    CKVMasterGroup* container) {
  // These tests come before the id is drawn and the picture is built, so bad arguments cost
  // nothing.
  if (container == nullptr || bytes == nullptr || formatName == nullptr || length <= 0) {
    return nullptr;
  }
  auto picture =
      std::make_unique<CKVRasterPicture>(container->GetOwnerInterface(), &GetResources());
  picture->SetId(NewObjectId());
  // When the bytes cannot be placed, the half-built picture is destroyed with its unique_ptr and
  // the caller sees only null.
  if (!picture->PlaceFromEncodedBytes(bytes, length, RasterFormatFromName(formatName), point)) {
    return nullptr;
  }
  return picture;
}

// Builds the list of folders to search and leaves the search itself to FindFileInFolders. The
// caller's folder comes first, then the document's own, the configured ones, the program folder
// and last the current directory.
bool CKVDocument::ResolveFilePath(const std::u16string& name, std::u16string& result,
                                  const std::u16string* folder, bool directoriesAllowed) {
  const KVModelContext& context = ModelContext();
  std::u16string programFolder;
  GetProgramFolder(programFolder);
  std::u16string appPath = context.appPathSetting;
  // A relative setting is taken from the program folder, so it does not depend on the directory
  // the process was started in.
  if (!appPath.empty() && !IsAbsolutePath(appPath)) {
    std::u16string absolute;
    MakeAbsolutePath(appPath, programFolder, absolute);
    appPath = absolute;
  }
  // The error_code overload reports failure instead of throwing; a failed lookup becomes an empty
  // candidate below.
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  const std::u16string candidates[] = {
      folder != nullptr ? *folder : std::u16string(),
      GetFolder(),
      appPath,
      context.preferences != nullptr ? context.preferences->m_librariesFolder : std::u16string(),
      context.preferences != nullptr ? context.preferences->m_templatesFolder : std::u16string(),
      context.userDataFolder,
      programFolder,
      error ? std::u16string() : kvplatform::Utf8ToUtf16String(current.string()),
  };
  std::vector<std::u16string> folders;
  // Unset folders drop out here and the rest keep their order, so folders.size() counts only real
  // entries.
  for (const std::u16string& candidate : candidates) {
    if (!candidate.empty()) folders.push_back(candidate);
  }
  return FindFileInFolders(name, result, folders.data(), static_cast<int32_t>(folders.size()),
                           directoriesAllowed);
}

// Without an installed exporter the user gets a message and the result is false; otherwise the
// result is the exporter's own.
bool CKVDocument::ExportDxf(const std::u16string& path) {
  KVDxfExporter* exporter = InstalledDxfExporter();
  if (exporter == nullptr) {
    MessageHost().ShowMessage(kDxfLibraryMissing);
    return false;
  }
  return exporter->Export(*this, path);
}

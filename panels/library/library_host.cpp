/*
 * Passes the model's requests on to CKVLibraryFiles, dropping repaints for libraries that no bar
 * holds.
 */
#include "panels/library/library_host.h"

#include "model/document/containers/library.h"
#include "panels/library/library_files.h"

void KVAppLibraryHost::RedrawLibraryList(CKVLibrary& library) {
  if (m_files.Bars().HoldsLibrary(library)) m_files.Bars().RedrawList(library);
}

void KVAppLibraryHost::RedrawLibraryContent(CKVLibrary& library) {
  if (m_files.Bars().HoldsLibrary(library)) m_files.Bars().RedrawContent(library);
}

// Any kind but version 1 is written as native, so the format is never 0 here. The user is not
// asked whether to save.
bool KVAppLibraryHost::SaveLibrary(CKVLibrary& library, const std::u16string& path, int32_t storageKind) {
  const int32_t format =
      storageKind == CKVLibrary::kStorageVersion1 ? kLibraryFormatVersion1 : kLibraryFormatNative;
  return m_files.SaveLibrary(library, path, false, format, false, true);
}

/*
 * Finds masters by library path and name, copies them onto pages and remembers the copies. Both
 * the check and the placing go through the same lookup, so they agree on what counts as a usable
 * master. Scripts are not run while placing: the copies gather in a list that is handed over in
 * one call after the build.
 */
#include "documents/files/flow_library_masters.h"

#include "documents/clipboard/copied_script_trust.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "shell/application.h"

KVLibraryFlowMasters::KVLibraryFlowMasters(CKVApplication& application, CKVDocument& document)
    : m_application(application), m_document(document) {}

CKVMasterObject* KVLibraryFlowMasters::FindMaster(const std::u16string& libraryPath, const std::u16string& name) {
  // An open library of that path is shown and reused; errors of a library that does not open are
  // the user's to see, the line is then malformed.
  CKVLibrary* library = m_application.OpenLibrary(libraryPath, true, true);
  CKVMasterObject* master = library != nullptr ? library->FindMasterByName(name) : nullptr;
  // A master without content counts as not found, which lets PlaceMaster dereference the content
  // unchecked.
  return master != nullptr && master->GetContent() != nullptr ? master : nullptr;
}

bool KVLibraryFlowMasters::HasMaster(const std::u16string& libraryPath, const std::u16string& name) {
  return FindMaster(libraryPath, name) != nullptr;
}

CKVPaint* KVLibraryFlowMasters::PlaceMaster(const std::u16string& libraryPath, const std::u16string& name,
                                            CKVPage& page, KV_DPOINT topLeft) {
  CKVMasterObject* master = FindMaster(libraryPath, name);
  if (master == nullptr) return nullptr;
  CKVCommonObj* made = m_document.InsertCopyOfPaint(*master->GetContent(), page, false);
  CKVPaint* copy = made != nullptr ? made->AsPaint() : nullptr;
  if (copy == nullptr) return nullptr;
  const KV_DRECT bounds = copy->GetWorldBounds();
  // Moves by the difference between the wanted corner and the current one: for topLeft (10, 20)
  // and bounds starting at (3, 5) the shift is (7, 15).
  copy->MoveBy({topLeft.x - bounds.left, topLeft.y - bounds.top}, nullptr);
  m_placed.push_back(copy);
  return copy;
}

void KVLibraryFlowMasters::RunPlacedScripts() {
  // With nothing placed, the script run and its trust rule are not entered.
  if (!m_placed.empty()) RunCopiedScripts(m_document, ForeignScriptOrigin(), m_placed);
}

std::vector<std::u16string> FlowLibraryFolders(CKVApplication& application) {
  const std::u16string& folder = application.GetPreferences().m_librariesFolder;
  if (folder.empty()) return {};
  std::u16string absolute;
  CKVApplication::MakeAbsolutePath(absolute, folder);
  return {absolute};
}

#include "formats/powerpoint/import/library/ppt_object_library.h"

#include <array>

#include "model/document/containers/library.h"

namespace {

// Types with no master of their own: not primitive (0), two unused numbers (14, 17), the old
// text effects (24-31), the picture frame (75), two more unused ones (100, 129), the text-effect
// shapes (136-175) and the host control (201). Every other type takes the next item in type
// order, so item k is the k-th such type.
constexpr bool PptObjectLibraryTypeHasNoItem(int type) {
  return type == 0 || type == 14 || type == 17 || (type >= 24 && type <= 31) || type == 75 ||
         type == 100 || type == 129 || (type >= 136 && type <= 175) || type == 201;
}

constexpr std::array<int16_t, kPptLastPresetShapeType + 1> PptObjectLibraryItemTable() {
  std::array<int16_t, kPptLastPresetShapeType + 1> table{};
  int16_t next = 1;
  for (int type = 0; type <= kPptLastPresetShapeType; ++type) {
    table[type] = PptObjectLibraryTypeHasNoItem(type) ? int16_t{0} : next++;
  }
  return table;
}

constexpr std::array<int16_t, kPptLastPresetShapeType + 1> kPptObjectLibraryItems = PptObjectLibraryItemTable();
static_assert(kPptObjectLibraryItems[kPptLastPresetShapeType] == kPptObjectLibraryItemCount - 1);

}  // namespace

int PptLibraryItemForShapeType(int type) {
  if (type < 0 || type > kPptLastPresetShapeType) return -1;
  return kPptObjectLibraryItems[type];
}

std::u16string PptObjectLibraryPath(const std::u16string& programFolder) {
  std::u16string path = programFolder;
  if (!path.empty() && path.back() != u'/') path += u'/';
  path += kPptObjectLibraryFolder;
  path += u'/';
  path += kPptObjectLibraryFileName;
  return path;
}

CPptObjectLibrary& CPptObjectLibrary::Instance() {
  static CPptObjectLibrary holder;
  return holder;
}

bool CPptObjectLibrary::Open(const Opener& opener, const std::u16string& path) {
  if (m_library != nullptr) return true;
  if (opener) {
    m_opener = opener;
    m_path = path;
  }
  if (m_opener) m_library = m_opener(m_path);
  return m_library != nullptr;
}

CKVLibrary* CPptObjectLibrary::GetLibrary() {
  if (m_library == nullptr && m_opener) m_library = m_opener(m_path);
  return m_library;
}

CKVMasterObject* CPptObjectLibrary::GetMasterForShapeType(int type) {
  const int item = PptLibraryItemForShapeType(type);
  if (item < 0) return nullptr;
  CKVLibrary* library = GetLibrary();
  if (library == nullptr || item >= library->GetMasterCount()) return nullptr;
  return library->GetMaster(item);
}

void CPptObjectLibrary::Release() {
  m_library = nullptr;
  m_opener = nullptr;
  m_path.clear();
}

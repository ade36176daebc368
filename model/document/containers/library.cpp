/*
 * Keeps a library's masters, its path and its modified mark, and the panel list of open libraries.
 * The library owns its masters: AddMaster gives a master an id and a pointer back to the library,
 * and RemoveMaster clears that pointer, through which a master reaches the id manager and the file
 * name. Saving, repainting and icon drawing go out through one process-wide host. Adding, removing
 * or moving a master and changing a descriptive text set the modified mark; an edit on a master
 * itself does not, so its caller has to.
 */
#include "model/document/containers/library.h"

#include <algorithm>

#include "model/base/app_strings.h"
#include "model/base/color/color_palette.h"
#include "model/base/model_context.h"
#include "model/base/number_text.h"
#include "model/base/shared_paths.h"
#include "model/drawables/paint/paint.h"
#include "storage/bin_arch.h"

CKVMasterObject::CKVMasterObject() = default;

CKVMasterObject::~CKVMasterObject() = default;

void CKVMasterObject::SetContent(std::unique_ptr<CKVPaint> content) {
  m_content = std::move(content);
}

// Without a library there is no id manager to ask, and 0 stands for no id; CreateGroupAround gives
// up on it.
int32_t CKVMasterObject::NewObjectId() {
  return m_library != nullptr ? m_library->GetIdManager().AllocateId() : 0;
}

// A master named Door in lib/walls.kvl gives Door[walls.kvl]; without a library the brackets stay
// empty.
std::u16string CKVMasterObject::GetStoredMemberName() {
  return m_name + u"[" + (m_library != nullptr ? m_library->GetFileName() : u"") + u"]";
}

CKVLibrary::CKVLibrary() {
  InitDefaultColorPalette(GetColorTable());
  TakeCreatorText();
}

CKVLibrary::~CKVLibrary() = default;

CKVMasterObject* CKVLibrary::AddMaster(std::unique_ptr<CKVMasterObject> master) {
  if (!master) return nullptr;
  master->SetId(GetIdManager().AllocateId());
  master->SetLibrary(this);
  m_masters.push_back(std::move(master));
  m_modified = true;
  return m_masters.back().get();
}

std::unique_ptr<CKVMasterObject> CKVLibrary::RemoveMaster(const CKVMasterObject* master) {
  const int32_t index = IndexOfMaster(master);
  if (index < 0) return nullptr;
  std::unique_ptr<CKVMasterObject> removed = std::move(m_masters[static_cast<size_t>(index)]);
  m_masters.erase(m_masters.begin() + index);
  // The id goes back to the manager, but the removed master still carries the number until another
  // AddMaster overwrites it.
  GetIdManager().ReleaseId(removed->GetId());
  removed->SetLibrary(nullptr);
  m_modified = true;
  return removed;
}

bool CKVLibrary::MoveMaster(const CKVMasterObject* master, int32_t index) {
  const int32_t from = IndexOfMaster(master);
  if (from < 0 || index < 0 || index >= GetMasterCount()) return false;
  if (from == index) return true;
  std::unique_ptr<CKVMasterObject> moved = std::move(m_masters[static_cast<size_t>(from)]);
  // The erase closes the gap first, so inserting at the plain index puts the master exactly there:
  // in A B C D, moving A to 2 gives B C A D.
  m_masters.erase(m_masters.begin() + from);
  m_masters.insert(m_masters.begin() + index, std::move(moved));
  m_modified = true;
  return true;
}

int32_t CKVLibrary::IndexOfMaster(const CKVMasterObject* master) const {
  for (size_t i = 0; i < m_masters.size(); ++i) {
    if (m_masters[i].get() == master) return static_cast<int32_t>(i);
  }
  return -1;
}

CKVMasterObject* CKVLibrary::GetMaster(int32_t index) const {
  return index >= 0 && index < GetMasterCount() ? m_masters[static_cast<size_t>(index)].get()
                                                : nullptr;
}

CKVMasterObject* CKVLibrary::FindMasterById(int32_t id) const {
  for (const auto& master : m_masters) {
    if (master->GetId() == id) return master.get();
  }
  return nullptr;
}

// The comparison is exact and the first match in library order wins. AddMaster does not keep names
// distinct, so a later master of the same name is not found this way.
CKVMasterObject* CKVLibrary::FindMasterByName(const std::u16string& name) const {
  for (const auto& master : m_masters) {
    if (master->GetName() == name) return master.get();
  }
  return nullptr;
}

// Paths are native ('/'), but libraries listed by older files carry Windows separators.
std::u16string CKVLibrary::GetFileName() const { return GetFileNameFromPath(m_path); }

std::u16string CKVLibrary::GetFolder() const {
  // The separator stays in the result because SetFileName and SetFolder join the parts without
  // adding one: lib/a.kvl gives lib/, and a bare a.kvl gives an empty folder.
  const size_t slash = m_path.find_last_of(u"\\/");
  return slash == std::u16string::npos ? std::u16string() : m_path.substr(0, slash + 1);
}

void CKVLibList::InsertAfter(CKVLibrary* library, const CKVLibrary* after) {
  if (after == nullptr) {
    Append(library);
    return;
  }
  auto it = std::find(m_libraries.begin(), m_libraries.end(), after);
  // For the last entry, it + 1 is the end and the insert appends. Duplicates are not checked, and
  // Remove takes out only the first entry it finds.
  if (it != m_libraries.end()) m_libraries.insert(it + 1, library);
}

bool CKVLibList::Remove(const CKVLibrary* library) {
  auto it = std::find(m_libraries.begin(), m_libraries.end(), library);
  if (it == m_libraries.end()) return false;
  m_libraries.erase(it);
  return true;
}

int32_t CKVLibList::IndexOf(const CKVLibrary* library) const {
  auto it = std::find(m_libraries.begin(), m_libraries.end(), library);
  return it == m_libraries.end() ? -1 : static_cast<int32_t>(it - m_libraries.begin());
}

CKVLibrary* CKVLibList::GetLibrary(int32_t index) const {
  return index >= 0 && index < GetCount() ? m_libraries[static_cast<size_t>(index)] : nullptr;
}

CKVLibrary* CKVLibList::FindByFileName(const std::u16string& name) const {
  for (CKVLibrary* library : m_libraries) {
    if (library->GetFileName() == name) return library;
  }
  return nullptr;
}

void CKVMasterObject::AssignFrom(const CKVMasterObject& other) {
  if (&other == this) return;
  m_name = other.m_name;
  m_prompt = other.m_prompt;
  // The block is copied, not shared, so each master can replace its icon alone. The content is not
  // part of this; a caller that wants it uses MakeContentFrom as well.
  m_icon = other.m_icon ? std::make_unique<KVImageBlock>(*other.m_icon) : nullptr;
}

bool CKVLibrary::MarkTextChange(const CKVRefStringProp& cell, const std::u16string& text) {
  // This has to run before the base class writes the cell; afterwards the old text is gone and a
  // change would look like none.
  if (cell.GetText() == text) return false;
  m_modified = true;
  return true;
}

void CKVLibrary::SetTitle(const std::u16string& text) {
  if (MarkTextChange(GetTitleCell(), text)) CKVMasterDoc::SetTitle(text);
}
void CKVLibrary::SetSubject(const std::u16string& text) {
  if (MarkTextChange(GetSubjectCell(), text)) CKVMasterDoc::SetSubject(text);
}
void CKVLibrary::SetAuthor(const std::u16string& text) {
  if (MarkTextChange(GetAuthorCell(), text)) CKVMasterDoc::SetAuthor(text);
}
void CKVLibrary::SetCompany(const std::u16string& text) {
  if (MarkTextChange(GetCompanyCell(), text)) CKVMasterDoc::SetCompany(text);
}
void CKVLibrary::SetDescription(const std::u16string& text) {
  if (MarkTextChange(GetDescriptionCell(), text)) CKVMasterDoc::SetDescription(text);
}

namespace {

// Returned by reference, so that SetLibraryHost writes the very pointer that LibraryHost reads.
KVLibraryHost*& InstalledLibraryHost() {
  static KVLibraryHost* host = nullptr;
  return host;
}

constexpr int32_t kUntitledText = 376;
constexpr int32_t kLastVersion1 = 199;

}  // namespace

KVLibraryHost& LibraryHost() {
  static KVLibraryHost fallback;
  KVLibraryHost* host = InstalledLibraryHost();
  return host != nullptr ? *host : fallback;
}

void SetLibraryHost(KVLibraryHost* host) { InstalledLibraryHost() = host; }

CKVPaint* CKVMasterObject::MakeContentFrom(CKVPaint& drawable) {
  // The copy is complete before the old content is destroyed, so a failure leaves the master as it
  // was, and the master's own content can serve as the source.
  std::unique_ptr<CKVPaint> copy = drawable.CloneForMaster(*this);
  if (!copy) return nullptr;
  SetContent(std::move(copy));
  return m_content.get();
}

void CKVMasterObject::SetIconFromImage(const KVImageBlock* image) {
  // SetIcon gets a bare pointer and cannot see how many bytes lie behind it, so the length is
  // tested here: 32 rows of 128 bytes need exactly 4096.
  if (image == nullptr || image->pixels.size() != static_cast<size_t>(image->rowCount) *
                                                      static_cast<size_t>(image->bytesPerRow)) {
    m_icon.reset();
    return;
  }
  SetIcon(image->pixels.data(), image->bitsPerPixel, image->rowCount, image->bytesPerRow);
}

void CKVMasterObject::RenderIcon() {
  if (!m_content) return;
  std::unique_ptr<KVImageBlock> image = LibraryHost().RenderObjectsToBitmap(*m_content, m_library);
  constexpr int32_t kBytesPerRow = kIconSide * kIconBitsPerPixel / 8;
  if (!image || image->bitsPerPixel != kIconBitsPerPixel || image->rowCount != kIconSide ||
      image->bytesPerRow != kBytesPerRow) {
    return;
  }
  SetIconFromImage(image.get());
}

void CKVLibrary::InitNewLibrary() {
  m_number = ++ModelContext().newLibraries;
  const std::u16string untitled = GetAppString(kUntitledText);
  // The base setter bypasses MarkTextChange, so giving a new library its title does not set the
  // modified mark here.
  CKVMasterDoc::SetTitle(untitled + u" " + FormatDecimalText(m_number));
}

bool CKVLibrary::SaveLibraryAs(const std::u16string& path, int32_t version, bool quiet) {
  // The given path wins, then the library's own, then the title: a library titled Plans without a
  // path goes to Plans.kvl. With quiet set the title is not used and the host receives the empty
  // path. The path and the modified mark are not changed here.
  std::u16string target = path.empty() ? m_path : path;
  if (target.empty() && !quiet) {
    const std::u16string& title = GetTitleCell().GetText();
    if (title.empty()) return false;
    target = title + u".kvl";
  }
  // Versions 1 and 199 give the version-1 kind; 0, 200 and negative numbers give the native one.
  const int32_t kind = version >= 1 && version <= kLastVersion1 ? kStorageVersion1 : kStorageNative;
  return LibraryHost().SaveLibrary(*this, target, kind);
}

void CKVLibrary::OnTablesChanged() {
  LibraryHost().RedrawLibraryList(*this);
  LibraryHost().RedrawLibraryContent(*this);
}

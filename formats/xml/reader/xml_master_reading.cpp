// Libraries and masters from elements, and shapes made from masters. A master's shapes are read
// onto the first page of a scratch document, which stands in for a document page (formulas,
// connectors and ids work there as on a page), and the first of them becomes the master's
// content when the master ends.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "formats/xml/reader/xml_read_state.h"
#include "formats/xml/reader/xml_tags.h"
#include "formats/xml/xml_arch.h"
#include "model/cells/property.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "model/document_storage/library_file.h"
#include "model/drawables/paint/paint.h"
#include "platform/text_encoding.h"
#include "storage/bin_arch.h"

namespace {

// The default covers only a missing slot or attribute. Text that is present but does not start
// with a number gives 0, because strtol finds no digits, so "12" gives 12 and "abc" gives 0
// whatever `missing` is.
int32_t XmlExtraInt(const KVXmlValueSlot* slot, int32_t index, int32_t missing) {
  // The conditional yields a temporary optional, since one branch is nullopt; binding it to a
  // const reference keeps it alive to the end of the function.
  const std::optional<std::string>& text = slot != nullptr ? slot->GetExtra(index) : std::nullopt;
  return text ? static_cast<int32_t>(std::strtol(text->c_str(), nullptr, 10)) : missing;
}

// The masters a library got while it is read, before they join it.
std::unique_ptr<CKVMasterObject>& XmlMasterBeingRead(KVXmlReadState& state) {
  return state.masterBeingRead;
}

}  // namespace

// The previous scratch document goes first, so that the cursor is taken off its page before a new
// one replaces it.
void CKVXmlArch::CreateScratchDocument() {
  DeleteScratchDocument();
  auto document = std::make_unique<CKVDocument>();
  document->InitNewDocument();
  m_read->scratchDocument = std::move(document);
}

// Clears the cursor only when its page belongs to the scratch document. A cursor that already
// stands on a page of the real document keeps its place.
void CKVXmlArch::DeleteScratchDocument() {
  if (m_read == nullptr || m_read->scratchDocument == nullptr) return;
  // This has to run before the reset below: afterwards page, container and object would point into
  // a destroyed document.
  if (m_read->cursor.page != nullptr && m_read->scratchDocument->GetPageIndex(m_read->cursor.page) >= 0) {
    m_read->cursor.page = nullptr;
    m_read->cursor.container = nullptr;
    m_read->cursor.object = nullptr;
  }
  m_read->scratchDocument.reset();
}

// The page is made on the first request and reused for each later master, so whoever takes it must
// empty it first, as BeginMaster does.
CKVPage* CKVXmlArch::GetScratchPage(CKVDocument* document) {
  if (document == nullptr) return nullptr;
  if (document->GetPageCount() == 0) document->InsertPage(nullptr, -1, false);
  return document->GetPageAt(0);
}

// librariesRead owns the library; the cursor and libraryBeingRead hold plain pointers to it. Two
// pointers are kept because CreateFromMaster can turn cursor.library to another library while this
// one is still being read.
void CKVXmlArch::BeginLibrary() {
  CreateScratchDocument();
  auto library = std::make_unique<CKVLibrary>();
  library->InitNewLibrary();
  m_read->cursor.library = library.get();
  m_read->librariesRead.push_back(std::move(library));
  m_read->libraryBeingRead = m_read->cursor.library;
}

// A library that ends with at least one master stays in librariesRead with its modified flag
// cleared, so that filling it from the file does not count as an edit. One without masters is
// erased.
void CKVXmlArch::EndLibrary() {
  CKVLibrary* library = m_read->libraryBeingRead;
  if (library == nullptr) return;
  if (library->GetMasterCount() > 0) {
    library->SetModified(false);
  } else {
    auto& libraries = m_read->librariesRead;
    for (auto it = libraries.begin(); it != libraries.end(); ++it) {
      if (it->get() == library) {
        libraries.erase(it);
        break;
      }
    }
    // The erase has destroyed the library, so a cursor still pointing at it must let go. The
    // address is only compared here, not followed.
    if (m_read->cursor.library == library) m_read->cursor.library = nullptr;
  }
  m_read->libraryBeingRead = nullptr;
}

// Empties the shared page of what the master before left and points the cursor at it, so that the
// shape elements that follow land there. The new master stays in the read state until EndMaster
// hands it to the library.
void CKVXmlArch::BeginMaster() {
  if (m_read->scratchDocument == nullptr) CreateScratchDocument();
  CKVPage* page = GetScratchPage(m_read->scratchDocument.get());
  if (page == nullptr || m_read->cursor.library == nullptr) return;
  page->DestroyChildren(true);
  page->DestroyServiceObjects(true);
  XmlMasterBeingRead(*m_read) = std::make_unique<CKVMasterObject>();
  m_read->cursor.master = XmlMasterBeingRead(*m_read).get();
  m_read->cursor.page = page;
  m_read->cursor.container = page;
  m_read->cursor.object = nullptr;
}

void CKVXmlArch::ReadMasterAttributes(CKVXmlSlotTable& slots, int32_t flag) {
  (void)flag;
  CKVMasterObject* master = m_read->cursor.master;
  CKVLibrary* library = m_read->cursor.library;
  if (master == nullptr || library == nullptr) return;
  // Extra 0 is the id and extra 1 the name. A negative or unreadable id becomes 0, which EndMaster
  // treats as no id from the file.
  const KVXmlValueSlot* attributes = slots.GetSlot(kXmlMaster);
  // Without an id of its own the master takes the library's next one when it joins it.
  master->SetId(std::max(XmlExtraInt(attributes, 0, 0), 0));
  if (const std::optional<std::string>& name = attributes->GetExtra(1)) {
    master->SetName(kvplatform::Utf8ToUtf16String(*name));
  }
}

// Turns the scratch page into master content, hands the master to the library and clears
// everything the next master must not inherit. Only the paint at index 0 is kept; further shapes
// on the page are destroyed with it at the end.
void CKVXmlArch::EndMaster() {
  CKVMasterObject* master = m_read->cursor.master;
  CKVLibrary* library = m_read->cursor.library;
  CKVPage* page = m_read->cursor.page;
  if (master == nullptr || library == nullptr || page == nullptr) return;
  // A master without shapes is written by the program too; it stays an empty master.
  if (page->GetPaintCount() > 0) {
    // Resources and formulas are settled while the shapes are still on the page, where references
    // between them can be resolved; once the content is taken out it no longer has that page
    // around it.
    AddPendingResources();
    ApplyPendingFormulas(nullptr);
    std::unique_ptr<CKVPaint> content;
    page->RemovePaint(page->GetPaintAt(0), content);
    if (content != nullptr) {
      content->SetParent(master);
      master->SetContent(std::move(content));
    }
  } else {
    ApplyPendingFormulas(nullptr);
  }
  // A master's cells are not the document's: its scratch page goes, and the load's last
  // evaluation covers the document's cells only.
  m_read->formulaCells.clear();
  // The id is noted before AddMaster, which may give the master another number. If the file says 7
  // and the library assigns 3, then 3 is released, the master gets 7 back and 7 is reserved, so
  // that references by id still find it.
  const int32_t fileId = master->GetId();
  CKVMasterObject* added = library->AddMaster(std::move(XmlMasterBeingRead(*m_read)));
  if (added != nullptr && fileId > 0 && added->GetId() != fileId) {
    library->GetIdManager().ReleaseId(added->GetId());
    added->SetId(fileId);
    library->GetIdManager().ReserveId(fileId);
  }
  // The cursor is cleared before the page is emptied, so it never points at destroyed shapes. The
  // local `page` remains for the clean-up.
  m_read->cursor.master = nullptr;
  m_read->cursor.page = nullptr;
  m_read->cursor.container = nullptr;
  m_read->cursor.object = nullptr;
  page->DestroyChildren(true);
  page->DestroyServiceObjects(true);
  // Ids are counted per master: without the reset, ids from this master would be taken for
  // duplicates in the next, and the table would keep pointers to shapes that are gone.
  m_ids.Reset();
}

void CKVXmlArch::ReadLibraryTitle(CKVXmlSlotTable& slots) {
  if (CKVLibrary* library = m_read->libraryBeingRead) SetTextValue(&library->GetTitleCell(), slots.GetSlot(kXmlTitle));
}

void CKVXmlArch::ReadLibrarySubject(CKVXmlSlotTable& slots) {
  if (CKVLibrary* library = m_read->libraryBeingRead) SetTextValue(&library->GetSubjectCell(), slots.GetSlot(kXmlSubject));
}

void CKVXmlArch::ReadLibraryAuthor(CKVXmlSlotTable& slots) {
  if (CKVLibrary* library = m_read->libraryBeingRead) SetTextValue(&library->GetAuthorCell(), slots.GetSlot(kXmlAuthor));
}

void CKVXmlArch::ReadLibraryCompany(CKVXmlSlotTable& slots) {
  if (CKVLibrary* library = m_read->libraryBeingRead) SetTextValue(&library->GetCompanyCell(), slots.GetSlot(kXmlCompany));
}

void CKVXmlArch::ReadLibraryDesc(CKVXmlSlotTable& slots) {
  if (CKVLibrary* library = m_read->libraryBeingRead) {
    SetTextValue(&library->GetDescriptionCell(), slots.GetSlot(kXmlDesc));
  }
}

// Looks first among the libraries of this file, the one being read included, then among the open
// ones, and only then on disk. A name matches the title, the whole file name or the file name
// without its extension: "basic" finds "basic.lib". The comparison is case-sensitive.
CKVLibrary* CKVXmlArch::FindLibrary(std::string_view name) {
  const std::u16string wanted = kvplatform::Utf8ToUtf16String(std::string(name));
  auto matches = [&wanted](CKVLibrary& library) {
    return library.GetTitleCell().GetText() == wanted || library.GetFileName() == wanted ||
           std::filesystem::path(kvplatform::Utf16ToUtf8String(library.GetFileName())).stem().string() ==
               kvplatform::Utf16ToUtf8String(wanted);
  };
  for (const auto& library : m_read->librariesRead) {
    if (library != nullptr && matches(*library)) return library.get();
  }
  for (CKVLibrary* library : m_loadSettings.openLibraries) {
    if (library != nullptr && matches(*library)) return library;
  }
  return LoadLibraryFile(name);
}

// Each name is tried once per read. The entry is made with null before any work, so a failed name
// returns null at once the next time, without another search or a second warning.
CKVLibrary* CKVXmlArch::LoadLibraryFile(std::string_view name) {
  auto [tried, first] = m_read->libraryFilesTried.emplace(std::string(name), nullptr);
  if (!first) return tried->second;
  const std::filesystem::path found = FindFileInFolders(name, m_loadSettings.libraryFolders);
  if (found.empty()) return nullptr;  // the caller says the master was not found
  const std::u16string path = kvplatform::Utf8ToUtf16String(found.string());
  auto library = std::make_unique<CKVLibrary>();
  KVLibraryFileResult result;
  try {
    CKVBinArch archive;
    if (!archive.ConstructOnFile(path, kArchiveLoad, nullptr)) return nullptr;
    result = ReadLibraryFromArchive(archive, *library, path);
  } catch (const KVArchiveException&) {
    result.read = KVLibraryFileRead::kDamaged;
  }
  if (result.read != KVLibraryFileRead::kNative && result.read != KVLibraryFileRead::kVersion1) {
    AddWarning("The library " + std::string(name) + " could not be read.");
    return nullptr;
  }
  library->SetPathName(path);
  // The pointer stays valid after the move, since only ownership passes to librariesOpened.
  tried->second = library.get();
  m_read->librariesOpened.push_back(std::move(library));
  return tried->second;
}

// The copy belongs to the container; the returned pointer does not own it.
CKVPaint* CKVXmlArch::CopyMasterContent(CKVPaint& content, CKVMasterGroup& container, int32_t id,
                                        int32_t subId) {
  CKVDocument* document = DocumentOf(container.GetOwnerInterface()->GetDocument());
  if (document == nullptr) return nullptr;
  CKVCommonObj* copied = document->InsertCopyOfPaint(content, container, false);
  CKVPaint* copy = copied != nullptr ? copied->AsPaint() : nullptr;
  if (copy == nullptr) return nullptr;
  if (IsValidId(id) && copy->GetId() != id) {
    // The document knows the copy by the id it was inserted with, so it is unregistered under the
    // old number and registered again under the new one.
    document->UnregisterObject(copy);
    copy->SetId(id);
    document->RegisterObject(copy);
  }
  if (IsValidId(subId)) copy->SetSubId(subId);
  return copy;
}

// Returns false, without an object made, when the library, the master, its content or a container
// is missing. An object that already exists counts as success: the cursor moves to it and nothing
// is copied.
bool CKVXmlArch::CreateFromMaster(const char* masterName, const char* libraryName, int32_t id,
                                  int32_t subId, int32_t masterId) {
  KVXmlCursor& cursor = m_read->cursor;
  if (CKVPaint* existing = FindExistingObject(id, subId)) {
    AddWarning("Object with ID " + std::to_string(id) +
               " already exists. Perform editing previous instance of one.");
    cursor.object = existing;
    return true;
  }
  // The library found stays in the cursor, so a later object that names none uses the same one. A
  // name that is not found leaves the cursor without a library.
  if (libraryName != nullptr && *libraryName != '\0') cursor.library = FindLibrary(libraryName);
  CKVLibrary* library = cursor.library;
  if (library == nullptr) return false;
  // The id goes before the name; the name is tried only when there is no positive id or no master
  // has it.
  CKVMasterObject* master = masterId > 0 ? library->FindMasterById(masterId) : nullptr;
  if (master == nullptr && masterName != nullptr && *masterName != '\0') {
    master = library->FindMasterByName(kvplatform::Utf8ToUtf16String(masterName));
  }
  if (master == nullptr || master->GetContent() == nullptr) return false;
  CKVMasterGroup* container = cursor.container != nullptr ? cursor.container : cursor.page;
  if (container == nullptr) return false;
  // Missing numbers are filled in only after the lookup above, which recognises an object given by
  // sub-id alone by its id of -1.
  if (!IsValidId(id)) id = container->GetOwnerInterface()->NewObjectId();
  if (!IsValidId(subId)) subId = container->NewSubId();
  CKVPaint* copy = CopyMasterContent(*master->GetContent(), *container, id, subId);
  if (copy == nullptr) return false;
  cursor.object = copy;
  // Shapes copied while a master is read live on the scratch page and are not objects of the
  // document's pages, so they stay off this list.
  if (m_read->section == KVXmlSection::kPages) m_read->pageObjects.push_back(copy);
  m_read->fromMasters.push_back(copy);
  cursor.lastFromMaster = copy;
  RegisterReadObject(copy, id, false);
  // A copied group brings members that no element of the file describes; their ids are collected
  // too, so that later ids can be checked against them.
  if (CKVGroup* group = copy->AsGroup()) m_ids.CollectContainer(*group);
  return true;
}

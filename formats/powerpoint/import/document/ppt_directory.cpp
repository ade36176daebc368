/*
 * Locates the presentation's objects in the stream and keeps them as a table from persist id to
 * offset plus up to three lists of entries. Loading runs in a fixed order, since each step needs
 * the one before: the last user edit gives the table size, the persist atoms fill the table, the
 * table leads to the Document, and the Document's lists name the persist ids whose containers are
 * finally read for their slide atom and colour scheme. A failure before the lists are read makes
 * loading return false and leaves what was gathered so far in place until the next load or clear.
 */
#include "formats/powerpoint/import/document/ppt_directory.h"

#include "formats/powerpoint/import/records/ppt_record_types.h"

const CPptSlideEntry* CPptSlideList::Find(uint32_t slideId) const {
  for (const auto& entry : m_entries) {
    if (entry->persist.slideId == slideId) return entry.get();
  }
  return nullptr;
}

uint16_t CPptSlideList::IndexOf(uint32_t slideId) const {
  // Stopping short of 0xFFFF keeps a real position from being mistaken for the value that means
  // absent.
  for (size_t i = 0; i < m_entries.size() && i < 0xFFFF; ++i) {
    if (m_entries[i]->persist.slideId == slideId) return static_cast<uint16_t>(i);
  }
  return 0xFFFF;
}

void CPptSlideList::Insert(size_t position, std::unique_ptr<CPptSlideEntry> entry) {
  if (position > m_entries.size()) position = m_entries.size();
  m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(position), std::move(entry));
}

const CPptSlideEntry* CPptDirectory::FindSlide(int listNumber, uint32_t slideId) const {
  const CPptSlideList* list = List(listNumber);
  return list == nullptr ? nullptr : list->Find(slideId);
}

const CPptSlideList* CPptDirectory::List(int listNumber) const {
  // Guards the fixed array of three lists; a valid number can still give null when that list was
  // not made.
  if (listNumber < 0 || listNumber > 2) return nullptr;
  return m_lists[listNumber].get();
}

CPptSlideList* CPptDirectory::List(int listNumber) {
  if (listNumber < 0 || listNumber > 2) return nullptr;
  return m_lists[listNumber].get();
}

uint32_t CPptDirectory::PersistOffset(uint32_t persistId) const {
  const auto found = m_persist.find(persistId);
  return found == m_persist.end() ? 0 : found->second;
}

void CPptDirectory::Clear() {
  m_persist.clear();
  m_tableSize = 0;
  m_documentOffset = 0;
  m_notesMasterPersistId = 0;
  m_handoutMasterPersistId = 0;
  m_userEdit = {};
  m_documentAtom = {};
  for (auto& list : m_lists) list.reset();
}

// The body is a run of blocks, each a packed word followed by its offsets. The low 20 bits are the
// first id and the high 12 bits the count: 0x00300005 is followed by three offsets, for ids 5, 6
// and 7.
bool CPptDirectory::ApplyPersistDirectory(CPptStream& stream, const PptRecordHeader& atom) {
  const uint32_t size = stream.GetSize();
  PptSeekTo(stream, atom.BodyStart());
  while (stream.Result() == CPptStream::kOk && stream.Tell() < atom.End()) {
    uint32_t word = 0;
    stream.Read32(word);
    if (stream.Result() != CPptStream::kOk) return false;
    // The table holds ids 0 to the seed: writers store the highest id in use there.
    uint64_t id = word & 0xFFFFF;
    const uint32_t count = word >> 20;
    for (uint32_t i = 0; i < count; ++i, ++id) {
      uint32_t offset = 0;
      stream.Read32(offset);
      if (stream.Result() != CPptStream::kOk || offset > size || id >= m_tableSize) return false;
      // Assignment, not insertion, lets an atom applied later replace the offset of an id already
      // stored.
      m_persist[static_cast<uint32_t>(id)] = offset;
    }
  }
  return true;
}

void CPptDirectory::ReadSlideList(CPptStream& stream, const PptRecordHeader& list,
                                  int listNumber) {
  auto slides = std::make_unique<CPptSlideList>();
  const uint32_t end = static_cast<uint32_t>(PptClampedEnd(stream, list));
  PptSeekTo(stream, list.BodyStart());
  PptRecordHeader found;
  while (stream.Tell() < end && PptFindRecord(stream, kPptSlidePersistAtom, end, &found)) {
    auto entry = std::make_unique<CPptSlideEntry>();
    entry->listNumber = listNumber;
    // An unreadable atom ends the list, but the entries before it are kept and stored below.
    if (!PptReadSlidePersistAtom(stream, entry->persist)) break;
    slides->Append(std::move(entry));
  }
  m_lists[listNumber] = std::move(slides);
}

// Fills in what the entry's own container holds. An id that is zero, outside the table or without
// a usable offset leaves the entry with its defaults, and loading goes on.
void CPptDirectory::ReadEntryRecords(CPptStream& stream, CPptSlideEntry& entry) const {
  const uint32_t persistId = entry.persist.persistIdRef;
  if (persistId == 0 || !HasPersistId(persistId)) return;
  const uint32_t offset = PersistOffset(persistId);
  if (offset == 0 || offset >= stream.GetSize()) return;
  stream.Seek(offset);
  PptRecordHeader container;
  if (!PptReadRecordHeader(stream, container) || !container.IsContainer()) return;
  const uint32_t end = static_cast<uint32_t>(PptClampedEnd(stream, container));
  const uint32_t body = static_cast<uint32_t>(container.BodyStart());
  if (PptFindRecord(stream, kPptSlideAtom, end, nullptr)) PptReadSlideAtom(stream, entry.slideAtom);
  // The search for the slide atom has moved the stream, so the next search starts again from the
  // first child.
  stream.Seek(body);
  // The result is not tested: the call serves to move the stream, and the scheme search starts
  // wherever it ends.
  PptFindRecord(stream, kPptDrawing, end, nullptr);
  if (PptFindRecord(stream, kPptColorSchemeAtom, end, nullptr)) {
    entry.hasScheme = PptReadColorSchemeAtom(stream, entry.scheme);
  }
}

bool CPptDirectory::Load(CPptStream& stream, CPptRecordIndex& top, CPptRecordIndex& document) {
  Clear();
  const uint32_t size = stream.GetSize();
  stream.Seek(0);
  top.Build(stream, false, size);

  // Walks backwards from the end, so the first match is the last user edit.
  const PptRecordHeader* edit = top.Last();
  while (edit != nullptr && edit->type != kPptUserEditAtom) edit = top.Previous();
  if (edit == nullptr) return false;
  stream.Seek(edit->offset);
  if (!PptReadUserEditAtom(stream, m_userEdit)) return false;
  // Widened before adding, so a seed of 0xFFFFFFFF gives 4294967296 ids instead of wrapping to 0.
  m_tableSize = static_cast<uint64_t>(m_userEdit.persistIdSeed) + 1;

  for (const PptRecordHeader* atom = top.Find(kPptPersistDirectoryAtom); atom != nullptr;
       atom = top.Find(kPptPersistDirectoryAtom, true)) {
    const PptRecordHeader copy = *atom;
    if (!ApplyPersistDirectory(stream, copy)) return false;
  }

  if (!HasPersistId(m_userEdit.docPersistIdRef)) return false;
  m_documentOffset = PersistOffset(m_userEdit.docPersistIdRef);
  // An id inside the table that no atom named gives offset 0 and passes here; the record type
  // checks below then decide.
  if (m_documentOffset >= size) return false;

  stream.Seek(m_documentOffset);
  // The header read that follows relies on the stream still being at the document offset after the
  // build.
  document.Build(stream, false, 0);
  PptRecordHeader header;
  if (!PptReadRecordHeader(stream, header) || header.type != kPptDocument) return false;
  const uint32_t atomOffset = stream.Tell();
  if (!PptReadRecordHeader(stream, header) || header.type != kPptDocumentAtom) return false;
  // The type check consumed the atom's header, and the record reader starts from that header
  // again.
  stream.Seek(atomOffset);
  if (!PptReadDocumentAtomRecord(stream, m_documentAtom)) return false;
  m_notesMasterPersistId = m_documentAtom.notesMasterPersistIdRef;
  m_handoutMasterPersistId = m_documentAtom.handoutMasterPersistIdRef;

  // Lists are numbered by their order in the Document: masters, slides, notes. A fourth one is
  // ignored.
  int listNumber = 0;
  for (const PptRecordHeader* list = document.Find(kPptSlideListWithText);
       list != nullptr && listNumber < 3; list = document.Find(kPptSlideListWithText, true)) {
    const PptRecordHeader copy = *list;
    ReadSlideList(stream, copy, listNumber++);
  }

  if (m_notesMasterPersistId != 0 || m_handoutMasterPersistId != 0) {
    if (!m_lists[kPptMastersList]) m_lists[kPptMastersList] = std::make_unique<CPptSlideList>();
    CPptSlideList& masters = *m_lists[kPptMastersList];
    if (m_notesMasterPersistId != 0) {
      auto entry = std::make_unique<CPptSlideEntry>();
      entry->notesMaster = true;
      entry->persist.persistIdRef = m_notesMasterPersistId;
      // The notes master goes in before the handout master so that the positions work out: masters
      // A, B become A, N, B and then H, A, N, B. With no masters the result is H, N.
      masters.Insert(masters.Size() == 0 ? 0 : 1, std::move(entry));
    }
    if (m_handoutMasterPersistId != 0) {
      auto entry = std::make_unique<CPptSlideEntry>();
      entry->handoutMaster = true;
      entry->persist.persistIdRef = m_handoutMasterPersistId;
      masters.Insert(0, std::move(entry));
    }
  }

  // Runs after the two insertions so that the notes and handout masters get their records read as
  // well.
  for (auto& list : m_lists) {
    if (!list) continue;
    for (size_t i = 0; i < list->Size(); ++i) ReadEntryRecords(stream, list->At(i));
  }
  return true;
}

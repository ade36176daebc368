// Where things are in the "PowerPoint Document" stream: the stream offset of each persist object,
// the Document container, and the masters, slides and notes with the SlideAtom and colour scheme
// of each.
//
// The directory does not follow the chain of user edits: it takes the last UserEditAtom among the
// top-level records and applies every PersistDirectoryAtom in stream order, later ones winning.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "formats/powerpoint/import/records/ppt_atoms.h"
#include "formats/powerpoint/import/records/ppt_record_index.h"
#include "formats/powerpoint/records/ppt_stream.h"

// The lists of the directory, by number.
inline constexpr int kPptMastersList = 0;
inline constexpr int kPptSlidesList = 1;
inline constexpr int kPptNotesList = 2;

struct CPptSlideEntry {
  PptSlidePersistAtom persist;  // zero for the notes and handout master entries
  PptSlideAtom slideAtom;       // zero when the container has none
  PptSchemeColors scheme{};
  bool hasScheme = false;
  int listNumber = 0;
  bool notesMaster = false;
  bool handoutMaster = false;
};

class CPptSlideList {
 public:
  const CPptSlideEntry* Find(uint32_t slideId) const;
  // 0-based position of the first entry with the id; 0xFFFF when absent.
  uint16_t IndexOf(uint32_t slideId) const;
  void Clear() { m_entries.clear(); }
  size_t Size() const { return m_entries.size(); }
  const CPptSlideEntry& At(size_t index) const { return *m_entries[index]; }
  CPptSlideEntry& At(size_t index) { return *m_entries[index]; }
  void Append(std::unique_ptr<CPptSlideEntry> entry) { m_entries.push_back(std::move(entry)); }
  void Insert(size_t position, std::unique_ptr<CPptSlideEntry> entry);

 private:
  std::vector<std::unique_ptr<CPptSlideEntry>> m_entries;
};

class CPptDirectory {
 public:
  // Fills the directory; `top` gets the top-level records and `document` the Document's
  // children. False when the presentation cannot be located: no UserEditAtom, a persist entry
  // beyond the stream or the table, a document persist id or offset out of range, or no Document
  // container starting with a DocumentAtom there.
  bool Load(CPptStream& stream, CPptRecordIndex& top, CPptRecordIndex& document);

  const CPptSlideEntry* FindSlide(int listNumber, uint32_t slideId) const;
  // Null until Load has made the list.
  const CPptSlideList* List(int listNumber) const;
  CPptSlideList* List(int listNumber);

  // The persist table: seed + 1 ids. Only the offsets the stream names are stored, so its size
  // costs nothing until offsets fill it.
  uint64_t PersistTableSize() const { return m_tableSize; }
  // The stream offset of a persist object; 0 when the id is outside the table or was not named.
  uint32_t PersistOffset(uint32_t persistId) const;
  bool HasPersistId(uint32_t persistId) const { return persistId < m_tableSize; }

  uint32_t DocumentOffset() const { return m_documentOffset; }
  uint32_t NotesMasterPersistId() const { return m_notesMasterPersistId; }
  uint32_t HandoutMasterPersistId() const { return m_handoutMasterPersistId; }
  const PptUserEditAtom& UserEdit() const { return m_userEdit; }
  const PptDocumentAtom& DocumentAtom() const { return m_documentAtom; }

  void Clear();

 private:
  bool ApplyPersistDirectory(CPptStream& stream, const PptRecordHeader& atom);
  void ReadSlideList(CPptStream& stream, const PptRecordHeader& list, int listNumber);
  void ReadEntryRecords(CPptStream& stream, CPptSlideEntry& entry) const;

  std::map<uint32_t, uint32_t> m_persist;
  uint64_t m_tableSize = 0;
  uint32_t m_documentOffset = 0;
  uint32_t m_notesMasterPersistId = 0;
  uint32_t m_handoutMasterPersistId = 0;
  PptUserEditAtom m_userEdit;
  PptDocumentAtom m_documentAtom;
  std::unique_ptr<CPptSlideList> m_lists[3];
};

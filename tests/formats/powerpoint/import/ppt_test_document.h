// Whole "PowerPoint Document" streams for the import tests: top-level records placed one after
// another, each persist object remembered by id, then the persist directory and the user edit.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "storage/compound/compound_file_writer.h"
#include "tests/formats/powerpoint/import/ppt_test_bytes.h"

class PptTestStream {
 public:
  // Appends a top-level record; with a persist id its offset enters the persist directory.
  uint32_t Add(const PptBytes& record, uint32_t persistId = 0) {
    const uint32_t offset = static_cast<uint32_t>(m_bytes.size());
    m_bytes.insert(m_bytes.end(), record.begin(), record.end());
    if (persistId != 0) m_offsets[persistId] = offset;
    return offset;
  }
  // A PersistDirectoryAtom of every id added so far, one entry per run of consecutive ids.
  void AddPersistDirectory() {
    PptBytes body;
    auto it = m_offsets.begin();
    while (it != m_offsets.end()) {
      auto runEnd = it;
      std::vector<uint32_t> run;
      uint32_t next = it->first;
      while (runEnd != m_offsets.end() && runEnd->first == next) {
        run.push_back(runEnd->second);
        ++runEnd;
        ++next;
      }
      PptPut32(body, it->first | static_cast<uint32_t>(run.size()) << 20);
      for (uint32_t offset : run) PptPut32(body, offset);
      it = runEnd;
    }
    Add(PptAtom(kPptPersistDirectoryAtom, body));
  }
  void AddUserEdit(uint32_t documentPersistId, uint32_t seed) {
    Add(PptAtom(kPptUserEditAtom, PptJoin({PptLe32({0, 0x03000000, 0, 0, documentPersistId, seed}),
                                          PptLe16({1, 0})})));
  }
  const PptBytes& Bytes() const { return m_bytes; }
  PptBytes& Bytes() { return m_bytes; }

 private:
  PptBytes m_bytes;
  std::map<uint32_t, uint32_t> m_offsets;
};

inline PptBytes PptTestDocumentAtom(int32_t width, int32_t height, uint16_t sizeType,
                                    uint32_t notesMaster = 0, uint32_t handoutMaster = 0) {
  return PptAtom(kPptDocumentAtom,
                 PptJoin({PptLe32({static_cast<uint32_t>(width), static_cast<uint32_t>(height), 3240,
                                   5760, 1, 2, notesMaster, handoutMaster}),
                          PptLe16({1, sizeType}), PptBytes{0, 0, 0, 1}}));
}

inline PptBytes PptTestSlidePersist(uint32_t persistId, uint32_t slideId) {
  return PptAtom(kPptSlidePersistAtom, PptLe32({persistId, 0, 0, slideId, 0}));
}

inline PptBytes PptTestSlideAtom(uint32_t masterId, uint16_t flags) {
  return PptAtom(kPptSlideAtom, PptJoin({PptLe32({1}), PptBytes(8, 0), PptLe32({masterId, 0}),
                                         PptLe16({flags, 0})}));
}

inline PptBytes PptTestScheme(uint32_t first, uint16_t instance = 1) {
  PptBytes body;
  for (uint32_t i = 0; i < 8; ++i) PptPut32(body, first + i);
  return PptAtom(kPptColorSchemeAtom, body, instance);
}

// A compound file of the named streams; empty when it could not be built.
inline std::vector<uint8_t> PptCompound(const std::vector<std::pair<std::u16string, PptBytes>>& streams) {
  KVCompoundFileWriter writer;
  for (const auto& [name, bytes] : streams) writer.AddStream(name, bytes);
  std::vector<uint8_t> file;
  if (!writer.Build(file)) file.clear();
  return file;
}

// The writer of the record structure of a presentation's document stream: 8-byte record headers,
// open containers whose lengths are filled in when they end, positions kept under keys for later
// patching, and a gap opened in front of records already written. Derived writers (the drawing
// bookkeeping) hook into the beginning and end of containers through the virtual operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/powerpoint/records/ppt_position_map.h"
#include "formats/powerpoint/records/ppt_stream.h"

// Version of a container record.
inline constexpr uint32_t kPptContainerVersion = 0xF;
// Bit carried by every key chosen by a caller.
inline constexpr uint32_t kPptUserKeyBit = 0x80000000;

class CPptRecordWriter : public CPptPositionMap {
 public:
  // Writes at the stream's current position, which becomes the start of the record area.
  explicit CPptRecordWriter(CPptStream& stream);
  ~CPptRecordWriter() override = default;

  CPptStream& Stream() { return m_stream; }
  uint32_t StartPosition() const { return m_start; }

  // An 8-byte header; the version is masked to 4 bits.
  CPptStream& WriteAtomHeader(uint32_t length, uint32_t type, uint32_t version = 0,
                              uint32_t instance = 0);

  // A container header with length 0, its length field remembered until EndContainer. The stack
  // of open containers has no depth limit.
  virtual void BeginContainer(uint32_t type, uint32_t instance = 0);
  // Writes the innermost open container's length and returns to the end; false when no container
  // is open or the stream refused a write or seek.
  virtual bool EndContainer();
  size_t Depth() const { return m_open.size(); }
  // The type of the innermost open container; 0 when none is open.
  uint32_t InnermostType() const { return m_open.empty() ? 0 : m_open.back().type; }

  // A record whose length is known only after its body: BeginRecord writes 8 zero bytes,
  // EndRecord turns them into the header of everything written since. One level only.
  void BeginRecord();
  bool EndRecord(uint32_t type, uint32_t version = 0, uint32_t instance = 0);

  void AddUserKey(uint32_t key, uint32_t position) { AddKey(key | kPptUserKeyBit, position); }
  // Seeks to the position kept under the key; false (and no seek) when the key is absent.
  bool SeekToKey(uint32_t key);
  bool SeekToUserKey(uint32_t key) { return SeekToKey(key | kPptUserKeyBit); }
  // Writes the 32-bit value at the user key's position and returns to where the stream was;
  // false, writing nothing, when the key is absent.
  bool WriteAtUserKey(uint32_t key, uint32_t value);

  // Opens a gap of n zero bytes at the current position P: every kept position at or after P,
  // every open container after P and the length of every record enclosing P grow by n (with
  // keepAdjacent, a record ending exactly at P keeps its length). The stream is left at P; the
  // caller writes the gap and closes it with EndInsertedSpace. False when nothing was opened
  // (lengths past 32 bits, a refused stream).
  virtual bool InsertSpace(uint32_t n, bool keepAdjacent);
  // True when exactly the gap's bytes were written since InsertSpace (the stream stands at its
  // end) and the stream took every write.
  bool EndInsertedSpace() const;

  // Called after the last slide; nothing is left to do in this writer.
  virtual void Finish() {}

 private:
  struct OpenContainer {
    uint32_t lengthField;
    uint32_t type;
  };

  CPptStream& m_stream;
  uint32_t m_start = 0;
  std::vector<OpenContainer> m_open;
  uint32_t m_recordStart = 0;
  bool m_recordBegun = false;
  bool m_gapOpen = false;
  uint32_t m_gapEnd = 0;
};

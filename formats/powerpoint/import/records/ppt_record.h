// Record access over the "PowerPoint Document" stream: headers with the offset they start at, the
// walk over a container's children, the search among siblings, and the text atoms, property
// strings and pattern blips.
//
// Every length is checked before anything is read or allocated: a record counts only when it ends
// inside its parent and the stream, and a failed read ends the walk that made it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "formats/powerpoint/records/ppt_stream.h"

struct PptRecordHeader {
  uint16_t version = 0;    // low 4 bits of the first word; 15 marks a container
  uint16_t instance = 0;   // high 12 bits of the first word
  uint16_t firstWord = 0;
  uint16_t type = 0;
  uint32_t length = 0;     // of the body
  uint32_t offset = 0;     // of the header's first byte

  bool IsContainer() const { return version == 15; }
  uint64_t BodyStart() const { return static_cast<uint64_t>(offset) + 8; }
  // Computed in 64 bits, so a length near 4 GiB cannot wrap below the start.
  uint64_t End() const { return BodyStart() + length; }
};

// Reads a header at the stream position, storing that position as its offset. False when the
// eight bytes are not all there.
bool PptReadRecordHeader(CPptStream& stream, PptRecordHeader& header);

// Bytes from the position to the end of the stream (0 past the end).
uint32_t PptBytesLeft(const CPptStream& stream);
// An absolute seek to a 64-bit position; false, without moving, past 32 bits.
bool PptSeekTo(CPptStream& stream, uint64_t position);

// Reads fields one after another and remembers whether any ran past the end of the stream; a
// field that is not there reads as 0.
class PptFieldReader {
 public:
  explicit PptFieldReader(CPptStream& stream) : m_stream(stream) {}
  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  int16_t S16() { return static_cast<int16_t>(U16()); }
  int32_t S32() { return static_cast<int32_t>(U32()); }
  // Passes over n bytes, which must be there.
  void Skip(uint32_t n);
  bool Ok() const { return m_ok; }

 private:
  bool Has(uint32_t n);

  CPptStream& m_stream;
  bool m_ok = true;
};

// One step of the walk over children that end at `end` (clamped to the stream): reads the next
// child's header. False, ending the walk, when the position has reached `end`, the read fails or
// the child would run past `end`. The caller handles the child and then seeks to its End.
bool PptNextChild(CPptStream& stream, uint64_t end, PptRecordHeader& header);

// The end of the container whose header was just read, clamped to the stream.
uint64_t PptClampedEnd(const CPptStream& stream, const PptRecordHeader& header);

// Looks for a record of `type` among the siblings from the stream position, passing over `skip`
// matches first. True leaves the stream at the found header (and fills `out` when given); false
// leaves the stream where it was. The search stops at `bound`, at a failed read and at a record
// that runs past the bound (past the stream when the start already lies at or beyond the bound).
bool PptFindRecord(CPptStream& stream, uint16_t type, uint32_t bound, PptRecordHeader* out,
                   int skip = 0);

// Reads the text atom at the stream position (with `rewind`, the header was just read: step back
// over it first). TextCharsAtom and CString hold UTF-16, TextBytesAtom 8-bit text in the ANSI code
// page. False, with the stream restored, for any other record or one that runs past the stream. A
// zero-length atom leaves `out` as it was. The stream ends at the atom's end.
bool PptReadTextAtom(CPptStream& stream, std::u16string& out, bool rewind = false);

// Reads a typed OLE property string (VT_LPSTR 30 or VT_LPWSTR 31). With `type` 0 the 32-bit type
// is read first; otherwise it is taken as given (low 12 bits). True only for those two types with
// a count above 0 that the stream holds; a text without its terminating zero is not assigned. With
// `pad`, the value is followed by its padding to 4 bytes.
bool PptReadPropertyString(CPptStream& stream, std::u16string& out, uint32_t type, bool pad);

// The pixels of an 8 x 8 monochrome DIB blip at the stream position: 8 rows of 4 bytes. False
// unless the record is exactly ids, tag, info header, palette and 32 pixel bytes.
bool PptReadPatternBits(CPptStream& stream, std::array<uint8_t, 32>& out);

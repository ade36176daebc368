/*
 * Reads the fixed-size fields of single atoms from the stream into plain structs. Some readers
 * take the record header themselves and check it through PptAtomsReadHeaderOf; the others expect
 * the stream at the first field and check only how many bytes remain in it. The field helpers give
 * 0 for a failed read and do not report it, so a reader must either test the remaining size
 * beforehand or ask PptAtomsFine afterwards. Where the stream stands after a success differs
 * between readers, which matters to a caller that goes on to the next record.
 */
#include "formats/powerpoint/import/ppt_atoms.h"

#include "formats/powerpoint/import/ppt_record_types.h"

namespace {

// Reads the header of an atom of `type` whose body holds at least `minimum` bytes.
bool PptAtomsReadHeaderOf(CPptInStream& stream, uint16_t type, uint32_t minimum,
                          PptRecordHeader& header) {
  // The tests run from left to right, so the fields of the header count only once it has been
  // read. The header stays consumed on false; a caller that wants to try another type must seek
  // back itself.
  return PptReadRecordHeader(stream, header) && header.type == type && header.length >= minimum &&
         header.End() <= stream.GetSize();
}

uint32_t PptAtomsRead32(CPptInStream& stream) {
  // The zero is what a failed read returns, and it looks like a stored zero. The value alone
  // therefore never proves that the read worked.
  uint32_t value = 0;
  stream.Read32(value);
  return value;
}

uint16_t PptAtomsRead16(CPptInStream& stream) {
  uint16_t value = 0;
  stream.Read16(value);
  return value;
}

uint8_t PptAtomsRead8(CPptInStream& stream) {
  uint8_t value = 0;
  stream.Read8(value);
  return value;
}

// Asked once after the last field of an atom, which relies on the stream keeping the result of an
// earlier failed read.
bool PptAtomsFine(const CPptInStream& stream) { return stream.Result() == kPptStreamOk; }

}  // namespace

// The 26 bytes are six 32-bit fields and one 16-bit field. The stream is left after `lastView`,
// not at the record's end, so a longer body has to be skipped by the caller.
bool PptReadUserEditAtom(CPptInStream& stream, PptUserEditAtom& out) {
  PptRecordHeader header;
  if (!PptAtomsReadHeaderOf(stream, kPptUserEditAtom, 26, header)) return false;
  PptUserEditAtom read;
  read.lastSlideIdRef = PptAtomsRead32(stream);
  read.version = PptAtomsRead32(stream);
  read.offsetLastEdit = PptAtomsRead32(stream);
  read.offsetPersistDirectory = PptAtomsRead32(stream);
  read.docPersistIdRef = PptAtomsRead32(stream);
  read.persistIdSeed = PptAtomsRead32(stream);
  read.lastView = PptAtomsRead16(stream);
  if (!PptAtomsFine(stream)) return false;
  out = read;
  return true;
}

bool PptReadColorSchemeAtom(CPptInStream& stream, PptSchemeColors& out) {
  PptRecordHeader header;
  if (!PptAtomsReadHeaderOf(stream, kPptColorSchemeAtom, 32, header)) return false;
  PptSchemeColors colors{};
  // The top byte of each entry is dropped: 0x01FF8040 is stored as 0xFF8040.
  for (uint32_t& colour : colors) colour = PptAtomsRead32(stream) & 0xFFFFFF;
  if (!PptAtomsFine(stream)) return false;
  out = colors;
  // The body may be longer than the minimum; the seek passes over the rest so that the next record
  // can be read directly.
  stream.Seek(static_cast<int64_t>(header.End()));
  return true;
}

// Needs 6 bytes, an id and its flags. As in the other readers that fill a local copy, `out` keeps
// its old content on failure.
bool PptReadNotesAtom(CPptInStream& stream, PptNotesAtom& out) {
  PptRecordHeader header;
  if (!PptAtomsReadHeaderOf(stream, kPptNotesAtom, 6, header)) return false;
  PptNotesAtom read;
  read.slideIdRef = PptAtomsRead32(stream);
  read.slideFlags = PptAtomsRead16(stream);
  if (!PptAtomsFine(stream)) return false;
  out = read;
  stream.Seek(static_cast<int64_t>(header.End()));
  return true;
}

// The 40 bytes are eight 32-bit, two 16-bit and four 8-bit fields. No record length is known here,
// so the caller has to make sure the body is long enough; otherwise bytes of the following record
// would be taken as fields.
bool PptReadDocumentAtomBody(CPptInStream& stream, PptDocumentAtom& out) {
  if (stream.Remaining() < 40) return false;
  PptDocumentAtom read;
  read.slideWidth = static_cast<int32_t>(PptAtomsRead32(stream));
  read.slideHeight = static_cast<int32_t>(PptAtomsRead32(stream));
  read.notesWidth = static_cast<int32_t>(PptAtomsRead32(stream));
  read.notesHeight = static_cast<int32_t>(PptAtomsRead32(stream));
  read.zoomNumerator = static_cast<int32_t>(PptAtomsRead32(stream));
  read.zoomDenominator = static_cast<int32_t>(PptAtomsRead32(stream));
  read.notesMasterPersistIdRef = PptAtomsRead32(stream);
  read.handoutMasterPersistIdRef = PptAtomsRead32(stream);
  read.firstSlideNumber = PptAtomsRead16(stream);
  read.slideSizeType = PptAtomsRead16(stream);
  read.saveWithFonts = PptAtomsRead8(stream);
  read.omitTitlePlace = PptAtomsRead8(stream);
  read.rightToLeft = PptAtomsRead8(stream);
  read.showComments = PptAtomsRead8(stream);
  if (!PptAtomsFine(stream)) return false;
  out = read;
  return true;
}

// Supplies the length check the body reader lacks. The stream ends up 40 bytes into the body, even
// if the record is longer.
bool PptReadDocumentAtomRecord(CPptInStream& stream, PptDocumentAtom& out) {
  PptRecordHeader header;
  return PptAtomsReadHeaderOf(stream, kPptDocumentAtom, 40, header) &&
         PptReadDocumentAtomBody(stream, out);
}

// Four 32-bit fields make up the 16 bytes; a longer atom is accepted and its tail passed over by
// the final seek.
bool PptReadSlidePersistAtom(CPptInStream& stream, PptSlidePersistAtom& out) {
  PptRecordHeader header;
  if (!PptAtomsReadHeaderOf(stream, kPptSlidePersistAtom, 16, header)) return false;
  PptSlidePersistAtom read;
  read.persistIdRef = PptAtomsRead32(stream);
  read.flags = PptAtomsRead32(stream);
  read.numberTexts = PptAtomsRead32(stream);
  read.slideId = PptAtomsRead32(stream);
  if (!PptAtomsFine(stream)) return false;
  out = read;
  stream.Seek(static_cast<int64_t>(header.End()));
  return true;
}

// ReadSlideContainer calls this with the header already consumed. The 22 bytes are 4 of geometry,
// 8 placeholder types, two 4-byte ids and 2 of flags.
bool PptReadSlideAtomBody(CPptInStream& stream, PptSlideAtom& out) {
  if (stream.Remaining() < 22) return false;
  PptSlideAtom read;
  read.geometry = PptAtomsRead32(stream);
  for (uint8_t& type : read.placeholderTypes) type = PptAtomsRead8(stream);
  read.masterIdRef = PptAtomsRead32(stream);
  read.notesIdRef = PptAtomsRead32(stream);
  read.slideFlags = PptAtomsRead16(stream);
  if (!PptAtomsFine(stream)) return false;
  out = read;
  return true;
}

bool PptReadSlideAtom(CPptInStream& stream, PptSlideAtom& out) {
  PptRecordHeader header;
  if (!PptAtomsReadHeaderOf(stream, kPptSlideAtom, 22, header) ||
      !PptReadSlideAtomBody(stream, out)) {
    return false;
  }
  // The body reader stops after 22 bytes, so the end of the record is reached only by this seek.
  stream.Seek(static_cast<int64_t>(header.End()));
  return true;
}

// The size test up front covers all four reads, which is why `out` can be filled directly. On
// false it is untouched.
bool PptReadRect32(CPptInStream& stream, PptRect32& out) {
  if (stream.Remaining() < 16) return false;
  out.a = static_cast<int32_t>(PptAtomsRead32(stream));
  out.b = static_cast<int32_t>(PptAtomsRead32(stream));
  out.c = static_cast<int32_t>(PptAtomsRead32(stream));
  out.d = static_cast<int32_t>(PptAtomsRead32(stream));
  return true;
}

bool PptReadRect16(CPptInStream& stream, PptRect16& out) {
  if (stream.Remaining() < 8) return false;
  // The cast restores the sign, so 0xFFFF becomes -1.
  out.a = static_cast<int16_t>(PptAtomsRead16(stream));
  out.b = static_cast<int16_t>(PptAtomsRead16(stream));
  out.c = static_cast<int16_t>(PptAtomsRead16(stream));
  out.d = static_cast<int16_t>(PptAtomsRead16(stream));
  return true;
}

bool PptReadInteractiveInfoBody(CPptInStream& stream, PptInteractiveInfo& out) {
  if (stream.Remaining() < 16) return false;
  out.soundIdRef = PptAtomsRead32(stream);
  out.exHyperlinkIdRef = PptAtomsRead32(stream);
  out.action = PptAtomsRead8(stream);
  out.oleVerb = PptAtomsRead8(stream);
  out.jump = PptAtomsRead8(stream);
  out.flags = PptAtomsRead8(stream);
  out.hyperlinkType = PptAtomsRead8(stream);
  // The three trailing bytes are read as well, so that all 16 are consumed and the stream stands
  // after the structure.
  for (uint8_t& byte : out.unused) byte = PptAtomsRead8(stream);
  return true;
}

// On false neither output is written, so values the caller set beforehand survive.
bool PptReadPair32(CPptInStream& stream, uint32_t& first, uint32_t& second) {
  if (stream.Remaining() < 8) return false;
  first = PptAtomsRead32(stream);
  second = PptAtomsRead32(stream);
  return true;
}

// Takes six values in stream order without looking at a header; ReadSolverContainer tests the
// record's type and length before it calls this.
bool PptReadSix32(CPptInStream& stream, PptConnectorRule& out) {
  if (stream.Remaining() < 24) return false;
  out.ruleId = PptAtomsRead32(stream);
  out.shapeA = PptAtomsRead32(stream);
  out.shapeB = PptAtomsRead32(stream);
  out.shapeC = PptAtomsRead32(stream);
  out.siteA = PptAtomsRead32(stream);
  out.siteB = PptAtomsRead32(stream);
  return true;
}

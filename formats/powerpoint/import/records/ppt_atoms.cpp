/*
 * Decodes small records of fixed layout into plain structs, one field after another in stored
 * order. Readers that take a header share one check of type, least length and fit in the stream;
 * body readers test only how many bytes the stream has left. Most of the larger readers fill a
 * local struct and hand it over after the field reader reports success, while the short ones at
 * the end write straight to the caller after their size test. Some readers finish by seeking to
 * the record's end, others stop behind the last field.
 */
#include "formats/powerpoint/import/records/ppt_atoms.h"

#include "formats/powerpoint/import/records/ppt_record_types.h"

namespace {

// Reads the header of an atom of `type` whose body holds at least `minimum` bytes.
bool PptAtomsReadHeaderOf(CPptStream& stream, uint16_t type, uint32_t minimum,
                          PptRecordHeader& header) {
  // The header's fields are looked at only once it has been read. A body longer than the minimum
  // is accepted, and the extra bytes are left to the caller. A refused record is not rewound here.
  return PptReadRecordHeader(stream, header) && header.type == type && header.length >= minimum &&
         header.End() <= stream.GetSize();
}

}  // namespace

bool PptReadUserEditAtom(CPptStream& stream, PptUserEditAtom& out) {
  PptFieldReader in(stream);
  PptRecordHeader header;
  // Six 32-bit fields and one 16-bit field make 26 bytes.
  if (!PptAtomsReadHeaderOf(stream, kPptUserEditAtom, 26, header)) return false;
  PptUserEditAtom read;
  read.lastSlideIdRef = in.U32();
  read.version = in.U32();
  read.offsetLastEdit = in.U32();
  read.offsetPersistDirectory = in.U32();
  read.docPersistIdRef = in.U32();
  read.persistIdSeed = in.U32();
  read.lastView = in.U16();
  if (!in.Ok()) return false;
  // No seek to the record's end follows: a 28-byte body would leave the stream two bytes before
  // the next record.
  out = read;
  return true;
}

bool PptReadColorSchemeAtom(CPptStream& stream, PptSchemeColors& out) {
  PptFieldReader in(stream);
  PptRecordHeader header;
  if (!PptAtomsReadHeaderOf(stream, kPptColorSchemeAtom, 32, header)) return false;
  PptSchemeColors colors{};
  // Clears the top byte and keeps the three colour bytes: 0x080000FF becomes 0x000000FF, pure red.
  for (uint32_t& colour : colors) colour = in.U32() & 0xFFFFFF;
  if (!in.Ok()) return false;
  out = colors;
  // Passes extra bytes of a longer record, so the stream stands at the next one.
  PptSeekTo(stream, header.End());
  return true;
}

bool PptReadNotesAtom(CPptStream& stream, PptNotesAtom& out) {
  PptFieldReader in(stream);
  PptRecordHeader header;
  if (!PptAtomsReadHeaderOf(stream, kPptNotesAtom, 6, header)) return false;
  PptNotesAtom read;
  read.slideIdRef = in.U32();
  read.slideFlags = in.U16();
  if (!in.Ok()) return false;
  out = read;
  PptSeekTo(stream, header.End());
  return true;
}

bool PptReadDocumentAtomBody(CPptStream& stream, PptDocumentAtom& out) {
  PptFieldReader in(stream);
  // Eight 32-bit fields, two 16-bit fields and four single bytes: 32 + 4 + 4 = 40.
  if (PptBytesLeft(stream) < 40) return false;
  PptDocumentAtom read;
  read.slideWidth = in.S32();
  read.slideHeight = in.S32();
  read.notesWidth = in.S32();
  read.notesHeight = in.S32();
  read.zoomNumerator = in.S32();
  read.zoomDenominator = in.S32();
  read.notesMasterPersistIdRef = in.U32();
  read.handoutMasterPersistIdRef = in.U32();
  read.firstSlideNumber = in.U16();
  read.slideSizeType = in.U16();
  read.saveWithFonts = in.U8();
  read.omitTitlePlace = in.U8();
  read.rightToLeft = in.U8();
  read.showComments = in.U8();
  if (!in.Ok()) return false;
  out = read;
  return true;
}

bool PptReadDocumentAtomRecord(CPptStream& stream, PptDocumentAtom& out) {
  PptRecordHeader header;
  // The header check ties the 40 bytes to this record, and the body reader then fills the struct.
  // The stream is not moved to the record's end, which matters when the record is longer.
  return PptAtomsReadHeaderOf(stream, kPptDocumentAtom, 40, header) &&
         PptReadDocumentAtomBody(stream, out);
}

bool PptReadSlidePersistAtom(CPptStream& stream, PptSlidePersistAtom& out) {
  PptFieldReader in(stream);
  PptRecordHeader header;
  if (!PptAtomsReadHeaderOf(stream, kPptSlidePersistAtom, 16, header)) return false;
  PptSlidePersistAtom read;
  read.persistIdRef = in.U32();
  read.flags = in.U32();
  read.numberTexts = in.U32();
  read.slideId = in.U32();
  if (!in.Ok()) return false;
  out = read;
  PptSeekTo(stream, header.End());
  return true;
}

bool PptReadSlideAtomBody(CPptStream& stream, PptSlideAtom& out) {
  PptFieldReader in(stream);
  // 4 bytes of geometry, 8 placeholder types, two 32-bit references and 2 bytes of flags make 22.
  if (PptBytesLeft(stream) < 22) return false;
  PptSlideAtom read;
  read.geometry = in.U32();
  for (uint8_t& type : read.placeholderTypes) type = in.U8();
  read.masterIdRef = in.U32();
  read.notesIdRef = in.U32();
  read.slideFlags = in.U16();
  if (!in.Ok()) return false;
  out = read;
  return true;
}

bool PptReadSlideAtom(CPptStream& stream, PptSlideAtom& out) {
  PptRecordHeader header;
  // The least length has to be tested here, because the body reader sees only the rest of the
  // stream: a 10-byte atom followed by other records would pass its test and take fields from
  // them.
  if (!PptAtomsReadHeaderOf(stream, kPptSlideAtom, 22, header) ||
      !PptReadSlideAtomBody(stream, out)) {
    return false;
  }
  PptSeekTo(stream, header.End());
  return true;
}

bool PptReadRect32(CPptStream& stream, PptRect32& out) {
  PptFieldReader in(stream);
  // This test is the only guard: the fields go straight into the caller's struct and the reader's
  // state is not asked afterwards. When it fails, the struct is untouched.
  if (PptBytesLeft(stream) < 16) return false;
  out.a = in.S32();
  out.b = in.S32();
  out.c = in.S32();
  out.d = in.S32();
  return true;
}

bool PptReadRect16(CPptStream& stream, PptRect16& out) {
  PptFieldReader in(stream);
  if (PptBytesLeft(stream) < 8) return false;
  // The values are signed, so a stored 0xFFFF is read as -1.
  out.a = in.S16();
  out.b = in.S16();
  out.c = in.S16();
  out.d = in.S16();
  return true;
}

bool PptReadInteractiveInfoBody(CPptStream& stream, PptInteractiveInfo& out) {
  PptFieldReader in(stream);
  if (PptBytesLeft(stream) < 16) return false;
  out.soundIdRef = in.U32();
  out.exHyperlinkIdRef = in.U32();
  out.action = in.U8();
  out.oleVerb = in.U8();
  out.jump = in.U8();
  out.flags = in.U8();
  out.hyperlinkType = in.U8();
  // The three spare bytes complete the 16 that were tested for; without reading them the stream
  // would stop short of the body's end.
  for (uint8_t& byte : out.unused) byte = in.U8();
  return true;
}

bool PptReadPair32(CPptStream& stream, uint32_t& first, uint32_t& second) {
  PptFieldReader in(stream);
  // Testing for both values at once means that the first is never set without the second.
  if (PptBytesLeft(stream) < 8) return false;
  first = in.U32();
  second = in.U32();
  return true;
}

bool PptReadSix32(CPptStream& stream, PptConnectorRule& out) {
  PptFieldReader in(stream);
  // Six fields of 4 bytes each; the rule's id comes first, then three shapes, then two sites.
  if (PptBytesLeft(stream) < 24) return false;
  out.ruleId = in.U32();
  out.shapeA = in.U32();
  out.shapeB = in.U32();
  out.shapeC = in.U32();
  out.siteA = in.U32();
  out.siteB = in.U32();
  return true;
}

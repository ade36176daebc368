/*
 * Writes the document-level records of a presentation and its document summary properties. Several
 * records refer to each other by stream offset, which sets the order of calls: the persist
 * directory's offset must be known before WritePptUserEdit, and the user edit's offset before
 * SetPptCurrentEdit. Atom lengths are stated ahead of the fields, so a field added or removed
 * means changing the length as well.
 */
#include "formats/powerpoint/records/ppt_document_records.h"

#include <algorithm>
#include <string>

#include "formats/powerpoint/records/ppt_property_set.h"

void WritePptCurrentUser(CPptStream& stream) {
  static const char kUserName[] = "Current User";
  const uint32_t nameLength = sizeof kUserName - 1;
  const uint32_t start = stream.Tell();
  // 20 bytes of fixed fields, then the name and relVersion. The 12-byte name gives 16 + 20 = 36,
  // which relVersion fills exactly, so no padding follows.
  const uint32_t length = ((nameLength + 4) & ~3u) + 20;
  stream.Write32(kPptCurrentUserAtom << 16).Write32(length);
  stream.Write32(20).Write32(0xE391C05F).Write32(0);
  stream.Write16(nameLength).Write16(0x03F4).Write8(3).Write8(0).Write16(0);
  stream.WriteBytes(kUserName, nameLength);
  // relVersion, then zeros up to the record's length.
  stream.Write32(8);
  while (stream.Tell() < start + 8 + length) stream.Write8(0);
  // Leaves the stream on the offset field instead of at the record's end.
  stream.Seek(start + kPptCurrentEditField);
}

bool SetPptCurrentEdit(CPptStream& stream, uint32_t userEditOffset) {
  const uint32_t back = stream.Tell();
  // Counted from the beginning of the stream, so the CurrentUserAtom has to be its first record.
  // The former position is restored afterwards.
  stream.Seek(kPptCurrentEditField);
  stream.Write32(userEditOffset);
  stream.Seek(back);
  return !stream.Failed();
}

PptSlideSize PptSlideSizeFromModel(double width, double height) {
  // A little below 576 / 254, so that 10 inches give 5759.
  constexpr double kFactor = 2.267716535;
  // The negated test also catches NaN. Sizes out of range become 0 here, whereas PptTruncate
  // clamps them. A height of 1905 gives 4319.
  auto convert = [](double v) {
    const double units = v * kFactor;
    if (!(units > -2147483648.0 && units < 2147483647.0)) return int32_t{0};
    return static_cast<int32_t>(units);
  };
  return {convert(width), convert(height)};
}

// The doubles are compared exactly, and orientation counts: 1905 by 2540 is type 6, not 0.
uint16_t PptSlideSizeType(double width, double height) {
  if (width == 2540 && height == 1905) return 0;
  if (width == 2032 && height == 254) return 5;
  if (width == 2857.5 && height == 1905) return 3;
  if (width == 2751.666 && height == 1905) return 2;
  return 6;
}

void WritePptDocumentAtom(CPptRecordWriter& writer, double width, double height) {
  CPptStream& s = writer.Stream();
  const PptSlideSize size = PptSlideSizeFromModel(width, height);
  // 40 bytes: eight 32-bit fields, two 16-bit ones and four single bytes.
  writer.WriteAtomHeader(40, kPptDocumentAtom, 1);
  s.Write32(static_cast<uint32_t>(size.width)).Write32(static_cast<uint32_t>(size.height));
  s.Write32(static_cast<uint32_t>(size.width)).Write32(static_cast<uint32_t>(size.height));
  s.Write32(1).Write32(2);  // server zoom 1/2
  s.Write32(0).Write32(0);  // no notes or handout master
  s.Write16(1).Write16(PptSlideSizeType(width, height));
  s.Write8(0).Write8(0).Write8(0).Write8(1);  // comments shown
}

void WritePptPersistDirectory(CPptRecordWriter& writer, const std::vector<uint32_t>& offsets) {
  CPptStream& s = writer.Stream();
  const uint32_t count = static_cast<uint32_t>(offsets.size());
  // Rounds up to the number of runs, each of which costs one extra 32-bit header. No offsets give
  // no runs and an empty atom.
  const uint32_t entries = (count + kPptMaxPersistRun - 1) / kPptMaxPersistRun;
  writer.WriteAtomHeader(4 * entries + 4 * count, kPptPersistDirectoryAtom);
  for (uint32_t first = 0; first < count; first += kPptMaxPersistRun) {
    const uint32_t run = std::min(kPptMaxPersistRun, count - first);
    // The run's length sits in the upper 12 bits and its first persist id in the lower 20. Ids
    // start at 1, so three offsets give the header 0x00300001 and a body of 16 bytes.
    s.Write32((run << 20) | (first + 1));
    for (uint32_t i = first; i < first + run; ++i) s.Write32(offsets[i]);
  }
}

void WritePptUserEdit(CPptRecordWriter& writer, uint32_t persistDirectoryOffset,
                      uint32_t persistIdSeed) {
  CPptStream& s = writer.Stream();
  writer.WriteAtomHeader(28, kPptUserEditAtom);
  s.Write32(256);         // last slide viewed
  s.Write32(0x03000DBC);  // version, minor and major version
  s.Write32(0);           // no earlier edit
  s.Write32(persistDirectoryOffset);
  // Requires the document's offset to be the first one passed to WritePptPersistDirectory.
  s.Write32(1);  // the document's persist id
  s.Write32(persistIdSeed);
  s.Write16(1).Write16(0x0012);  // last view: slides
}

bool WritePptDocumentSummaryInformation(CPptStream& stream,
                                        const std::vector<uint8_t>* hyperlinks) {
  CPptPropertySet set(stream);
  set.AddSection(CPptPropertySection(kPptDocSummaryFormatId));
  CPptPropertySection user(kPptUserDefinedFormatId);
  CPptPropertyDictionary names;
  // The dictionary ids must match those given to SetProperty below; name and value of id 3 depend
  // on the same pointer.
  names.SetName(2, u"_PID_GUID");
  if (hyperlinks) names.SetName(3, u"_PID_HLINKS");
  if (!user.WriteDictionary(names)) return false;
  user.SetProperty(1, {0x02, 0x00, 0x00, 0x00, 0xE4, 0x04, 0x00, 0x00});  // VT_I2 1252
  static const char16_t kGuid[] = u"{DB1AC964-E39C-11D2-A1EF-006097DA5689}";
  // The size fits its single byte, and it includes the terminating zero, which the loop over the
  // array copies too.
  std::vector<uint8_t> guid = {0x41, 0, 0, 0, sizeof kGuid, 0, 0, 0};  // VT_BLOB of 78 bytes
  for (const char16_t c : kGuid) {
    guid.push_back(static_cast<uint8_t>(c));
    guid.push_back(static_cast<uint8_t>(c >> 8));
  }
  user.SetProperty(2, guid);
  // A null pointer leaves the property out, while an empty vector still writes one, with size 0.
  if (hyperlinks) {
    const uint32_t size = static_cast<uint32_t>(hyperlinks->size());
    std::vector<uint8_t> blob = {0x41, 0, 0, 0};  // VT_BLOB, then its size
    // Size is stored low byte first: 300 becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) blob.push_back(static_cast<uint8_t>(size >> (8 * i)));
    blob.insert(blob.end(), hyperlinks->begin(), hyperlinks->end());
    user.SetProperty(3, blob);
  }
  set.AddSection(user);
  return set.WriteToStream();
}

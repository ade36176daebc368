/*
 * Appends each picture's blip record to the pictures stream and remembers its offset and sizes,
 * from which Write later makes the drawing group's index records. AddEntry answers the new count
 * as the picture's 1-based index, so the order of the entries must stay as it is once an index is
 * in use.
 */
#include "formats/powerpoint/export/ppt_blip_store.h"

#include "formats/powerpoint/export/ppt_record_header.h"
#include "formats/powerpoint/records/ppt_stream.h"
#include "formats/powerpoint/records/ppt_zstream.h"

namespace {


constexpr uint32_t kPptBseSize = 44;
constexpr uint8_t kPptBlipTag = 0xFF;
constexpr uint32_t kPptPixelsPerMetre = 2953;  // 75 dpi

}  // namespace

void CPptBlipStore::WriteUid(CPptStream& stream, uint32_t uid) const {
  stream.Write32(uid).Write32(0).Write32(0).Write32(0);
}

uint32_t CPptBlipStore::AddEntry(uint32_t offset, uint8_t type, uint32_t dataSize, uint32_t fixedSize) {
  m_entries.push_back({m_lastUid, offset, dataSize, fixedSize, type});
  return Count();
}

void CPptBlipStore::Write(CPptStream& stream) const {
  if (m_entries.empty()) return;
  // Instance 1 as the format's writers put it, whatever the number of entries.
  WritePptRecordHeader(stream, 0xF, 1, 0xF001, kPptBseSize * Count());
  for (const Entry& entry : m_entries) {
    // An entry fills 44 bytes: header 8, two type bytes, uid 16, then 2 + 4 * 4; GetSize counts on
    // that sum.
    WritePptRecordHeader(stream, 2, entry.type, 0xF007, kPptBseSize - 8);
    // The second byte is the Macintosh type: an EMF gives 2, 4 and a JPEG 5, 5.
    stream.Write8(entry.type).Write8(entry.type == 2 || entry.type == 3 ? 4 : entry.type);
    WriteUid(stream, entry.uid);
    stream.Write16(0).Write32(entry.fixedSize + entry.dataSize).Write32(1).Write32(entry.offset);
    stream.Write32(0);
  }
}

uint32_t CPptBlipStore::AddPatternBlip(CPptStream& pictures, const uint8_t* rows, uint32_t rowCount) {
  if (rows == nullptr || rowCount == 0) return 0;
  ++m_lastUid;
  pictures.Seek(CPptStream::kInvalidPosition);
  const uint32_t offset = pictures.Tell();
  // 65 is uid 16, tag 1, bitmap header 40 and two palette colours 8. Eight rows give 97, the
  // entry's 25 + 80 less the 8-byte header.
  WritePptRecordHeader(pictures, 0, 0x7A8, 0xF01F, 4 * rowCount + 65);
  WriteUid(pictures, m_lastUid);
  pictures.Write8(kPptBlipTag);
  pictures.Write32(40).Write32(8).Write32(rowCount).Write16(1).Write16(1).Write32(0).Write32(4 * rowCount);
  pictures.Write32(kPptPixelsPerMetre).Write32(kPptPixelsPerMetre).Write32(2).Write32(2);
  pictures.Write32(0x00FFFFFF).Write32(0x00000000);
  // Bitmap rows run bottom up, each padded to 4 bytes with its 8 pixels in the first.
  for (uint32_t i = rowCount; i-- > 0;) pictures.Write32(rows[i]);
  return AddEntry(offset, kPptBlipDib, 4 * rowCount + 48, 25);
}

uint32_t CPptBlipStore::AddPictureBlip(CPptStream& pictures, const uint8_t* bytes, uint32_t count, uint8_t type) {
  if (bytes == nullptr || count == 0) return 0;
  if (type == kPptBlipJpeg) {
    ++m_lastUid;
    pictures.Seek(CPptStream::kInvalidPosition);
    const uint32_t offset = pictures.Tell();
    WritePptRecordHeader(pictures, 0, 0x46A, 0xF01D, count + 17);
    WriteUid(pictures, m_lastUid);
    pictures.Write8(kPptBlipTag);
    pictures.WriteBytes(bytes, count);
    return AddEntry(offset, kPptBlipJpeg, count, 25);
  }
  if (type != kPptBlipEmf) return 0;
  std::vector<uint8_t> packed;
  // A metafile that compresses to nothing is left out rather than pointing at the next blip.
  if (!PptDeflateBytes(bytes, count, packed) || packed.empty()) return 0;
  // Numbered only after compression worked, so a refused metafile uses up no uid.
  ++m_lastUid;
  pictures.Seek(CPptStream::kInvalidPosition);
  const uint32_t offset = pictures.Tell();
  const uint32_t packedSize = static_cast<uint32_t>(packed.size());
  // 50 is uid 16, size 4, bounds 16, extent 8, packed size 4 and two flag bytes.
  WritePptRecordHeader(pictures, 0, 0x3D4, 0xF01A, packedSize + 50);
  WriteUid(pictures, m_lastUid);
  pictures.Write32(count);
  pictures.Write32(0).Write32(0).Write32(0).Write32(0);  // bounds
  pictures.Write32(0).Write32(0);                        // size
  pictures.Write32(packedSize).Write8(0).Write8(0xFE);
  pictures.WriteBytes(packed.data(), packedSize);
  return AddEntry(offset, kPptBlipEmf, packedSize, 58);
}

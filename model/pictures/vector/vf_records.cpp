/*
 * Stores and restores the fields of each display list record through one archive and makes empty
 * records by type code. Most Serialize methods serve both directions, so the order of their calls
 * is the stored layout and must not change. Text, raster and clip carry data of varying length, so
 * they split into a storing and a reading branch. When reading, those three check a length against
 * the data left before they size a buffer from it. CreateVFRecord supplies the default object that
 * a following Serialize or CopyFrom call can fill.
 */
#include "model/pictures/vector/vf_records.h"

#include "model/cells/cell_storage.h"
#include "model/base/draw/meta_dc.h"
#include "model/cells/point_storage.h"
#include "storage/bin_arch.h"

namespace {

// The font's script position is stored by every version but read only from this one on.
constexpr int32_t kFontPositionVersion = 203;

// The cast to unsigned keeps all 32 bits of a negative word, so the masking in RgbRecordColor
// works on the plain bit pattern.
KV_COLOR RecordColorFromWord(int32_t word) { return RgbRecordColor(static_cast<uint32_t>(word)); }

// Pixel words of a raster: width * height of them, each side and the total bounded as a port
// accepts them, so a damaged count never allocates.
int64_t SoundPixelCount(int32_t width, int32_t height) {
  // Returns -1 for a size out of bounds. A side of zero is accepted and gives a count of 0, an
  // empty raster.
  if (width < 0 || height < 0 || width > CKVMetaDC::kMaxRasterSide ||
      height > CKVMetaDC::kMaxRasterSide) {
    return -1;
  }
  // One factor is widened first, so the product is formed in 64 bits and cannot overflow before it
  // is compared with the limit.
  const int64_t count = int64_t{width} * height;
  return count <= CKVMetaDC::kMaxRasterPixels ? count : -1;
}

}  // namespace

void VF_LINE::Serialize(CKVBinArch& archive) { KVPointSerialize(archive, point); }

void VF_GSTART::Serialize(CKVBinArch& archive) { KVPointSerialize(archive, point); }

void VF_ARC::Serialize(CKVBinArch& archive) {
  KVPointSerialize(archive, topLeft);
  KVPointSerialize(archive, bottomRight);
  kvcell::Serialize(archive, startAngle);
  kvcell::Serialize(archive, endAngle);
  kvcell::Serialize(archive, rotation);
}

void VF_GBEGIN::Serialize(CKVBinArch& archive) {
  kvcell::Serialize(archive, fill);
  kvcell::Serialize(archive, stroke);
}

void VF_SPLINE::Serialize(CKVBinArch& archive) {
  for (KV_DPOINT& point : points) KVPointSerialize(archive, point);
}

void VF_TEXT::Serialize(CKVBinArch& archive) {
  KVPointSerialize(archive, position);
  // Saving, and reading archives up to the last ANSI string version, use the archive's own string
  // form. Only reading a later version goes on to the length handling below.
  if (archive.IsStoring() || archive.GetVersion() <= kArchiveLastAnsiStringVersion) {
    if (archive.IsStoring()) {
      archive.WriteString(text);
    } else {
      archive.ReadString(text);
    }
    return;
  }
  // The text ends the record. Earlier saves gave its length in characters, not bytes: the bytes
  // left in the record's section tell the two apart.
  int32_t length = 0;
  archive.ReadInt32(length);
  if (length < 0) archive.RaiseReadError();
  // With 6 bytes left, a length of 3 matches 3 * 2 and counts characters. A length of 6 does not
  // match 12, so it counts bytes and is halved, giving 3 characters again.
  const bool counted = length > 0 && archive.RemainingToRead() == int64_t{length} * 2;
  const int64_t chars = counted ? length : length / 2;
  // The check comes before the string is allocated, so a damaged length cannot ask for more memory
  // than the section has data.
  archive.CheckAvailable(chars * 2);
  std::u16string read(static_cast<size_t>(chars), u'\0');
  archive.ReadWideChars(read.data(), chars);
  text = std::move(read);
}

void VF_RASTER::Serialize(CKVBinArch& archive) {
  KVPointSerialize(archive, topLeft);
  KVPointSerialize(archive, bottomRight);
  if (archive.IsStoring()) {
    archive.WriteInt32(width);
    archive.WriteInt32(height);
    const int64_t count = SoundPixelCount(width, height);
    // The vector may hold more words than the size needs; only the first count of them are
    // written.
    const bool whole = count >= 0 && static_cast<int64_t>(pixels.size()) >= count;
    archive.WriteInt32(whole ? static_cast<int32_t>(count * 4) : 0);
    if (whole) {
      archive.WriteInt32Array(reinterpret_cast<const int32_t*>(pixels.data()), count);
    }
    return;
  }
  archive.ReadInt32(width);
  archive.ReadInt32(height);
  int32_t bytes = 0;
  archive.ReadInt32(bytes);
  // For 3 by 2 pixels the count is 6 and the stored byte length has to be 24. A size out of bounds
  // gives -1 and is refused before the pixels are allocated.
  const int64_t count = SoundPixelCount(width, height);
  // The pixels must be exactly the rows the size names, and present in the section.
  if (count < 0 || bytes < 0 || int64_t{bytes} != count * 4) archive.RaiseReadError();
  archive.CheckAvailable(bytes);
  pixels.assign(static_cast<size_t>(count), 0);
  archive.ReadInt32Array(reinterpret_cast<int32_t*>(pixels.data()), count);
}

VF_PEN::VF_PEN(const int32_t values[3])
    : color(RecordColorFromWord(values[0])), weight(values[1]), pattern(values[2]) {}

void VF_PEN::Serialize(CKVBinArch& archive) {
  kvcell::Serialize(archive, color);
  kvcell::Serialize(archive, weight);
  kvcell::Serialize(archive, pattern);
}

// The values come as fore, back, pattern, while the pattern is declared first and so initialized
// first. Each member picks its value by index, so the two orders need not agree.
VF_BRUSH::VF_BRUSH(const int32_t values[3])
    : pattern(values[2]),
      foreColor(RecordColorFromWord(values[0])),
      backColor(RecordColorFromWord(values[1])) {}

void VF_BRUSH::Serialize(CKVBinArch& archive) {
  kvcell::Serialize(archive, foreColor);
  kvcell::Serialize(archive, backColor);
  kvcell::Serialize(archive, pattern);
}

void VF_FONT::Serialize(CKVBinArch& archive) {
  kvcell::Serialize(archive, color);
  kvcell::Serialize(archive, style);
  kvcell::Serialize(archive, size);
  kvcell::Serialize(archive, angle);
  kvcell::Serialize(archive, face);
  // Older archives hold these bytes too, but they are left unread here and position keeps the
  // value it had.
  if (archive.IsStoring() || archive.GetVersion() >= kFontPositionVersion) {
    kvcell::Serialize(archive, position);
  }
}

void VF_TEXTCOLORS::Serialize(CKVBinArch& archive) {
  kvcell::Serialize(archive, foreColor);
  kvcell::Serialize(archive, backColor);
}

void VF_CLIP::Serialize(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    // Each rectangle takes two points, so a count of 3 needs 6 of them. With fewer points present
    // a count of 0 is stored, so the count never promises points that do not follow.
    const int32_t stored = static_cast<int64_t>(rects.size()) >= int64_t{count} * 2 ? count : 0;
    archive.WriteInt32(mode);
    archive.WriteInt32(stored);
    for (int32_t i = 0; i < stored * 2; ++i)
      KVPointSerialize(archive, rects[static_cast<size_t>(i)]);
    return;
  }
  archive.ReadInt32(mode);
  archive.ReadInt32(count);
  constexpr int64_t kPointBytes = 16;
  if (count < 0) archive.RaiseReadError();
  // Widened before multiplying: a count of 3 asks for 3 * 2 * 16 = 96 bytes, and a huge count
  // fails here instead of in the allocation.
  archive.CheckAvailable(int64_t{count} * 2 * kPointBytes);
  rects.assign(static_cast<size_t>(count) * 2, KV_DPOINT{});
  for (KV_DPOINT& point : rects) KVPointSerialize(archive, point);
}

// A new type code needs a case here besides its enumerator and the type count. The caller has to
// test for null, which is the answer to an unknown code.
std::unique_ptr<VF_RECORD> CreateVFRecord(int32_t type) {
  switch (type) {
    case kVFLine: return std::make_unique<VF_LINE>();
    case kVFArc: return std::make_unique<VF_ARC>();
    case kVFGBegin: return std::make_unique<VF_GBEGIN>();
    case kVFGStart: return std::make_unique<VF_GSTART>();
    case kVFGEnd: return std::make_unique<VF_GEND>();
    case kVFSBegin: return std::make_unique<VF_SBEGIN>();
    case kVFSEnd: return std::make_unique<VF_SEND>();
    case kVFText: return std::make_unique<VF_TEXT>();
    case kVFRaster: return std::make_unique<VF_RASTER>();
    case kVFSpline: return std::make_unique<VF_SPLINE>();
    case kVFPen: return std::make_unique<VF_PEN>();
    case kVFBrush: return std::make_unique<VF_BRUSH>();
    case kVFShadow: return std::make_unique<VF_SHADOW>();
    case kVFFont: return std::make_unique<VF_FONT>();
    case kVFTextColors: return std::make_unique<VF_TEXTCOLORS>();
    case kVFPathBegin: return std::make_unique<VF_PATH_BEGIN>();
    case kVFPathEnd: return std::make_unique<VF_PATH_END>();
    case kVFClip: return std::make_unique<VF_CLIP>();
    case kVFAssert: return std::make_unique<VF_ASSERT>();
    default: return nullptr;
  }
}

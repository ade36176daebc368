/*
 * Turns files, memory blocks and archive sections into picture payloads and writes the payloads
 * back. Windows metafiles are rewritten as enhanced ones, from which a vector list is made on
 * demand; the vector kind converts metafile or PICT bytes to its list at once; raster data keeps
 * encoded bytes beside a working image and, on request, a full-size one. Derived data has to be
 * dropped or rebuilt when its source bytes change. Each Serialize and CopyFrom calls the base
 * class first, and each CopyFrom takes a payload only from data of its own class.
 */
#include "model/pictures/resource/resource_kinds.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "model/base/file_failure.h"
#include "model/cells/point_storage.h"
#include "model/pictures/resource/raster_calls.h"
#include "model/pictures/vector/emf_record.h"
#include "model/pictures/vector/emf_to_vector.h"
#include "model/pictures/vector/pict_to_vector.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/wmf_to_emf.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kRasterSection = 133;
constexpr uint8_t kVectorSection = 134;
constexpr uint8_t kMetafileSection = 135;
constexpr uint8_t kPictSection = 136;
// Stands where encoded images have their format code and announces plain pixel rows. Storing
// writes this value; loading accepts the reversed one as well.
constexpr int32_t kDecodedMarker = 0x54435220;  // bytes 20 52 43 54
constexpr int32_t kDecodedMarkerReversed = 0x20524354;
// Archives below this version hold no code before the image, so loading assumes decoded rows.
constexpr int32_t kFirstEncodedVersion = 201;
// From kFirstEncodedVersion up to this version, and only with subversion 1, the code is read with
// its bytes reversed.
constexpr int32_t kLastReversedVersion = 1005;
// Metafiles larger than this are not read.
constexpr int64_t kMaxMetafileBytes = int64_t{1} << 28;
constexpr uint32_t kEmfHeaderRecord = 1;
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kPlaceableHeaderSize = 22;
// One model unit is thus 0.1 mm: an inch, 2540 hundredths of a millimetre, becomes 254 units.
constexpr double kModelPerHundredthMm = 0.1;
constexpr int32_t kPlainMetafileExtent = 1000;  // 0.01 mm
// A Windows metafile header of 9 words, then the end record.
constexpr uint8_t kEmptyWindowsMetafile[] = {1, 0, 9, 0, 0, 3, 12, 0, 0, 0, 0, 0,
                                             3, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0};

// Assembled byte by byte, so neither the host's byte order nor the alignment of p matters: D7 CD
// C6 9A gives 0x9AC6CDD7. Four bytes must be readable at p.
uint32_t LittleEndian32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t LittleEndian16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Returns false for a file that is not regular, does not open, exceeds kMaxMetafileBytes or ends
// early; an empty file succeeds with an empty vector. ImportPictById reports errno, which is why
// the refusal of a folder or device sets it.
bool ReadWholeFile(const std::u16string& path, std::vector<uint8_t>& out) {
  // Only a regular file: opening a FIFO would wait for a writer, a device might never end.
  const auto status = kvplatform::StatusOfPath(kvplatform::Utf16ToUtf8String(path));
  if (status && !status->isRegular) {
    errno = status->isFolder ? EISDIR : EINVAL;
    return false;
  }
  std::ifstream file(kvplatform::Utf16ToUtf8String(path), std::ios::binary | std::ios::ate);
  if (!file) return false;
  // Opening at the end makes tellg the file size; the position has to go back to 0 before the
  // read.
  const std::streamoff size = file.tellg();
  if (size < 0 || size > kMaxMetafileBytes) return false;
  out.assign(static_cast<size_t>(size), 0);
  file.seekg(0);
  return static_cast<bool>(file.read(reinterpret_cast<char*>(out.data()), size));
}

// A byte block as int32 count then the bytes; the count is checked against the section.
void TransferBytes(CKVBinArch& archive, std::vector<uint8_t>& bytes) {
  if (archive.IsStoring()) {
    archive.WriteInt32(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) archive.WriteBytes(bytes.data(), static_cast<int64_t>(bytes.size()));
    return;
  }
  int32_t count = 0;
  archive.ReadInt32(count);
  if (count < 0) archive.RaiseReadError();
  // Runs before the allocation, so a damaged count cannot demand memory for bytes the section does
  // not hold.
  archive.CheckAvailable(count);
  bytes.assign(static_cast<size_t>(count), 0);
  if (count > 0) archive.ReadBytes(bytes.data(), count);
}

}  // namespace

// ---- vector ----

CKVResDataVF::CKVResDataVF() : CKVResourceData(kKindVector) {}

// Defined here because the header only forward-declares CKVVectorFormat, and unique_ptr needs the
// complete type to delete the list.
CKVResDataVF::~CKVResDataVF() = default;

void CKVResDataVF::SetList(std::unique_ptr<CKVVectorFormat> list) { m_list = std::move(list); }

bool CKVResDataVF::ImportMetafile(const std::u16string& name, const uint8_t* bits, size_t length) {
  m_name = name;
  return ConvertMetafile(bits, length);
}

bool CKVResDataVF::ImportMetafileById(const CKVResourceID& id, const uint8_t* bits,
                                      size_t length) {
  AssignId(id);
  return ConvertMetafile(bits, length);
}

// Builds into a local list; m_list is replaced only when the conversion succeeds. ConvertPict
// works the same way.
bool CKVResDataVF::ConvertMetafile(const uint8_t* bits, size_t length) {
  auto list = std::make_unique<CKVVectorFormat>(1.0);
  if (!ConvertEmfToVector(bits, length, *list)) return false;
  m_list = std::move(list);
  return true;
}

bool CKVResDataVF::ConvertPict(const uint8_t* bytes, size_t length) {
  auto list = std::make_unique<CKVVectorFormat>(1.0);
  if (!ConvertPictToVector(bytes, length, *list)) return false;
  m_list = std::move(list);
  return true;
}

bool CKVResDataVF::ImportPictData(std::vector<uint8_t> fileImage) {
  constexpr size_t kPictFilePreamble = 512;
  // At least one byte has to follow the preamble: 512 bytes are refused, 513 pass one byte on to
  // ConvertPict.
  if (fileImage.size() <= kPictFilePreamble) return false;
  return ConvertPict(fileImage.data() + kPictFilePreamble,
                     fileImage.size() - kPictFilePreamble);
}

// The name changes only after the import succeeds, whereas ImportMetafile sets it before
// converting.
bool CKVResDataVF::ImportPictFile(const std::u16string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes) || !ImportPictData(std::move(bytes))) return false;
  m_name = path;
  return true;
}

bool CKVResDataVF::ImportPictById(const CKVResourceID& id) {
  std::vector<uint8_t> bytes;
  // Cleared so that a value left by an earlier call is not reported; a failure that sets none is
  // shown as EIO.
  errno = 0;
  if (!ReadWholeFile(id.m_name, bytes)) {
    // The user learns why the picture's file could not be read.
    const int error = errno != 0 ? errno : EIO;
    MessageHost().ShowMessage(kvplatform::Utf8ToUtf16String(std::strerror(error)));
    return false;
  }
  const bool imported = ImportPictData(std::move(bytes));
  // The identity is taken over even when the PICT does not convert; only an unreadable file leaves
  // it unchanged.
  AssignId(id);
  return imported;
}

// The list is duplicated, not shared, because each object deletes its own. The dynamic_cast gives
// null for data of another kind, which then passes on only what the base class copies.
void CKVResDataVF::CopyFrom(const CKVResourceID& other) {
  CKVResourceData::CopyFrom(other);
  const auto* source = dynamic_cast<const CKVResDataVF*>(&other);
  if (source == nullptr || source->m_list == nullptr) return;
  auto list = std::make_unique<CKVVectorFormat>(1.0);
  list->CopyFrom(*source->m_list);
  m_list = std::move(list);
}

void CKVResDataVF::Serialize(CKVBinArch& archive) {
  CKVResourceData::Serialize(archive);
  if (!archive.BeginSection(kVectorSection)) return;
  if (archive.IsStoring()) {
    archive.WriteUInt8(m_list != nullptr ? 1 : 0);
    if (m_list != nullptr) m_list->Serialize(archive);
  } else {
    uint8_t present = 0;
    archive.ReadUInt8(present);
    // Dropped before the flag is looked at, so loading a section without a list does not leave the
    // old one behind. Any flag other than 1 counts as no list.
    m_list.reset();
    if (present == 1) {
      m_list = std::make_unique<CKVVectorFormat>(1.0);
      m_list->Serialize(archive);
    }
  }
  archive.EndSection();
}

// ---- metafile ----

CKVResDataMF::CKVResDataMF() : CKVResourceData(kKindMetafile) {}

CKVResDataMF::~CKVResDataMF() = default;

// Remembers the attempt and not just the result, so bytes that fail to convert are not tried again
// at each call. The pointer belongs to this object and becomes invalid when DropVectorList runs,
// that is after a successful load or a copy.
const CKVVectorFormat* CKVResDataMF::GetVectorList() {
  if (!m_conversionTried) {
    m_conversionTried = true;
    auto list = std::make_unique<CKVVectorFormat>(1.0);
    if (ConvertEmfToVector(m_bytes.data(), m_bytes.size(), *list)) {
      m_vectorList = std::move(list);
    }
  }
  return m_vectorList.get();
}

// Has to follow each change of m_bytes. Without the flag reset, GetVectorList would answer null
// and never convert the new bytes.
void CKVResDataMF::DropVectorList() {
  m_vectorList.reset();
  m_conversionTried = false;
}

void CKVResDataMF::CopyFrom(const CKVResourceID& other) {
  CKVResourceData::CopyFrom(other);
  const auto* source = dynamic_cast<const CKVResDataMF*>(&other);
  if (source == nullptr) return;
  m_size = source->m_size;
  m_bytes = source->m_bytes;
  DropVectorList();
}

bool CKVResDataMF::LoadFromFile(const std::u16string& path) {
  m_name = path;
  return LoadMetafileFile(path);
}

// Accepts an enhanced metafile and keeps a copy of its bytes. A refusal leaves size, bytes and
// list untouched, which lets LoadMetafileBytes go on to the other formats.
bool CKVResDataMF::LoadFromEmfBits(const uint8_t* bytes, int32_t length) {
  // The header record: type 1, its frame (0.01 mm) at 24, the signature at 40.
  constexpr int kFrameOffset = 24;
  constexpr int kSignatureOffset = 40;
  // The length test has to come first: the signature occupies bytes 40 to 43, so fewer than 44
  // bytes cannot be examined.
  if (bytes == nullptr || length < kSignatureOffset + 4 ||
      LittleEndian32(bytes) != kEmfHeaderRecord ||
      LittleEndian32(bytes + kSignatureOffset) != kEmfSignature) {
    return false;
  }
  // Indexes 0 to 3 are left, top, right and bottom. The edges become doubles before the
  // subtraction, so extreme values cannot overflow an int32. A frame from 0 to 21000 is 210 mm
  // wide and gives 2100 model units.
  const auto frame = [&](int i) {
    return static_cast<double>(static_cast<int32_t>(LittleEndian32(bytes + kFrameOffset + 4 * i)));
  };
  m_size = {(frame(2) - frame(0)) * kModelPerHundredthMm,
            (frame(3) - frame(1)) * kModelPerHundredthMm};
  m_bytes.assign(bytes, bytes + length);
  DropVectorList();
  return true;
}

// The size comes from the record's frame, not from the converted bytes. Members change only after
// the conversion succeeds, so the caller can still try a substitute metafile.
bool CKVResDataMF::LoadFromMetafilePict(const KVMetafilePict& record) {
  std::vector<uint8_t> emf;
  if (!ConvertWmfToEmf(record, emf)) return false;
  m_size = {record.FrameWidth() * kModelPerHundredthMm,
            record.FrameHeight() * kModelPerHundredthMm};
  m_bytes = std::move(emf);
  DropVectorList();
  return true;
}

// The record only points at the caller's bytes; what is kept is the converted copy.
bool CKVResDataMF::LoadFromWmfBits(const uint8_t* bytes, int32_t length, int32_t mode,
                                   int32_t xExt, int32_t yExt) {
  if (bytes == nullptr || length <= 0) return false;
  KVMetafilePict record;
  record.mapMode = mode;
  record.xExt = xExt;
  record.yExt = yExt;
  record.bits = bytes;
  record.length = static_cast<size_t>(length);
  return LoadFromMetafilePict(record);
}

bool CKVResDataMF::LoadMetafileFile(const std::u16string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes) || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
  return LoadMetafileBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Tries the enhanced signature, then the placeable key, then a plain Windows metafile. The plain
// format comes last because no mark is tested for it here.
bool CKVResDataMF::LoadMetafileBytes(const uint8_t* bytes, int32_t length) {
  if (bytes == nullptr || length <= 0) return false;
  if (LoadFromEmfBits(bytes, length)) return true;
  if (length >= kPlaceableHeaderSize && LittleEndian32(bytes) == kPlaceableKey) {
    // Signed 16-bit, as a frame may start left of or above the origin: bytes 9C FF are -100, not
    // 65436.
    const auto coordinate = [&](int at) {
      return static_cast<int16_t>(LittleEndian16(bytes + at));
    };
    const uint16_t unitsPerInch = LittleEndian16(bytes + 14);
    if (unitsPerInch == 0) return false;
    // Unsigned division, in 0.01 mm, as the placeable header is read everywhere.
    const auto extent = [&](int low, int high) {
      // A frame from 0 to 1440 at 1440 units per inch gives 1440 * 2540 / 1440 = 2540, one inch.
      // An inverted frame wraps to a large unsigned span, and the min keeps the result within
      // int32.
      const auto span = static_cast<uint32_t>(coordinate(high) - coordinate(low));
      return static_cast<int32_t>(std::min<uint32_t>(span * 2540u / unitsPerInch, INT32_MAX));
    };
    const int32_t xExt = extent(6, 10);
    const int32_t yExt = extent(8, 12);
    // A file that ends right after the 22-byte header passes a length of 0 here, is refused, and
    // goes on to the empty metafile.
    if (LoadFromWmfBits(bytes + kPlaceableHeaderSize, length - kPlaceableHeaderSize,
                        KVMetafilePict::kAnisotropic, xExt, yExt)) {
      return true;
    }
    // The key marks a metafile whose records are damaged: it keeps its frame and draws nothing.
    return LoadFromWmfBits(kEmptyWindowsMetafile, sizeof kEmptyWindowsMetafile,
                           KVMetafilePict::kAnisotropic, xExt, yExt);
  }
  // A plain Windows metafile fills a frame of 1000 x 1000.
  return LoadFromWmfBits(bytes, length, KVMetafilePict::kAnisotropic, kPlainMetafileExtent,
                         kPlainMetafileExtent);
}

void CKVResDataMF::Serialize(CKVBinArch& archive) {
  CKVResourceData::Serialize(archive);
  if (!archive.BeginSection(kMetafileSection)) return;
  KVPointSerialize(archive, m_size);
  TransferBytes(archive, m_bytes);
  // Loading has just replaced the bytes; storing changes nothing, so the converted list can stay.
  if (archive.IsLoading()) DropVectorList();
  archive.EndSection();
}

// ---- PICT ----

CKVResDataPICT::CKVResDataPICT() : CKVResourceData(kKindPict) {}

CKVResDataPICT::~CKVResDataPICT() = default;

void CKVResDataPICT::CopyFrom(const CKVResourceID& other) {
  CKVResourceData::CopyFrom(other);
  const auto* source = dynamic_cast<const CKVResDataPICT*>(&other);
  if (source == nullptr) return;
  if (!source->m_bytes.empty()) m_bytes = source->m_bytes;
  m_size = source->m_size;
  if (source->m_vector != nullptr) {
    m_vector = std::make_unique<CKVResDataVF>();
    m_vector->CopyFrom(*source->m_vector);
  }
}

// Only the size and the raw bytes are stored; m_vector is neither written nor read here.
void CKVResDataPICT::Serialize(CKVBinArch& archive) {
  CKVResourceData::Serialize(archive);
  if (!archive.BeginSection(kPictSection)) return;
  KVPointSerialize(archive, m_size);
  TransferBytes(archive, m_bytes);
  archive.EndSection();
}

// ---- raster ----

void CKVResDataRaster::CopyFrom(const CKVResourceID& other) {
  CKVResourceData::CopyFrom(other);
  const auto* source = dynamic_cast<const CKVResDataRaster*>(&other);
  if (source == nullptr) return;
  // Each object owns its images, so they are duplicated with their pixels; null stays null.
  const auto copyOf = [](const std::unique_ptr<KVImageRecord>& image) {
    return image != nullptr ? std::make_unique<KVImageRecord>(*image) : nullptr;
  };
  m_workingImage = copyOf(source->m_workingImage);
  m_fullImage = copyOf(source->m_fullImage);
  m_encoded = source->m_encoded;
  m_format = source->m_format;
  m_fullWidth = source->m_fullWidth;
  m_fullHeight = source->m_fullHeight;
}

// The file is read into a local record first, so a file that cannot be read leaves this object as
// it was.
bool CKVResDataRaster::LoadFromFile(const std::u16string& path) {
  kvraster::FileImage read;
  if (!kvraster::ReadPreviewFromFile(path, read)) return false;
  m_workingImage = std::move(read.image);
  if (!read.encoded.empty()) {
    m_encoded = std::move(read.encoded);
    m_format = read.format;
    m_fullWidth = read.fullWidth;
    m_fullHeight = read.fullHeight;
  }
  return true;
}

// The loaded image also stays in this object; out receives a separate copy of the working image,
// which may be smaller than the source.
bool CKVResDataRaster::ReadFileImage(const std::u16string& path, KVImageRecord& out) {
  if (!LoadFromFile(path) || m_workingImage == nullptr) return false;
  out = *m_workingImage;
  return true;
}

// Bytes that do not decode stay in m_encoded although the result is false; BindFromEncodedBytes
// then discards the whole object.
bool CKVResDataRaster::TakeEncodedBytes(std::vector<uint8_t> bytes, int32_t format) {
  m_encoded = std::move(bytes);
  m_format = format;
  return DecodeWorkingImage() != nullptr;
}

// Replaces the working image even on failure, leaving null.
const KVImageRecord* CKVResDataRaster::DecodeWorkingImage() {
  m_workingImage =
      kvraster::ReadPreviewFromMemory(m_encoded, m_format, &m_fullWidth, &m_fullHeight);
  return m_workingImage.get();
}

// Releases the earlier full image first, so pointers to it become invalid. With a 1000 x 750
// working image of a 4000 x 3000 source it decodes m_encoded again; with equal sizes it answers
// null, and GetImage then gives the working image. Null also means that there are no encoded bytes
// or that decoding failed.
const KVImageRecord* CKVResDataRaster::EnsureFullImage() {
  m_fullImage.reset();
  if (m_workingImage != nullptr && m_workingImage->width >= m_fullWidth &&
      m_workingImage->height >= m_fullHeight) {
    return nullptr;  // the working image is the full image
  }
  if (m_encoded.empty() || m_format == 0) return nullptr;
  // A copy, because the decoder receives a pointer to it; m_format keeps its value.
  int32_t format = m_format;
  std::unique_ptr<KVImageRecord> full;
  if (DecodeRasterImage(m_encoded.data(), static_cast<int32_t>(m_encoded.size()), full, &format) >
      0) {
    m_fullImage = std::move(full);
  }
  return m_fullImage.get();
}

bool CKVResDataRaster::SetPixels(const uint8_t* pixels, int64_t length, int32_t width,
                                 int32_t height, int32_t rowSize) {
  auto image = std::make_unique<KVImageRecord>();
  if (!MakeImageRecord(pixels, length, width, height, rowSize, *image)) return false;
  m_workingImage = std::move(image);
  m_fullWidth = width;
  m_fullHeight = height;
  // The old encoded bytes have to go, as Serialize would otherwise store them in place of the new
  // pixels.
  m_encoded.clear();
  m_format = 0;
  return true;
}

// m_workingImage must not be null, since its record is written or filled in place. Storing begins
// with the marker but loading starts at the width, because Serialize has already read the code, if
// the archive has one.
void CKVResDataRaster::SerializeImage(CKVBinArch& archive) {
  KVImageRecord& image = *m_workingImage;
  if (archive.IsStoring()) {
    archive.WriteInt32(kDecodedMarker);
    archive.WriteInt32(image.width);
    archive.WriteInt32(image.height);
    archive.WriteInt32(image.rowSize);
    archive.WriteBytes(image.rows.data(), static_cast<int64_t>(image.rows.size()));
    return;
  }
  int32_t width = 0;
  int32_t height = 0;
  int32_t rowSize = 0;
  archive.ReadInt32(width);
  archive.ReadInt32(height);
  archive.ReadInt32(rowSize);
  // Rows are allocated only for a sound size whose bytes the section holds.
  if (!ImageShapeIsSound(width, height, rowSize, INT64_MAX)) archive.RaiseReadError();
  // Widened before multiplying: 50000 rows of 60000 bytes make 3,000,000,000, more than an int32
  // holds.
  const int64_t length = int64_t{height} * rowSize;
  archive.CheckAvailable(length);
  image = KVImageRecord{width, height, rowSize, std::vector<uint8_t>(static_cast<size_t>(length))};
  if (length > 0) archive.ReadBytes(image.rows.data(), length);
}

void CKVResDataRaster::Serialize(CKVBinArch& archive) {
  CKVResourceData::Serialize(archive);
  if (!archive.BeginSection(kRasterSection)) return;
  if (archive.IsStoring()) {
    const bool hasImage = m_workingImage != nullptr || !m_encoded.empty();
    archive.WriteUInt8(hasImage ? 1 : 0);
    // Encoded bytes take precedence over the working image, which may be only a reduced preview
    // and is decoded again on loading.
    if (!m_encoded.empty()) {
      archive.WriteInt32(m_format);
      archive.WriteInt32(m_fullWidth);
      archive.WriteInt32(m_fullHeight);
      TransferBytes(archive, m_encoded);
    } else if (m_workingImage != nullptr) {
      SerializeImage(archive);
    }
    archive.EndSection();
    return;
  }
  uint8_t hasImage = 0;
  archive.ReadUInt8(hasImage);
  m_workingImage.reset();
  m_fullImage.reset();
  m_encoded.clear();
  if (hasImage == 1) {
    const int32_t version = archive.GetVersion();
    // This default serves versions below kFirstEncodedVersion, where the rows' header follows the
    // flag directly.
    int32_t code = kDecodedMarker;
    if (version >= kFirstEncodedVersion) {
      if (version <= kLastReversedVersion && archive.GetSubVersion() == 1) {
        archive.ReadBytesReversed(&code, 4);
      } else {
        archive.ReadInt32(code);
      }
    }
    const int64_t afterCode = archive.Tell();
    bool decoded = false;
    if (code != kDecodedMarker && code != kDecodedMarkerReversed) {
      m_format = code;
      archive.ReadInt32(m_fullWidth);
      archive.ReadInt32(m_fullHeight);
      TransferBytes(archive, m_encoded);
      decoded = DecodeWorkingImage() != nullptr;
      if (!decoded) {
        // Undecodable data: what follows the code is read as a decoded image instead.
        m_encoded.clear();
        m_format = 0;
        archive.Seek(afterCode);
      }
    }
    if (!decoded) {
      m_workingImage = std::make_unique<KVImageRecord>();
      SerializeImage(archive);
      // Decoded rows come without a separate source size, so the image counts as full size and
      // EnsureFullImage has nothing to decode.
      m_fullWidth = m_workingImage->width;
      m_fullHeight = m_workingImage->height;
    }
  }
  archive.EndSection();
}

bool ImportResourceDataByKind(const std::u16string& path, int kind, KVImageRecord& image) {
  if (kind == 1024 || kind == 2048) {
    CKVResDataRaster raster;
    return raster.ReadFileImage(path, image);
  }
  if (kind == 4096) {
    CKVResDataVF vector;
    return vector.LoadPictFile(path);
  }
  return false;
}

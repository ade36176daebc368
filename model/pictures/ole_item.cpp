/*
 * Keeps an embedded object as raw bytes and derives from them the picture that stands for it.
 * Bytes arrive by copying, from an archive or from a caller, and each of these ways ends in
 * SetStoredBytes, which calls RenderPicture. That searches the bytes for a compound file, takes
 * the first usable presentation stream as an enhanced metafile and converts it to vector form.
 * Draw then plays this picture over the frame of the paint, so picture and extent depend on
 * nothing but the stored bytes.
 */
#include "model/pictures/ole_item.h"

#include <algorithm>
#include <cstring>

#include "model/base/draw/meta_dc.h"
#include "model/base/draw/tool.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/vector/emf_to_vector.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vf_draw.h"
#include "model/pictures/vector/wmf_to_emf.h"
#include "storage/bin_arch.h"
#include "storage/compound/compound_file.h"

namespace {

constexpr uint32_t kFormatMetafilePict = 3;
constexpr uint32_t kFormatEnhMetafile = 14;
constexpr uint32_t kStandardFormatMarker = 0xFFFFFFFF;
constexpr uint32_t kStandardFormatMarkerMac = 0xFFFFFFFE;
// 0.01 mm to model units of 0.1 mm.
constexpr double kHiMetricToModel = 0.1;

// Building the value byte by byte works at an unaligned address and whatever the byte order of the
// host; the caller guarantees four readable bytes.
uint32_t OleLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// An enhanced metafile starts with its header record (type 1) carrying " EMF" at offset 40.
bool LooksLikeEmf(const uint8_t* bytes, size_t size) {
  // The size test comes first, so that the reads at offsets 0 to 3 and 40 to 43 stay within the
  // data.
  return size >= 88 && OleLe32(bytes) == 1 && std::memcmp(bytes + 40, " EMF", 4) == 0;
}

// Reads the fields of a cached presentation stream in order; every read is bounded.
class PresentationReader {
 public:
  explicit PresentationReader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
  bool Next(uint32_t& value) {
    // The offset never passes the end, because it moves only after a successful check; the
    // unsigned subtraction therefore cannot wrap.
    if (m_bytes.size() - m_offset < 4) return false;
    value = OleLe32(m_bytes.data() + m_offset);
    m_offset += 4;
    return true;
  }
  bool Skip(uint64_t count) {
    if (count > m_bytes.size() - m_offset) return false;
    m_offset += static_cast<size_t>(count);
    return true;
  }
  const uint8_t* Here() const { return m_bytes.data() + m_offset; }
  size_t Left() const { return m_bytes.size() - m_offset; }

 private:
  // Held by reference: the stream must outlive the reader and stay unchanged while pointers from
  // Here() are in use.
  const std::vector<uint8_t>& m_bytes;
  size_t m_offset = 0;
};

// The metafile of one presentation stream: format, target device, aspect, index, advise flags,
// a reserved word, the extent in 0.01 mm, then the counted data.
bool ReadPresentation(const std::vector<uint8_t>& stream, std::vector<uint8_t>& emf,
                      KV_DPOINT& extent) {
  PresentationReader reader(stream);
  uint32_t marker = 0;
  uint32_t format = 0;
  if (!reader.Next(marker) || marker == 0) return false;
  if (marker == kStandardFormatMarker || marker == kStandardFormatMarkerMac) {
    if (!reader.Next(format)) return false;
  } else if (!reader.Skip(marker)) {  // a registered format's name: not a metafile
    return false;
  }
  uint32_t deviceSize = 0;
  // The device block's size includes its own four bytes: 4 means that nothing follows, and 20
  // leaves 16 bytes to skip. A smaller value would make the subtraction wrap.
  if (!reader.Next(deviceSize) || deviceSize < 4 || !reader.Skip(deviceSize - 4)) return false;
  uint32_t unused = 0;
  for (int i = 0; i < 4; ++i) {
    if (!reader.Next(unused)) return false;
  }
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t size = 0;
  if (!reader.Next(width) || !reader.Next(height) || !reader.Next(size) || size > reader.Left()) {
    return false;
  }
  // Written before the data is judged, so the extent means something to the caller only when the
  // function answers true.
  extent = {static_cast<double>(width), static_cast<double>(height)};
  // Content goes before the declared format: data that begins like an enhanced metafile is copied
  // as it stands, even under another format number.
  if (LooksLikeEmf(reader.Here(), size)) {
    emf.assign(reader.Here(), reader.Here() + size);
    return true;
  }
  // After a registered name the format is still 0, so such a stream ends here unless its data
  // passed the test above.
  if (format != kFormatMetafilePict && format != kFormatEnhMetafile) return false;
  KVMetafilePict picture;
  // Capped before the cast, so a width above 2147483647 does not turn negative.
  picture.xExt = static_cast<int32_t>(std::min<uint32_t>(width, INT32_MAX));
  picture.yExt = static_cast<int32_t>(std::min<uint32_t>(height, INT32_MAX));
  picture.bits = reader.Here();
  picture.length = size;
  return ConvertWmfToEmf(picture, emf);
}

}  // namespace

bool FindOlePresentation(const std::vector<uint8_t>& itemBytes, std::vector<uint8_t>& emf,
                         KV_DPOINT& extentHiMetric) {
  // The item's own header comes first; the embedded storage follows it whole.
  const uint8_t* begin = itemBytes.data();
  const uint8_t* end = begin + itemBytes.size();
  const uint8_t* found = std::search(begin, end, std::begin(kCompoundFileSignature),
                                     std::end(kCompoundFileSignature));
  // Only the first occurrence of the signature is tried; if no storage opens there, the search is
  // not resumed further on.
  if (found == end) return false;
  KVCompoundFile storage;
  if (!storage.Open(found, static_cast<size_t>(end - found))) return false;
  std::vector<std::u16string> names = storage.StreamNames();
  // Sorting makes the choice independent of the order in which the storage lists its streams: the
  // first usable one by name wins.
  std::sort(names.begin(), names.end());
  const std::u16string presentationPrefix = u"\x02OlePres";
  std::vector<uint8_t> stream;
  for (const std::u16string& name : names) {
    if (name.compare(0, presentationPrefix.size(), presentationPrefix) != 0) continue;
    if (storage.ReadStream(name, stream) && ReadPresentation(stream, emf, extentHiMetric)) {
      return true;
    }
  }
  return false;
}

CKVCntrItem::CKVCntrItem(CKVDocumentServices* document) : m_document(document) {}

// Defined here because the header only forward-declares CKVVectorFormat, and the unique_ptr needs
// the complete type to delete it.
CKVCntrItem::~CKVCntrItem() = default;

bool CKVCntrItem::CopyFrom(const CKVCntrItem* source) {
  if (source == nullptr) return false;
  if (source == this) return true;
  // Only the bytes are copied; the picture is built anew from them, so the two items share
  // nothing.
  SetStoredBytes(source->m_stored);
  return true;
}

bool CKVCntrItem::DoVerb(bool) { return false; }

bool CKVCntrItem::Draw(CKVTool& view) {
  if (!m_picture || m_paint == nullptr || view.m_port == nullptr) return false;
  bool flipX = false;
  bool flipY = false;
  m_paint->FlipsToWorld(flipX, flipY);
  const double angle = m_paint->AngleToWorld(0.0);
  const double width = m_paint->GetWidthCell().GetDouble();
  const double height = m_paint->GetHeightCell().GetDouble();
  const KV_DPOINT centre = m_paint->LocalToWorldPoint({width / 2, height / 2});
  KV_DPOINT topLeft = m_paint->LocalToWorldPoint({0, 0});
  KV_DPOINT bottomRight = m_paint->LocalToWorldPoint({width, height});
  // The corners are turned back around the centre, which yields the upright frame; the angle and
  // the flips go to the port separately. For a 40 by 20 frame turned by a quarter, the corners
  // return to 20 and 10 units either side of the centre.
  RotatePointAround(topLeft, centre, -angle);
  RotatePointAround(bottomRight, centre, -angle);
  topLeft = view.ModelToDeviceDPoint(topLeft, true);
  bottomRight = view.ModelToDeviceDPoint(bottomRight, true);
  CKVVFDraw player(nullptr);
  player.SetTarget(m_paint);
  return view.m_port->PlayMetafile(player, view, m_picture.get(),
                                   {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, angle,
                                   flipX, flipY);
}

bool CKVCntrItem::GetExtent(KV_DPOINT& size) const {
  if (!m_picture) return false;
  size = m_extent;
  return true;
}

bool CKVCntrItem::RenderPicture() {
  // Picture and extent are dropped first, so a failure further down leaves the item without a
  // picture instead of with an outdated one.
  m_picture.reset();
  m_extent = {0, 0};
  std::vector<uint8_t> emf;
  KV_DPOINT extent;
  if (!FindOlePresentation(m_stored, emf, extent)) return false;
  auto picture = std::make_unique<CKVVectorFormat>();
  if (!ConvertEmfToVector(emf.data(), emf.size(), *picture)) return false;
  m_picture = std::move(picture);
  // A width of 2540 in 0.01 mm becomes 254 model units, which is 25.4 mm.
  m_extent = {extent.x * kHiMetricToModel, extent.y * kHiMetricToModel};
  return true;
}

void CKVCntrItem::SetStoredBytes(std::vector<uint8_t> bytes) {
  m_stored = std::move(bytes);
  // The result is not needed: bytes without a usable picture are kept all the same, and GetExtent
  // and Draw then answer false.
  RenderPicture();
}

void CKVCntrItem::WriteToArchive(CKVBinArch& archive) const {
  archive.WriteInt32(static_cast<int32_t>(m_stored.size()));
  if (!m_stored.empty()) archive.WriteBytes(m_stored.data(), static_cast<int64_t>(m_stored.size()));
}

void CKVCntrItem::ReadFromArchive(CKVBinArch& archive) {
  int32_t count = 0;
  archive.ReadInt32(count);
  // A negative count has to be caught before the cast to size_t, which would turn it into a huge
  // size.
  if (count < 0) archive.RaiseReadError();
  archive.CheckAvailable(count);
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  if (count > 0 && archive.ReadBytes(bytes.data(), count) != count) archive.RaiseReadError();
  // A count of 0 also passes through here, which empties the item and removes its former picture.
  SetStoredBytes(std::move(bytes));
}

/*
 * Keeps the ids and counts of the drawings right while their containers are opened and closed.
 * Opening a drawing container starts a fresh id range and leaves 8 bytes blank; closing it fills
 * them in and adds the drawing's id clusters to a running list. Groups and shapes written in
 * between draw their ids from NewShapeId. WriteDrawingGroup puts out the totals, so it has to come
 * after the last drawing is closed.
 */
#include "formats/powerpoint/export/ppt_drawing_writer.h"

#include "formats/powerpoint/records/ppt_anchor_records.h"

namespace {

constexpr uint32_t kPptDrawingKey = 0x20000;
constexpr uint32_t kPptShapeIdsPerCluster = 1024;
constexpr uint32_t kPptFlagGroup = 0x1;
constexpr uint32_t kPptFlagChild = 0x2;
constexpr uint32_t kPptFlagPatriarch = 0x4;
constexpr uint32_t kPptFlagFlipH = 0x40;
constexpr uint32_t kPptFlagFlipV = 0x80;
constexpr uint32_t kPptFlagHaveAnchor = 0x200;

void AppendPptCluster(std::vector<uint8_t>& out, uint32_t drawing, uint32_t shapes) {
  for (uint32_t v : {drawing, shapes}) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
}


}  // namespace

CPptDrawingWriter::CPptDrawingWriter(CPptStream& stream, uint32_t drawingCount)
    : CPptRecordWriter(stream), m_drawingCount(drawingCount), m_clusterCount(drawingCount) {}

void CPptDrawingWriter::BeginContainer(uint32_t type, uint32_t instance) {
  CPptRecordWriter::BeginContainer(type, instance);
  if (type == kPptDgContainer && !m_inDrawing) {
    ++m_drawingId;
    m_inDrawing = true;
    // Each drawing starts on a cluster boundary, so two drawings never share a cluster: a last id
    // of 0 gives 1024, 1030 gives 2048.
    m_nextShapeId = (m_lastShapeId & ~(kPptShapeIdsPerCluster - 1)) + kPptShapeIdsPerCluster;
    m_csp = 0;
    m_allocated = 0;
    m_openGroups = 0;
    m_groupDepth = 0;
    WriteAtomHeader(8, 0xF008, 0, m_drawingId);
    // Marks the two blank fields, shape count and last id, which are known only when the container
    // ends.
    SetPosition(kPptDrawingKey | m_drawingId, Stream().Tell());
    Stream().Write32(0).Write32(0);
  } else if (type == kPptSpgrContainer && m_inDrawing) {
    ++m_openGroups;
  }
}

bool CPptDrawingWriter::EndContainer() {
  // Read before the base class closes the container, as afterwards the innermost type is the
  // parent's.
  const uint32_t type = InnermostType();
  const bool ended = CPptRecordWriter::EndContainer();
  if (type == kPptSpgrContainer && m_openGroups > 0) --m_openGroups;
  if (type != kPptDgContainer || !m_inDrawing) return ended;
  m_inDrawing = false;
  const uint32_t key = kPptDrawingKey | m_drawingId;
  if (!HasKey(key)) return ended;
  const uint32_t end = Stream().Tell();
  SeekToKey(key);
  m_cspSaved += m_csp;
  Stream().Write32(m_csp).Write32(m_lastShapeId);
  Stream().Seek(end);
  // A drawing without counted shapes still gets an empty cluster, because the cluster count began
  // at one per drawing.
  if (m_csp == 0) {
    AppendPptCluster(m_clusters, 0, 0);
  } else if (m_allocated != 0) {
    // Full clusters come first, then the remainder: 1500 ids give 1024 and 476, while 2048 give
    // 1024 twice, as a rest of 0 means a full one.
    const uint32_t extra = (m_allocated - 1) / kPptShapeIdsPerCluster;
    m_clusterCount += extra;
    for (uint32_t i = 0; i < extra; ++i) AppendPptCluster(m_clusters, m_drawingId, kPptShapeIdsPerCluster);
    const uint32_t rest = m_allocated % kPptShapeIdsPerCluster;
    AppendPptCluster(m_clusters, m_drawingId, rest == 0 ? kPptShapeIdsPerCluster : rest);
  }
  return ended && !Stream().Failed();
}

uint32_t CPptDrawingWriter::NewShapeId() {
  m_lastShapeId = m_nextShapeId++;
  ++m_allocated;
  return m_lastShapeId;
}

uint32_t CPptDrawingWriter::WriteShapeAtom(uint32_t shapeType, uint32_t flags, uint32_t shapeId) {
  if (shapeId == 0) shapeId = NewShapeId();
  // Depth 1 is the patriarch, whose members are not children; only shapes in deeper groups get the
  // flag.
  if (flags != kPptFlagGroup && m_groupDepth > 1) flags |= kPptFlagChild;
  WriteAtomHeader(8, 0xF00A, 2, shapeType);
  Stream().Write32(shapeId).Write32(flags);
  // Shapes outside every group, such as a background, take an id but are not counted.
  if (m_openGroups > 0) ++m_csp;
  return shapeId;
}

void CPptDrawingWriter::WriteChildAnchor(const KVIntRect& rect) { WritePptChildAnchor(*this, rect); }

void CPptDrawingWriter::WriteClientAnchor(const KVIntRect& rect) { WritePptClientAnchor(*this, rect); }

void CPptDrawingWriter::WriteAnchor(const KVIntRect& rect) {
  // Shapes of the patriarch stand on the slide; members of groups in their group's space.
  if (m_groupDepth <= 1) {
    WriteClientAnchor(rect);
  } else {
    WriteChildAnchor(rect);
  }
}

uint32_t CPptDrawingWriter::BeginGroup(const KVIntRect* anchor, int32_t rotation, const std::vector<uint8_t>& clientData,
                                       const KVIntRect* groupRect, bool flipH, bool flipV) {
  BeginContainer(kPptSpgrContainer);
  BeginContainer(kPptSpContainer);
  const KVIntRect space = groupRect != nullptr ? *groupRect : KVIntRect{};
  WriteAtomHeader(16, 0xF009, 1, 0);
  Stream().Write32(static_cast<uint32_t>(space.left)).Write32(static_cast<uint32_t>(space.top));
  Stream().Write32(static_cast<uint32_t>(space.right)).Write32(static_cast<uint32_t>(space.bottom));
  const uint32_t id = NewShapeId();
  // The patriarch has no place of its own: anchor, rotation, flips and client data are ignored for
  // it.
  if (m_groupDepth == 0) {
    WriteShapeAtom(0, kPptFlagGroup | kPptFlagPatriarch, id);
  } else {
    uint32_t flags = kPptFlagGroup | kPptFlagHaveAnchor;
    if (flipH) flags |= kPptFlagFlipH;
    if (flipV) flags |= kPptFlagFlipV;
    WriteShapeAtom(0, flags, id);
    if (rotation != 0) {
      CPptShapeProps props;
      props.SetRotation(rotation);
      props.Write(Stream(), 3);
    }
    const KVIntRect place = anchor != nullptr ? *anchor : space;
    WriteAnchor(place);
    if (!clientData.empty()) {
      WriteAtomHeader(static_cast<uint32_t>(clientData.size()), 0xF011, kPptContainerVersion, 0);
      Stream().WriteBytes(clientData.data(), static_cast<uint32_t>(clientData.size()));
    }
  }
  EndContainer();
  // Raised only after the group's own shape is written, so that shape is flagged and anchored in
  // the parent's space.
  ++m_groupDepth;
  return id;
}

bool CPptDrawingWriter::EndGroup() {
  if (m_groupDepth > 0) --m_groupDepth;
  return EndContainer();
}

// Must match WriteDrawingGroup byte for byte, since the space is reserved from it. Two one-cluster
// drawings and no pictures give 24 + 16 = 40 for the first atom, 8 + 40 + 44 + 24 = 116 for the
// container and 124 in all.
uint32_t CPptDrawingWriter::GetDrawingGroupSize() const {
  const uint32_t dgg = 24 + static_cast<uint32_t>(m_clusters.size());
  const uint32_t container = 8 + dgg + m_blips.GetSize() + 44 + 24;
  return 8 + container;
}

void CPptDrawingWriter::WriteDrawingGroup() {
  const uint32_t dgg = 24 + static_cast<uint32_t>(m_clusters.size());
  const uint32_t container = 8 + dgg + m_blips.GetSize() + 44 + 24;
  WriteAtomHeader(container, 0x040B, kPptContainerVersion, 0);
  WriteAtomHeader(container - 8, 0xF000, kPptContainerVersion, 0);
  WriteAtomHeader(dgg - 8, 0xF006, 0, 0);
  // The format counts one cluster more than the list holds, hence the + 1.
  Stream().Write32(m_nextShapeId).Write32(m_clusterCount + 1).Write32(m_cspSaved).Write32(m_drawingCount);
  Stream().WriteBytes(m_clusters.data(), static_cast<uint32_t>(m_clusters.size()));
  m_blips.Write(Stream());
  WriteAtomHeader(36, 0xF00B, 3, 6);
  const uint32_t defaults[][2] = {{0x0181, 0x00FFB800}, {0x0183, 0},          {0x01BF, 0x00100010},
                                  {0x01C0, 0x08000001}, {0x01FF, 0x00080008}, {0x0201, 0x08000002}};
  for (const auto& d : defaults) Stream().Write16(d[0]).Write32(d[1]);
  WriteAtomHeader(16, 0xF11E, 0, 4);
  Stream().Write32(0x08000004).Write32(0x08000001).Write32(0x08000002).Write32(0x100000F7);
}

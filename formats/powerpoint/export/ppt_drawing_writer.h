// The record writer of the export's document stream with its drawing bookkeeping: drawing and
// shape ids, file-id clusters and shape counts kept consistent across the presentation's
// drawings, group shapes, and the drawing group with its picture store, written last.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/powerpoint/export/ppt_blip_store.h"
#include "formats/powerpoint/export/ppt_shape_props.h"
#include "formats/powerpoint/records/ppt_record_writer.h"

inline constexpr uint32_t kPptDgContainer = 0xF002;
inline constexpr uint32_t kPptSpgrContainer = 0xF003;
inline constexpr uint32_t kPptSpContainer = 0xF004;

class CPptDrawingWriter : public CPptRecordWriter {
 public:
  // drawingCount: the number of drawings the presentation will hold (slides and master).
  CPptDrawingWriter(CPptStream& stream, uint32_t drawingCount);

  void BeginContainer(uint32_t type, uint32_t instance = 0) override;
  bool EndContainer() override;

  uint32_t NewShapeId();
  // The Sp atom; a fresh id when shapeId is 0. Answers the id written.
  uint32_t WriteShapeAtom(uint32_t shapeType, uint32_t flags, uint32_t shapeId = 0);
  void WriteChildAnchor(const KVIntRect& rect);
  // The anchor of a top-level shape: 16-bit values, or 32-bit ones when a value does not fit.
  void WriteClientAnchor(const KVIntRect& rect);
  // A shape's anchor at the current group depth.
  void WriteAnchor(const KVIntRect& rect);

  // Starts a group: its SpgrContainer and group shape. The first group of a drawing is its
  // patriarch. groupRect is the coordinate space of the members (page units), anchor the group's
  // place in its parent; clientData, when not empty, goes into a ClientData record. Answers the
  // group shape's id.
  uint32_t BeginGroup(const KVIntRect* anchor, int32_t rotation, const std::vector<uint8_t>& clientData,
                      const KVIntRect* groupRect, bool flipH, bool flipV);
  bool EndGroup();
  uint32_t GroupDepth() const { return m_groupDepth; }

  CPptBlipStore& BlipStore() { return m_blips; }
  // Size of the PPDrawingGroup record WriteDrawingGroup writes.
  uint32_t GetDrawingGroupSize() const;
  void WriteDrawingGroup();

  uint32_t DrawingId() const { return m_drawingId; }
  uint32_t ShapesSaved() const { return m_cspSaved; }

 private:
  uint32_t m_drawingCount;
  uint32_t m_clusterCount;
  uint32_t m_drawingId = 0;
  uint32_t m_nextShapeId = 0;
  uint32_t m_lastShapeId = 0;
  uint32_t m_csp = 0;
  uint32_t m_allocated = 0;
  uint32_t m_cspSaved = 0;
  uint32_t m_groupDepth = 0;
  uint32_t m_openGroups = 0;  // SpgrContainers open in the current drawing
  bool m_inDrawing = false;
  std::vector<uint8_t> m_clusters;  // 8 bytes a cluster: drawing id, shapes
  CPptBlipStore m_blips;
};

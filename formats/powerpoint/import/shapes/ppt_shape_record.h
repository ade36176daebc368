// One shape container of a drawing read into plain values: its id, flags and type, its anchor in
// the container's model units, its group rectangle, where its text and client data lie, its
// placeholder type and, in the property reader, its properties. The importer then makes the paint
// of the kind this chooses.
#pragma once

#include <cstdint>

#include "formats/powerpoint/import/shapes/ppt_anchors.h"
#include "formats/powerpoint/import/shapes/ppt_group_transform.h"
#include "formats/powerpoint/import/shapes/ppt_shape_props.h"
#include "formats/powerpoint/records/ppt_stream.h"

// FSP flags.
inline constexpr uint32_t kPptShapeGroup = 0x1;
inline constexpr uint32_t kPptShapePatriarch = 0x4;
inline constexpr uint32_t kPptShapeDeleted = 0x8;
inline constexpr uint32_t kPptShapeHaveMaster = 0x20;
inline constexpr uint32_t kPptShapeFlipH = 0x40;
inline constexpr uint32_t kPptShapeFlipV = 0x80;
inline constexpr uint32_t kPptShapeHaveSpt = 0x800;

struct PptShapeRecord {
  uint32_t spid = 0;
  uint32_t flags = 0;
  uint16_t type = 0;  // 0 for groups, patriarchs and deleted shapes
  bool hasAnchor = false;
  PptShapeAnchor anchor;            // in the container's model units
  double width = 0;            // the anchor's size before it was mapped into the container
  double height = 0;
  bool quarterTurned = false;
  PptGroupRect groupRect;
  // Body offsets and ends of the ClientTextbox and ClientData; offset 0 when absent.
  uint32_t textboxStart = 0, textboxEnd = 0;
  uint32_t clientDataStart = 0, clientDataEnd = 0;
  uint8_t placeholderType = 0;
  // The transform the shapes after a group shape are read under (the group's own, for a group).
  PptGroupTransform childTransform;
};

enum class PptShapeKind { kNone, kPicture, kMaster, kGroup, kFreeform };

// Reads the children of a shape container (its body at the stream position, ending at `end`)
// under `transform`; the properties go into `properties`, applied later. A shape with an FOPT
// and without fHaveMaster anchors its text at the top unless the FOPT says otherwise.
void PptReadShapeRecord(CPptStream& stream, uint32_t end, const PptGroupTransform& transform,
                        CPptShapePropReader& properties, PptShapeRecord& out);

// What the shape becomes: nothing for the patriarch; a picture frame, or a rectangle with a
// texture or picture fill, with a blip; a library master for a preset type; a group; otherwise a
// free-form outline. `blip` receives the 1-based picture store index of a picture.
PptShapeKind PptChooseShapeKind(const PptShapeRecord& shape, const CPptShapePropReader& properties,
                                uint32_t& blip);

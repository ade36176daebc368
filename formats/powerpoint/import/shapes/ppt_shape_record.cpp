/*
 * Turns one shape container into a plain PptShapeRecord, then decides what kind of object the
 * shape becomes. PptReadShapeRecord walks the child records in stream order; each case fills its
 * part of the record, while the properties go into the separate reader. The anchor cases build on
 * what earlier children left behind (rotation, group flags, group rectangle), so the order of the
 * children matters. PptChooseShapeKind needs that record and the same reader together, since it
 * weighs flags and type against the properties.
 */
#include "formats/powerpoint/import/shapes/ppt_shape_record.h"

#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"

namespace {

constexpr uint16_t kPptShapeFspgr = 0xF009;
constexpr uint16_t kPptShapeFsp = 0xF00A;
constexpr uint16_t kPptShapeFopt = 0xF00B;
constexpr uint16_t kPptShapeClientTextbox = 0xF00D;
constexpr uint16_t kPptShapeChildAnchor = 0xF00F;
constexpr uint16_t kPptShapeClientAnchor = 0xF010;
constexpr uint16_t kPptShapeClientData = 0xF011;
constexpr uint16_t kPptPropPib = 260;
constexpr uint16_t kPptShapePictureFrame = 75;
constexpr uint16_t kPptShapeRectangle = 1;

// Shared by both anchor cases. The size is taken after the quarter turn but before a child anchor
// is mapped, and it is this size that PptEnterGroup receives.
void PptShapeTakeAnchor(PptShapeRecord& shape, const CPptShapePropReader& properties, const PptShapeAnchor& anchor) {
  shape.hasAnchor = true;
  shape.quarterTurned = PptIsQuarterTurned(properties.GetRotationDegrees());
  shape.anchor = shape.quarterTurned ? PptTurnQuarter(anchor) : anchor;
  shape.width = shape.anchor.right - shape.anchor.left;
  shape.height = shape.anchor.bottom - shape.anchor.top;
}

}  // namespace

void PptReadShapeRecord(CPptStream& stream, uint32_t end, const PptGroupTransform& transform,
                        CPptShapePropReader& properties, PptShapeRecord& out) {
  // Both outputs are reset, so a caller can reuse them without carrying over the previous shape's
  // flags or properties. A shape that is no group hands the incoming transform on unchanged.
  out = PptShapeRecord{};
  out.childTransform = transform;
  properties.Clear();
  bool haveProperties = false;
  PptRecordHeader header;
  while (PptNextChild(stream, end, header)) {
    const uint32_t childEnd = static_cast<uint32_t>(header.End());
    switch (header.type) {
      case kPptShapeFspgr: PptReadGroupRect(stream, header.length, out.groupRect); break;
      case kPptShapeFsp: {
        PptFieldReader in(stream);
        out.spid = in.U32();
        out.flags = in.U32();
        const bool none = (out.flags & (kPptShapeGroup | kPptShapePatriarch | kPptShapeDeleted)) != 0;
        // The record instance carries the shape type. Flags 0xA00 with instance 75 give type 75;
        // flags 0x201 have the group bit, so the type becomes 0.
        out.type = none ? 0 : header.instance;
        break;
      }
      case kPptShapeFopt:
        properties.Read(stream, header.instance, childEnd, true);
        haveProperties = true;
        break;
      case kPptShapeClientTextbox:
        out.textboxStart = static_cast<uint32_t>(header.BodyStart());
        out.textboxEnd = childEnd;
        break;
      case kPptShapeClientData: {
        out.clientDataStart = static_cast<uint32_t>(header.BodyStart());
        out.clientDataEnd = childEnd;
        PptRecordHeader child;
        while (PptNextChild(stream, childEnd, child)) {
          // The type is the fifth byte, behind a 32-bit field. Shorter atoms are passed over, and
          // if several atoms qualify the last one read in full wins.
          if (child.type == kPptPlaceholderAtom && child.length >= 6) {
            PptFieldReader in(stream);
            in.U32();
            const uint8_t type = in.U8();
            if (in.Ok()) out.placeholderType = type;
          }
          PptSeekTo(stream, child.End());
        }
        break;
      }
      case kPptShapeClientAnchor: {
        PptShapeAnchor anchor;
        if (PptReadClientAnchor(stream, header.length, anchor)) {
          PptShapeTakeAnchor(out, properties, anchor);
          // The group rectangle must have been read by now, as it defines the coordinates of the
          // shapes inside the group.
          if ((out.flags & kPptShapeGroup) != 0 && (out.flags & kPptShapePatriarch) == 0) {
            out.childTransform = PptEnterGroup(transform, out.width, out.height, out.groupRect, out.quarterTurned);
          }
        }
        break;
      }
      case kPptShapeChildAnchor: {
        PptShapeAnchor anchor;
        if (PptReadChildAnchor(stream, header.length, anchor)) {
          PptShapeTakeAnchor(out, properties, anchor);
          // Mapping comes after PptShapeTakeAnchor because it works on the anchor already turned,
          // along with the turn flag.
          out.anchor = PptMapChildAnchor(out.anchor, out.quarterTurned, transform);
          if ((out.flags & kPptShapeGroup) != 0) {
            out.childTransform = PptEnterGroup(transform, out.width, out.height, out.groupRect, out.quarterTurned);
          }
        }
        break;
      }
      default: break;
    }
    // Cases may read only part of a child, or nothing as for the textbox, so the next child is
    // found from the header's length and not from where the case stopped.
    stream.Seek(childEnd);
  }
  // The text of a shape with properties of its own and no master is anchored at the top unless
  // they say otherwise.
  uint32_t value = 0;
  // Tested after the loop, when flags and properties are both known whatever their order.
  if ((out.flags & kPptShapeHaveMaster) == 0 && haveProperties && !properties.Get(kPptPropAnchorText, value)) {
    properties.Set(kPptPropAnchorText, 0);
  }
}

PptShapeKind PptChooseShapeKind(const PptShapeRecord& shape, const CPptShapePropReader& properties,
                                uint32_t& blip) {
  if ((shape.flags & kPptShapePatriarch) != 0) return PptShapeKind::kNone;
  uint32_t value = 0;
  const bool outline = properties.Get(kPptPropVertices, value) || properties.Get(kPptPropSegmentInfo, value);
  // An outline overrides a preset type unless a flag confirms the type. Type 1 with flags 0 and
  // vertices gives false, hence a free-form; without vertices it gives true.
  const bool master = shape.type != 0
                          ? (shape.flags & (kPptShapeHaveSpt | kPptShapeHaveMaster)) != 0 || !outline
                          : (shape.flags & kPptShapeHaveMaster) != 0;
  if (!master) return (shape.flags & kPptShapeGroup) != 0 ? PptShapeKind::kGroup : PptShapeKind::kFreeform;
  blip = 0;
  // The fill's picture is consulted only when the shape has no picture property of its own.
  if (!properties.Get(kPptPropPib, blip)) properties.Get(kPptPropFillBlip, blip);
  uint32_t fillType = 0;
  const bool filledByPicture = properties.Get(kPptPropFillType, fillType) && (fillType == 2 || fillType == 3);
  // A rectangle with blip 3 and fill type 3 is a picture. With fill type 0 it is a master, and
  // blip still holds 3.
  if (blip > 0 && (shape.type == kPptShapePictureFrame || (shape.type == kPptShapeRectangle && filledByPicture))) {
    return PptShapeKind::kPicture;
  }
  return PptShapeKind::kMaster;
}

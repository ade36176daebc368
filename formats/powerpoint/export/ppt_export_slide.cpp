// One slide per page: the slide's records and the OfficeArt shapes of its objects. Groups carry
// no turn or flip of their own: every member is written where it stands on the page, with its
// own turn and flips as the page shows them, so the group's space is the page's.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "formats/powerpoint/export/ppt_export.h"
#include "formats/powerpoint/export/ppt_export_pictures.h"
#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_container.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/vector/vector_to_shapes.h"
#include "model/placed/end_points.h"
#include "model/text/text_block.h"

namespace {

constexpr uint32_t kPptSlideKeyStart = 0x80400000;
constexpr uint32_t kPptShapeFlags = 0x0A00;  // fHaveAnchor | fHaveSpt
constexpr uint32_t kPptConnectorFlag = 0x0100;
constexpr uint32_t kPptFlipHFlag = 0x40;
constexpr uint32_t kPptFlipVFlag = 0x80;
constexpr double kPptDegreesPerRadian = 57.29578;

// Hundredths of a degree, truncated; 0 for an angle that is not finite.
int32_t PptHundredths(double radians) {
  const double v = radians * kPptDegreesPerRadian * 100;
  return std::isfinite(v) ? static_cast<int32_t>(std::fmod(v, 36000.0)) : 0;
}

// Brings an angle into the range from 0 up to a full turn. As fmod keeps the sign, -pi/2 becomes 3
// pi/2; an angle that is not finite counts as 0.
double PptPositiveAngle(double a) {
  if (!std::isfinite(a)) return 0.0;
  a = std::fmod(a, 2 * std::numbers::pi);
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

// Objects standing exactly on a diagonal are written one degree further on, where the format's
// quarter-turn rule for anchors is not ambiguous.
double PptNudgedAngle(double angle) {
  const double a = PptPositiveAngle(angle);
  if (a == 0.0) return angle;
  int32_t d = static_cast<int32_t>(a * kPptDegreesPerRadian * 100);
  if (d < 0) d = (d % 36000 + 36000) % 36000;
  // Rounds hundredths to whole degrees without dividing, since 655 / 65536 is close to 1 / 100:
  // 4500 * 655 + 32768 = 2980268, shifted right by 16, is 45. Everything from 44.53 to 45.52
  // degrees thus counts as the diagonal.
  const int32_t k = (d * 655 + 32768) >> 16;
  // The result is in radians again: 45 becomes 46 degrees, about 0.803.
  if (k == 45 || k == 135 || k == 225 || k == 315) return (k + 1) * 0.01745329252;
  return angle;
}

struct PptPlacement {
  double angle = 0.0;
  bool flipX = false;
  bool flipY = false;
};

// The turn and flips as the page shows the object.
PptPlacement PptWorldPlacement(CKVPlaceObject& object) {
  PptPlacement p;
  object.FlipsToWorld(p.flipX, p.flipY);
  // The nudge is applied here, so that the anchor and the rotation of an object are made from the
  // same angle.
  p.angle = PptNudgedAngle(object.AngleToWorld(0.0));
  return p;
}

// Both rectangles must be ordered, left before right and top before bottom.
KVIntRect PptUnion(const KVIntRect& a, const KVIntRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Connection sites of a rectangle: 0 top, 1 left, 2 bottom, 3 right.
uint32_t PptConnectionSite(uint8_t connectType) {
  switch (connectType) {
    case 0: return 4;
    case 2: return 0;
    case 4: return 2;
    case 5: return 0;
    case kNoConnectType: return 0;
    // Types 1 and 3 already equal their sites, left and right.
    default: return connectType;
  }
}

}  // namespace

// Writes one slide container: the slide atom, the drawing and the colour scheme. The order is that
// of the file, and each container or group opened here is closed before the next part begins. The
// result is false when there is no such page, otherwise that of closing the slide.
bool CPptExport::WriteSlide(int32_t index) {
  CKVPage* page = m_doc->GetPageAt(index);
  if (page == nullptr) return false;
  CPptDrawingWriter& w = *m_writer;
  // The key holds the offset of the slide's record, so it is taken before the container is opened.
  w.AddKey(kPptSlideKeyStart + static_cast<uint32_t>(index), w.Stream().Tell());
  w.BeginContainer(0x03EE);
  // Five 32-bit values and two 16-bit ones make up the 24 bytes.
  CPptStream& s = w.WriteAtomHeader(24, 0x03EF, 2, 0);
  s.Write32(16).Write32(0).Write32(0).Write32(0x80000000).Write32(256 + static_cast<uint32_t>(index));
  s.Write16(7).Write16(0);
  CPptConnectorRules rules;
  // The shape writers reach the rules through this member. It points to a local object, so it is
  // valid only while this slide's drawing is written and is cleared afterwards.
  m_rules = &rules;
  w.BeginContainer(0x040C);
  w.BeginContainer(kPptDgContainer);
  w.BeginGroup(nullptr, 0, {}, nullptr, false, false);
  // Shapes written later lie above earlier ones, so the background has to come first.
  WriteBackgroundPicture(*page);
  WriteObjects(*page);
  w.EndGroup();
  WriteBackgroundShape();
  // Written after all objects, because a connector may come before the shape it is glued to, whose
  // id is not known until then.
  rules.Write(w.Stream());
  w.EndContainer();
  w.EndContainer();
  m_rules = nullptr;
  // Eight colours of 4 bytes each.
  CPptStream& scheme = w.WriteAtomHeader(32, 0x07F0, 0, 1);
  for (uint32_t c : {0xFFFFFFu, 0x000000u, 0x808080u, 0x000000u, 0x99CC00u, 0xCC3333u, 0xFFCCCCu, 0xB2B2B2u}) {
    scheme.Write32(c);
  }
  return w.EndContainer();
}

// A shape is skipped, text included, when it has sections and none of them is visible. Objects
// that are not shapes are never skipped here.
bool CPptExport::IsShapeSkipped(CKVPaint& paint) {
  CKVShape* shape = paint.AsShape();
  if (shape == nullptr) return false;
  for (int32_t i = 0; i < shape->GetGeometryCount(); ++i) {
    const CKVGeometry* section = shape->GetGeometry(i);
    if (section != nullptr && section->IsVisible()) return false;
  }
  // A shape of no sections still shows its text.
  return shape->GetGeometryCount() != 0;
}

// Keeps the container's order, which becomes the stacking order on the slide. WriteGroup calls
// this again for the members of a group.
void CPptExport::WriteObjects(CKVPaintObjContainer& container) {
  for (const std::unique_ptr<CKVPaint>& child : container.Children()) {
    if (child != nullptr) WriteObject(*child);
  }
}

// Chooses the writer by the kind of object; a kind without a branch leaves nothing on the slide. A
// group on a hidden layer is left out with all its members.
void CPptExport::WriteObject(CKVPaint& paint) {
  if (!paint.IsOnVisibleLayer() || IsShapeSkipped(paint)) return;
  const double angle = PptWorldPlacement(paint).angle;
  if (paint.AsSmartConnector() != nullptr || paint.AsConnector() != nullptr) {
    WriteConnector(paint);
  } else if (paint.AsVFPicture() != nullptr || paint.AsPictPicture() != nullptr) {
    // The picture's records become shapes of a group that never joins the document.
    CKVPicture* picture = paint.AsPicture();
    CKVPaintObjContainer* container = MemberContainerOf(paint.GetParent());
    std::unique_ptr<CKVPaint> shapes =
        picture != nullptr && container != nullptr ? ConvertPictureToMemberGroup(*picture, *container) : nullptr;
    if (shapes == nullptr) return;
    if (CKVPaintObjContainer* members = shapes->GetMemberList()) WriteGroup(*shapes, *members, angle);
    // The tracker has to drop the temporary shapes while they still exist: they are cleared next
    // and freed at the end of this branch.
    if (CKVChangeTracker* tracker = m_doc->GetChangeTracker()) ForgetTemporaryShapes(*shapes, *tracker);
    shapes->Clear(false);
  } else if (paint.AsRasterPicture() != nullptr || paint.AsMFPicture() != nullptr || paint.AsOlePaint() != nullptr) {
    WritePictureShape(paint, angle);
  } else if (CKVPaintObjContainer* members = paint.GetMemberList()) {
    WriteGroup(paint, *members, angle);
  } else if (paint.AsShape() != nullptr) {
    WriteShape(paint, angle);
  }
}

// Opens a group for an object and its separately written text; the caller writes both and ends the
// group. Its space covers the turned box of the object and the text's box, or the object's box
// alone when the text has none.
void CPptExport::BeginTextApartGroup(CKVPaint& paint, const PptAnchor& anchor, double /*angle*/) {
  KVIntRect space = anchor.turned;
  PptAnchor text;
  if (GetPptTextAnchor(paint, m_scale, text)) {
    // The same widening as in WriteTextShape, so that the text box stays within the group: a box
    // from 100 to 600 reaches 650.
    text.plain.right += (text.plain.right - text.plain.left) / 10;
    space = PptUnion(space, text.plain);
  }
  // The same rectangle is passed twice, so the members keep their page coordinates unscaled.
  m_writer->BeginGroup(&space, 0, {}, &space, false, false);
}

void CPptExport::WriteShape(CKVPaint& shape, double angle) {
  const uint32_t type = static_cast<uint32_t>(GetPptShapeType(shape));
  uint32_t flags = kPptShapeFlags;
  CKVText* text = shape.FindTextBlock();
  const bool hasText = text != nullptr && !text->GetText().empty();
  // Text can stay in the shape when its box is plain, but a free-form, which has type 0, always
  // gives its text away. Hidden text never opens a group.
  const bool mayStay = IsPptTextBoxPlain(shape) && (type != 0 || !hasText);
  const bool apart = !mayStay && hasText && shape.GetShowTextCell().GetBool();
  PptAnchor anchor;
  // Leaves before any group or container is opened, so an object without a box puts nothing in the
  // stream.
  if (!GetPptExportAnchor(shape, m_scale, angle, anchor)) return;
  const PptPlacement placement = PptWorldPlacement(shape);
  if (placement.flipX) flags |= kPptFlipHFlag;
  if (placement.flipY) flags |= kPptFlipVFlag;
  CPptDrawingWriter& w = *m_writer;
  if (apart) BeginTextApartGroup(shape, anchor, angle);
  w.BeginContainer(kPptSpContainer);
  const uint32_t id = w.WriteShapeAtom(type, flags);
  // Connector rules refer to objects by their document id; this ties that id to the one in the
  // file.
  m_rules->SetShapeId(shape.GetId(), id);
  BuildShapeProperties(shape, anchor, type != 0, !apart, angle);
  // OfficeArt takes the anchor of a shape near a quarter turn with its sides swapped, which is
  // what the turned box holds.
  w.WriteAnchor(anchor.turned);
  if (!apart) {
    const std::vector<uint8_t> client = BuildClientData(shape);
    // Empty client data gets no record, not even a header.
    if (!client.empty()) {
      w.WriteAtomHeader(static_cast<uint32_t>(client.size()), 0xF011, kPptContainerVersion, 0);
      w.Stream().WriteBytes(client.data(), static_cast<uint32_t>(client.size()));
    }
    WriteTextBox(shape);
  }
  w.EndContainer();
  if (apart) {
    WriteTextShape(shape);
    w.EndGroup();
  }
}

// The group's space is its bounds on the page, and its members are written with their own page
// positions. The text of the group comes after them and so lies on top.
void CPptExport::WriteGroup(CKVPaint& group, CKVPaintObjContainer& members, double /*angle*/) {
  const KV_DRECT bounds = group.GetWorldBounds();
  const double k = kPptMasterPerModel / m_scale;
  auto master = [](double v) {
    // Limited before the cast, as an out-of-range conversion is undefined; a value that is not
    // finite becomes 0.
    return std::isfinite(v) ? static_cast<int32_t>(std::clamp(v, -2.0e9, 2.0e9)) : 0;
  };
  // The edges are put in order whichever way the bounds run.
  KVIntRect space{master(std::min(bounds.left, bounds.right) * k), master(std::min(bounds.top, bounds.bottom) * k),
                master(std::max(bounds.left, bounds.right) * k), master(std::max(bounds.top, bounds.bottom) * k)};
  const std::vector<uint8_t> client = BuildClientData(group);
  const uint32_t id = m_writer->BeginGroup(&space, 0, client, &space, false, false);
  m_rules->SetShapeId(group.GetId(), id);
  WriteObjects(members);
  WriteTextShape(group);
  m_writer->EndGroup();
}

// Connectors are written without a turn, in their plain box. A straight one gets the connector
// flag, and its type from SetPptConnectorShape; a routed one stays a free-form of type 0.
void CPptExport::WriteConnector(CKVPaint& connector) {
  const bool straight = connector.AsSmartConnector() == nullptr;
  uint32_t type = 0;
  uint32_t flags = 0x0200 | (straight ? kPptConnectorFlag : 0);
  CKVText* text = connector.FindTextBlock();
  const bool hasText = text != nullptr && !text->GetText().empty();
  PptAnchor anchor;
  if (!GetPptExportAnchor(connector, m_scale, 0.0, anchor)) return;
  if (straight) {
    int32_t straightType = 0;
    SetPptConnectorShape(connector, straightType, flags);
    type = static_cast<uint32_t>(straightType);
  }
  CPptDrawingWriter& w = *m_writer;
  if (hasText) BeginTextApartGroup(connector, anchor, 0.0);
  w.BeginContainer(kPptSpContainer);
  const uint32_t id = w.WriteShapeAtom(type, flags);
  m_rules->SetShapeId(connector.GetId(), id);
  BuildShapeProperties(connector, anchor, type != 0, true, 0.0);
  w.WriteAnchor(anchor.plain);
  w.EndContainer();
  // A connector with text ends here, grouped with its text and without a connector rule.
  if (hasText) {
    WriteTextShape(connector);
    w.EndGroup();
    return;
  }
  const CKVGlueInfo* glue = connector.GetGlueInfo();
  if (!straight || glue == nullptr) return;
  const int32_t first = glue->connectObjBegin.GetInt();
  const int32_t second = glue->connectObjEnd.GetInt();
  // One glued end is enough for a rule; the other end is then passed as kNoLink.
  if (first == kNoLink && second == kNoLink) return;
  m_rules->AddRule(first, second, connector.GetId(), PptConnectionSite(glue->connectTypeBegin.GetByte()),
                   PptConnectionSite(glue->connectTypeEnd.GetByte()));
}

// Works like WriteShape, but the type is fixed, so no outline is written, and only a text box that
// is not plain sends the text to a shape of its own.
void CPptExport::WritePictureShape(CKVPaint& paint, double angle) {
  // Every picture is a picture frame: the frame is what shows its blip.
  const uint32_t type = 75;
  uint32_t flags = kPptShapeFlags;
  CKVText* text = paint.FindTextBlock();
  const bool hasText = text != nullptr && !text->GetText().empty();
  const bool apart = hasText && !IsPptTextBoxPlain(paint);
  PptAnchor anchor;
  if (!GetPptExportAnchor(paint, m_scale, angle, anchor)) return;
  const PptPlacement placement = PptWorldPlacement(paint);
  if (placement.flipX) flags |= kPptFlipHFlag;
  if (placement.flipY) flags |= kPptFlipVFlag;
  CPptDrawingWriter& w = *m_writer;
  if (apart) BeginTextApartGroup(paint, anchor, angle);
  w.BeginContainer(kPptSpContainer);
  const uint32_t id = w.WriteShapeAtom(type, flags);
  m_rules->SetShapeId(paint.GetId(), id);
  BuildShapeProperties(paint, anchor, true, !apart, angle);
  w.WriteAnchor(anchor.turned);
  if (!apart) {
    const std::vector<uint8_t> client = BuildClientData(paint);
    if (!client.empty()) {
      w.WriteAtomHeader(static_cast<uint32_t>(client.size()), 0xF011, kPptContainerVersion, 0);
      w.Stream().WriteBytes(client.data(), static_cast<uint32_t>(client.size()));
    }
    WriteTextBox(paint);
  }
  w.EndContainer();
  if (apart) {
    WriteTextShape(paint);
    w.EndGroup();
  }
}

// Writes the text of an object as a text box of its own. Its id is not given to the rules, so
// connectors keep pointing to the object. Nothing is written for empty or hidden text.
void CPptExport::WriteTextShape(CKVPaint& paint) {
  CKVText* text = paint.FindTextBlock();
  if (text == nullptr || text->GetText().empty() || !paint.GetShowTextCell().GetBool()) return;
  PptAnchor anchor;
  if (!GetPptTextAnchor(paint, m_scale, anchor)) return;
  // Only the right edge moves, by a tenth of the width; the left edge stays in place.
  anchor.plain.right += (anchor.plain.right - anchor.plain.left) / 10;
  // The placement is that of the text block, which has its own transform, not that of its owner.
  const PptPlacement placement = PptWorldPlacement(*text);
  CPptDrawingWriter& w = *m_writer;
  w.BeginContainer(kPptSpContainer);
  // A vertical flip is written as both flips, which together are a half turn, so the text is never
  // mirrored. A horizontal flip alone is ignored.
  w.WriteShapeAtom(202, placement.flipY ? kPptShapeFlags | kPptFlipHFlag | kPptFlipVFlag : kPptShapeFlags);
  CPptShapeProps props;
  SetTextBoxProperties(paint, props);
  props.SetSimple(0x01BF, 0x00100000);
  props.SetSimple(0x01FF, 0x00090000);
  props.SetRotation(PptHundredths(placement.angle));
  props.Write(w.Stream(), 3);
  // The plain box is the one that was widened above.
  w.WriteAnchor(anchor.plain);
  WriteTextBox(paint);
  w.EndContainer();
}

// Shows the background page as one picture that covers the whole slide. A page without a
// background, or one that names itself, gets none.
void CPptExport::WriteBackgroundPicture(CKVPage& page) {
  if (page.GetBackgroundId() == 0) return;
  CKVPage* background = m_doc->FindPageById(page.GetBackgroundId());
  if (background == nullptr || background == &page) return;
  uint32_t index = 0;
  // Slides with the same background share one rendering and one blip. An index of 0 is remembered
  // too, so a background that gave no blip is not rendered again for the next slide.
  auto known = m_backgroundPictures.find(page.GetBackgroundId());
  if (known != m_backgroundPictures.end()) {
    index = known->second;
  } else {
    const std::vector<uint8_t> jpeg = RenderPptPageJpeg(*m_doc, *background);
    index = m_writer->BlipStore().AddPictureBlip(m_streams.pictures, jpeg.data(), static_cast<uint32_t>(jpeg.size()),
                                                 kPptBlipJpeg);
    m_backgroundPictures[page.GetBackgroundId()] = index;
  }
  if (index == 0) return;
  const double k = kPptMasterPerModel / m_scale;
  // The picture starts at the slide's corner, and its size is cut to whole master units.
  const KVIntRect rect{0, 0, static_cast<int32_t>(m_doc->GetPageWidth() * k), static_cast<int32_t>(m_doc->GetPageHeight() * k)};
  CPptDrawingWriter& w = *m_writer;
  w.BeginContainer(kPptSpContainer);
  w.WriteShapeAtom(75, kPptShapeFlags);
  CPptShapeProps props;
  props.SetSimple(0x0104, index, true);
  props.Write(w.Stream(), 3);
  w.WriteAnchor(rect);
  w.EndContainer();
}

// The shapes of a drawing: group and shape containers made into paints, their placeholders and
// background shapes, the master's shapes made again on slides, and the glue of connectors.
#include <cmath>

#include "formats/powerpoint/import/build/ppt_import.h"
#include "formats/powerpoint/import/build/ppt_model_paint.h"
#include "formats/powerpoint/import/library/ppt_object_library.h"
#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "model/cells/objects/change_tracker.h"
#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "model/placed/end_points.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

namespace {

constexpr uint32_t kPptBuiltShapeBackgroundFlag = 0x400;
constexpr uint32_t kPptBuiltShapeConnectorFlag = 0x100;
constexpr uint16_t kPptBuiltPropHspMaster = 769;
constexpr uint16_t kPptBuiltTypeEllipse = 3;
constexpr uint16_t kPptBuiltTypeLine = 20;
constexpr uint16_t kPptBuiltTypeStraightConnector = 32;
constexpr uint16_t kPptBuiltTypeLastConnector = 40;
constexpr uint32_t kPptBuiltWhite = 0xFFFFFF;

// Either the flag or a type from 32 to 40 is enough. A plain line, type 20, counts only when it
// carries the flag.
bool PptBuiltIsConnectorType(const PptShapeRecord& shape) {
  return (shape.flags & kPptBuiltShapeConnectorFlag) != 0 ||
         (shape.type >= kPptBuiltTypeStraightConnector && shape.type <= kPptBuiltTypeLastConnector);
}

// Paints that are no draw paints are left alone; the mask drops the top byte of the resolved
// colour word.
void PptBuiltSetWhitePatternColor(CKVPaint& paint, uint32_t white) {
  if (CKVDrawPaint* draw = paint.AsDrawPaint()) draw->SetFillPatColorRGB(nullptr, white & 0xFFFFFF);
}

}  // namespace

void CPptImport::ReadGroupContainer(uint32_t end, int pageIndex) {
  CKVPage* page = PageAt(pageIndex);
  if (page == nullptr) return;
  ReadGroup(end, *page, PptGroupTransform{}, false, 0);
}

// Walks the children of one group container. `container` and `transform` are local copies, so a
// group shape redirects the siblings after it, while the caller's own container and transform stay
// as they were.
void CPptImport::ReadGroup(uint32_t end, CKVMasterGroup& parent, const PptGroupTransform& parentTransform,
                           bool inGroup, int depth) {
  // Bounds the recursion that nested containers in a file can cause.
  if (depth >= kPptMaxNesting) return;
  CKVMasterGroup* container = &parent;
  PptGroupTransform transform = parentTransform;
  CPptStream& stream = Stream();
  PptRecordHeader header;
  while (PptNextChild(stream, end, header)) {
    const uint32_t childEnd = static_cast<uint32_t>(header.End());
    if (header.type == kOfficeArtSpgrContainer) {
      const uint32_t body = static_cast<uint32_t>(header.BodyStart());
      // A master's nested group is kept whole: its members lie in its own frame.
      if (ReadingMasters() && !inGroup && CurrentSlide() != nullptr) {
        PptMasterShapeRef ref{body, childEnd, false, transform};
        // Marks the reference as a whole group, which makes ImportMasterShapes replay it through
        // ReadGroup. Groups deeper inside are not recorded, since they come along with this one.
        ref.transform.inGroup = true;
        RecordMasterShape(CurrentSlide()->persist.slideId, ref);
      }
      ReadGroup(childEnd, *container, transform, true, depth + 1);
    } else if (header.type == kOfficeArtSpContainer) {
      ReadShape(childEnd, container, transform, inGroup);
    }
    // The next child is found from the header's end, however much of this one its reader consumed.
    stream.Seek(childEnd);
  }
}

// Makes the paint of one shape record, then gives it layer, text, links and style in that order.
// Null means no paint was made, and the rest of the drawing goes on without it.
CKVPaint* CPptImport::ReadShape(uint32_t end, CKVMasterGroup*& container, PptGroupTransform& transform, bool inGroup) {
  CPptStream& stream = Stream();
  // Kept for the master record below: a slide later seeks back here and reads the same shape
  // again.
  const uint32_t start = stream.Tell();
  PptShapeRecord shape;
  PptReadShapeRecord(stream, end, transform, m_properties, shape);
  uint32_t blip = 0;
  const PptShapeKind kind = PptChooseShapeKind(shape, m_properties, blip);
  // Without an anchor there is no place or size to give a paint.
  if (kind == PptShapeKind::kNone || !shape.hasAnchor) return nullptr;
  const bool placeholder = shape.placeholderType != 0;
  const uint32_t ownId = CurrentSlide() != nullptr ? CurrentSlide()->persist.slideId : 0;
  CKVPaint* paint = nullptr;
  switch (kind) {
    case PptShapeKind::kPicture: paint = MakePicture(blip, shape, *container); break;
    case PptShapeKind::kMaster:
      // A slide's placeholder is first tried as a copy of the master's; if that gives nothing, it
      // is made like an ordinary preset shape.
      if (!ReadingMasters() && placeholder) paint = ClonePlaceholder(shape, *container);
      if (paint == nullptr) {
        paint = MakePresetShape(shape, *container);
        if (paint != nullptr) PptBuiltSetWhitePatternColor(*paint, ResolveColor(kPptBuiltWhite));
      }
      break;
    case PptShapeKind::kGroup:
      // A group shape outside a nested group makes no paint, so the shapes after it stay directly
      // on the page.
      if (!inGroup) return nullptr;
      paint = MakeGroup(shape, *container);
      if (paint != nullptr) {
        // From here on the siblings are inserted into this group and placed by its child
        // transform. The cast holds because MakeGroup inserts a CKVGroup.
        container = static_cast<CKVGroup*>(paint);
        transform = shape.childTransform;
      }
      break;
    case PptShapeKind::kFreeform: paint = MakeFreeform(shape, *container); break;
    case PptShapeKind::kNone: break;
  }
  if (paint == nullptr) return nullptr;
  // Connector rules name shapes by this id; a repeated id points to the latest paint.
  m_shapeIds[shape.spid] = paint;
  if (ReadingMasters() && placeholder && kind != PptShapeKind::kGroup) {
    paint->SetLayer(nullptr, m_layers.hidden);
    // emplace keeps the first entry of a repeated id, which is why the field position below is
    // stored only if the entry holds this very paint.
    m_placeholders.emplace(shape.spid, PptPlaceholderEntry{paint, ownId, -1, shape.placeholderType, {}});
  }
  const bool background = (shape.flags & kPptBuiltShapeBackgroundFlag) != 0;
  // Comes after the placeholder step, so a background placeholder ends on the background layer.
  // The paint is stretched over the page and pinned at its middle.
  if (background) {
    paint->SetLayer(nullptr, m_layers.background);
    paint->GetWidthCell().SetDouble(m_document.GetPageWidth());
    paint->GetHeightCell().SetDouble(m_document.GetPageHeight());
    paint->SetPinX(nullptr, m_document.GetPageWidth() / 2);
    paint->SetPinY(nullptr, m_document.GetPageHeight() / 2);
  }
  // Only loose master shapes are recorded one by one. Placeholders reach slides by cloning, and
  // group members with their whole group.
  if (ReadingMasters() && !placeholder && !inGroup && kind != PptShapeKind::kGroup) {
    RecordMasterShape(ownId, PptMasterShapeRef{start, end, background, transform});
  }
  if (shape.textboxStart != 0) {
    // The text reader moves the stream, so the position is put back before the next step.
    stream.PushPosition();
    stream.Seek(shape.textboxStart);
    const int32_t field = ReadClientTextbox(shape.textboxEnd, *paint);
    stream.PopPosition();
    if (ReadingMasters() && placeholder) {
      auto entry = m_placeholders.find(shape.spid);
      if (entry != m_placeholders.end() && entry->second.paint == paint) entry->second.fieldPosition = field;
    }
  }
  if (shape.clientDataStart != 0) {
    stream.PushPosition();
    stream.Seek(shape.clientDataStart);
    ReadClientData(shape.clientDataEnd, *paint);
    stream.PopPosition();
  }
  SetShapeColors(m_properties.Values());
  CPptModelPaint target(m_document, *paint);
  // Takes the size from the cells rather than the anchor, so a background shape is styled at its
  // page size.
  m_properties.Apply(target, paint->GetWidthCell().GetDouble(), paint->GetHeightCell().GetDouble(), ReadingMasters(),
                     placeholder);
  ApplyTextMargins(*paint);
  ApplyFlips(*paint, (shape.flags & kPptShapeFlipH) != 0, (shape.flags & kPptShapeFlipV) != 0);
  return paint;
}

// Uses the properties last read into m_properties, so it must run before another shape record is
// read. Empty text is skipped.
void CPptImport::ApplyTextMargins(CKVPaint& paint) {
  CKVText* text = paint.FindTextBlock();
  if (text == nullptr || text->GetText().empty()) return;
  // EMU to 0.1 mm; the defaults are the format's (0.1 in at the sides, 0.05 in above and below).
  constexpr uint32_t kPptBuiltEmuPerModel = 3600;
  const auto margin = [this](uint16_t id, uint32_t fallback) {
    uint32_t value = fallback;
    m_properties.Get(id, value);
    // The division drops the fraction: 91440 gives 25 and 45720 gives 12.
    return static_cast<int32_t>(value / kPptBuiltEmuPerModel);
  };
  const int32_t left = margin(kPptPropTextLeft, 91440), top = margin(kPptPropTextTop, 45720);
  const int32_t right = margin(kPptPropTextRight, 91440), bottom = margin(kPptPropTextBottom, 45720);
  uint32_t wrap = 0;
  // Only an explicit value of 2 turns wrapping off; a missing property means the text wraps.
  const bool noWrap = m_properties.Get(kPptPropWrapText, wrap) && wrap == 2;
  if (noWrap) {
    // Text that does not wrap moves by the difference of its sides instead.
    if (left != right) text->SetPinX((text->GetPinXCell().GetDouble() + (left - right) / 2), nullptr);
    // Half the difference, in whole units: top 30 and bottom 12 move the pin by 9, top 25 and
    // bottom 12 by 6.
    if (top != bottom) text->SetPinY((text->GetPinYCell().GetDouble() + (top - bottom) / 2), nullptr);
    return;
  }
  // Equal pairs leave the block's margins untouched; one unequal pair sets all four.
  if (left == right && top == bottom) return;
  text->SetLeftMargin(left, nullptr);
  text->SetTopMargin(top, nullptr);
  text->SetRightMargin(right, nullptr);
  text->SetBottomMargin(bottom, nullptr);
}

// Tries the library's master first, then a connector, a line, an oval and at last a rectangle. A
// stamp that fails falls through to these as well.
CKVPaint* CPptImport::MakePresetShape(const PptShapeRecord& shape, CKVMasterGroup& container) {
  const PptShapeAnchor& a = shape.anchor;
  if (PptLibraryItemForShapeType(shape.type) > 0) {
    CKVMasterObject* master = CPptObjectLibrary::Instance().GetMasterForShapeType(shape.type);
    if (master != nullptr && master->GetContent() != nullptr) {
      if (CKVPaint* copy = container.DrawStamp(master->GetContent(), {a.left, a.top}, {a.right, a.bottom})) return copy;
    }
  }
  if (PptBuiltIsConnectorType(shape)) {
    const int32_t id = m_document.NewObjectId();
    // Types 32 and 20 become straight connectors, the other connector types smart ones. Type 20
    // gets here only with the connector flag.
    CKVPaint* connector = shape.type == kPptBuiltTypeStraightConnector || shape.type == kPptBuiltTypeLine
                              ? static_cast<CKVPaint*>(CreateConnector(&container, id))
                              : static_cast<CKVPaint*>(CreateSmartConnector(&container, id));
    if (connector == nullptr) return nullptr;
    // End points are set in world coordinates, unlike the draw calls below, which take the
    // container's own. The line runs from top left to bottom right; ApplyFlips turns it later.
    const KV_DPOINT begin = container.LocalToWorldPoint({a.left, a.top});
    const KV_DPOINT end = container.LocalToWorldPoint({a.right, a.bottom});
    connector->SetBeginPoint(begin.x, begin.y, nullptr);
    connector->SetEndPoint(end.x, end.y, nullptr);
    return connector;
  }
  // Handled before the sides are widened, because a level or upright line rightly has one side of
  // zero.
  if (shape.type == kPptBuiltTypeLine) return container.DrawLine({a.left, a.top}, {a.right, a.bottom});
  // A side of no length still gives a shape the user can find and resize.
  const double right = a.right > a.left ? a.right : a.left + 1;
  // An anchor with top and bottom both 40 gets bottom 41; a reversed one is also cut to a side of
  // 1.
  const double bottom = a.bottom > a.top ? a.bottom : a.top + 1;
  if (shape.type == kPptBuiltTypeEllipse) return container.DrawOval({a.left, a.top}, {right, bottom});
  return container.DrawRect({a.left, a.top}, {right, bottom});
}

CKVPaint* CPptImport::MakeFreeform(const PptShapeRecord& shape, CKVMasterGroup& container) {
  const PptShapeAnchor& a = shape.anchor;
  // Size is taken without sign and the position as the midpoint, so a reversed anchor gives the
  // same result.
  const double width = std::fabs(a.right - a.left);
  const double height = std::fabs(a.bottom - a.top);
  std::unique_ptr<CKVShape> made = CKVShape::CreateShapeWithGeometry(
      &container, m_document.NewObjectId(), {(a.left + a.right) / 2, (a.top + a.bottom) / 2}, width, height);
  if (made == nullptr) return nullptr;
  // Ownership passes to the document here; the raw pointer returned is only a reference to the
  // inserted paint.
  CKVPaint* paint = m_document.InsertPaint(std::move(made), container, -1, false);
  if (paint != nullptr) PptBuiltSetWhitePatternColor(*paint, ResolveColor(kPptBuiltWhite));
  return paint;
}

CKVPaint* CPptImport::MakeGroup(const PptShapeRecord& shape, CKVMasterGroup& container) {
  const PptShapeAnchor& a = shape.anchor;
  std::unique_ptr<CKVGroup> group =
      CKVGroup::CreateGroup(&container, m_document.NewObjectId(), {(a.left + a.right) / 2, (a.top + a.bottom) / 2},
                            std::fabs(a.right - a.left), std::fabs(a.bottom - a.top));
  if (group == nullptr) return nullptr;
  CKVPaint* paint = m_document.InsertPaint(std::move(group), container, -1, false);
  if (paint != nullptr) PptBuiltSetWhitePatternColor(*paint, ResolveColor(kPptBuiltWhite));
  return paint;
}

// Copies the master's placeholder that the shape refers to, stretched over the shape's anchor.
// Null sends ReadShape on to MakePresetShape.
CKVPaint* CPptImport::ClonePlaceholder(const PptShapeRecord& shape, CKVMasterGroup& container) {
  // Stands in when the shape names no master shape; the lookup is then expected to find nothing.
  uint32_t master = 0xFFFFFFFF;
  m_properties.Get(kPptBuiltPropHspMaster, master);
  // The placeholder must also belong to this slide's own master, unless the slide names master 0.
  const PptPlaceholderEntry* entry = FindPlaceholderEntry(master, SlideAtom().masterIdRef);
  if (entry == nullptr || entry->paint == nullptr) return nullptr;
  const PptShapeAnchor& a = shape.anchor;
  CKVPaint* copy = container.DrawStamp(entry->paint, {a.left, a.top}, {a.right, a.bottom});
  if (copy == nullptr) return nullptr;
  // The master's sample text goes; the slide's own is read afterwards from its text box.
  if (CKVText* text = copy->FindTextBlock()) text->SetText(u"", 0, nullptr);
  // The source is on the hidden layer, and the copy has to be seen.
  copy->SetLayer(nullptr, m_layers.normal);
  return copy;
}

void CPptImport::ApplyFlips(CKVPaint& paint, bool flipH, bool flipV) {
  if (!flipH && !flipV) return;
  if (paint.IsOneDimensional() && paint.GetEndPoints() != nullptr) {
    // A line or connector runs the other way instead.
    const CKVEndPoints& ends = *paint.GetEndPoints();
    // Copied out before anything is set, since `ends` refers to the paint's live cells. A line
    // from (2, 3) to (8, 5) flipped horizontally runs from (8, 3) to (2, 5).
    KV_DPOINT newBegin{ends.beginX.GetDouble(), ends.beginY.GetDouble()};
    KV_DPOINT newEnd{ends.endX.GetDouble(), ends.endY.GetDouble()};
    if (flipH) std::swap(newBegin.x, newEnd.x);
    if (flipV) std::swap(newBegin.y, newEnd.y);
    paint.SetBeginPoint(newBegin.x, newBegin.y, nullptr);
    paint.SetEndPoint(newEnd.x, newEnd.y, nullptr);
    return;
  }
  if (flipH) paint.FlipHorizontal(nullptr, false);
  if (flipV) paint.FlipVertical(nullptr, false);
}

const PptPlaceholderEntry* CPptImport::FindPlaceholderEntry(uint32_t spid, uint32_t masterId) const {
  const auto found = m_placeholders.find(spid);
  if (found == m_placeholders.end()) return nullptr;
  // A masterId of 0 skips the ownership test.
  if (masterId != 0 && found->second.masterId != masterId) return nullptr;
  return &found->second;
}

const PptPlaceholderEntry* CPptImport::FindPlaceholderByKind(uint8_t type, uint32_t masterId) const {
  // The map is ordered by shape id, so the lowest id wins when a master has several placeholders
  // of one type.
  for (const auto& [spid, entry] : m_placeholders) {
    if (entry.type == type && (masterId == 0 || entry.masterId == masterId)) return &entry;
  }
  return nullptr;
}

// Three flags say what a slide takes from its master: objects, scheme and background. Depending on
// them the slide gets nothing here, its own background shape, that shape plus copies of the
// master's objects, or a copy of the master's background alone.
void CPptImport::ReadBackground(uint32_t end, int pageIndex) {
  CKVPage* page = PageAt(pageIndex);
  if (page == nullptr) return;
  const uint16_t flags = SlideAtom().slideFlags;
  const bool all = (flags & (kPptMasterObjects | kPptMasterScheme | kPptMasterBackground)) ==
                   (kPptMasterObjects | kPptMasterScheme | kPptMasterBackground);
  // With all three flags set the slide needs no copies: ImportSlides has made the master's page
  // its background page.
  if (!ReadingMasters() && all) return;
  CPptStream& stream = Stream();
  const bool ownBackground = ReadingMasters() || (flags & kPptMasterBackground) == 0 || (flags & kPptMasterScheme) == 0;
  if (ownBackground) {
    PptRecordHeader header;
    if (PptFindRecord(stream, kOfficeArtSpContainer, end, &header)) {
      stream.Seek(static_cast<uint32_t>(header.BodyStart()));
      // A local pointer, because ReadShape takes the container by reference and may redirect it.
      CKVMasterGroup* container = page;
      PptGroupTransform transform;
      ReadShape(static_cast<uint32_t>(header.End()), container, transform, false);
    }
    // Past this point the slide has its own background but still takes objects and scheme, so the
    // background flag must be the one that is clear.
    if (ReadingMasters() || (flags & kPptMasterObjects) == 0 || (flags & kPptMasterScheme) == 0) return;
    const auto master = m_masterPages.find(SlideAtom().masterIdRef);
    if (master == m_masterPages.end()) return;
    for (int32_t i = 0; i < master->second->GetPaintCount(); ++i) {
      CKVPaint* paint = master->second->GetPaintAt(i);
      // The normal layer holds neither placeholders nor the background shape, so those two are not
      // copied.
      if (paint == nullptr || paint->GetLayer() != m_layers.normal) continue;
      CKVPaint* copy = page->ClonePaintAt(paint, {paint->GetPinXCell().GetDouble(), paint->GetPinYCell().GetDouble()});
      if (copy != nullptr) copy->SetLayer(nullptr, m_layers.normal);
    }
    return;
  }
  // Reached when background and scheme follow the master but its objects do not, so only the
  // background paint is wanted.
  const auto master = m_masterPages.find(SlideAtom().masterIdRef);
  if (master == m_masterPages.end()) return;
  for (int32_t i = 0; i < master->second->GetPaintCount(); ++i) {
    CKVPaint* paint = master->second->GetPaintAt(i);
    if (paint == nullptr || paint->GetLayer() != m_layers.background) continue;
    CKVPaint* copy = page->ClonePaintAt(paint, {paint->GetPinXCell().GetDouble(), paint->GetPinYCell().GetDouble()});
    if (copy != nullptr) copy->SetLayer(nullptr, m_layers.background);
    // One background shape is enough; the search ends at the first, copied or not.
    break;
  }
}

// Makes the master's shapes again on a slide by seeking back to their recorded places and reading
// them a second time. Masters are not being read then, so the replay records nothing and the list
// walked here does not grow.
void CPptImport::ImportMasterShapes(int pageIndex) {
  CKVPage* page = PageAt(pageIndex);
  if (page == nullptr) return;
  const uint32_t key = CurrentSlide() != nullptr ? CurrentSlide()->slideAtom.masterIdRef : 0;
  const bool masterBackground = (SlideAtom().slideFlags & kPptMasterBackground) != 0;
  for (const PptMasterShapeRef& ref : MasterShapes(key)) {
    // The master's background shape is wanted only if the slide follows its background.
    if (ref.background && !masterBackground) continue;
    Stream().Seek(ref.start);
    if (ref.transform.inGroup) {
      PptGroupTransform top = ref.transform;
      // The flag only marked the reference as a group, so it is cleared before the transform is
      // used for placing.
      top.inGroup = false;
      // Passing true for inGroup lets the first group shape become a real group; depth 1 matches
      // the level at which the group was first met.
      ReadGroup(ref.end, *page, top, true, 1);
    } else {
      CKVMasterGroup* container = page;
      // Works on a copy, as ReadShape can change the transform and the stored one serves other
      // slides too.
      PptGroupTransform transform = ref.transform;
      ReadShape(ref.end, container, transform, false);
    }
  }
}

// Shape C is the connector, A and B the shapes at its ends, all looked up among the shapes already
// read, so the drawing must come first. One unknown end is allowed and is passed on as null; with
// both unknown, or no connector, nothing is glued.
void CPptImport::OnConnectorRule(const PptConnectorRule& rule) {
  auto find = [this](uint32_t spid) -> CKVPaint* {
    const auto found = m_shapeIds.find(spid);
    return found != m_shapeIds.end() ? found->second : nullptr;
  };
  CKVPaint* connector = find(rule.shapeC);
  CKVPaint* from = find(rule.shapeA);
  CKVPaint* to = find(rule.shapeB);
  if (connector == nullptr || (from == nullptr && to == nullptr)) return;
  // Glued in the import's change scope: its commit settles the shapes and then the ends.
  if (CKVConnector* straight = connector->AsConnector()) straight->GlueEndsToShapes(from, to);
  else if (CKVSmartConnector* smart = connector->AsSmartConnector()) smart->GlueEndsToShapes(from, to);
}

// Model objects from the records of a version-1 document.

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/cells/objects/document_defaults.h"
#include "model/text/document_text_defaults.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/ole_paint.h"
#include "model/placed/end_points.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/placed/guide.h"
#include "model/base/length_units.h"
#include "model/document/containers/library.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/picture/picture.h"
#include "model/base/progress.h"
#include "model/pictures/resource/dib_image.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/raster_calls.h"
#include "model/connectors/routing/route_data.h"
#include "model/connectors/smart_connector.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/document/containers/style.h"
#include "model/document_storage/version1/version1_convert.h"
#include "model/text/text_block.h"
#include "storage/version1_records.h"

namespace kvversion1 {
namespace {

// A cell whose formula text is compiled once every object of the page exists.
struct PendingFormula {
  // Owner and cell are plain pointers into the model. The object and the row that holds the cell
  // must stay at their addresses until RestorePendingFormulas has worked off the list.
  CKVSIOwner* owner;
  CKVProperty* cell;
  KVPropertyId id;
  std::u16string text;
  // Two bits still matter when the text is compiled: 0x40 keeps the formula from registering
  // dependencies, and kV1HasDependants marks the cell as referenced afterwards.
  uint8_t descriptor;
};

// A cell stored with the program's own scale formula (descriptor 0x02, no text): its owner
// writes the formula again once the page's sizes are in.
struct PendingScaleFormula {
  // No text is kept, because the formula follows from the kind of owner and the id alone.
  CKVSIOwner* owner;
  CKVProperty* cell;
  KVPropertyId id;
};

// A line shape stored with flag 1: a self-routing connector once every page is read.
struct PendingLineShape {
  // The container is the one that holds the shape directly. ConvertLineShape puts the connector
  // into it at the same index, so a line inside a group stays in that group.
  CKVShape* shape;
  CKVMasterGroup* container;
};

// A font table entry, kept under its stored number. The charset stays beside the face because the
// renumbering writes it into the character rows together with the new face index.
struct ReadFont {
  std::u16string face;
  uint8_t charset = 0;
};

// Values no program writes (infinities, NaNs) read as 0, so that no frame or outline takes them.
double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

// Stored sizes have 32 bits and the cell takes 16. A size of 40000 becomes 32767; a bare cast
// would turn it into -25536.
int16_t ClampToShort(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

// An end is held when its x or y has a formula and its glue kind is not 1. The end points are used
// without a test, so the caller must know that the paint has them.
bool Version1EndIsHeld(CKVPaint& paint, bool begin) {
  CKVEndPoints& ends = *paint.GetEndPoints();
  const bool formula = begin ? ends.beginX.HasFormula() || ends.beginY.HasFormula()
                             : ends.endX.HasFormula() || ends.endY.HasFormula();
  return formula && (begin ? paint.GetBeginGlueKind() : paint.GetEndGlueKind()) != 1;
}

// Turns version-1 records into model objects, for a whole document or for the masters of a
// library. Objects are made first, while formulas, scale formulas and line shapes go onto lists
// that are worked off once the things they refer to exist. The lists and font maps are members, so
// a builder is meant for a single Build or BuildMasters call.
class DocumentBuilder {
 public:
  // The two constructors set one target pointer each and leave the other null. Build needs
  // m_document, BuildMasters needs m_library, and TakeId tells the two cases apart by a null
  // m_document.
  DocumentBuilder(const KV1xDocument& records, CKVDocument& document)
      : m_records(records), m_tables(document), m_document(&document) {}
  // A library: `records` carries the version and the font table only.
  DocumentBuilder(const KV1xDocument& records, CKVLibrary& library)
      : m_records(records), m_tables(library), m_library(&library) {}

  void Build(CKVProgressInterface* progress);
  void BuildMasters(const std::vector<KV1xMaster>& masters);

 private:
  // ---- cells ----
  // The stored value goes in as it is; the cell's own formula goes (the file decides which
  // formula it has), and one with a formula text waits for the end of the page.
  void RestoreFormula(CKVSIOwner& owner, CKVProperty& cell, KVPropertyId id, const KV1xFormula& formula);
  // The value goes in before the formula, so a cell whose text later fails to compile still has
  // the number the file stored.
  template <class T>
  void RestoreDouble(CKVSIOwner& owner, CKVProperty& cell, KVPropertyId id, const KV1xCell<T>& stored) {
    cell.SetDouble(Finite(static_cast<double>(stored.value)));
    RestoreFormula(owner, cell, id, stored.formula);
  }
  void RestoreByte(CKVSIOwner& owner, CKVProperty& cell, KVPropertyId id, const KV1xByteCell& stored) {
    cell.SetByte(stored.value);
    RestoreFormula(owner, cell, id, stored.formula);
  }
  void RestorePendingFormulas();
  void RestoreScaleFormulas();

  // ---- objects ----
  void ReadObjects(const std::vector<KV1xObject>& objects, CKVMasterGroup& container);
  void AddObject(const KV1xObject& object, CKVMasterGroup& container);
  // The stored id when it is free, else a fresh one.
  int32_t TakeId(int32_t stored);
  void ApplyPlaced(const KV1xPlacedRecord& placed, CKVPaint& paint, bool keepControls);
  void ApplyAttributes(const KV1xAttributes& attributes, CKVPaint& paint);
  void ApplyHyperlink(const KV1xPlacedRecord& placed, CKVPaint& paint);
  // The id a page stored under this id has now.
  int32_t PageIdOf(int32_t storedId) const {
    // A stored id without an entry comes back unchanged. That is the case for every link in a
    // library, since only Build fills the map.
    auto found = m_pageIds.find(storedId);
    return found != m_pageIds.end() ? found->second : storedId;
  }
  void ApplyGeometry(const std::vector<KV1xGeometry>& geometry, CKVShape& shape);
  void ApplyText(const KV1xText& stored, CKVPaint& paint);
  void AddGuide(const KV1xObject& object, CKVMasterGroup& container);
  void AddRasterPicture(const KV1xObject& object, CKVMasterGroup& container, int32_t id);
  void AddMetafilePicture(const KV1xObject& object, CKVMasterGroup& container, int32_t id);

  // ---- document fields ----
  void ApplyDocumentFields();
  void ApplyPaper();
  void ApplyLayers();
  void ApplyDefaults();
  void AddDefaultStyle();
  // The version-1 model knew only the built-in fill patterns.
  void RefillPatterns();
  void MapFonts();
  void RenumberFonts();
  void RenumberFontsIn(CKVMasterGroup& container);
  void ConvertLineShape(const PendingLineShape& pending);
  void GlueFreeEnds(CKVMasterGroup& container);
  void RefreshFrames(CKVMasterGroup& container);

  // Held by reference, so the records must outlive the builder.
  const KV1xDocument& m_records;
  CKVMasterDoc& m_tables;                // colours, faces, links and resources
  CKVDocument* m_document = nullptr;     // when a document is read
  CKVLibrary* m_library = nullptr;       // when a library is read
  // Emptied after each page and each master, so a formula is compiled when the objects of its own
  // page are there.
  std::vector<PendingFormula> m_pending;
  std::vector<PendingScaleFormula> m_scaleFormulas;
  // A document works this list off after its last page, a library after each master, because there
  // the shapes lie on a page that ends with the loop pass.
  std::vector<PendingLineShape> m_lineShapes;
  std::map<int32_t, ReadFont> m_fonts;
  std::map<int32_t, int32_t> m_faceIndexes;  // font number -> face index
  std::map<int32_t, int32_t> m_pageIds;      // stored page id -> the page's id
};

// Sorts a formula by its descriptor bits. With a formula bit set, a text without 0x02 and 0x08
// waits on the pending list, and a scale formula waits on its own list; otherwise the cell keeps a
// plain value. Without a formula bit, kV1HasDependants marks the cell as referenced at once.
void DocumentBuilder::RestoreFormula(CKVSIOwner& owner, CKVProperty& cell, KVPropertyId id,
                                     const KV1xFormula& formula) {
  if (cell.IsKindOf(kKindLinkProperty)) static_cast<CKVLinkProperty&>(cell).ClearFormula();
  const uint8_t descriptor = formula.descriptor;
  if ((descriptor & kV1FormulaBits) != 0) {
    // Generated formulas (0x02, 0x08) are made again by their owners, not read.
    if ((descriptor & 0x0A) == 0 && !formula.text.empty()) {
      m_pending.push_back({&owner, &cell, id, formula.text, descriptor});
    } else if ((descriptor & kV1GeneratedScale) != 0) {
      m_scaleFormulas.push_back({&owner, &cell, id});
    }
  } else if ((descriptor & kV1HasDependants) != 0) {
    cell.SetReferenced();
  }
}

void DocumentBuilder::RestorePendingFormulas() {
  for (PendingFormula& entry : m_pending) {
    // A descriptor with 0x40 gives false here. ApplyPlaced adds that bit itself to the command
    // formulas of action rows.
    const bool registerDependencies = (entry.descriptor & 0x40) == 0;
    if (!entry.owner->SetFormula(nullptr, entry.cell, entry.id, &entry.text, registerDependencies)) {
      // A text that does not compile leaves the stored value without a formula (the command
      // cell of an action row keeps its empty record).
      if (entry.cell->IsKindOf(kKindLinkProperty) && entry.id != kPropActionsAction)
        static_cast<CKVLinkProperty*>(entry.cell)->ClearFormula();
      continue;
    }
    // Cells without a formula were marked in RestoreFormula. Those with a text are marked here,
    // after SetFormula, and only if a formula is really in the cell.
    if (entry.cell->HasFormula() && (entry.descriptor & kV1HasDependants) != 0) entry.cell->SetReferenced();
  }
  m_pending.clear();
}

// Both callers run this after RestorePendingFormulas. A width or height may have a formula text of
// its own, and the formulas made here relate to those sizes.
void DocumentBuilder::RestoreScaleFormulas() {
  for (const PendingScaleFormula& entry : m_scaleFormulas) {
    // The local pins keep their place in the frame, the rows and points theirs in the size.
    CKVPlaceObject* placed = entry.owner->AsPlaceObject();
    const bool text = placed != nullptr && entry.owner->IsKindOf(kKindText);
    if (text && (entry.id == kPropTextPinX || entry.id == kPropTextPinY)) {
      // The text block is treated as a placed object in its own right, so its pin ids are
      // exchanged for the general ones: kPropTextPinX is reset as kPropLocPinX.
      placed->ResetCellFormula(entry.cell, entry.id == kPropTextPinX ? kPropLocPinX : kPropLocPinY, true, nullptr);
    } else if (text) {
      // A text block's frame follows the paint that holds it, which writes its formulas.
      if (CKVPaintOwner* holder = placed->GetParentOwner())
        holder->ComputeGluePoint(entry.owner, entry.cell, entry.id, 0, nullptr);
    } else if (placed != nullptr && (entry.id == kPropLocPinX || entry.id == kPropLocPinY)) {
      placed->ResetCellFormula(entry.cell, entry.id, true, nullptr);
    } else {
      entry.owner->MakeRelativeFormula(entry.cell, entry.id, false, nullptr);
    }
  }
  m_scaleFormulas.clear();
}

int32_t DocumentBuilder::TakeId(int32_t stored) {
  // In a library a positive stored id is taken without a check, as there is no document to ask;
  // zero and negative ids get a new one.
  if (m_document == nullptr) return stored > 0 ? stored : m_tables.NewObjectId();
  // In a document a stored 7 is kept when no object has it and the id manager does not count it as
  // in use. Otherwise the object gets a fresh id.
  if (stored > 0 && m_document->FindObjectById(stored) == nullptr && !m_document->GetIdManager().IsInUse(stored))
    return stored;
  return m_document->NewObjectId();
}

void DocumentBuilder::ApplyAttributes(const KV1xAttributes& stored, CKVPaint& paint) {
  CKVDrawPaint* draw = paint.AsDrawPaint();
  if (draw == nullptr) return;  // read and dropped
  CKVPropBrush& fill = draw->GetFillPart();
  fill.pattern.SetInt(stored.fillPattern);
  // Patterns above 1 keep the second colour in the first byte.
  const bool swapped = stored.fillPattern > 1;
  // With stored colours 3 and 5, pattern 1 gives pattern colour 3 and fill colour 5, while pattern
  // 2 gives pattern colour 5 and fill colour 3.
  fill.patternColor.SetColor(KV_COLOR::FromIndex(stored.fillColors[swapped ? 1 : 0]));
  fill.color.SetColor(KV_COLOR::FromIndex(stored.fillColors[swapped ? 0 : 1]));
  // The fill colour is the one attribute here that comes with a descriptor; the others are set as
  // bare values.
  RestoreFormula(paint, fill.color, kPropFillColor, stored.fillDescriptor);
  CKVPropShadow& shadow = draw->GetShadowPart();
  shadow.patternColor.SetColor(KV_COLOR::FromIndex(stored.shadowColors[0]));
  shadow.color.SetColor(KV_COLOR::FromIndex(stored.shadowColors[1]));
  shadow.pattern.SetInt(stored.shadowPattern);
  CKVPropPen& line = draw->GetLinePart();
  line.pattern.SetInt(stored.linePattern);
  line.weight.SetInt(stored.lineWeight);
  line.color.SetColor(KV_COLOR::FromIndex(stored.lineColor));
  // A paint without line ends drops the stored arrow numbers.
  if (CKVArrowDrawPaint* arrows = paint.AsArrowDrawPaint()) {
    arrows->SetLineBegin(nullptr, stored.beginArrow);
    arrows->SetLineEnd(nullptr, stored.endArrow);
    arrows->SetLineEndsSize(nullptr, stored.lineEndsSize);
  }
}

void DocumentBuilder::ApplyHyperlink(const KV1xPlacedRecord& placed, CKVPaint& paint) {
  CKVHyperlinkBook& book = m_tables.GetHyperlinkBook();
  // Double-click action 8 (go to a page) becomes a page link.
  // The stored word counts from 1; the lowest word wraps round as the old program's did.
  const int32_t action = static_cast<int32_t>(static_cast<uint32_t>(placed.dblClick) - 1u);
  paint.GetActionDblClickCell().SetByte(0xFF);
  // A stored word of 9 arrives here as 8. The target page goes through PageIdOf, so the link still
  // meets a page that had to take another id. When AddLink returns 0, the hyperlink cell is left
  // alone.
  if (action == 8) {
    paint.GetDblClickCell().SetByte(4);
    KVHyperlinkDesc desc;
    desc.kind = kLinkPage;
    desc.pageId = PageIdOf(placed.dblClickPage);
    if (int32_t id = book.AddLink(desc)) paint.GetHyperlinkCell().SetInt(id);
  } else {
    // A stored word of 0 has become -1, which the cell keeps as 0xFF.
    paint.GetDblClickCell().SetByte(static_cast<uint8_t>(action));
  }
  // The link read below goes into the same hyperlink cell as a page link made above and takes its
  // place.
  if (placed.linkPresence == 0) return;
  // A presence word with bit 1 set (version 37) loads the link as empty.
  if (m_records.version >= kV1DocumentVersion && (placed.linkPresence & 0x2) != 0) return;
  const KV1xHyperlink& link = placed.link;
  KVHyperlinkDesc desc;
  switch (link.kind) {
    case 1:
    case 2:
      desc.kind = kLinkFile;
      desc.text = link.kind == 1 ? link.texts[0] : link.texts[1];
      desc.pageId = -1;
      desc.shapeId = -1;
      // The writer keeps a file link's three values in the second block.
      if (link.kind == 2 && link.secondBlock.size() == 12) {
        int32_t values[3];
        for (int i = 0; i < 3; ++i) {
          // The three values are put together lowest byte first, whatever the machine's byte
          // order: 03 00 00 00 gives 3. The bytes are widened to unsigned before shifting, so the
          // shift by 24 cannot run into a sign bit.
          const uint8_t* b = link.secondBlock.data() + 4 * i;
          values[i] = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
        }
        desc.local = values[0] != 0;
        desc.pageId = values[1];
        desc.shapeId = values[2];
      }
      break;
    case 3:
      desc.kind = kLinkAddress;
      desc.text = link.texts[2];
      break;
    case 4: {
      desc.kind = kLinkPage;
      // The stored value is a position in the file's page list, not an id. Position 2, where the
      // page has number 6, stands for stored id 7, which PageIdOf turns into the present id. A
      // position outside the list is used as position + 1, except for the largest integer, which
      // stays as it is to avoid an overflow.
      const int32_t position = link.value;
      const int32_t count = static_cast<int32_t>(m_records.pages.size());
      if (position >= 0 && position < count) {
        desc.pageId = PageIdOf(m_records.pages[static_cast<size_t>(position)].number + 1);
      } else {
        desc.pageId = position < std::numeric_limits<int32_t>::max() ? position + 1 : position;
      }
      break;
    }
    default:
      return;
  }
  if (int32_t id = book.AddLink(desc)) paint.GetHyperlinkCell().SetInt(id);
}

// Carries placement, rows, locks, attributes, links and actions into a paint that is already
// appended and initialised. The values of line ends go in at the start and their formulas at the
// end. keepControls is false for line shapes, whose control rows are not taken over.
void DocumentBuilder::ApplyPlaced(const KV1xPlacedRecord& placed, CKVPaint& paint, bool keepControls) {
  // Becoming one-dimensional installs the placement formulas of a line (its angle from its
  // ends, its local pin in the middle): first, so that the stored placement replaces them.
  if (!placed.notOneDimensional) {
    paint.InitEndPoints(Finite(placed.beginX.value), Finite(placed.beginY.value), Finite(placed.endX.value),
                        Finite(placed.endY.value));
  }
  RestoreDouble(paint, paint.GetWidthCell(), kPropWidth, placed.width);
  RestoreDouble(paint, paint.GetHeightCell(), kPropHeight, placed.height);
  RestoreDouble(paint, paint.GetPinXCell(), kPropGPinX, placed.pinX);
  RestoreDouble(paint, paint.GetPinYCell(), kPropGPinY, placed.pinY);
  RestoreDouble(paint, paint.GetAngleCell(), kPropAngle, placed.angle);
  RestoreByte(paint, paint.GetFlipXCell(), kPropFlipX, placed.flipX);
  RestoreByte(paint, paint.GetFlipYCell(), kPropFlipY, placed.flipY);
  RestoreDouble(paint, paint.GetLocPinXCell(), kPropLocPinX, placed.locPinX);
  RestoreDouble(paint, paint.GetLocPinYCell(), kPropLocPinY, placed.locPinY);
  // Stored layers count from 0 and the model's ids from 1, so layer 0 becomes 1 and layer 8
  // becomes 9. Negative values and the largest integer end up on layer 1.
  const int32_t layer = std::max(placed.layer, 0);
  paint.SetLayerDirect(layer < std::numeric_limits<int32_t>::max() ? layer + 1 : 1);
  for (const KV1xPointRow& stored : placed.connections) {
    auto row = std::make_unique<CKVConnectionRow>();
    // The row's cells may go onto the pending list before the row is handed over. Its heap address
    // stays the same through the move, which keeps those pointers good.
    RestoreDouble(paint, row->x, kPropConnectX, stored.x);
    RestoreDouble(paint, row->y, kPropConnectY, stored.y);
    paint.InsertConnectionPoint(nullptr, std::move(row), -1);
  }
  if (keepControls) {
    for (const KV1xControlRow& stored : placed.controls) {
      auto row = std::make_unique<CKVControlRow>();
      RestoreDouble(paint, row->x, kPropControlsX, stored.x);
      RestoreDouble(paint, row->y, kPropControlsY, stored.y);
      RestoreDouble(paint, row->xDyn, kPropControlsXDyn, stored.xDyn);
      RestoreDouble(paint, row->yDyn, kPropControlsYDyn, stored.yDyn);
      RestoreByte(paint, row->xBehaviour, kPropControlsXBehaviour, stored.xBehaviour);
      RestoreByte(paint, row->yBehaviour, kPropControlsYBehaviour, stored.yBehaviour);
      row->comment.SetText(stored.comment);
      paint.AppendControl(std::move(row));
    }
  }
  for (const KV1xPointRow& stored : placed.variables) {
    auto row = std::make_unique<CKVVariableRow>();
    RestoreDouble(paint, row->x, kPropVariablesX, stored.x);
    RestoreDouble(paint, row->y, kPropVariablesY, stored.y);
    paint.AppendVariable(std::move(row));
  }
  // Pairs each stored lock bit with its cell. Only set bits are written; a clear bit leaves the
  // cell as the paint came with it, and a paint without that cell is passed over.
  static constexpr std::pair<int32_t, KVPropertyId> kLockBits[] = {
      {kV1LockWidth, kPropLockWidth},   {kV1LockHeight, kPropLockHeight}, {kV1LockMoveX, kPropLockMoveX},
      {kV1LockMoveY, kPropLockMoveY},   {kV1LockRotate, kPropLockRotate}, {kV1LockDelete, kPropLockDelete},
      {kV1LockAspect, kPropLockAspect}, {kV1LockBegin, kPropLockBegin},   {kV1LockEnd, kPropLockEnd},
      {kV1LockVertex, kPropLockVertex}, {kV1LockCalcWH, kPropLockCalcWH}, {kV1LockFlipX, kPropLockFlipX},
      {kV1LockFlipY, kPropLockFlipY}};
  for (const auto& [bit, id] : kLockBits) {
    if ((placed.locks & bit) != 0)
      if (CKVBoolProp* lock = paint.GetLockCell(id)) lock->SetBool(true);
  }
  // Unlike the locks, the display switches are written both ways, so a clear bit turns a default
  // off.
  paint.GetShowObjHandlesCell().SetBool((placed.display & kV1ShowObjHandles) != 0);
  paint.GetShowCtrlHandlesCell().SetBool((placed.display & kV1ShowCtrlHandles) != 0);
  paint.GetShowAlignBoxCell().SetBool((placed.display & kV1ShowAlignBox) != 0);
  paint.GetNonPrintingCell().SetBool((placed.display & kV1NonPrinting) != 0);
  paint.GetResizeBehaviourCell().SetByte(static_cast<uint8_t>(placed.resizeBehaviour));
  ApplyAttributes(placed.attributes, paint);
  ApplyHyperlink(placed, paint);
  paint.GetNameCell().SetText(placed.identity1);
  paint.GetDescriptionCell().SetText(placed.identity2);
  for (const KV1xActionRow& stored : placed.actions) {
    auto row = std::make_unique<CKVActionRow>();
    // Set by hand instead of through RestoreDouble, because the command's descriptor has to gain
    // the 0x40 bit before it joins the pending list.
    row->action.SetDouble(Finite(stored.action.value));
    // The command formula runs when the entry is picked: it registers no dependencies.
    const KV1xFormula& command = stored.action.formula;
    if ((command.descriptor & kV1HasFormulaText) != 0 && !command.text.empty())
      m_pending.push_back({&paint, &row->action, kPropActionsAction, command.text,
                           static_cast<uint8_t>(command.descriptor | 0x40)});
    // A row with an action number keeps no menu text.
    if (stored.action.value == 0.0) {
      row->menu.SetText(stored.menu.value);
      RestoreFormula(paint, row->menu, kPropActionsMenu, stored.menu.formula);
    }
    row->prompt.SetText(stored.prompt.value);
    RestoreFormula(paint, row->prompt, kPropActionsPrompt, stored.prompt.formula);
    RestoreByte(paint, row->checked, kPropActionsChecked, stored.checked);
    RestoreByte(paint, row->disabled, kPropActionsDisabled, stored.disabled);
    paint.AppendAction(std::move(row));
  }
  // InitEndPoints has put the values in already, so just the formulas follow. RestoreFormula
  // clears whatever formula an end got in the meantime and leaves its value alone.
  if (!placed.notOneDimensional) {
    CKVEndPoints& ends = *paint.GetEndPoints();
    RestoreFormula(paint, ends.beginX, kPropBeginX, placed.beginX.formula);
    RestoreFormula(paint, ends.beginY, kPropBeginY, placed.beginY.formula);
    RestoreFormula(paint, ends.endX, kPropEndX, placed.endX.formula);
    RestoreFormula(paint, ends.endY, kPropEndY, placed.endY.formula);
    if (placed.glueBegin == 1 || placed.glueEnd == 1) {
      // Glue data is attached when the paint has none, and an existing record is kept. Each end is
      // then switched on its own, so a line glued at one end leaves the other end's type
      // untouched.
      if (paint.GetGlueInfo() == nullptr) paint.AttachGlueInfo(std::make_unique<CKVGlueInfo>());
      CKVGlueInfo& glue = *paint.GetGlueInfo();
      if (placed.glueBegin == 1) glue.connectTypeBegin.SetByte(kConnectAutomatic);
      if (placed.glueEnd == 1) glue.connectTypeEnd.SetByte(kConnectAutomatic);
    }
  }
}

void DocumentBuilder::ApplyGeometry(const std::vector<KV1xGeometry>& geometry, CKVShape& shape) {
  for (const KV1xGeometry& stored : geometry) {
    CKVGeometry* section = shape.AddGeometry();
    // A shape that gives no further section ends the loop, and the remaining stored sections are
    // dropped.
    if (section == nullptr) return;
    RestoreByte(shape, *section->GetVisibleCell(), kPropGeometryVisible, stored.visible);
    RestoreByte(shape, *section->GetFilledCell(), kPropGeometryFilled, stored.filled);
    for (const KV1xGeometryRow& row : stored.rows) {
      const KV_DPOINT point{Finite(row.x.value), Finite(row.y.value)};
      std::unique_ptr<CKVSegment> segment;
      switch (row.kind) {
        case kV1RowStart:
          segment = std::make_unique<CKVStartSegment>(kRowStart, nullptr, point);
          break;
        // One stored kind covers three rows of the model. A sub-kind that is neither arc nor
        // ellipse becomes a straight line.
        case kV1RowLine: {
          const uint8_t kind = row.subKind == kV1SubArcTo       ? kRowArcTo
                               : row.subKind == kV1SubEllipseTo ? kRowEllipseTo
                                                                : kRowLineTo;
          segment = std::make_unique<CKVLineSegment>(kind, nullptr, point);
          break;
        }
        case kV1RowSplineKnot:
          segment = std::make_unique<CKVSplineSegment>(nullptr, point, kRowSplineKnot);
          break;
        case kV1RowSplineStart:
          segment = std::make_unique<CKVSplineStart>(nullptr, point);
          break;
        default:
          // This continues the row loop, not the switch: a row of unknown kind is left out and the
          // section goes on with the next one.
          continue;
      }
      // The pointer is taken before the move, which empties segment. The constructor already has x
      // and y, so these need their formulas alone, while A to D get value and formula where the
      // row has such a cell.
      CKVSegment* added = segment.get();
      section->AppendRow(std::move(segment));
      RestoreFormula(shape, *added->GetXCell(), kPropGeometryX, row.x.formula);
      RestoreFormula(shape, *added->GetYCell(), kPropGeometryY, row.y.formula);
      if (CKVDoubleProp* a = added->GetACell()) RestoreDouble(shape, *a, kPropGeometryA, row.a);
      if (CKVDoubleProp* b = added->GetBCell()) RestoreDouble(shape, *b, kPropGeometryB, row.b);
      if (CKVDoubleProp* c = added->GetCCell()) RestoreDouble(shape, *c, kPropGeometryC, row.c);
      if (CKVDoubleProp* d = added->GetDCell()) RestoreDouble(shape, *d, kPropGeometryD, row.d);
    }
  }
}

// The order matters here: the text goes in first, then the rows the block came with are removed,
// and then the stored rows are added, with counts that have to cover the text.
void DocumentBuilder::ApplyText(const KV1xText& stored, CKVPaint& paint) {
  CKVText* text = paint.GetTextBlock();
  if (text == nullptr) return;
  // The text block, not the paint, is passed as owner. RestoreScaleFormulas recognises it by its
  // kind and picks the formula for these cells accordingly.
  RestoreDouble(*text, text->GetWidthCell(), kPropTextWidth, stored.width);
  RestoreDouble(*text, text->GetHeightCell(), kPropTextHeight, stored.height);
  RestoreDouble(*text, text->GetPinXCell(), kPropTextGPinX, stored.pinX);
  RestoreDouble(*text, text->GetPinYCell(), kPropTextGPinY, stored.pinY);
  RestoreDouble(*text, text->GetAngleCell(), kPropTextAngle, stored.angle);
  RestoreDouble(*text, text->GetLocPinXCell(), kPropTextPinX, stored.locPinX);
  RestoreDouble(*text, text->GetLocPinYCell(), kPropTextPinY, stored.locPinY);
  CKVTextBlockFormat& format = text->GetFormat();
  RestoreByte(*text, format.m_verticalAlign, kPropVerticalAlign, stored.block.verticalAlign);
  RestoreDouble(*text, format.m_topMargin, kPropTopMargin, stored.block.topMargin);
  RestoreDouble(*text, format.m_bottomMargin, kPropBottomMargin, stored.block.bottomMargin);
  RestoreDouble(*text, format.m_leftMargin, kPropLeftMargin, stored.block.leftMargin);
  RestoreDouble(*text, format.m_rightMargin, kPropRightMargin, stored.block.rightMargin);
  // Stored backgrounds count from 1, with 0 for none: 5 gives colour index 4. A formula yields the
  // stored count as well, so "-1" is added to its text to bring its result to the same index.
  const uint8_t background = stored.block.background.value;
  KV_COLOR none;
  none.SetWord(KV_COLOR::kNone);
  format.m_background.SetColor(background == 0 ? none : KV_COLOR::FromIndex(background - 1));
  KV1xFormula backgroundFormula = stored.block.background.formula;
  if (!backgroundFormula.text.empty()) backgroundFormula.text += u"-1";
  RestoreFormula(*text, format.m_background, kPropTextBkgnd, backgroundFormula);

  text->SetTextDirect(stored.text.data(), static_cast<int32_t>(stored.text.size()));
  RestoreFormula(*text, text->GetTextCell(), kPropTheText, stored.textFormula);
  while (text->GetCharacterRowCount() > 0) text->DeleteCharacterRow(0, nullptr);
  while (text->GetParagraphRowCount() > 0) text->DeleteParagraphRow(0, nullptr);

  const int32_t length = static_cast<int32_t>(stored.text.size());
  // The file stores where a row ends, the model how many characters it covers. Ends of 4, 4 and 10
  // in a text of 12 characters give a row of 4, no row for the repeated end, and a row of 6, which
  // grows to 8 below to reach the end of the text.
  int32_t previousEnd = 0;
  for (const auto& storedRow : stored.charRows) {
    // An end of 0 is let through and gives a row with count 0, so the format of an empty text is
    // not lost.
    if (storedRow.end != 0 && storedRow.end <= previousEnd) continue;
    auto row = std::make_unique<CKVCharacterRow>();
    row->SetCount(std::max(storedRow.end - previousEnd, 0));
    previousEnd = std::max(previousEnd, storedRow.end);
    const KV1xCharFormat& f = storedRow.format;
    row->m_font.SetInt(f.font.value);  // a font number until the fonts are renumbered
    row->m_color.SetColor(KV_COLOR::FromIndex(f.color.value));
    row->m_style.SetByte(f.style.value);
    row->m_pos.SetByte(f.spare2.value);
    row->m_size.SetShort(ClampToShort(f.size.value));
    // Taken before the row is moved away. The formulas below are noted on the inserted row, and
    // the text block is their owner.
    CKVCharacterRow* added = row.get();
    text->InsertCharacterRow(text->GetCharacterRowCount(), std::move(row), nullptr);
    RestoreFormula(*text, added->m_font, kPropCharFont, f.font.formula);
    RestoreFormula(*text, added->m_color, kPropCharColor, f.color.formula);
    RestoreFormula(*text, added->m_style, kPropCharStyle, f.style.formula);
    RestoreFormula(*text, added->m_size, kPropCharSize, f.size.formula);
  }
  // Characters behind the last stored end take the format of the last row. Without a row there is
  // nothing to extend.
  if (length > previousEnd && text->GetCharacterRowCount() > 0) {
    CKVCharacterRow* last = text->GetCharacterRow(text->GetCharacterRowCount() - 1);
    last->SetCount(last->GetCount() + length - previousEnd);
  }
  // Paragraph ends count from the start of the text again, so the second pass begins at 0.
  previousEnd = 0;
  for (const auto& storedRow : stored.paraRows) {
    if (storedRow.end != 0 && storedRow.end <= previousEnd) continue;
    auto row = std::make_unique<CKVParagraphRow>();
    row->SetCount(std::max(storedRow.end - previousEnd, 0));
    previousEnd = std::max(previousEnd, storedRow.end);
    CKVParagraphRow* added = row.get();
    text->InsertParagraphRow(text->GetParagraphRowCount(), std::move(row), nullptr);
    const KV1xParagraph& p = storedRow.format;
    RestoreDouble(*text, added->m_leftIndent, kPropParaLeftInd, p.leftIndent);
    RestoreDouble(*text, added->m_rightIndent, kPropParaRightInd, p.rightIndent);
    RestoreDouble(*text, added->m_firstIndent, kPropParaFirstInd, p.firstIndent);
    RestoreByte(*text, added->m_hAlign, kPropParaHAlign, p.hAlign);
    RestoreDouble(*text, added->m_spaceBefore, kPropParaBeforeSpacing, p.before);
    RestoreDouble(*text, added->m_spaceAfter, kPropParaAfterSpacing, p.after);
    RestoreDouble(*text, added->m_lineSpacing, kPropParaLineSpacing, p.lineSpacing);
  }
  if (length > previousEnd && text->GetParagraphRowCount() > 0) {
    CKVParagraphRow* last = text->GetParagraphRow(text->GetParagraphRowCount() - 1);
    last->SetCount(last->GetCount() + length - previousEnd);
  }
  // Stored counts that do not add up to the text are brought into line with it.
  text->RepairRowCounts();
}

void DocumentBuilder::AddGuide(const KV1xObject& object, CKVMasterGroup& container) {
  const KV1xPlacedRecord& placed = object.placed;
  auto guide = CreateGuide(container.GetOwnerInterface(), TakeId(placed.id));
  guide->GetPinXCell().SetDouble(Finite(placed.pinX.value));
  guide->GetPinYCell().SetDouble(Finite(placed.pinY.value));
  // Orientation 0 means a vertical guide, which takes the fixed angle; its stored angle and the
  // formula below are both left aside.
  guide->GetAngleCell().SetDouble(object.guideOrientation == 0 ? kVerticalGuideAngle : Finite(placed.angle.value));
  CKVGuide* added = guide.get();
  container.AppendServiceObject(std::move(guide));
  RestoreFormula(*added, added->GetPinXCell(), kPropGPinX, placed.pinX.formula);
  RestoreFormula(*added, added->GetPinYCell(), kPropGPinY, placed.pinY.formula);
  if (object.guideOrientation != 0) RestoreFormula(*added, added->GetAngleCell(), kPropAngle, placed.angle.formula);
}

void DocumentBuilder::AddRasterPicture(const KV1xObject& object, CKVMasterGroup& container, int32_t id) {
  auto picture = std::make_unique<CKVRasterPicture>(container.GetOwnerInterface(), &m_tables.GetResources());
  picture->SetId(id);
  CKVRasterPicture* made = picture.get();
  container.AppendPaint(std::move(picture));
  made->Initialize();
  KVImageRecord image;
  // Data that does not decode leaves an empty picture in the drawing, with its stored placement,
  // rather than dropping the object.
  if (DecodeDibImage(object.data.data(), object.data.size(), image)) {
    const KV_DPOINT size{object.placed.width.value, object.placed.height.value};
    if (made->PlaceFromPixels(image.rows.data(), static_cast<int32_t>(image.rows.size()), {0, 0}, size, image.width,
                              image.height, image.rowSize, 0.0)) {
      if (CKVResourceData* data = made->GetLink() != nullptr ? made->GetLink()->GetData() : nullptr)
        data->m_name = u"From1x";
    }
  }
  // Comes after the image, so that the stored size and position replace those the image was placed
  // with.
  ApplyPlaced(object.placed, *made, true);
}

void DocumentBuilder::AddMetafilePicture(const KV1xObject& object, CKVMasterGroup& container, int32_t id) {
  auto picture = std::make_unique<CKVMFPicture>(container.GetOwnerInterface(), &m_tables.GetResources());
  picture->SetId(id);
  CKVMFPicture* made = picture.get();
  container.AppendPaint(std::move(picture));
  made->Initialize();
  // As with raster pictures, missing data still gives a picture object that keeps its place and
  // id.
  if (!object.data.empty())
    made->PlaceFromEmfBits(object.data.data(), static_cast<int32_t>(object.data.size()), {0, 0});
  ApplyPlaced(object.placed, *made, true);
}

// Makes the model object for one record. Apart from guides, an object is appended and initialised
// before its cells are filled. The embedded item goes on to the common end of the function, while
// all other kinds finish inside their case. An unknown kind adds nothing.
void DocumentBuilder::AddObject(const KV1xObject& object, CKVMasterGroup& container) {
  CKVPaintOwner* owner = container.GetOwnerInterface();
  const int32_t id = TakeId(object.placed.id);
  std::unique_ptr<CKVPaint> paint;
  switch (object.kind) {
    case kV1Group: {
      auto group = std::make_unique<CKVGroup>(owner, id);
      CKVGroup* made = group.get();
      container.AppendPaint(std::move(group));
      made->Initialize();
      // The members are read by recursion onto the same pending lists, so their formulas are
      // compiled with the whole page and may name objects outside the group.
      ReadObjects(object.children, *made);
      ApplyPlaced(object.placed, *made, true);
      made->SetSelectModeFlag(false, nullptr);
      return;
    }
    case kV1Shape:
    case kV1LineShape: {
      std::unique_ptr<CKVShape> shape = CKVShape::CreatePlainShape(owner, id);
      if (!shape) return;
      CKVShape* made = shape.get();
      container.AppendPaint(std::move(shape));
      made->Initialize();
      ApplyPlaced(object.placed, *made, object.kind == kV1Shape);
      ApplyGeometry(object.geometry, *made);
      // The file keeps the rows' cells, not the points drawing, hit tests and routing walk.
      made->RecomputeGeometry();
      RestoreByte(*made, made->GetShowTextCell(), kPropShowText, object.showText);
      ApplyText(object.text, *made);
      // A line with flag 1 is first built as an ordinary shape with all its cells, because
      // ConvertLineShape takes route, attributes and text from that shape later.
      if (object.kind == kV1LineShape && object.lineFlag == 1) m_lineShapes.push_back({made, &container});
      return;
    }
    case kV1Guide:
      AddGuide(object, container);
      return;
    case kV1OleItem:
      // The item's own data is the platform's embedding: the placement is what remains of it.
      paint = std::make_unique<CKVOlePaint>(owner);
      paint->SetId(id);
      break;
    case kV1RasterPicture:
      AddRasterPicture(object, container, id);
      return;
    case kV1MetafilePicture:
      AddMetafilePicture(object, container, id);
      return;
    default:
      return;
  }
  if (!paint) return;
  CKVPaint* made = paint.get();
  container.AppendPaint(std::move(paint));
  made->Initialize();
  ApplyPlaced(object.placed, *made, true);
  if (object.kind == kV1OleItem) {
    // ApplyPlaced has just restored the stored flips, so clearing them has to follow it: an
    // embedded item is not mirrored.
    made->GetFlipXCell().SetBool(false);
    made->GetFlipYCell().SetBool(false);
  }
}

void DocumentBuilder::ReadObjects(const std::vector<KV1xObject>& objects, CKVMasterGroup& container) {
  for (const KV1xObject& object : objects) AddObject(object, container);
}

void DocumentBuilder::ApplyPaper() {
  const int32_t number = m_records.paperNumber;
  // Family 1 covers the standard papers 0 to 3 and family 2 continues with 4 to 9: its number 0
  // gives paper 4, its number 5 gives paper 9. Other numbers leave the document's paper as it was.
  switch (m_records.paperFamily) {
    case 1:
      if (number >= 0 && number <= 3) m_document->SetStandardPaper(number, false);
      break;
    case 2:
      if (number >= 0 && number <= 5) m_document->SetStandardPaper(number == 0 ? 4 : number + 4, false);
      break;
    case 3: {
      if (!std::isfinite(m_records.pageWidth) || !std::isfinite(m_records.pageHeight)) break;
      // The custom size is passed on as text in the document's unit, so the unit must be set
      // already; ApplyDocumentFields does that before it calls this.
      const int32_t unit = m_document->GetDocProps().GetUnit();
      std::u16string width, height;
      FormatLengthWithUnits(width, m_records.pageWidth, unit, true);
      FormatLengthWithUnits(height, m_records.pageHeight, unit, true);
      m_document->SetCustomPaper(width, height, false);
      break;
    }
    default:
      break;
  }
  const int32_t form = m_records.paperForm;
  // Forms 1 and 2 are stored as they are, and anything else becomes 0.
  m_document->GetDocProps().SetStoredPaperOrientation(form == 1 || form == 2 ? form : 0);
}

void DocumentBuilder::ApplyLayers() {
  m_document->ClearLayers();
  for (int32_t i = 0; i < kV1LayerCount; ++i) {
    // The allocator reaches 9 at least; the layers take the ids 1 to 9 whatever it gave.
    const int32_t id = m_document->AddLayer(nullptr);
    CKVLayer* layer = m_document->FindLayerById(id);
    if (layer == nullptr) continue;
    // ApplyPlaced gave the objects their stored layer plus one, so layer i must have the id i + 1
    // for them to find it.
    layer->SetId(i + 1);
    const KV1xLayer& stored = m_records.layers[static_cast<size_t>(i)];
    layer->SetVisible(nullptr, stored.visible);
    layer->SetLocked(nullptr, stored.locked);
    layer->SetColored(nullptr, stored.colored);
    layer->SetName(nullptr, stored.name);
    layer->SetColor(nullptr, KV_COLOR::FromRgb(stored.colorref & 0xFFFFFF));
  }
  const int32_t current = m_records.currentLayer;
  // A current layer of 0 gives id 1 and 8 gives id 9. A value outside the list makes the last
  // layer active.
  m_document->SetActiveLayerId(current >= 0 && current < kV1LayerCount ? current + 1 : kV1LayerCount);
}

void DocumentBuilder::ApplyDefaults() {
  const KV1xAttributes& stored = m_records.defaults;
  CKVDocumentDefaults& defaults = m_document->GetDefaults();
  // The same exchange of the two fill colours as in ApplyAttributes. The two places have to stay
  // alike, or defaults and shapes would read the same record differently.
  const bool swapped = stored.fillPattern > 1;
  defaults.SetFillPattern(nullptr, stored.fillPattern);
  defaults.SetFillPatternColor(nullptr, KV_COLOR::FromIndex(stored.fillColors[swapped ? 1 : 0]));
  defaults.SetFillColor(nullptr, KV_COLOR::FromIndex(stored.fillColors[swapped ? 0 : 1]));
  defaults.SetShadowPatternColor(nullptr, KV_COLOR::FromIndex(stored.shadowColors[0]));
  defaults.SetShadowColor(nullptr, KV_COLOR::FromIndex(stored.shadowColors[1]));
  defaults.SetShadowPattern(nullptr, stored.shadowPattern);
  defaults.SetLinePattern(nullptr, stored.linePattern);
  defaults.SetLineWeight(nullptr, stored.lineWeight);
  defaults.SetLineColor(nullptr, KV_COLOR::FromIndex(stored.lineColor));
  defaults.SetBeginArrow(nullptr, stored.beginArrow);
  defaults.SetEndArrow(nullptr, stored.endArrow);
  defaults.SetLineEndSize(nullptr, stored.lineEndsSize);

  // Values only: the descriptors of the defaults are not read back.
  KVDocumentTextDefaults& text = m_document->GetTextDefaults();
  const KV1xCharFormat& character = m_records.charFormat;
  // This is still the file's font number; RenumberFonts turns it into a face index later.
  text.character.m_font.SetInt(character.font.value);
  text.character.m_color.SetColor(KV_COLOR::FromIndex(character.color.value));
  text.character.m_style.SetByte(character.style.value);
  text.character.m_pos.SetByte(character.spare2.value);
  text.character.m_size.SetShort(ClampToShort(character.size.value));
  const KV1xParagraph& paragraph = m_records.paragraph;
  text.paragraph.m_leftIndent.SetDouble(paragraph.leftIndent.value);
  text.paragraph.m_rightIndent.SetDouble(paragraph.rightIndent.value);
  text.paragraph.m_firstIndent.SetDouble(paragraph.firstIndent.value);
  text.paragraph.m_hAlign.SetByte(paragraph.hAlign.value);
  text.paragraph.m_spaceBefore.SetDouble(paragraph.before.value);
  text.paragraph.m_spaceAfter.SetDouble(paragraph.after.value);
  text.paragraph.m_lineSpacing.SetDouble(paragraph.lineSpacing.value);
  const KV1xTextBlock& block = m_records.textBlock;
  text.textBlock.m_verticalAlign.SetByte(block.verticalAlign.value);
  text.textBlock.m_topMargin.SetDouble(block.topMargin.value);
  text.textBlock.m_bottomMargin.SetDouble(block.bottomMargin.value);
  text.textBlock.m_leftMargin.SetDouble(block.leftMargin.value);
  text.textBlock.m_rightMargin.SetDouble(block.rightMargin.value);
  KV_COLOR none;
  none.SetWord(KV_COLOR::kNone);
  // Read like the background in ApplyText: 0 is none, and 5 gives colour index 4.
  text.textBlock.m_background.SetColor(block.background.value == 0
                                           ? none
                                           : KV_COLOR::FromIndex(block.background.value - 1));
}

// "Normal", every part set, from the defaults just read; a style of that name is kept.
void DocumentBuilder::AddDefaultStyle() {
  if (m_document->GetStyles().FindByName(kDefaultStyleName) != nullptr) return;
  auto style = std::make_unique<CKVStyle>(kDefaultStyleName, 0x7F);
  const CKVDocumentDefaults& defaults = m_document->GetDefaults();
  style->line.pattern.SetInt(defaults.GetLine().GetPattern());
  style->line.weight.SetInt(defaults.GetLine().GetWeight());
  style->line.color.SetColor(defaults.GetLine().GetColor());
  style->lineBegin.SetInt(defaults.GetBeginArrow());
  style->lineEnd.SetInt(defaults.GetEndArrow());
  style->lineEndsSize.SetInt(defaults.GetLineEndSize());
  const CKVPropBrush* fill = &defaults.GetFill();
  const CKVPropBrush* shadow = &defaults.GetShadow();
  for (auto [part, brush] : {std::pair{&style->fill, fill}, std::pair{&style->shadow, shadow}}) {
    part->pattern.SetInt(brush->GetPattern());
    part->patternColor.SetColor(brush->GetPatColor());
    part->color.SetColor(brush->GetFillColor());
  }
  // Build renumbers the fonts before it calls this, so the style copies a face index and not a
  // stored font number.
  KVDocumentTextDefaults& text = m_document->GetTextDefaults();
  style->character.CopyFormatCells(text.character);
  style->paragraph.Assign(text.paragraph);
  style->textBlock.Assign(text.textBlock);
  m_document->AddStyle(std::move(style), false);
}

void DocumentBuilder::ApplyDocumentFields() {
  const KV1xDocument& r = m_records;
  CKVDocProps& props = m_document->GetDocProps();
  // Stored unit 5 is read as 4. A unit outside 0 to 11 leaves the document's own unit in force.
  const int32_t unit = r.unit == 5 ? 4 : r.unit;
  if (unit >= 0 && unit <= 11) props.SetUnit(unit);
  // A negative number marks a packed page setup. Zero, a positive number or a NaN fails this test
  // and leaves the print layout alone.
  if (r.pageSetup < 0.0) {
    const KV1xPageSetup setup = DecodeV1PageSetup(r.pageSetup);
    CKVDocProps::PrintLayout& layout = props.GetPrintLayout();
    layout.layoutFlag = static_cast<uint8_t>(setup.a);
    layout.placementMethod = setup.b;
    layout.usePlacing = static_cast<uint8_t>(setup.c);
    layout.justification = setup.d;
    layout.layoutInteger = setup.e;
    layout.zoom = setup.f;
  }
  // The flags stand in the order of the file's switches, which is not the order of the bits: the
  // fourth switch sets 0x10 and the fifth 0x8. The table has to have an entry for each stored
  // switch.
  static constexpr int32_t kSnapGlueFlags[9] = {0x1, 0x2, 0x4, 0x10, 0x8, 0x20, 0x40, 0x80, 0x100000};
  for (size_t i = 0; i < r.snapGlue.size(); ++i) m_document->SetOptionFlag(kSnapGlueFlags[i], r.snapGlue[i], false);
  props.SetOrientation(r.orientation == 2 ? 2 : 1);
  // Values that are not finite are passed over here, not read as 0 as in the cells, so the
  // document keeps its own offset. Scale and snap sensitivity below are handled the same way.
  if (std::isfinite(r.shadowOffsetX) && std::isfinite(r.shadowOffsetY))
    m_document->SetShadowOffset(r.shadowOffsetX, r.shadowOffsetY, false);
  props.SetScaleTexts(r.scalePage, r.scaleDrawing);
  if (std::isfinite(r.scale)) m_document->SetDrawingScale(r.scale);
  // The clamp works on the double, before the cast, because converting a value beyond the range of
  // int16_t is undefined: 50000.0 becomes 32767.
  if (std::isfinite(r.snapSensitivity))
    m_document->SetSnapSensitivity(static_cast<int16_t>(std::clamp(r.snapSensitivity, -32768.0, 32767.0)), false);
  m_document->GetTitleCell().SetText(r.title);
  m_document->GetAuthorCell().SetText(r.author);
  m_document->GetCompanyCell().SetText(r.company);
  m_document->GetDescriptionCell().SetText(r.description);
  m_document->GetSubjectCell().SetText(r.subject);
  props.SetScaleRatio(0, r.scaleRatio);
  ApplyPaper();
  ApplyLayers();
  for (size_t i = 0; i < r.colors.size(); ++i)
    m_document->GetColorTable()[i].color = KV_COLOR::FromRgb(r.colors[i] & 0xFFFFFF);
  ApplyDefaults();
  if (r.undoLimit > 0) m_document->SetUndoLimit(r.undoLimit);
}

void DocumentBuilder::RenumberFontsIn(CKVMasterGroup& container) {
  for (int32_t i = 0; i < container.GetPaintCount(); ++i) {
    CKVPaint* paint = container.GetPaintAt(i);
    // A group's members are visited first, and then the group's own text is treated like that of
    // any other paint.
    if (CKVGroup* group = paint->AsGroup()) RenumberFontsIn(*group);
    CKVText* text = paint->FindTextBlock();
    if (text == nullptr) continue;
    for (int32_t r = 0; r < text->GetCharacterRowCount(); ++r) {
      CKVCharacterRow* row = text->GetCharacterRow(r);
      // Until here the cell holds a stored font number, afterwards a face index. A row must
      // therefore pass once: if number 3 became face 7, a second pass would take the 7 for a font
      // number. A number that the font table lacks stays as it is.
      auto face = m_faceIndexes.find(row->m_font.GetInt());
      if (face == m_faceIndexes.end()) continue;
      row->m_font.SetInt(face->second);
      row->SetCharSet(m_fonts[face->first].charset);
    }
  }
}

void DocumentBuilder::RefillPatterns() {
  CKVPatternList& patterns = m_tables.GetIndexDecoder().GetPatternList();
  patterns.patterns.clear();
  patterns.InitBuiltIn();
}

void DocumentBuilder::MapFonts() {
  // Going through the map means that a font number listed twice keeps its last entry, and that
  // faces are looked up in the order of the numbers. Two numbers with the same face may share an
  // index.
  for (const KV1xFont& font : m_records.fonts) m_fonts[font.number] = {font.face, font.charset};
  CIndexDecoder& decoder = m_tables.GetIndexDecoder();
  for (const auto& [number, font] : m_fonts) m_faceIndexes[number] = decoder.FindOrAddFace(font.face);
}

void DocumentBuilder::RenumberFonts() {
  MapFonts();
  CKVCharacterRow& character = m_document->GetTextDefaults().character;
  auto face = m_faceIndexes.find(character.m_font.GetInt());
  if (face != m_faceIndexes.end()) {
    character.m_font.SetInt(face->second);
    character.SetCharSet(m_fonts[face->first].charset);
  }
  // The connectors made from line shapes stand on the pages by now and carry the shapes' text
  // rows, so this walk reaches them too.
  for (int32_t p = 0; p < m_document->GetPageCount(); ++p) RenumberFontsIn(*m_document->GetPageAt(p));
}

// Replaces a line shape by a self-routing connector that takes its id and its position in the
// container. The route is read while the shape is still in place; the shape is then taken out,
// copied from, and cleared at the end.
void DocumentBuilder::ConvertLineShape(const PendingLineShape& pending) {
  CKVShape& shape = *pending.shape;
  CKVMasterGroup& container = *pending.container;
  const int32_t index = container.IndexOfMember(&shape);
  if (index < 0) return;
  // The route runs from the end point (record 0) to the begin point (the last record); the rows
  // run from the begin point. Leading rows on the same point stand for one vertex.
  KVRouteDataVector route;
  if (CKVGeometry* section = shape.GetGeometry(0)) {
    for (int32_t r = 0; r < section->RowCount(); ++r) {
      // Row coordinates are relative to the shape, while the route needs those of the container,
      // so each point is converted while the shape still stands there.
      CKVSegment& row = *section->GetRow(r);
      KV_DPOINT point{row.GetXCell()->GetDouble(), row.GetYCell()->GetDouble()};
      shape.LocalToParent(point);
      // The test applies while the route has a single vertex: (0,0), (0,0), (5,0) gives two
      // vertices. Equal points further along the line are kept.
      if (route.size() == 1 && RoutePointsCoincide(route.front().point, point)) {
        route.front().point = point;
        continue;
      }
      KVRouteData vertex;
      vertex.point = point;
      route.push_back(std::move(vertex));
    }
  }
  std::reverse(route.begin(), route.end());
  std::unique_ptr<CKVPaint> taken;
  container.RemovePaint(&shape, taken);
  if (!taken) return;
  auto connector = std::make_unique<CKVSmartConnector>(container.GetOwnerInterface());
  connector->SetId(taken->GetId());
  CKVSmartConnector* made = connector.get();
  container.InsertPaintAt(index, std::move(connector));
  made->Initialize();
  // The shape is out of the container but still alive, since taken owns it until the function
  // ends; the copies below all read from it.
  made->CopyPlacement(shape);
  made->SetLayerDirect(shape.GetLayer());
  made->GetNameCell().SetText(shape.GetNameCell().GetText());
  made->GetDescriptionCell().SetText(shape.GetDescriptionCell().GetText());
  made->GetHyperlinkCell().SetInt(shape.GetHyperlinkCell().GetInt());
  made->AssignDrawAttributes(shape);
  made->AssignLineEndCells(shape);
  made->GetShowTextCell().SetBool(shape.GetShowTextCell().GetBool());
  if (CKVText* text = shape.FindTextBlock()) made->GetTextBlock()->AssignText(*text);
  SetFlowAroundObjects(*made, nullptr, false);
  KVSmartRouteState& state = made->GetRouteState();
  state.route = std::move(route);
  // The directions are worked out from the segments, so the route has to be in its final order by
  // now.
  SetDirectionsFromSegments(state.route);
  // A shape without geometry gives an empty route, which stays marked as not computed.
  state.routeComputed = !state.route.empty();
  // The copied cells' formulas are bound to the shape; compiled again from their text they
  // read the connector, before the shape they name is gone.
  made->RecompileFormulas(&shape, nullptr);
  // The shape leaves the model the way a deleted object does.
  taken->Clear(true);
}

// Walks the members, groups included, and tries to glue the ends of one-dimensional paints. One
// held end is enough to leave the whole paint alone, so its other end is not glued either.
void DocumentBuilder::GlueFreeEnds(CKVMasterGroup& container) {
  for (int32_t i = 0; i < container.GetPaintCount(); ++i) {
    CKVPaint& paint = *container.GetPaintAt(i);
    if (CKVGroup* group = paint.AsGroup()) GlueFreeEnds(*group);
    CKVEndPoints* ends = paint.GetEndPoints();
    // Has to stand before the calls of Version1EndIsHeld, which use the end points without a test
    // of their own.
    if (!paint.IsOneDimensional() || ends == nullptr) continue;
    // An end that follows a formula of its own stays as it is; one in the dynamic glue form
    // is free, since its target was in the link cells, which the version-1 form does not keep.
    if (Version1EndIsHeld(paint, true) || Version1EndIsHeld(paint, false)) continue;
    paint.AutoGlueEnds(nullptr, false, nullptr, nullptr, nullptr, nullptr);
  }
}

// Objects are made before their cells are read, with the frame of an empty object: once all is
// in, each takes the frame of what it holds (a group after its members), where hit tests,
// gluing and redrawing look for it.
void DocumentBuilder::RefreshFrames(CKVMasterGroup& container) {
  for (int32_t i = 0; i < container.GetPaintCount(); ++i) {
    CKVPaint& paint = *container.GetPaintAt(i);
    if (CKVGroup* group = paint.AsGroup()) RefreshFrames(*group);
    // Frames are renewed from the inside out, members, then text, then the paint, because the
    // outer frame takes in what lies inside. The page is told last, when the new frame stands.
    if (CKVText* text = paint.FindTextBlock()) text->UpdateLocalFrame();
    paint.UpdateLocalFrame();
    if (CKVPaintOwner* page = paint.GetPageOwner()) page->NoteMemberAreaChanged(&paint);
  }
}

// Runs the whole conversion of a document. All pages are made first, then their objects and
// formulas page by page, then the document's fields. Line shapes, fonts and the default style
// follow, and frames and glue come last, when nothing moves the objects any more.
void DocumentBuilder::Build(CKVProgressInterface* progress) {
  const int32_t pageCount = static_cast<int32_t>(m_records.pages.size());
  // A file without pages still announces one step, so the progress display is not given a count of
  // 0.
  if (progress != nullptr) progress->BeginSteps(std::max(pageCount, 1));
  // Every page exists before any object is read, so links to later pages find their ids; a
  // stored id that an earlier page of the document holds is replaced, and the links follow.
  const int32_t oldPageCount = m_document->GetPageCount();
  std::vector<CKVPage*> pages;
  for (const KV1xPage& stored : m_records.pages) {
    // Page number n stands for id n + 1, so number 0 gives id 1. A negative number or the largest
    // integer has no usable id: the page gets a new one and no entry in the map.
    const bool numbered = stored.number >= 0 && stored.number < std::numeric_limits<int32_t>::max();
    const int32_t storedId = numbered ? stored.number + 1 : 0;
    // The document's old pages are still there. If one of them has id 1, the file's page 1 takes
    // another id, and m_pageIds leads links from 1 to it.
    const int32_t pageId = storedId != 0 && m_document->FindPageById(storedId) == nullptr ? storedId : 0;
    // The new pages go in behind the old ones, so the old ones keep the first oldPageCount places
    // and can be removed below by deleting index 0 that many times.
    CKVPage* page = m_document->InsertPage(std::make_unique<CKVPage>(pageId), -1, false);
    if (page == nullptr) break;
    // emplace keeps an entry that is already there: when two stored pages have the same number,
    // links lead to the first.
    if (storedId != 0) m_pageIds.emplace(storedId, page->GetId());
    page->SetName(stored.name.empty() ? u"Page" + page->GetIdText() : stored.name);
    pages.push_back(page);
  }
  // What the document held before goes once the file's pages stand in its place.
  if (!pages.empty())
    for (int32_t i = 0; i < oldPageCount; ++i) m_document->DeletePage(0, false);
  for (size_t i = 0; i < pages.size(); ++i) {
    ReadObjects(m_records.pages[i].objects, *pages[i]);
    // Waits until the whole page is read, since a formula may name an object that comes later in
    // the file.
    RestorePendingFormulas();
    RestoreScaleFormulas();
    if (progress != nullptr) progress->Step();
  }
  ApplyDocumentFields();
  RefillPatterns();
  // Runs before RenumberFonts, so the text a connector takes over still holds stored font numbers
  // and is renumbered once, together with the rest.
  for (const PendingLineShape& pending : m_lineShapes) ConvertLineShape(pending);
  m_lineShapes.clear();
  RenumberFonts();
  AddDefaultStyle();
  for (int32_t p = 0; p < m_document->GetPageCount(); ++p) {
    // Gluing looks for objects by their frames, so a page's frames are brought up to date before
    // its ends are glued.
    RefreshFrames(*m_document->GetPageAt(p));
    GlueFreeEnds(*m_document->GetPageAt(p));
  }
}

// Does for masters what Build does for pages, one master at a time. Patterns and fonts are set up
// once before the loop, since all masters share the library's tables.
void DocumentBuilder::BuildMasters(const std::vector<KV1xMaster>& masters) {
  RefillPatterns();
  MapFonts();
  for (const KV1xMaster& stored : masters) {
    auto master = std::make_unique<CKVMasterObject>();
    master->SetName(stored.name);
    master->SetDescription(stored.description);
    CKVMasterObject* added = m_library->AddMaster(std::move(master));
    // The content is read on a page of its own, which takes the role of a document page for
    // the formulas, the connectors and the fonts, and then handed to the master.
    CKVPage scratch;
    AddObject(stored.content, scratch);
    RestorePendingFormulas();
    RestoreScaleFormulas();
    for (const PendingLineShape& pending : m_lineShapes) ConvertLineShape(pending);
    // The entries point at shapes on the scratch page, which ends with this pass, so none may stay
    // for the next master.
    m_lineShapes.clear();
    RefreshFrames(scratch);
    GlueFreeEnds(scratch);
    RenumberFontsIn(scratch);
    // One record gives one object, so index 0 is the whole content. A guide is kept as a service
    // object and not as a paint, so a master stored as a guide gets no content.
    if (scratch.GetPaintCount() > 0) {
      std::unique_ptr<CKVPaint> content;
      scratch.RemovePaint(scratch.GetPaintAt(0), content);
      // The content is given its new parent before the scratch page goes, so it does not keep that
      // page as its parent.
      if (content) content->SetParent(added);
      added->SetContent(std::move(content));
    }
    // Clears what was not handed over, such as a guide, while the page is still whole.
    scratch.DestroyChildren(true);
    scratch.DestroyServiceObjects(true);
  }
}

// Icon i from the strip's i-th square of 29 x 29 pixels (the first square for masters beyond
// the strip), scaled to 32 x 32.
void SetMasterIcons(CKVLibrary& library, const std::vector<uint8_t>& strip) {
  constexpr int32_t kStoredSide = 29;
  constexpr int32_t kIconSide = 32;
  KVImageRecord image;
  // A strip that does not decode or is smaller than one square leaves the masters' icons as they
  // are.
  if (!DecodeDibImage(strip.data(), strip.size(), image) || image.height < kStoredSide || image.width < kStoredSide)
    return;
  // A strip 90 pixels wide holds 3 squares and the last 3 pixels are ignored. The fourth master
  // and those after it then take square 0.
  const int32_t squares = image.width / kStoredSide;
  for (int32_t i = 0; i < library.GetMasterCount(); ++i) {
    const int32_t square = i < squares ? i : 0;
    auto icon = std::make_unique<KVImageRecord>();
    icon->width = kStoredSide;
    icon->height = kStoredSide;
    icon->rowSize = kStoredSide * 4;
    for (int32_t y = 0; y < kStoredSide; ++y) {
      // A pixel takes four bytes, so square 2 begins 2 * 29 * 4 = 232 bytes into the row. Only the
      // first 29 rows of the strip are used.
      const uint8_t* row = image.rows.data() + static_cast<size_t>(y) * image.rowSize + square * kStoredSide * 4;
      icon->rows.insert(icon->rows.end(), row, row + kStoredSide * 4);
    }
    ResizeImageRecord(icon, kIconSide, kIconSide);  // kept at 29 x 29 without a raster library
    library.GetMaster(i)->SetIcon(icon->rows.data(), 32, icon->height, icon->rowSize);
  }
}

}  // namespace

void BuildLibrary(const KV1xLibrary& records, CKVLibrary& library) {
  // The builder expects document records, so a library lends it a set with a version and fonts but
  // no pages. It has to live until BuildMasters has returned, because the builder keeps a
  // reference to it.
  KV1xDocument tables;
  tables.version = records.version;
  tables.fonts = records.fonts;
  library.SetTitle(records.info[0]);
  library.SetAuthor(records.info[1]);
  library.SetCompany(records.info[2]);
  library.SetDescription(records.info[3]);
  library.SetSubject(records.info[4]);
  DocumentBuilder(tables, library).BuildMasters(records.masters);
  // Icons are handed out by master index, so the masters must be in the library before this runs.
  if (!records.masters.empty()) SetMasterIcons(library, records.icons);
}

void BuildDocument(const KV1xDocument& records, CKVDocument& document, CKVProgressInterface* progress) {
  // A builder of its own for each call starts with empty lists and maps, so nothing carries over
  // from an earlier document.
  DocumentBuilder(records, document).Build(progress);
}

}  // namespace kvversion1

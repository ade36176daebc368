// The plain cell groups of an object read from their elements: transform, end points, display
// switches, locks, layer and double-click behaviour, and the rows of the control, connection-point
// variable and action tables, line, fill and shadow. Each cell goes to the current object's cell
// of the same property id.
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "formats/xml/reader/xml_read_state.h"
#include "formats/xml/reader/xml_tags.h"
#include "formats/xml/xml_arch.h"
#include "formats/xml/xml_value_slot.h"
#include "model/cells/objects/custom_prop.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/connectors/smart_connector.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/placed/end_points.h"
#include "platform/text_encoding.h"
#include "storage/bin_arch.h"

namespace {

// Picks the archive reader for a cell; a kind must fit the cell type behind the property id.
enum class KVXmlSectionCellKind { kDouble, kBool, kByte, kLong };

// One row joins an element to a cell: the tag finds the value slot, the id finds the object's cell
// and the kind picks the reader. A further plain cell in a group takes one more row in its table
// and no new code.
struct KVXmlSectionCell {
  int32_t tag;
  KVPropertyId id;
  KVXmlSectionCellKind kind;
};

using enum KVXmlSectionCellKind;

constexpr KVXmlSectionCell kXmlTransformCells[] = {
    {kXmlWidth, kPropWidth, kDouble},     {kXmlHeight, kPropHeight, kDouble},
    {kXmlGPinX, kPropGPinX, kDouble},     {kXmlGPinY, kPropGPinY, kDouble},
    {kXmlAngle, kPropAngle, kDouble},     {kXmlLocPinX, kPropLocPinX, kDouble},
    {kXmlLocPinY, kPropLocPinY, kDouble}, {kXmlFlipX, kPropFlipX, kBool},
    {kXmlFlipY, kPropFlipY, kBool}};
constexpr KVXmlSectionCell kXmlEndPointCells[] = {{kXmlBeginX, kPropBeginX, kDouble},
                                                  {kXmlBeginY, kPropBeginY, kDouble},
                                                  {kXmlEndX, kPropEndX, kDouble},
                                                  {kXmlEndY, kPropEndY, kDouble}};
// ResizeBehaviour is a small number in a byte cell, so it takes another kind than the switches
// beside it.
constexpr KVXmlSectionCell kXmlMiscCells[] = {
    {kXmlShowShapeHandles, kPropShowObjHandles, kBool}, {kXmlShowControlHandles, kPropShowCtrlHandles, kBool},
    {kXmlShowAlignBox, kPropShowAlignBox, kBool},       {kXmlNonPrinting, kPropNonPrinting, kBool},
    {kXmlShowText, kPropShowText, kBool},               {kXmlResizeBehaviour, kPropResizeBehaviour, kByte}};
constexpr KVXmlSectionCell kXmlProtectionCells[] = {
    {kXmlLockWidth, kPropLockWidth, kBool},   {kXmlLockHeight, kPropLockHeight, kBool},
    {kXmlLockMoveX, kPropLockMoveX, kBool},   {kXmlLockMoveY, kPropLockMoveY, kBool},
    {kXmlLockAspect, kPropLockAspect, kBool}, {kXmlLockCalcWH, kPropLockCalcWH, kBool},
    {kXmlLockRotate, kPropLockRotate, kBool}, {kXmlLockDelete, kPropLockDelete, kBool},
    {kXmlLockBegin, kPropLockBegin, kBool},   {kXmlLockEnd, kPropLockEnd, kBool},
    {kXmlLockVertex, kPropLockVertex, kBool}, {kXmlLockFlipX, kPropLockFlipX, kBool},
    {kXmlLockFlipY, kPropLockFlipY, kBool}};

// Runs through one table in order, reading each row's slot into the object's cell. The array is
// passed by reference, so N comes from the table itself and a longer table needs no change here.
template <size_t N>
void ReadXmlSectionCells(CKVXmlArch& archive, CKVPaint& object, CKVXmlSlotTable& slots,
                         const KVXmlSectionCell (&cells)[N]) {
  for (const KVXmlSectionCell& entry : cells) {
    CKVProperty* cell = object.GetPropertyCell(entry.id, -1, -1, nullptr);
    const KVXmlValueSlot* element = slots.GetSlot(entry.tag);
    switch (entry.kind) {
      case kDouble: archive.ReadDoubleCell(cell, element, entry.id); break;
      case kBool: archive.ReadBoolCell(cell, element, entry.id); break;
      case kByte: archive.ReadByteCell(cell, element, entry.id); break;
      case kLong: archive.ReadLongCell(cell, element, entry.id); break;
    }
  }
}

}  // namespace

void CKVXmlArch::ReadShapeTransform(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr) return;
  ReadXmlSectionCells(*this, *object, slots, kXmlTransformCells);
  // A placeholder carries its mark until its own transform places it.
  CKVProperty* description = object->GetPropertyCell(kPropObjDescription, -1, -1, nullptr);
  // Compared after the transform cells are read. The whole text must match, so an ordinary
  // description is left alone.
  if (description != nullptr && description->GetText() == u"$REM$") object->SetDescription(nullptr, u"");
}

void CKVXmlArch::ReadEndPoints(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr) return;
  // The glue data and end points must exist before the table is read, because ReadXmlSectionCells
  // asks the object for the BeginX to EndY cells straight away.
  object->EnsureGlueInfo(nullptr, nullptr);
  object->EnsureEndPoints();
  ReadXmlSectionCells(*this, *object, slots, kXmlEndPointCells);
}

void CKVXmlArch::ReadMisc(CKVXmlSlotTable& slots) {
  if (CKVPaint* object = m_read->cursor.object) ReadXmlSectionCells(*this, *object, slots, kXmlMiscCells);
}

void CKVXmlArch::ReadProtection(CKVXmlSlotTable& slots) {
  if (CKVPaint* object = m_read->cursor.object) {
    ReadXmlSectionCells(*this, *object, slots, kXmlProtectionCells);
  }
}

void CKVXmlArch::ReadLayerIndex(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr) return;
  CKVProperty* cell = object->GetPropertyCell(kPropLayer, -1, -1, nullptr);
  if (!ReadLongCell(cell, slots.GetSlot(kXmlLayerInd), kPropLayer)) return;
  // Layer numbers start at 1; a damaged index falls back to the first layer.
  if (cell != nullptr && cell->GetLong() <= 0) cell->SetLong(1);
}

void CKVXmlArch::ReadDblClick(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr) return;
  ReadByteCell(object->GetPropertyCell(kPropDblClick, -1, -1, nullptr), slots.GetSlot(kXmlDblClick),
               kPropDblClick);
}

void CKVXmlArch::ReadActionDblClick(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr) return;
  ReadByteCell(object->GetPropertyCell(kPropActionDblClick, -1, -1, nullptr),
               slots.GetSlot(kXmlActionDblClick), kPropActionDblClick);
}

namespace {

// A table row's IX, 1-based; 0 when absent or no number, so the row is appended.
int32_t XmlTableRowIndex(CKVXmlSlotTable& slots) {
  const KVXmlValueSlot* index = slots.GetSlot(CKVXmlSlotTable::kIndexSlot);
  if (index == nullptr || !index->value) return 0;
  // strtol gives 0 for text that starts with no number, which the range check turns into the
  // append case, like 0 or -1. The callers subtract 1: IX 3 asks for the row at position 2.
  long value = std::strtol(index->value->c_str(), nullptr, 10);
  return value >= 1 && value <= INT32_MAX ? static_cast<int32_t>(value) : 0;
}

}  // namespace

void CKVXmlArch::ReadControlRow(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr) return;
  int32_t index = XmlTableRowIndex(slots);
  // An IX that names an existing row refills that row; when the lookup gives null, a row is
  // appended at the end, whatever IX said. With two controls, IX 2 refills the second, while IX 7
  // adds a third.
  CKVControlRow* row = index >= 1 ? object->GetControl(index - 1) : nullptr;
  if (row == nullptr) {
    object->AppendControl(std::make_unique<CKVControlRow>());
    // The object owns the new row now, so it is fetched back by its place at the end. A null here
    // would leave the reads below without a target, hence the exception.
    row = object->GetControl(object->GetControlCount() - 1);
    if (row == nullptr) throw KVArchiveException(kArchiveErrorBadRowKind);
  }
  // A smart connector's controls steer its route; their cells keep the formulas they have.
  bool formulas = object->AsSmartConnector() == nullptr;
  // The flag goes to each of the seven reads; a cell added here needs it too, or a smart
  // connector's formula for it could be replaced.
  ReadDoubleCell(&row->x, slots.GetSlot(kXmlX), kPropControlsX, formulas);
  ReadDoubleCell(&row->y, slots.GetSlot(kXmlY), kPropControlsY, formulas);
  ReadDoubleCell(&row->xDyn, slots.GetSlot(kXmlXDyn), kPropControlsXDyn, formulas);
  ReadDoubleCell(&row->yDyn, slots.GetSlot(kXmlYDyn), kPropControlsYDyn, formulas);
  ReadByteCell(&row->xBehaviour, slots.GetSlot(kXmlXBehaviour), kPropControlsXBehaviour, formulas);
  ReadByteCell(&row->yBehaviour, slots.GetSlot(kXmlYBehaviour), kPropControlsYBehaviour, formulas);
  ReadTextCell(&row->comment, slots.GetSlot(kXmlComment), kPropControlsComment, formulas);
}

void CKVXmlArch::ReadConnectionRow(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr) return;
  int32_t index = XmlTableRowIndex(slots);
  CKVConnectionRow* row = index >= 1 ? object->GetConnectionPoint(index - 1) : nullptr;
  if (row == nullptr) {
    // The row is looked for at the end right after, so -1 has to mean insertion behind the last
    // row.
    object->InsertConnectionPoint(nullptr, std::make_unique<CKVConnectionRow>(), -1);
    row = object->GetConnectionPoint(object->GetConnectionPointCount() - 1);
    if (row == nullptr) throw KVArchiveException(kArchiveErrorBadRowKind);
  }
  // No formula flag is passed, so these cells follow the default of ReadDoubleCell, for smart
  // connectors too.
  ReadDoubleCell(&row->x, slots.GetSlot(kXmlX), kPropConnectX);
  ReadDoubleCell(&row->y, slots.GetSlot(kXmlY), kPropConnectY);
}

void CKVXmlArch::ReadVariableRow(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr) return;
  int32_t index = XmlTableRowIndex(slots);
  // Rows are matched as in ReadControlRow: IX 1 is position 0, and a row not found is appended.
  CKVVariableRow* row = index >= 1 ? object->GetVariable(index - 1) : nullptr;
  if (row == nullptr) {
    object->AppendVariable(std::make_unique<CKVVariableRow>());
    row = object->GetVariable(object->GetVariableCount() - 1);
    if (row == nullptr) throw KVArchiveException(kArchiveErrorBadRowKind);
  }
  ReadDoubleCell(&row->x, slots.GetSlot(kXmlX), kPropVariablesX);
  ReadDoubleCell(&row->y, slots.GetSlot(kXmlY), kPropVariablesY);
}

namespace {

// The documents before this version stored fill colours the other way round for patterns.
constexpr int32_t kXmlFillColorsSwappedBefore = 200;

// Pattern, then the two colours: for old documents with a pattern other than solid the
// foreground and pattern colours trade places.
void ReadXmlPatternCells(CKVXmlArch& archive, CKVPaint& object, CKVXmlSlotTable& slots, bool oldDocument,
                         KVPropertyId patternId, KVPropertyId patColorId, KVPropertyId colorId) {
  CKVProperty* pattern = object.GetPropertyCell(patternId, -1, -1, nullptr);
  // An object without the pattern cell takes none of the three values.
  if (pattern == nullptr) return;
  // The pattern has to be read before the colours, because the swap below depends on the value the
  // cell holds after this read.
  archive.ReadLongCell(pattern, slots.GetSlot(kXmlPattern), patternId);
  CKVProperty* patColor = object.GetPropertyCell(patColorId, -1, -1, nullptr);
  CKVProperty* color = object.GetPropertyCell(colorId, -1, -1, nullptr);
  // The target cells trade places, not the elements. In a version 150 document with pattern 2 the
  // PatColor element fills the cell of colorId and the Color element that of patColorId; with
  // pattern 1, or from version 200 on, both go straight.
  if (oldDocument && pattern->GetLong() != 1) std::swap(patColor, color);
  archive.ReadColorCell(patColor, slots.GetSlot(kXmlPatColor), patColorId);
  archive.ReadColorCell(color, slots.GetSlot(kXmlColor), colorId);
}

}  // namespace

void CKVXmlArch::ReadShapeFill(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr) return;
  // Version 199 counts as old and 200 as new. The document version must be known before a fill is
  // read, since the colours are sorted out while reading and not corrected here afterwards.
  ReadXmlPatternCells(*this, *object, slots, m_read->documentVersion < kXmlFillColorsSwappedBefore,
                      kPropFillPattern, kPropFillPatColor, kPropFillColor);
}

void CKVXmlArch::ReadShapeShadow(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr) return;
  ReadXmlPatternCells(*this, *object, slots, m_read->documentVersion < kXmlFillColorsSwappedBefore,
                      kPropShadowPattern, kPropShadowPatColor, kPropShadowColor);
}

void CKVXmlArch::ReadLineProperties(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr) return;
  // The pattern cell stands for the whole group: an object without it has its line element passed
  // over. From version 200 on this is reported, while older documents get no warning.
  CKVProperty* linePattern = object->GetPropertyCell(kPropLinePattern, -1, -1, nullptr);
  if (linePattern == nullptr) {
    if (m_read->documentVersion >= kXmlFillColorsSwappedBefore) AddWarning("Misplaced using of line properties");
    return;
  }
  ReadLongCell(object->GetPropertyCell(kPropLineBegin, -1, -1, nullptr), slots.GetSlot(kXmlLineBegin),
               kPropLineBegin);
  ReadLongCell(object->GetPropertyCell(kPropLineEnd, -1, -1, nullptr), slots.GetSlot(kXmlLineEnd), kPropLineEnd);
  ReadLongCell(object->GetPropertyCell(kPropLineEndsSize, -1, -1, nullptr), slots.GetSlot(kXmlLineEndSize),
               kPropLineEndsSize);
  ReadLongCell(linePattern, slots.GetSlot(kXmlLinePattern), kPropLinePattern);
  ReadLongCell(object->GetPropertyCell(kPropLineWeight, -1, -1, nullptr), slots.GetSlot(kXmlLineWeight),
               kPropLineWeight);
  ReadColorCell(object->GetPropertyCell(kPropLineColor, -1, -1, nullptr), slots.GetSlot(kXmlLineColor),
                kPropLineColor);
}

namespace {

// A plain object id written as a link value names the object the end is glued to: it gets the
// link formula, so the glue follows that object once every formula is set.
void GiveXmlLinkFormula(KVXmlValueSlot* element) {
  // A formula from the file wins over the plain id, and an element without a value is left for the
  // cell reader as it is.
  if (element == nullptr || !element->isSet || element->formula || !element->value) return;
  const std::string& text = *element->value;
  char* end = nullptr;
  long id = std::strtol(text.c_str(), &end, 10);
  // The whole text must be a positive number: "12" gets the link to object 12, while "12a", "0"
  // and "-4" are left as they were.
  if (end == text.c_str() || *end != '\0' || id <= 0 || id > INT32_MAX) return;
  // The slot itself is changed, so the cell read that follows in ReadConnectInfo sees the formula.
  element->SetFormula(kvplatform::Utf16ToUtf8String(GlueLinkFormulaText(static_cast<int32_t>(id))));
}

}  // namespace

void CKVXmlArch::ReadConnectInfo(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr) return;
  // The connect cells are looked up below, so the glue data must be in place first.
  object->EnsureGlueInfo(nullptr, nullptr);
  KVXmlValueSlot* begin = slots.GetSlot(kXmlConnectBegin);
  KVXmlValueSlot* end = slots.GetSlot(kXmlConnectEnd);
  // Both slots must have their formula before ReadLongCell runs; done later, the cells would have
  // been read from the plain ids, with no link to follow.
  GiveXmlLinkFormula(begin);
  GiveXmlLinkFormula(end);
  ReadLongCell(object->GetPropertyCell(kPropConnectObjBegin, -1, -1, nullptr), begin, kPropConnectObjBegin);
  ReadLongCell(object->GetPropertyCell(kPropConnectObjEnd, -1, -1, nullptr), end, kPropConnectObjEnd);
  // The connect types are read straight from their slots; the link step is for the two object ids.
  ReadByteCell(object->GetPropertyCell(kPropConnectTypeBegin, -1, -1, nullptr), slots.GetSlot(kXmlConnectTypeBegin),
               kPropConnectTypeBegin);
  ReadByteCell(object->GetPropertyCell(kPropConnectTypeEnd, -1, -1, nullptr), slots.GetSlot(kXmlConnectTypeEnd),
               kPropConnectTypeEnd);
}

void CKVXmlArch::ReadShapeHyperlink(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr) return;
  // The object hands out its hyperlink cell directly instead of by property id, and
  // SetIntegerValue fills it without one.
  SetIntegerValue(&object->GetHyperlinkCell(), slots.GetSlot(kXmlHyperlink));
}

void CKVXmlArch::ReadShapeDescription(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr) return;
  const KVXmlValueSlot* element = slots.GetSlot(kXmlDesc);
  // A missing element keeps the description the object has; an element that is set but has no
  // value clears it.
  if (element == nullptr || !element->isSet) return;
  object->SetDescription(nullptr, element->value ? kvplatform::Utf8ToUtf16String(*element->value) : u"");
}

void CKVXmlArch::ReadActionRow(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr) return;
  int32_t index = XmlTableRowIndex(slots);
  // Two elements with IX 1 share one row: the first appends it to an empty table and the second
  // finds it at position 0.
  CKVActionRow* row = index >= 1 ? object->GetAction(index - 1) : nullptr;
  if (row == nullptr) {
    object->AppendAction(std::make_unique<CKVActionRow>());
    row = object->GetAction(object->GetActionCount() - 1);
    if (row == nullptr) throw KVArchiveException(kArchiveErrorBadRowKind);
  }
  ReadByteCell(&row->action, slots.GetSlot(kXmlAction), kPropActionsAction);
  ReadTextCell(&row->menu, slots.GetSlot(kXmlMenu), kPropActionsMenu);
  ReadTextCell(&row->prompt, slots.GetSlot(kXmlPrompt), kPropActionsPrompt);
  ReadBoolCell(&row->checked, slots.GetSlot(kXmlChecked), kPropActionsChecked);
  ReadBoolCell(&row->disabled, slots.GetSlot(kXmlDisabled), kPropActionsDisabled);
}

void CKVXmlArch::ReadCustomPropRow(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object == nullptr) return;
  int32_t index = XmlTableRowIndex(slots);
  // A row found here keeps its label for now; the clearing below is for a row made by this call.
  CKVCustomProp* row = index >= 1 ? object->GetCustomProp(index - 1) : nullptr;
  if (row == nullptr) {
    object->InsertCustomPropRow(nullptr, std::make_unique<CKVCustomProp>(), -1);
    row = object->GetCustomProp(object->GetCustomPropCount() - 1);
    if (row == nullptr) throw KVArchiveException(kArchiveErrorBadRowKind);
    // The writer leaves empty cells out: a row without a Label element had an empty label, not
    // the one a new row is given.
    row->label.SetText(std::u16string());
  }
  // The label is read after the clearing, so a Label element still sets it. The other way round,
  // the text just read would be lost.
  ReadTextCell(&row->label, slots.GetSlot(kXmlLabel), kPropCustomPropLabel);
  ReadTextCell(&row->prompt, slots.GetSlot(kXmlPrompt), kPropCustomPropPrompt);
  ReadByteCell(&row->type, slots.GetSlot(kXmlType), kPropCustomPropType);
  ReadTextCell(&row->format, slots.GetSlot(kXmlFormat), kPropCustomPropFormat);
  ReadTextCell(&row->value, slots.GetSlot(kXmlValue), kPropCustomPropValue);
  ReadBoolCell(&row->invisible, slots.GetSlot(kXmlInvisible), kPropCustomPropInvisible);
  ReadBoolCell(&row->verify, slots.GetSlot(kXmlVerify), kPropCustomPropVerify);
}

// The cell sections of a shape: placement, ends, layer, behaviour, locks, line and fill.
#include "formats/visio/visio_units.h"
#include "formats/visio/visio_writer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_tag_saver.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"

void CVisioDrawingWriter::WriteResizeMode(CKVPaint& paint) {
  const int32_t behaviour = CellInt(paint, kPropResizeBehaviour);
  // Behaviours 0, 1 and 2 become 2, 1 and 0; any other value gives a cell with empty text.
  if (behaviour >= 0 && behaviour <= 2) {
    WriteIntCell(u"ResizeMode", 2 - behaviour);
  } else {
    WriteTextCell(u"ResizeMode", u"");
  }
}

// Writes the placement in inches with y turned upwards. The pin is measured from the bottom of the
// parent, the local pin from the bottom of the shape itself. With a parent height of 2794 and a
// pin y of 254, PinY is 2540 / 254 = 10; with a shape height of 508 and a local pin y of 127,
// LocPinY is 381 / 254 = 1.5.
void CVisioDrawingWriter::WriteXForm(CKVPaint& paint) {
  const double height = CellDouble(paint, kPropHeight);
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"XForm");
  WriteCell(u"PinX", CellDouble(paint, kPropGPinX) / kVisioUnitsPerInch);
  WriteCell(u"PinY", (ParentHeight(paint) - CellDouble(paint, kPropGPinY)) / kVisioUnitsPerInch);
  WriteCell(u"Width", CellDouble(paint, kPropWidth) / kVisioUnitsPerInch);
  WriteCell(u"Height", height / kVisioUnitsPerInch);
  WriteCell(u"LocPinX", CellDouble(paint, kPropLocPinX) / kVisioUnitsPerInch);
  WriteCell(u"LocPinY", (height - CellDouble(paint, kPropLocPinY)) / kVisioUnitsPerInch);
  // The sign changes because the two angles turn opposite ways; the value is already in radians
  // and takes no length factor.
  WriteUnitCell(u"Angle", u"RAD", -CellDouble(paint, kPropAngle));
  WriteIntCell(u"FlipX", CellInt(paint, kPropFlipX));
  WriteIntCell(u"FlipY", CellInt(paint, kPropFlipY));
  WriteResizeMode(paint);
}

void CVisioDrawingWriter::WriteXForm1D(CKVPaint& paint) {
  // The test comes before the tag is opened, so a shape that is not one-dimensional gets no
  // XForm1D element, not even an empty one.
  if (!paint.IsOneDimensional()) return;
  const double parent = ParentHeight(paint);
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"XForm1D");
  WriteCell(u"BeginX", CellDouble(paint, kPropBeginX) / kVisioUnitsPerInch);
  // Both ends are measured from the bottom of the parent, the same base as PinY, so ends and pin
  // stay in one coordinate system.
  WriteCell(u"BeginY", (parent - CellDouble(paint, kPropBeginY)) / kVisioUnitsPerInch);
  WriteCell(u"EndX", CellDouble(paint, kPropEndX) / kVisioUnitsPerInch);
  WriteCell(u"EndY", (parent - CellDouble(paint, kPropEndY)) / kVisioUnitsPerInch);
}

void CVisioDrawingWriter::WriteLayerMem(CKVPaint& paint) {
  const int32_t count = m_document.GetLayerCount();
  const int32_t layer = CellInt(paint, kPropLayer);
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"LayerMem");
  // With 5 layers, layer 3 is written as 2, and a number past the range, such as 7, as 4.
  WriteIntCell(u"LayerMember", layer >= 0 && layer < count ? layer - 1 : count - 1);
}

void CVisioDrawingWriter::WriteMisc(CKVPaint& paint) {
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"Misc");
  // The model's show flags turn into Visio's opposite ones. A missing cell reads as 0 and so
  // writes 1 in the four inverted cells. Values other than 0 and 1 are split: 2 writes 1 for
  // NoObjHandles and NoAlignBox but 0 for NoCtlHandles and HideText.
  WriteIntCell(u"NoObjHandles", CellInt(paint, kPropShowObjHandles) == 1 ? 0 : 1);
  WriteIntCell(u"NoAlignBox", CellInt(paint, kPropShowAlignBox) == 1 ? 0 : 1);
  WriteIntCell(u"NonPrinting", CellInt(paint, kPropNonPrinting) != 0 ? 1 : 0);
  WriteIntCell(u"NoCtlHandles", CellInt(paint, kPropShowCtrlHandles) == 0 ? 1 : 0);
  WriteIntCell(u"HideText", CellInt(paint, kPropShowText) == 0 ? 1 : 0);
}

void CVisioDrawingWriter::WriteProtection(CKVPaint& paint) {
  struct Lock {
    const char16_t* name;
    KVPropertyId id;
  };
  constexpr Lock kLocks[] = {
      {u"LockWidth", kPropLockWidth},   {u"LockHeight", kPropLockHeight},
      {u"LockAspect", kPropLockAspect}, {u"LockMoveX", kPropLockMoveX},
      {u"LockMoveY", kPropLockMoveY},   {u"LockRotate", kPropLockRotate},
      {u"LockBegin", kPropLockBegin},   {u"LockEnd", kPropLockEnd},
      {u"LockVtxEdit", kPropLockVertex}, {u"LockCalcWH", kPropLockCalcWH},
      {u"LockDelete", kPropLockDelete}};
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"Protection");
  // Just the value 1 counts as locked. A missing cell reads as 0, so the section still holds a
  // number for each lock in the table.
  for (const Lock& lock : kLocks) WriteIntCell(lock.name, CellInt(paint, lock.id) == 1 ? 1 : 0);
}

void CVisioDrawingWriter::WriteLine(CKVPaint& paint) {
  CKVProperty* color = paint.GetPropertyCell(kPropLineColor, -1, -1, nullptr);
  // The model keeps one size for both line ends, so the same converted number goes into
  // EndArrowSize and BeginArrowSize.
  const int32_t size = VisioArrowSizeOf(CellInt(paint, kPropLineEndsSize));
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"Line");
  WriteCell(u"LineWeight", CellDouble(paint, kPropLineWeight) / kVisioUnitsPerInch);
  WriteTextCell(u"LineColor", color != nullptr ? ColorText(color->GetColor()) : u"0");
  WriteIntCell(u"LinePattern", VisioLinePatternOf(CellInt(paint, kPropLinePattern)));
  WriteCell(u"Rounding", CellDouble(paint, kPropCornersRounding) / kVisioUnitsPerInch);
  WriteIntCell(u"EndArrowSize", size);
  WriteIntCell(u"BeginArrow", VisioArrowOf(CellInt(paint, kPropLineBegin)));
  WriteIntCell(u"EndArrow", VisioArrowOf(CellInt(paint, kPropLineEnd)));
  WriteIntCell(u"BeginArrowSize", size);
  // The model's value is on a scale of 100: 40 is written as 0.4.
  WriteCell(u"LineColorTrans", CellDouble(paint, kPropLineAlpha) * 0.01);
}

void CVisioDrawingWriter::WriteFillCells(CKVPaint& paint, const KVVisioFillCells& cells) {
  // With pattern 1 the main colour goes to the foreground cell and the pattern colour to the
  // background cell; with any other pattern value the two colours change places.
  const bool solid = CellInt(paint, cells.pattern) == 1;
  auto colour = [&](KVPropertyId id) {
    CKVProperty* cell = paint.GetPropertyCell(id, -1, -1, nullptr);
    // A paint without the colour cell gets the text 0, so the element is written in either case.
    return cell != nullptr ? ColorText(cell->GetColor()) : std::u16string(u"0");
  };
  WriteTextCell(cells.background, colour(solid ? cells.patternColor : cells.color));
  WriteCell(std::u16string(cells.background) + u"Trans", CellDouble(paint, cells.patternAlpha) * 0.01);
  WriteTextCell(cells.foreground, colour(solid ? cells.color : cells.patternColor));
  WriteCell(std::u16string(cells.foreground) + u"Trans", CellDouble(paint, cells.alpha) * 0.01);
  WriteIntCell(cells.patternName, VisioFillPatternOf(CellInt(paint, cells.pattern)));
}

void CVisioDrawingWriter::WriteFill(CKVPaint& paint) {
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"Fill");
  // The values must follow the member order of KVVisioFillCells. The ids are plain integers there,
  // so two swapped ones would still compile and write the wrong property.
  WriteFillCells(paint, {u"FillBkgnd", u"FillForegnd", u"FillPattern", kPropFillPattern,
                         kPropFillColor, kPropFillPatColor, kPropFillAlpha, kPropFillPatAlpha});
  WriteFillCells(paint, {u"ShdwBkgnd", u"ShdwForegnd", u"ShdwPattern", kPropShadowPattern,
                         kPropShadowColor, kPropShadowPatColor, kPropShadowAlpha,
                         kPropShadowPatAlpha});
}

// Drawables as Shape elements: placement, behaviour and protection cells, the row sections, the
// fill and line attributes, geometry or route, end points, text, and the members of a group.
#include <array>

#include "formats/xml/xml_arch.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"

namespace {

// An unlisted kind gives "" and not null, so WriteShape still has a valid string to pass for Type.
// GeometryRowName answers null instead, because there the caller drops the whole row.
const char* ShapeTypeName(int32_t kind) {
  switch (kind) {
    case kKindGroup: return "Group";
    case kKindShape: return "Shape";
    case kKindConnector: return "Connector";
    case kKindSmartConnector: return "SmartConnector";
    case kKindOlePaint: return "OleObj";
    case kKindVFPicture: return "VectorPicture";
    case kKindRasterPicture: return "RasterPicture";
    case kKindMFPicture: return "VectorPictureMF";
    case kKindPictPicture: return "VectorPicturePICT";
    default: return "";
  }
}

// Pairs of element name and cell id, handed to WriteCells as a whole. The names are the file's
// vocabulary and the ids the model's, so the two may differ, as ShowShapeHandles and
// kPropShowObjHandles do below.
constexpr KVXmlCellName kShapeTransformCells[] = {
    {"Width", kPropWidth},   {"Height", kPropHeight}, {"Angle", kPropAngle},
    {"GPinX", kPropGPinX},   {"GPinY", kPropGPinY},   {"FlipX", kPropFlipX},
    {"FlipY", kPropFlipY},   {"LocPinX", kPropLocPinX}, {"LocPinY", kPropLocPinY}};
// Same nine element names as the shape's table but with the text block's ids. In the file the two
// differ just by where their Transform stands: directly in Shape, or inside Text.
constexpr KVXmlCellName kTextTransformCells[] = {
    {"Width", kPropTextWidth},   {"Height", kPropTextHeight}, {"Angle", kPropTextAngle},
    {"GPinX", kPropTextGPinX},   {"GPinY", kPropTextGPinY},   {"FlipX", kPropTextFlipX},
    {"FlipY", kPropTextFlipY},   {"LocPinX", kPropTextPinX},  {"LocPinY", kPropTextPinY}};
constexpr KVXmlCellName kMiscCells[] = {
    {"ShowShapeHandles", kPropShowObjHandles}, {"ShowControlHandles", kPropShowCtrlHandles},
    {"ShowAlignBox", kPropShowAlignBox},       {"ShowText", kPropShowText},
    {"NonPrinting", kPropNonPrinting},         {"ResizeBehaviour", kPropResizeBehaviour}};
constexpr KVXmlCellName kProtectionCells[] = {
    {"LockWidth", kPropLockWidth},   {"LockHeight", kPropLockHeight}, {"LockMoveX", kPropLockMoveX},
    {"LockMoveY", kPropLockMoveY},   {"LockBegin", kPropLockBegin},   {"LockEnd", kPropLockEnd},
    {"LockVertex", kPropLockVertex}, {"LockFlipX", kPropLockFlipX},   {"LockFlipY", kPropLockFlipY},
    {"LockRotate", kPropLockRotate}, {"LockDelete", kPropLockDelete}, {"LockAspect", kPropLockAspect},
    {"LockCalcWH", kPropLockCalcWH}};
constexpr KVXmlCellName kBehaviourCells[] = {{"LayerInd", kPropLayer},
                                           {"Hyperlink", kPropHyperlink},
                                           {"DblClick", kPropDblClick},
                                           {"ActionDblClick", kPropActionDblClick},
                                           {"Desc", kPropObjDescription}};
// This table and those for controls, connections, custom properties and variables describe one row
// of a section; WriteRowSections passes them with a row index, where the shape-wide tables go with
// -1.
constexpr KVXmlCellName kActionCells[] = {{"Action", kPropActionsAction},
                                        {"Menu", kPropActionsMenu},
                                        {"Prompt", kPropActionsPrompt},
                                        {"Checked", kPropActionsChecked},
                                        {"Disabled", kPropActionsDisabled}};
constexpr KVXmlCellName kControlCells[] = {
    {"X", kPropControlsX},       {"Y", kPropControlsY},
    {"XDyn", kPropControlsXDyn}, {"YDyn", kPropControlsYDyn},
    {"XBehaviour", kPropControlsXBehaviour}, {"YBehaviour", kPropControlsYBehaviour},
    {"Comment", kPropControlsComment}};
constexpr KVXmlCellName kConnectionCells[] = {{"X", kPropConnectX}, {"Y", kPropConnectY}};
constexpr KVXmlCellName kCustomPropCells[] = {
    {"Format", kPropCustomPropFormat}, {"Invisible", kPropCustomPropInvisible},
    {"Label", kPropCustomPropLabel},   {"Prompt", kPropCustomPropPrompt},
    {"Type", kPropCustomPropType},     {"Value", kPropCustomPropValue},
    {"Verify", kPropCustomPropVerify}};
constexpr KVXmlCellName kVariableCells[] = {{"X", kPropVariablesX}, {"Y", kPropVariablesY}};
// Fill and shadow use the same three names, so WriteFillFormat has to keep them in separate Fill
// and Shadow elements.
constexpr KVXmlCellName kFillCells[] = {
    {"Color", kPropFillColor}, {"Pattern", kPropFillPattern}, {"PatColor", kPropFillPatColor}};
constexpr KVXmlCellName kShadowCells[] = {
    {"Color", kPropShadowColor}, {"Pattern", kPropShadowPattern}, {"PatColor", kPropShadowPatColor}};
constexpr KVXmlCellName kEndPointCells[] = {
    {"BeginX", kPropBeginX}, {"BeginY", kPropBeginY}, {"EndX", kPropEndX}, {"EndY", kPropEndY}};
constexpr KVXmlCellName kConnectInfoCells[] = {{"ConnectBegin", kPropConnectObjBegin},
                                             {"ConnectEnd", kPropConnectObjEnd},
                                             {"ConnectTypeBegin", kPropConnectTypeBegin},
                                             {"ConnectTypeEnd", kPropConnectTypeEnd}};
// These cells live in a paragraph row, so WriteParagraph fetches them with GetCellById from the
// row and not through WriteCells.
constexpr KVXmlCellName kParagraphCells[] = {
    {"HAlign", kPropParaHAlign},       {"LeftInd", kPropParaLeftInd},
    {"RightInd", kPropParaRightInd},   {"FirstInd", kPropParaFirstInd},
    {"BeforeSpacing", kPropParaBeforeSpacing}, {"AfterSpacing", kPropParaAfterSpacing},
    {"LineSpacing", kPropParaLineSpacing}};
// Font and hyperlink are left out on purpose of this table: WriteCharacter writes the font as a
// font table number, and the hyperlink under conditions of its own.
constexpr KVXmlCellName kCharacterCells[] = {
    {"Size", kPropCharSize}, {"Color", kPropCharColor},     {"Language", kPropCharLanguage},
    {"CharStyle", kPropCharStyle}, {"Pos", kPropCharPos}, {"Spacing", kPropCharSpacing}};
constexpr KVXmlCellName kTextBlockCells[] = {
    {"VAlign", kPropVerticalAlign}, {"TopMargin", kPropTopMargin},
    {"BottomMargin", kPropBottomMargin}, {"LeftMargin", kPropLeftMargin},
    {"RightMargin", kPropRightMargin}, {"TextBkgnd", kPropTextBkgnd}};
// The position here is the cell's slot in WriteGeometryRow, computed as id minus kPropGeometryX.
// The order must therefore follow the ids, which have to be consecutive from kPropGeometryX on;
// the length also sizes the slot array there.
constexpr const char* kGeometryCellNames[] = {"X", "Y", "A", "B", "C", "D"};

// Null marks a row kind that has no element in the file; WriteGeometryRow then writes nothing for
// it.
const char* GeometryRowName(uint8_t kind) {
  switch (kind) {
    case kRowStart: return "Start";
    case kRowLineTo: return "LineTo";
    case kRowArcTo: return "ArcTo";
    case kRowEllipseTo: return "EllipseTo";
    case kRowSplineKnot: return "SplineKnot";
    case kRowSplineStart: return "SplineStart";
    default: return nullptr;
  }
}

}  // namespace

// Writes one drawable as a complete Shape element. The As... and Find... calls decide which parts
// apply: a null answer leaves that part out. A group's members are written last but before the end
// tag, so they nest inside the group's own element.
void CKVXmlArch::WriteShape(CKVPaint& paint) {
  m_output->OpenStartTag("Shape");
  m_output->IntAttribute("ID", paint.GetId());
  m_output->IntAttribute("SubID", paint.GetSubId());
  // A drawable without a name cell, or with an empty name, gets no Name attribute at all. Like ID
  // and Type, it has to be written before CloseStartTagForChildren ends the start tag.
  if (CKVProperty* name = paint.GetPropertyCell(kPropObjName, -1, -1, nullptr);
      name != nullptr && !name->GetText().empty()) {
    TextAttribute("Name", name->GetText());
  }
  m_output->Attribute("Type", ShapeTypeName(paint.GetKindCode()));
  m_output->CloseStartTagForChildren();
  WriteTransform(paint, false);
  WriteMisc(paint);
  WriteProtection(paint);
  // Unlike the misc and protection cells, these have no element around them and stand directly in
  // Shape.
  WriteCells(paint, kBehaviourCells, -1);
  WriteRowSections(paint);
  WriteScriptElement(paint);
  if (paint.AsDrawPaint() != nullptr) {
    WriteFillFormat(paint);
    WriteLineProperties(paint);
  }
  // The connector test comes first and excludes the other branch, so a smart connector gets its
  // Geometries from the computed route and can't get a second one from geometry sections.
  if (CKVSmartConnector* connector = paint.AsSmartConnector()) {
    WriteRouteGeometry(*connector);
  } else if (paint.AsShape() != nullptr) {
    WriteGeometries(paint);
  }
  WritePictureResource(paint);
  WriteOleData(paint);
  WriteEndPoints(paint);
  if (CKVText* text = paint.FindTextBlock()) WriteText(*text);
  if (CKVGroup* group = paint.AsGroup()) WriteContainer(*group);
  m_output->EndElement("Shape");
}

// The flag picks the cell ids and has to match the owner: true for a text block, as in WriteText,
// false for a drawable. The -1 says that the cells belong to no row.
void CKVXmlArch::WriteTransform(CKVSIOwner& owner, bool text) {
  m_output->StartElement("Transform");
  if (text) {
    WriteCells(owner, kTextTransformCells, -1);
  } else {
    WriteCells(owner, kShapeTransformCells, -1);
  }
  m_output->EndElement("Transform");
}

void CKVXmlArch::WriteMisc(CKVPaint& paint) {
  m_output->StartElement("Misc");
  WriteCells(paint, kMiscCells, -1);
  m_output->EndElement("Misc");
}

void CKVXmlArch::WriteProtection(CKVPaint& paint) {
  m_output->StartElement("Protection");
  WriteCells(paint, kProtectionCells, -1);
  m_output->EndElement("Protection");
}

// Writes the five row sections by one loop over a local table, so a new kind of section needs a
// cell table and a line here. A section without rows leaves no trace in the file, not even an
// empty list element.
void CKVXmlArch::WriteRowSections(CKVPaint& paint) {
  struct RowSection {
    const char* list;
    const char* row;
    int32_t count;
    const KVXmlCellName* cells;
    // The pointer above has lost the array's length, so it travels beside it and goes to the
    // WriteCells overload that takes a count.
    size_t cellCount;
  };
  // The row counts are read here, once, before the first section is written; the rows must not
  // change while the loop runs.
  const RowSection sections[] = {
      {"Actions", "Act", paint.GetActionCount(), kActionCells, std::size(kActionCells)},
      {"Controls", "Control", paint.GetControlCount(), kControlCells, std::size(kControlCells)},
      {"Connections", "Connection", paint.GetConnectionPointCount(), kConnectionCells,
       std::size(kConnectionCells)},
      {"CustomProps", "CustomProp", paint.GetCustomPropCount(), kCustomPropCells,
       std::size(kCustomPropCells)},
      {"Variables", "Variable", paint.GetVariableCount(), kVariableCells, std::size(kVariableCells)}};
  for (const RowSection& section : sections) {
    if (section.count <= 0) continue;
    m_output->StartElement(section.list);
    for (int32_t row = 0; row < section.count; ++row) {
      m_output->OpenStartTag(section.row);
      // Rows count from 0 in the model and from 1 in the file: row 0 is written as IX 1, while
      // WriteCells below still gets 0.
      m_output->IntAttribute("IX", row + 1);
      m_output->CloseStartTagForChildren();
      WriteCells(paint, section.cells, section.cellCount, row);
      m_output->EndElement(section.row);
    }
    m_output->EndElement(section.list);
  }
}

void CKVXmlArch::WriteFillFormat(CKVSIOwner& owner) {
  m_output->StartElement("FillFormat");
  m_output->StartElement("Fill");
  WriteCells(owner, kFillCells, -1);
  m_output->EndElement("Fill");
  m_output->StartElement("Shadow");
  WriteCells(owner, kShadowCells, -1);
  m_output->EndElement("Shadow");
  m_output->EndElement("FillFormat");
}

// The three pen cells are nested in LinePen and the line end cells follow beside it. Because of
// the two levels the cells are written singly and not from a table.
void CKVXmlArch::WriteLineProperties(CKVSIOwner& owner) {
  m_output->StartElement("LineProperties");
  m_output->StartElement("LinePen");
  WriteOwnerCell("LinePattern", owner, kPropLinePattern);
  WriteOwnerCell("LineWeight", owner, kPropLineWeight);
  WriteOwnerCell("LineColor", owner, kPropLineColor);
  m_output->EndElement("LinePen");
  WriteOwnerCell("LineBegin", owner, kPropLineBegin);
  WriteOwnerCell("LineEnd", owner, kPropLineEnd);
  WriteOwnerCell("LineEndSize", owner, kPropLineEndsSize);
  m_output->EndElement("LineProperties");
}

// Writes the geometry sections of a shape, with formulas and values taken from the model's cells.
// A drawable that is no shape, or has no sections, gets no Geometries element.
void CKVXmlArch::WriteGeometries(CKVPaint& paint) {
  CKVShape* shape = paint.AsShape();
  if (shape == nullptr || shape->GetGeometryCount() == 0) return;
  m_output->StartElement("Geometries");
  for (int32_t s = 0; s < shape->GetGeometryCount(); ++s) {
    CKVGeometry* section = shape->GetGeometry(s);
    // A missing section is skipped but keeps its number: if the first of two is null, the second
    // is still written as IX 2.
    if (section == nullptr) continue;
    m_output->OpenStartTag("Geom");
    m_output->IntAttribute("IX", s + 1);
    m_output->CloseStartTagForChildren();
    WriteCellElement("Visible", section->GetVisibleCell(), &paint);
    WriteCellElement("Filled", section->GetFilledCell(), &paint);
    // Every row takes a number, written or not, so the numbers name the same rows as in the model.
    for (int32_t r = 0; r < section->RowCount(); ++r) {
      if (CKVSegment* row = section->GetRow(r)) WriteGeometryRow(paint, *row, r + 1);
    }
    m_output->EndElement("Geom");
  }
  m_output->EndElement("Geometries");
}

// Writes one row under the number the caller gives. The cells are first sorted into slots and then
// written in the order of kGeometryCellNames, so the order in which VisitCells reports them
// doesn't matter.
void CKVXmlArch::WriteGeometryRow(CKVSIOwner& owner, CKVSegment& row, int32_t number) {
  const char* name = GeometryRowName(row.GetKind());
  if (name == nullptr) return;
  // The braces set all slots to null, so a cell the row doesn't report is passed on below as null
  // and not as a stray pointer.
  std::array<CKVProperty*, std::size(kGeometryCellNames)> cells{};
  row.VisitCells([&](CKVProperty& cell, KVPropertyId id) {
    // For example, an id two above kPropGeometryX gives slot 2, the cell named "A". The
    // subtraction is done in signed integers so that a lower id turns negative and fails the range
    // test.
    int32_t slot = static_cast<int32_t>(id) - kPropGeometryX;
    // Ids outside the six geometry cells are ignored; without the test they would write past the
    // array.
    if (slot >= 0 && slot < static_cast<int32_t>(cells.size())) cells[static_cast<size_t>(slot)] = &cell;
  });
  m_output->OpenStartTag(name);
  m_output->IntAttribute("IX", number);
  m_output->CloseStartTagForChildren();
  // An arc row keeps C and D in the model, but the format's arc has only X, Y, A and B.
  size_t written = 4;
  // The default of four stands for arcs and both spline rows. An ellipse needs all six, and a
  // start or a line has just its point, X and Y.
  if (row.GetKind() == kRowEllipseTo) written = 6;
  if (row.GetKind() == kRowStart || row.GetKind() == kRowLineTo) written = 2;
  for (size_t i = 0; i < written; ++i) WriteCellElement(kGeometryCellNames[i], cells[i], &owner);
  m_output->EndElement(name);
}

// Turns the connector's stored route into a single geometry: the first point becomes Start, the
// others LineTo. A route of three points gives Start with IX 1 and LineTo with IX 2 and 3. An
// empty route writes nothing, so WriteShape leaves such a connector without Geometries.
void CKVXmlArch::WriteRouteGeometry(CKVSmartConnector& connector) {
  const KVRouteDataVector& route = connector.GetRouteState().route;
  if (route.empty()) return;
  m_output->StartElement("Geometries");
  m_output->OpenStartTag("Geom");
  m_output->IntAttribute("IX", 1);
  m_output->CloseStartTagForChildren();
  // A route has no cells for these two, so both are written as fixed values.
  m_output->ValueElement("Visible", "TRUE");
  m_output->ValueElement("Filled", "TRUE");
  for (size_t i = 0; i < route.size(); ++i) {
    const char* name = i == 0 ? "Start" : "LineTo";
    m_output->OpenStartTag(name);
    m_output->IntAttribute("IX", static_cast<int64_t>(i + 1));
    m_output->CloseStartTagForChildren();
    // Route points are plain numbers and not cells, hence DoubleElement where WriteGeometryRow
    // uses WriteCellElement.
    DoubleElement("X", route[i].point.x);
    DoubleElement("Y", route[i].point.y);
    m_output->EndElement(name);
  }
  m_output->EndElement("Geom");
  m_output->EndElement("Geometries");
}

// A drawable without end points gets neither element. ConnectInfo follows EndPoints as a sibling
// and needs glue information as well, so a drawable with ends but no glue has EndPoints alone.
void CKVXmlArch::WriteEndPoints(CKVPaint& paint) {
  if (paint.GetEndPoints() == nullptr) return;
  m_output->StartElement("EndPoints");
  WriteCells(paint, kEndPointCells, -1);
  m_output->EndElement("EndPoints");
  if (paint.GetGlueInfo() == nullptr) return;
  m_output->StartElement("ConnectInfo");
  WriteCells(paint, kConnectInfoCells, -1);
  m_output->EndElement("ConnectInfo");
}

// Writes the text block in a fixed order: transform, paragraph rows, character rows, block format,
// and last the text that the rows' character counts refer to.
void CKVXmlArch::WriteText(CKVText& text) {
  m_output->StartElement("Text");
  WriteTransform(text, true);
  for (int32_t i = 0; i < text.GetParagraphRowCount(); ++i) {
    // A null row is skipped without closing the gap in the numbers, as with geometry sections; the
    // character rows below do the same.
    if (CKVParagraphRow* row = text.GetParagraphRow(i)) WriteParagraph(*row, &text, i + 1);
  }
  for (int32_t i = 0; i < text.GetCharacterRowCount(); ++i) {
    if (CKVCharacterRow* row = text.GetCharacterRow(i)) WriteCharacter(*row, &text, i + 1);
  }
  WriteTextBlock(text.GetFormat(), &text);
  // Tests the text and not the formula: a cell whose text is empty gets no TheText element, even
  // when it has a formula.
  if (!text.GetText().empty()) WriteTheText(text);
  m_output->EndElement("Text");
}

// The cells come from the row, while the owner is needed for their formulas. A number of -1 means
// a row outside a numbered list and leaves out IX; WriteText passes 1 and up.
void CKVXmlArch::WriteParagraph(CKVParagraphRow& row, CKVSIOwner* owner, int32_t number) {
  m_output->OpenStartTag("Paragraph");
  if (number != -1) m_output->IntAttribute("IX", number);
  // A count of 0 is not written, so a missing CharCount stands for 0.
  if (row.GetLong() != 0) m_output->IntAttribute("CharCount", row.GetLong());
  m_output->CloseStartTagForChildren();
  for (const KVXmlCellName& entry : kParagraphCells) {
    WriteCellElement(entry.name, row.GetCellById(entry.id), owner);
  }
  m_output->EndElement("Paragraph");
}

// Built like WriteParagraph, with two cells handled apart from the table: the font before the
// others and the hyperlink after them.
void CKVXmlArch::WriteCharacter(CKVCharacterRow& row, CKVSIOwner* owner, int32_t number) {
  m_output->OpenStartTag("Character");
  if (number != -1) m_output->IntAttribute("IX", number);
  if (row.GetLong() != 0) m_output->IntAttribute("CharCount", row.GetLong());
  m_output->CloseStartTagForChildren();
  if (CKVProperty* font = row.GetCellById(kPropCharFont)) {
    // The file names fonts by their place in its own font table.
    std::u16string formula;
    // A formula that is just a link is left out, so the element then carries the value alone.
    // WriteTheText applies the same rule.
    if (font->HasFormula() && !font->HasLinkFormula()) formula = GetCellFormulaText(*font, owner);
    m_output->OpenStartTag("Font");
    if (!formula.empty()) TextAttribute("F", formula);
    // An element that holds a value is closed with CloseStartTag and EndValue; the ones with child
    // elements use CloseStartTagForChildren and EndElement. The pairs must not be mixed.
    m_output->CloseStartTag();
    // The model's font number is translated to the file's table, whose places are written from 1:
    // index 0 becomes "1".
    m_output->Append(std::to_string(GetFontIndex(font->GetLong()) + 1));
    m_output->EndValue("Font");
  }
  for (const KVXmlCellName& entry : kCharacterCells) {
    WriteCellElement(entry.name, row.GetCellById(entry.id), owner);
  }
  // The hyperlink is written for numbered rows alone, and there only when its value isn't 0.
  if (number != -1) {
    CKVProperty* link = row.GetCellById(kPropCharHyperlink);
    if (link != nullptr && link->GetLong() != 0) WriteCellElement("Hyperlink", link, owner);
  }
  m_output->EndElement("Character");
}

// The block's own cells are asked for with index -1, the cells of a tab stop with the number of
// the stop.
void CKVXmlArch::WriteTextBlock(CKVTextBlockFormat& format, CKVSIOwner* owner) {
  m_output->StartElement("TextBlock");
  for (const KVXmlCellName& entry : kTextBlockCells) {
    WriteCellElement(entry.name, format.GetCellById(entry.id, -1), owner);
  }
  // Tabs is written even when there are no tab stops, unlike the row sections of a shape, which
  // vanish when empty.
  m_output->StartElement("Tabs");
  for (int32_t i = 0; i < format.GetTabStopCount(); ++i) {
    m_output->OpenStartTag("Tab");
    m_output->IntAttribute("IX", i + 1);
    m_output->CloseStartTagForChildren();
    // The lookup takes the stop's index from 0, while IX above counts from 1.
    WriteCellElement("TabAlign", format.GetCellById(kPropTabAlign, i), owner);
    WriteCellElement("TabPos", format.GetCellById(kPropTabPos, i), owner);
    m_output->EndElement("Tab");
  }
  m_output->EndElement("Tabs");
  m_output->EndElement("TextBlock");
}

// Writes the text as the element's content, with the cell's formula, if it has one of its own, in
// the F attribute. The attribute has to come before CloseStartTag.
void CKVXmlArch::WriteTheText(CKVText& text) {
  CKVProperty& cell = text.GetTextCell();
  std::u16string formula;
  if (cell.HasFormula() && !cell.HasLinkFormula()) formula = GetCellFormulaText(cell, &text);
  m_output->OpenStartTag("TheText");
  if (!formula.empty()) TextAttribute("F", formula);
  m_output->CloseStartTag();
  m_output->Append(Escape(text.GetText(), false));
  m_output->EndValue("TheText");
}

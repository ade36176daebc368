// Connectors as instances of the dynamic connector master, the shapes' connection rows and the
// page's Connects, which say which end is glued to which shape.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "formats/visio/visio_units.h"
#include "formats/visio/visio_writer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_tag_saver.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_container.h"
#include "model/placed/end_points.h"

namespace {

// Writes a cell with its formula in the F attribute and the computed value as content. The
// attribute has to go out before the start tag is closed.
void WriteFormulaCell(CNewXmlArch& archive, std::u16string_view name, std::u16string_view formula,
                      double value) {
  archive.BeginElement(name);
  archive.WriteAttribute(u"F", XmlTextValue(formula));
  archive.CloseStartTag();
  // Negative zero compares equal to 0.0, so it is written as a plain zero without a sign.
  archive.WriteValue(XmlDoubleValue(value == 0.0 ? 0.0 : value));
  archive.EndElement(name);
}

// "Width*0.500000" and the like.
std::u16string FactorFormula(std::u16string_view reference, double factor) {
  char digits[64];
  // Six decimals are kept: a factor of one third gives "*0.333333". The size limit makes an
  // overlong number end early instead of running past the buffer.
  std::snprintf(digits, sizeof digits, "*%f", factor);
  std::u16string formula(reference);
  for (const char* c = digits; *c != 0; ++c) formula += static_cast<char16_t>(*c);
  return formula;
}

std::u16string RowNumberText(int32_t number) {
  const std::string digits = std::to_string(number);
  // Decimal digits and the minus sign are ASCII, so widening each char on its own gives correct
  // UTF-16.
  return std::u16string(digits.begin(), digits.end());
}

// The type of the value picks the overload: FlipX and FlipY pass the int32_t from CellInt and come
// here, while lengths and the literal 0.0 take the double form.
void WriteFormulaCell(CNewXmlArch& archive, std::u16string_view name, std::u16string_view formula,
                      int32_t value) {
  archive.BeginElement(name);
  archive.WriteAttribute(u"F", XmlTextValue(formula));
  archive.CloseStartTag();
  archive.WriteValue(XmlIntValue(value));
  archive.EndElement(name);
}

}  // namespace

// Writes the shape's own points first and then the rows registered for it, so the collecting pass
// of WriteConnects has to run before the shape is written. IX counts from 0 while registered row
// numbers count from 1: on a shape with two points of its own the first added row is number 3 and
// gets IX 2.
void CVisioDrawingWriter::WriteConnectionRows(CKVPaint& paint) {
  const int32_t count = paint.GetConnectionPointCount();
  const double height = CellDouble(paint, kPropHeight);
  for (int32_t i = 0; i < count; ++i) {
    CKVProperty* x = paint.GetPropertyCell(kPropConnectX, i, -1, nullptr);
    CKVProperty* y = paint.GetPropertyCell(kPropConnectY, i, -1, nullptr);
    CXMLTagSaver tags(m_archive);
    tags.OpenTag(u"Connection");
    m_archive.WriteAttribute(u"IX", XmlIntValue(i));
    m_archive.CloseStartTag();
    m_archive.NewLine();
    WriteRelativeCell(u"X", x != nullptr ? x->GetDouble() / kVisioUnitsPerInch : 0.0, x, u"Width",
                      CellDouble(paint, kPropWidth));
    // The point is measured from the bottom of the shape, as LocPinY is. A missing x or y cell
    // writes 0 and the row stays, so the numbers of the rows after it do not move.
    WriteRelativeCell(u"Y", y != nullptr ? (height - y->GetDouble()) / kVisioUnitsPerInch : 0.0, y,
                      u"Height", height);
  }
  // The rows made for glued line ends follow the shape's own, with formulas that keep them in
  // place when Visio resizes the shape.
  const double width = CellDouble(paint, kPropWidth);
  // The erase at the end of each turn is what ends this loop: the next find gives another entry of
  // the same shape or none.
  for (auto entry = m_addedPoints.find(paint.GetId()); entry != m_addedPoints.end();
       entry = m_addedPoints.find(paint.GetId())) {
    // Ends are registered in page coordinates and must be brought into the shape's own before they
    // can be set against its width and height.
    const KV_DPOINT local = paint.WorldToLocalPoint(entry->second.point);
    const double up = height - local.y;
    CXMLTagSaver tags(m_archive);
    tags.OpenTag(u"Connection");
    m_archive.WriteAttribute(u"IX", XmlIntValue(entry->second.row - 1));
    m_archive.CloseStartTag();
    m_archive.NewLine();
    // On a width of 508 a local x of 127 gives the formula Width*0.250000 and the value 0.5. A
    // shape without width or height gets factor 0, which avoids dividing by zero.
    WriteFormulaCell(m_archive, u"X", FactorFormula(u"Width", width != 0.0 ? local.x / width : 0.0),
                     local.x / kVisioUnitsPerInch);
    WriteFormulaCell(m_archive, u"Y", FactorFormula(u"Height", height != 0.0 ? up / height : 0.0),
                     up / kVisioUnitsPerInch);
    m_addedPoints.erase(entry);
  }
}

// Gives a line end its row on the target, counting on from the target's own points. On a shape
// with 4 points the first end gets row 5, an end elsewhere row 6, and a further end at the first
// place row 5 again. Both passes of WriteConnects must ask in the same order: entries erased by
// WriteConnectionRows are numbered afresh in the second pass and have to come out the same.
int32_t CVisioDrawingWriter::AddedConnectionRow(int32_t target, KV_DPOINT point) {
  constexpr double kSamePoint = 0.000001;
  int32_t highest = 0;
  const auto [first, last] = m_addedPoints.equal_range(target);
  for (auto entry = first; entry != last; ++entry) {
    const AddedConnectionPoint& added = entry->second;
    // The tolerance lets ends that differ only by floating-point error share one row.
    if (std::fabs(added.point.x - point.x) <= kSamePoint && std::fabs(added.point.y - point.y) <= kSamePoint) {
      return added.row;
    }
    highest = std::max(highest, added.row);
  }
  if (first == last) {
    CKVCommonObj* object = m_document.FindObjectById(target);
    CKVPaint* shape = object != nullptr ? object->AsPaint() : nullptr;
    // The shape's own point count matters just for the first entry; later ones go on from the
    // highest added row. A target that is no paint counts as having no points, so its first row is
    // 1.
    highest = shape != nullptr ? shape->GetConnectionPointCount() : 0;
  }
  m_addedPoints.insert({target, {highest + 1, point}});
  return highest + 1;
}

// Writes a connector as a whole Shape element in a fixed order of sections. Each inner block
// limits the life of its tag saver, so XForm, XForm1D, Layout and Geom stand side by side inside
// Shape and do not nest. All local coordinates, the local pin and the route alike, are taken from
// the begin point.
void CVisioDrawingWriter::WriteConnectorShape(CKVPaint& paint) {
  const double parent = ParentHeight(paint);
  const double beginX = CellDouble(paint, kPropBeginX);
  const double beginY = CellDouble(paint, kPropBeginY);
  const double endX = CellDouble(paint, kPropEndX);
  const double endY = CellDouble(paint, kPropEndY);
  CXMLTagSaver tags(m_archive);
  tags.OpenTag(u"Shape");
  m_archive.WriteAttribute(u"ID", XmlIntValue(paint.GetId()));
  m_archive.WriteAttribute(u"Type", XmlTextValue(u"Shape"));
  m_archive.WriteAttribute(u"NameU", XmlTextValue(u"Dynamic connector"));
  m_archive.WriteAttribute(u"Master", XmlIntValue(0));
  m_archive.CloseStartTag();
  m_archive.NewLine();
  {
    CXMLTagSaver xform(m_archive);
    xform.OpenLine(u"XForm");
    // The value has to agree with the formula beside it: a line from x 254 to x 762 gives (762 -
    // 254) / 254 = 2.
    WriteFormulaCell(m_archive, u"Width", u"GUARD(EndX-BeginX)", (endX - beginX) / kVisioUnitsPerInch);
    // Visio's y runs up: the height its own formula gives from the written ends.
    WriteFormulaCell(m_archive, u"Height", u"GUARD(EndY-BeginY)", (beginY - endY) / kVisioUnitsPerInch);
    WriteFormulaCell(m_archive, u"Angle", u"Inh", 0.0);
    WriteFormulaCell(m_archive, u"PinX", u"Inh", CellDouble(paint, kPropGPinX) / kVisioUnitsPerInch);
    WriteFormulaCell(m_archive, u"PinY", u"Inh",
                     (parent - CellDouble(paint, kPropGPinY)) / kVisioUnitsPerInch);
    // The route below is drawn from the begin point, so the begin point is the local origin: the
    // pin stands where it is from there, in Visio's y direction.
    WriteFormulaCell(m_archive, u"LocPinX", u"Inh", (CellDouble(paint, kPropGPinX) - beginX) / kVisioUnitsPerInch);
    // With a begin y of 508 and a pin y of 381 the pin lies above the begin point, so the value is
    // 127 / 254 = 0.5.
    WriteFormulaCell(m_archive, u"LocPinY", u"Inh", (beginY - CellDouble(paint, kPropGPinY)) / kVisioUnitsPerInch);
    WriteFormulaCell(m_archive, u"FlipX", u"Inh", CellInt(paint, kPropFlipX));
    WriteFormulaCell(m_archive, u"FlipY", u"Inh", CellInt(paint, kPropFlipY));
    WriteResizeMode(paint);
  }
  {
    CXMLTagSaver ends(m_archive);
    ends.OpenLine(u"XForm1D");
    WriteCell(u"BeginX", beginX / kVisioUnitsPerInch);
    WriteCell(u"BeginY", (parent - beginY) / kVisioUnitsPerInch);
    WriteCell(u"EndX", endX / kVisioUnitsPerInch);
    WriteCell(u"EndY", (parent - endY) / kVisioUnitsPerInch);
  }
  WriteLayerMem(paint);
  WriteMisc(paint);
  // Ends glued to this connector may have registered rows on it, and these are written here too.
  WriteConnectionRows(paint);
  WriteProtection(paint);
  WriteText(paint);
  {
    CKVSmartConnector* smart = paint.AsSmartConnector();
    const int32_t orient = m_document.GetLineJumpOrient();
    CXMLTagSaver layout(m_archive);
    layout.OpenLine(u"Layout");
    // Only a smart connector carries route options; any other kind counts as not fixed and writes
    // 0.
    const bool fixed = smart != nullptr && (smart->GetRouteState().options & kSmartAutoRoutingDisabled) != 0;
    WriteIntCell(u"ConFixedCode", fixed ? 2 : 0);
    // Code 2 needs both a smart connector and a document jump orientation other than 0. The two
    // direction cells below follow the document setting alone: orientation 2 sets X, 1 sets Y.
    WriteIntCell(u"ConLineJumpCode", smart != nullptr && orient != 0 ? 2 : 1);
    WriteIntCell(u"ConLineJumpDirX", orient == 2 ? 1 : 0);
    WriteIntCell(u"ConLineJumpDirY", orient == 1 ? 1 : 0);
    // Square, arc, two sides, three sides and gap as Visio numbers its jump styles.
    constexpr int32_t kJumpStyles[] = {3, 1, 4, 5, 2};
    const int32_t type = m_document.GetLineJumpType();
    // The range test guards the table index: type 1 gives style 3, type 5 gives style 2, and a
    // type outside 1 to 5 writes an empty cell.
    if (type >= 1 && type <= 5) {
      WriteIntCell(u"ConLineJumpStyle", kJumpStyles[type - 1]);
    } else {
      WriteTextCell(u"ConLineJumpStyle", u"");
    }
  }
  // The route, relative to the begin point, from its last point to its first.
  std::vector<KV_DPOINT> route;
  // A paint that is no connector leaves the route empty, and Geom then holds just its two flags.
  if (CKVConnector* connector = paint.AsConnector()) connector->BuildPath(route);
  {
    CXMLTagSaver geom(m_archive);
    geom.OpenTag(u"Geom");
    m_archive.WriteAttribute(u"IX", XmlIntValue(0));
    m_archive.CloseStartTag();
    m_archive.NewLine();
    WriteIntCell(u"NoFill", 1);
    WriteIntCell(u"NoShow", 0);
    int32_t number = 0;
    for (auto point = route.rbegin(); point != route.rend(); ++point) {
      // The name is chosen before number is raised below, so the first point is the MoveTo with IX
      // 1; a route of three points goes on with LineTo rows 2 and 3.
      const char16_t* name = number == 0 ? u"MoveTo" : u"LineTo";
      CXMLTagSaver row(m_archive);
      row.OpenTag(name);
      m_archive.WriteAttribute(u"IX", XmlIntValue(++number));
      m_archive.CloseStartTag();
      m_archive.NewLine();
      WriteCell(u"X", (point->x - beginX) / kVisioUnitsPerInch);
      // The minus turns y upwards: a point 254 units below the begin point is written as -1.
      WriteCell(u"Y", -(point->y - beginY) / kVisioUnitsPerInch);
    }
  }
  WriteLine(paint);
  WriteFill(paint);
}

// Handles both ends of one paint and then the members of a group. A whole-shape glue of a
// connector names the pin cell of the target, while that of a plain line is turned into a
// connection row. Kind 2 names a connection point that the target already has.
void CVisioDrawingWriter::WriteGlueConnects(CKVPaint& paint, bool collect) {
  if (paint.GetGlueInfo() != nullptr && paint.GetEndPoints() != nullptr) {
    const bool connector = paint.AsConnector() != nullptr;
    struct End {
      bool begin;
      const char16_t* fromCell;
      int32_t fromPart;
      const char16_t* wholeCell;
      KVPropertyId x;
      KVPropertyId y;
    };
    constexpr End kEnds[] = {{true, u"BeginX", 9, u"PinX", kPropBeginX, kPropBeginY},
                             {false, u"EndX", 12, u"PinY", kPropEndX, kPropEndY}};
    for (const End& end : kEnds) {
      const int32_t kind = end.begin ? paint.GetBeginGlueKind() : paint.GetEndGlueKind();
      const CKVGlueInfo& glue = *paint.GetGlueInfo();
      const int32_t target = (end.begin ? glue.connectObjBegin : glue.connectObjEnd).GetInt();
      // Kinds other than 1 and 2 and ends without a target write no Connect and register no row.
      if ((kind != 1 && kind != 2) || target == kNoLink) continue;
      // Each end stands alone: a missing target leaves out its own Connect only.
      if (m_document.FindObjectById(target) == nullptr) continue;
      std::u16string toCell = end.wholeCell;
      int32_t toPart = 3;
      if (kind == 2) {
        const int32_t point = end.begin ? paint.GetBeginConnectionPoint() : paint.GetEndConnectionPoint();
        // A negative point index names no row, so this end is left out while the other end is
        // still handled.
        if (point < 0) continue;
        toCell = u"Connections.X" + RowNumberText(point + 1);
        // The point index counts from 0 and the cell name from 1: point 2 gives Connections.X3 and
        // part 102.
        toPart = point + 100;
      } else if (!connector) {
        // Visio glues a plain line only to connection rows: one is made at the end point.
        const int32_t row = AddedConnectionRow(target, {CellDouble(paint, end.x), CellDouble(paint, end.y)});
        toCell = u"Connections.X" + RowNumberText(row);
        // The added row already counts from 1, hence 99 here: row 3 gives part 102, the same as
        // point 2 above.
        toPart = row + 99;
      }
      // The collecting pass stops here, after AddedConnectionRow has registered its row and before
      // anything reaches the archive.
      if (collect) continue;
      m_archive.BeginElement(u"Connect");
      m_archive.WriteAttribute(u"FromSheet", XmlIntValue(paint.GetId()));
      m_archive.WriteAttribute(u"FromCell", XmlTextValue(end.fromCell));
      m_archive.WriteAttribute(u"FromPart", XmlIntValue(end.fromPart));
      m_archive.WriteAttribute(u"ToSheet", XmlIntValue(target));
      m_archive.WriteAttribute(u"ToCell", XmlTextValue(toCell));
      m_archive.WriteAttribute(u"ToPart", XmlIntValue(toPart));
      m_archive.CloseStartTag();
      m_archive.EndElement(u"Connect");
    }
  }
  // Lines inside groups can be glued as well, so the walk goes down through each level of members.
  // It takes the same path in both passes, which keeps the added row numbers equal.
  if (CKVPaintObjContainer* members = paint.GetMemberList()) {
    for (int32_t i = 0; i < members->GetPaintCount(); ++i) {
      if (CKVPaint* member = members->GetPaintAt(i)) WriteGlueConnects(*member, collect);
    }
  }
}

// Runs twice for a page: first with collect, so that the shapes can write the added rows, and
// after them without it, to write the Connect elements that name those rows.
void CVisioDrawingWriter::WriteConnects(CKVPage& page, bool collect) {
  CXMLTagSaver tags(m_archive);
  // While collecting, the tag saver opens no element, since the pass must leave no output among
  // the page's sections.
  if (!collect) tags.OpenLine(u"Connects");
  for (int32_t i = 0; i < page.GetPaintCount(); ++i) {
    if (CKVPaint* paint = page.GetPaintAt(i)) WriteGlueConnects(*paint, collect);
  }
}

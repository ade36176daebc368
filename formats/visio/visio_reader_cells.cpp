// A shape's cell sections: transform, one-dimensional ends, behaviour, protection, text
// transform, line, fill, group properties, hyperlinks, geometry, connection points, custom
// properties and controls.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>

#include "formats/visio/visio_archive_cells.h"
#include "formats/visio/visio_cell_codes.h"
#include "formats/visio/visio_geometry_records.h"
#include "formats/visio/visio_number.h"
#include "formats/visio/visio_shape_sections.h"
#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/sax/xml_param_cell.h"
#include "model/base/number_text.h"
#include "model/base/url_prefix.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/hyperlink.h"
#include "model/cells/objects/custom_prop.h"
#include "model/cells/property.h"
#include "model/cells/style_cells.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/placed/end_points.h"
#include "model/placed/guide.h"
#include "platform/text_encoding.h"

namespace {

// ReadLine adds offsets 0 to 5 to this id, so a style's line cells take 210 to 215 and its fill
// cells start right after them.
constexpr KVPropertyId kStyleLinePattern = static_cast<KVPropertyId>(210);
constexpr KVPropertyId kStyleFillPattern = static_cast<KVPropertyId>(216);
constexpr int32_t kSolidFill = 1;
constexpr uint8_t kFollowHyperlink = 4;

// A dynamic connector's frame is the box from its begin to its end.
constexpr std::u16string_view kVisioBoxFrameWidth = u"EndX-BeginX";
// Begin minus end, the reverse of the width: a connector from (0, 100) to (300, 0) is 300 wide and
// 100 high.
constexpr std::u16string_view kVisioBoxFrameHeight = u"BeginY-EndY";

// The row's cell of that property id.
template <class Row>
CKVProperty* RowCell(Row& row, KVPropertyId wanted) {
  // Null when the row has no such cell. The pointer is to the row's own cell, so it must not
  // outlive the row.
  CKVProperty* found = nullptr;
  row.ForEachCell([&](CKVProperty& cell, KVPropertyId id) {
    if (id == wanted) found = &cell;
  });
  return found;
}

// SetCellValue takes its value as text, so a code that was converted to the program's number is
// written out again for it.
std::u16string WholeNumberText(int32_t value) {
  return kvplatform::Utf8ToUtf16String(std::to_string(value));
}

// The element's IX attribute; nothing without one.
std::optional<int32_t> IndexOf(CNewXmlArch& archive, std::u16string_view name) {
  // An IX without digits gives nothing too, so callers handle it like a missing one.
  const CNewParamCell* cell = archive.GetCell(name);
  const std::u16string* ix = cell != nullptr ? cell->GetAttribute(u"IX") : nullptr;
  if (ix == nullptr) return std::nullopt;
  return ReadVisioInt(*ix);
}

// A missing cell or a missing Del attribute counts as not deleted.
bool IsDeleted(CNewXmlArch& archive, std::u16string_view name) {
  const CNewParamCell* cell = archive.GetCell(name);
  const std::u16string* deleted = cell != nullptr ? cell->GetAttribute(u"Del") : nullptr;
  return deleted != nullptr && ParseVisioBool(*deleted);
}

// An angle folded into [-pi, pi].
double FoldAngle(double angle) {
  // The remainder is taken to the nearest full turn, so 3*pi/2 becomes -pi/2. An infinite angle
  // has no remainder and becomes 0.
  double folded = std::remainder(angle, 2.0 * std::numbers::pi);
  return std::isfinite(folded) ? folded : 0.0;
}

}  // namespace

// Writes the transform to the current shape or, when there is none, to the current guide. A group
// passes its size and local pin on to the shape that draws for it. A guide takes only a direction
// and its pins. With neither of them there is nothing to do, which is no failure.
bool CVisioXmlSerializer::ReadXForm(CNewXmlArch& archive, std::u16string_view) {
  const KVVisioCellLookup cells = VisioArchiveCells(archive);
  if (CKVPaint* object = m_object) {
    // Taken before the cells are written, because the pin correction below needs the change in
    // height.
    const double oldHeight = object->GetHeightCell().GetDouble();
    ForEachVisioCellGiven(
        cells, kVisioXFormCells, *this, [&](KVPropertyId id, const std::u16string& text) {
          SetCellValue(object->GetPropertyCell(id, -1, -1, nullptr), &text, id, nullptr, true);
        });
    // A pin the sheet leaves out keeps its height above the shape's bottom, which moves.
    if (cells(u"LocPinY") == nullptr) {
      CKVProperty& locPinY = object->GetLocPinYCell();
      // With a height going from 100 to 160, a local pin at 40 moves to 100 and is still 60 away
      // from the bottom.
      locPinY.SetDouble(locPinY.GetDouble() + object->GetHeightCell().GetDouble() - oldHeight);
    }
    // Only a group can have a separate shape that draws for it. When the target is the group
    // itself, nothing needs copying.
    CKVPaint* proxy = dynamic_cast<CKVGroup*>(object) != nullptr ? GetDrawingTarget(true) : nullptr;
    if (proxy != nullptr && proxy != object) {
      const double locPinX = object->GetLocPinXCell().GetDouble();
      const double locPinY = object->GetLocPinYCell().GetDouble();
      // The pin and the local pin get the same values, so there is no offset between them and the
      // proxy covers the group's own box.
      proxy->GetWidthCell().SetDouble(object->GetWidthCell().GetDouble());
      proxy->GetHeightCell().SetDouble(object->GetHeightCell().GetDouble());
      proxy->GetPinXCell().SetDouble(locPinX);
      proxy->GetLocPinXCell().SetDouble(locPinX);
      proxy->GetPinYCell().SetDouble(locPinY);
      proxy->GetLocPinYCell().SetDouble(locPinY);
    }
    return true;
  }
  CKVGuide* guide = GetCurrentService();
  if (guide == nullptr) return true;
  if (const std::u16string* text = cells(u"Angle")) {
    const double folded = FoldAngle(ParseVisioDouble(*text, 0.0));
    const double quarter = std::numbers::pi / 4.0;
    const double magnitude = std::fabs(folded);
    // A guide is either horizontal or vertical. Angles between 45 and 135 degrees on either side
    // of zero count as vertical: 1.4 and -1.4 both give pi/2, while 3.0 gives 0.
    const bool vertical = magnitude > quarter && magnitude < 3.0 * quarter;
    const double wanted = vertical ? std::numbers::pi / 2.0 : 0.0;
    CKVProperty* angle = guide->GetPropertyCell(kPropAngle, -1, -1, nullptr);
    const double present = angle != nullptr ? angle->GetDouble() : 0.0;
    // TurnBy takes the difference from the present angle, so a guide that already lies right
    // within 1e-9 is not turned. The pins follow after the turn, so the drawing's own values are
    // the last ones written.
    if (std::fabs(wanted - present) > 1e-9) guide->TurnBy(nullptr, wanted - present);
  }
  for (const KVVisioSectionCell& pin :
       {KVVisioSectionCell{u"PinX", kPropGPinX}, KVVisioSectionCell{u"PinY", kPropGPinY}}) {
    if (const std::u16string* text = cells(pin.name)) {
      SetCellValue(guide->GetPropertyCell(pin.id, -1, -1, nullptr), text, pin.id, nullptr, true);
    }
  }
  return true;
}

// Reads the begin and end points of a line-like shape. The shape is made one-dimensional first,
// because the end cells are then looked up on it by id.
bool CVisioXmlSerializer::ReadXForm1D(CNewXmlArch& archive, std::u16string_view) {
  CKVPaint* object = m_object;
  if (object == nullptr) return false;
  if (!object->IsOneDimensional()) object->MakeOneDimensional(nullptr);
  ForEachVisioCellGiven(VisioArchiveCells(archive), kVisioXForm1DCells, *this,
                        [&](KVPropertyId id, const std::u16string& text) {
                          SetCellValue(object->GetPropertyCell(id, -1, -1, nullptr), &text, id,
                                       nullptr, true);
                        });
  // With the ends read, width and height get their formulas reset. A cell that has one afterwards
  // is marked as evaluated rather than worked out here; KeepReadValues is where formulas are
  // tested against the values read.
  for (KVPropertyId id : {kPropWidth, kPropHeight}) {
    CKVProperty* cell = object->GetPropertyCell(id, -1, -1, nullptr);
    if (cell == nullptr) continue;
    object->ResetCellFormula(cell, id, true, nullptr);
    if (cell->HasFormula()) cell->MarkEvaluated();
  }
  return true;
}

// Reads the behaviour cells. An object type of 2 stands for a dynamic connector and first gets the
// formulas of a box frame; the remaining cells are then read for any shape, connector or not.
bool CVisioXmlSerializer::ReadMisc(CNewXmlArch& archive, std::u16string_view) {
  CKVPaint* object = m_object;
  if (object == nullptr) return false;
  const KVVisioCellLookup cells = VisioArchiveCells(archive);
  if (const std::u16string* type = cells(u"ObjType");
      type != nullptr && ParseVisioInt(*type, 0) == 2) {
    if (!object->IsOneDimensional()) object->MakeOneDimensional(nullptr);
    CKVProperty* angle = object->GetPropertyCell(kPropAngle, -1, -1, nullptr);
    // The present angle becomes a constant formula with 15 decimals, so the angle does not follow
    // the ends as width and height do. Without an angle cell the text stays empty and the loop
    // passes it over.
    const std::u16string angleFormula =
        angle != nullptr ? FormatFixedText(angle->GetDouble(), 15) : std::u16string();
    const std::u16string widthFormula(kVisioBoxFrameWidth);
    const std::u16string heightFormula(kVisioBoxFrameHeight);
    // The entries point at the three strings above, which therefore have to be named variables
    // that live until the loop ends.
    const std::pair<KVPropertyId, const std::u16string*> formulas[] = {
        {kPropAngle, &angleFormula}, {kPropWidth, &widthFormula}, {kPropHeight, &heightFormula}};
    for (const auto& [id, formula] : formulas) {
      CKVProperty* cell = object->GetPropertyCell(id, -1, -1, nullptr);
      if (cell == nullptr || formula->empty()) continue;
      if (object->SetFormula(nullptr, cell, id, formula, true)) cell->MarkEvaluated();
    }
  }
  ForEachVisioCellGiven(
      cells, kVisioMiscCells, *this, [&](KVPropertyId id, const std::u16string& text) {
        SetCellValue(object->GetPropertyCell(id, -1, -1, nullptr), &text, id, nullptr, true);
      });
  return true;
}

bool CVisioXmlSerializer::ReadProtection(CNewXmlArch& archive, std::u16string_view) {
  CKVPaint* object = m_object;
  if (object == nullptr) return false;
  ForEachVisioCellGiven(VisioArchiveCells(archive), kVisioProtectionCells, *this,
                        [&](KVPropertyId id, const std::u16string& text) {
                          SetCellValue(object->GetPropertyCell(id, -1, -1, nullptr), &text, id,
                                       nullptr, true);
                        });
  return true;
}

// Needs a shape that already has its text block: none is made here, and without one the section is
// refused.
bool CVisioXmlSerializer::ReadTextXForm(CNewXmlArch& archive, std::u16string_view) {
  CKVPaint* object = m_object;
  if (object == nullptr || object->FindTextBlock() == nullptr) return false;
  ForEachVisioCellGiven(VisioArchiveCells(archive), kVisioTextXFormCells, *this,
                        [&](KVPropertyId id, const std::u16string& text) {
                          SetCellValue(object->GetPropertyCell(id, -1, -1, nullptr), &text, id,
                                       nullptr, true);
                        });
  return true;
}

// Serves both shapes and style sheets. Without a current shape but with a current style, the
// values go to the style's cells under the style's ids and no style formula is applied. For a
// shape, each cell gets the drawing's value, if there is one, and then the formula that ties it to
// its line style.
bool CVisioXmlSerializer::ReadLine(CNewXmlArch& archive, std::u16string_view) {
  const bool styleMode = m_object == nullptr && GetCurrentStyle() != nullptr;
  if (m_object == nullptr && !styleMode) return false;
  CKVPaint* target = styleMode ? nullptr : GetDrawingTarget(true);
  const VisioShapeContext* record = styleMode ? nullptr : GetShapeRecord();
  // -1 stands for no line style, as in style mode or for a shape without a record.
  const int32_t styleId = record != nullptr ? record->lineStyle : -1;
  CKVPropPen* pen = GetLineCells();
  struct LineCell {
    std::u16string_view name;
    CKVProperty* cell;
    int32_t offset;  // from LinePattern, among the shape ids and the style ids alike
    const char16_t* function;
    // Converts a Visio code to the program's own; null where the cell's text is taken as it is.
    int32_t (*code)(int32_t);
  };
  // Without a pen the first three cells are null, and the loop skips them while still reading the
  // line ends.
  const LineCell lineCells[] = {
      {u"LinePattern", pen != nullptr ? &pen->pattern : nullptr, 0, u"_STYLED_LINEPATTERN",
       VisioLinePattern},
      {u"LineWeight", pen != nullptr ? &pen->weight : nullptr, 1, u"_STYLED_LINEWEIGHT", nullptr},
      {u"LineColor", pen != nullptr ? &pen->color : nullptr, 2, u"_STYLED_LINECOLOR", nullptr},
      {u"BeginArrow", GetBeginArrowCell(), 3, u"_STYLED_LINEBEGIN", VisioLineEnd},
      {u"EndArrow", GetEndArrowCell(), 4, u"_STYLED_LINEEND", VisioLineEnd},
      {u"EndArrowSize", GetArrowSizeCell(), 5, u"_STYLED_ENDSSIZE", VisioLineEndSize},
  };
  for (const LineCell& line : lineCells) {
    if (line.cell == nullptr) continue;
    // For EndArrow, with offset 4, a style's id is 210 + 4 = 214; a shape's is kPropLinePattern +
    // 4.
    const KVPropertyId id =
        static_cast<KVPropertyId>((styleMode ? kStyleLinePattern : kPropLinePattern) + line.offset);
    CNewParamCell* kept = archive.GetCell(line.name);
    if (kept != nullptr) {
      // Only a value the drawing gives is a Visio code; an inherited one is the program's own.
      const std::u16string value =
          line.code != nullptr ? WholeNumberText(line.code(ParseVisioInt(kept->GetText(), 0)))
                               : kept->GetText();
      SetCellValue(line.cell, &value, id, nullptr, false);
    }
    // This also runs for a cell the drawing leaves out, with `kept` null, so that the formula step
    // can tell a value given here from an inherited one.
    if (!styleMode) ApplyStyleFormula(kept, line.function, line.cell, id, styleId, target);
  }
  // Rounding stands outside the table because it gets no style formula here. It goes under the
  // same id in both modes.
  if (const std::u16string* rounding = VisioCellText(archive, u"Rounding")) {
    SetCellValue(GetRoundingCell(), rounding, kPropCornersRounding, nullptr, !styleMode);
  }
  return true;
}

// Fills the brush of the interior and then that of the shadow, for a shape or for a style as in
// ReadLine. Within each brush the pattern has to come first, since whether it is solid decides
// which of the two colours goes to which cell.
bool CVisioXmlSerializer::ReadFill(CNewXmlArch& archive, std::u16string_view) {
  const bool styleMode = m_object == nullptr && GetCurrentStyle() != nullptr;
  if (m_object == nullptr && !styleMode) return false;
  CKVPaint* target = styleMode ? nullptr : GetDrawingTarget(true);
  const VisioShapeContext* record = styleMode ? nullptr : GetShapeRecord();
  const int32_t styleId = record != nullptr ? record->fillStyle : -1;
  struct BrushPart {
    CKVPropBrush* brush;
    int32_t offset;  // from FillPattern, among the shape ids and the style ids alike
    std::u16string_view pattern, foreground, background;
    const char16_t* patternFunction;
    const char16_t* patColorFunction;
    const char16_t* colorFunction;
  };
  // The shadow's three ids follow the fill's three: for a style the fill takes 216 to 218 and the
  // shadow 219 to 221, each in the order pattern, pattern colour, colour.
  const BrushPart parts[] = {
      {GetFillCells(), 0, u"FillPattern", u"FillForegnd", u"FillBkgnd", u"_STYLED_FILLPATTERN",
       u"_STYLED_FILLPATCOLOR", u"_STYLED_FILLCOLOR"},
      {GetShadowCells(), 3, u"ShdwPattern", u"ShdwForegnd", u"ShdwBkgnd", u"_STYLED_SHADOWPATTERN",
       u"_STYLED_SHADOWPATCOLOR", u"_STYLED_SHADOWCOLOR"},
  };
  for (const BrushPart& part : parts) {
    if (part.brush == nullptr) continue;
    const int32_t first = (styleMode ? kStyleFillPattern : kPropFillPattern) + part.offset;
    const KVPropertyId patternId = static_cast<KVPropertyId>(first);
    const KVPropertyId patColorId = static_cast<KVPropertyId>(first + 1);
    const KVPropertyId colorId = static_cast<KVPropertyId>(first + 2);
    CNewParamCell* pattern = archive.GetCell(part.pattern);
    if (pattern != nullptr) {
      // Only a pattern the drawing gives is a Visio code; an inherited one is the program's own.
      const std::u16string value =
          WholeNumberText(VisioFillPattern(ParseVisioInt(pattern->GetText(), 0)));
      SetCellValue(&part.brush->pattern, &value, patternId, nullptr, false);
    }
    // Done before the pattern is looked at below, so the test for a solid fill sees the cell as
    // the style formula has left it.
    if (!styleMode) {
      ApplyStyleFormula(pattern, part.patternFunction, &part.brush->pattern, patternId, styleId,
                        target);
    }
    // Visio's foreground is the visible colour of a solid fill, the program's fill colour is:
    // so a solid part takes the drawing's foreground as its colour. Inherited colours are the
    // program's already and stay where they are.
    const bool solid = part.brush->pattern.GetLong() == kSolidFill;
    struct ColorCell {
      CNewParamCell* kept;
      CKVProperty* cell;
      KVPropertyId id;
      const char16_t* function;
    };
    // For a solid fill FillForegnd goes to the brush's colour and FillBkgnd to its pattern colour;
    // for other patterns the two change places. The ids and style functions stay with the brush's
    // cells and do not swap.
    const ColorCell colors[] = {
        {archive.GetCell(solid ? part.background : part.foreground), &part.brush->patternColor,
         patColorId, part.patColorFunction},
        {archive.GetCell(solid ? part.foreground : part.background), &part.brush->color, colorId,
         part.colorFunction},
    };
    for (const ColorCell& color : colors) {
      if (color.kept != nullptr) {
        SetCellValue(color.cell, &color.kept->GetText(), color.id, nullptr, false);
      }
      if (!styleMode) {
        ApplyStyleFormula(color.kept, color.function, color.cell, color.id, styleId, target);
      }
    }
  }
  return true;
}

// The defaults matter here: a group without IsTextEditTarget still gets the text flag, while the
// select flag is set only by a SelectMode that reads as 0. An unreadable SelectMode counts as 1
// and leaves it off.
bool CVisioXmlSerializer::ReadGroupProps(CNewXmlArch& archive, std::u16string_view) {
  CKVGroup* group = dynamic_cast<CKVGroup*>(m_object);
  if (group == nullptr) return false;
  const std::u16string* textTarget = VisioCellText(archive, u"IsTextEditTarget");
  group->SetGroupTextFlag(textTarget == nullptr || ParseVisioBool(*textTarget), nullptr);
  const std::u16string* selectMode = VisioCellText(archive, u"SelectMode");
  group->SetSelectModeFlag(selectMode != nullptr && ParseVisioInt(*selectMode, 1) == 0, nullptr);
  return true;
}

// Adds a link to the document's book and makes it the shape's link. An address is preferred, and a
// sub-address, which names a page, is used only without one. Page names cannot be resolved yet, so
// they are noted for ResolvePageLinks.
bool CVisioXmlSerializer::ReadHyperlink(CNewXmlArch& archive, std::u16string_view) {
  CKVPaint* object = m_object;
  if (object == nullptr || m_document == nullptr) return false;
  CKVHyperlinkBook& links = m_document->GetHyperlinkBook();
  // Stays 0 when no link is made; ids from 1 up count as links below.
  int32_t linkId = 0;
  const std::u16string* address = VisioCellText(archive, u"Address");
  // An address of fewer than two characters counts as none, and the sub-address gets its turn.
  if (address != nullptr && address->size() >= 2) {
    KVHyperlinkDesc link;
    // A text that starts with a known URL scheme is an address; anything else is taken as a file
    // and gets -1 for its page and shape.
    link.kind = FindUrlSchemePrefix(*address) != nullptr ? kLinkAddress : kLinkFile;
    link.text = *address;
    if (link.kind == kLinkFile) link.pageId = link.shapeId = -1;
    linkId = links.AddLink(link);
  } else if (const std::u16string* subAddress = VisioCellText(archive, u"SubAddress")) {
    // The page named before the first '/'. A page link names its page by id, which is known
    // once every page is read: until then the link holds the name as a file link's text.
    const size_t slash = subAddress->find(u'/');
    KVHyperlinkDesc link;
    link.kind = kLinkFile;
    // "Page-2/Sheet.5" gives "Page-2". A text without a slash, or with one at its very start, is
    // kept whole.
    link.text =
        slash == 0 || slash == std::u16string::npos ? *subAddress : subAddress->substr(0, slash);
    link.pageId = link.shapeId = -1;
    if (!link.text.empty()) linkId = links.AddLink(link);
    if (linkId >= 1) m_pageLinkNames[linkId] = link.text;
  }
  VisioShapeContext* record = GetShapeRecord();
  // A shape can have several links but follows one. Until a link marked as default has been read,
  // each later link replaces the one before; after that, further links still enter the book but
  // leave the shape alone.
  if (record == nullptr || record->hyperlinkFixed) return true;
  if (linkId >= 1) {
    if (CKVProperty* cell = object->GetPropertyCell(kPropHyperlink, -1, -1, nullptr)) {
      cell->SetLong(linkId);
    }
    object->SetDblClickAction(nullptr, kFollowHyperlink);
  }
  if (const std::u16string* isDefault = VisioCellText(archive, u"Default")) {
    record->hyperlinkFixed = ParseVisioBool(*isDefault);
  }
  return true;
}

// Turns the links noted by ReadHyperlink into page links by looking up their names. It can be
// called again and again: during a parse, names not found yet stay in the list for a later call,
// and after it they are given up and their links reset.
void CVisioXmlSerializer::ResolvePageLinks() {
  if (m_document == nullptr) return;
  // While the drawing is read, its later pages are still to come: only the end clears a link.
  const bool reading = m_archive != nullptr && m_archive->IsParsing();
  CKVHyperlinkBook& links = m_document->GetHyperlinkBook();
  // The loop has no step of its own, because erase already gives the next entry; only an entry
  // that stays is stepped over by hand.
  for (auto entry = m_pageLinkNames.begin(); entry != m_pageLinkNames.end();) {
    // A link that is no longer in the book gets no page lookup. During a parse its entry waits
    // like the others, and afterwards it is simply dropped.
    CKVHyperLink* link = links.FindLink(entry->first);
    CKVPage* page = link != nullptr ? m_document->FindPageByName(entry->second) : nullptr;
    if (page != nullptr) {
      link->SetPageTarget(page->GetId(), 0);
    } else if (reading) {
      ++entry;
      continue;
    } else if (link != nullptr) {
      link->Reset();
    }
    entry = m_pageLinkNames.erase(entry);
  }
}

// Opens a geometry section and makes it ready for its rows. BeginGeometryRow, EndGeometryRow and
// EndGeometry then work on the shape's current section, so this has to run before them. A deleted
// section gives false, although it exists and carries the mark.
bool CVisioXmlSerializer::BeginGeometry(CNewXmlArch& archive, std::u16string_view name) {
  CVisioShape* shape = GetVisioShape();
  if (shape == nullptr) {
    // A missing shape is an error of the whole archive, unlike a section that is refused below,
    // which only gives false.
    archive.SetError(CNewXmlArch::kErrCreateObject);
    return false;
  }
  CVisioGeometry* section = shape->GetGeometry(IndexOf(archive, name).value_or(-1), *this);
  // A section past the bound is left out with the warning it gave.
  if (section == nullptr) return false;
  // Written on each opening, so a section opened without Del is marked as not deleted, whatever it
  // was before.
  section->SetDeleted(IsDeleted(archive, name));
  return !section->IsDeleted();
}

// Opens one row of the current section. A row name that VisioRowType does not know sets the
// archive's error, just as a missing section does.
bool CVisioXmlSerializer::BeginGeometryRow(CNewXmlArch& archive, std::u16string_view name) {
  CVisioShape* shape = GetVisioShape();
  CVisioGeometry* section = shape != nullptr ? shape->GetCurrentGeometry() : nullptr;
  int32_t type = 0;
  if (section == nullptr || !VisioRowType(name, type)) {
    archive.SetError(CNewXmlArch::kErrCreateObject);
    return false;
  }
  // Rows count from 1 in the drawing; a row without a number is added at the end.
  const std::optional<int32_t> ix = IndexOf(archive, name);
  // IX 3 asks for position 2. An IX that is missing, unreadable, 0 or negative asks for -1, which
  // adds a row.
  CVisioSegment* row = section->GetRow(ix && *ix > 0 ? *ix - 1 : -1, name, *this);
  if (row == nullptr) return false;
  row->SetDeleted(IsDeleted(archive, name));
  return !row->IsDeleted();
}

bool CVisioXmlSerializer::EndGeometry(CNewXmlArch& archive, std::u16string_view) {
  CVisioShape* shape = GetVisioShape();
  CVisioGeometry* section = shape != nullptr ? shape->GetCurrentGeometry() : nullptr;
  if (section == nullptr) return false;
  // The section's own cells are read at its end, when the elements inside it have been parsed.
  section->ReadCells(VisioArchiveCells(archive));
  return true;
}

// Reads the cells into the row that BeginGeometryRow made current. Without a shape, a section or a
// row there is nothing to fill, and the result is false.
bool CVisioXmlSerializer::EndGeometryRow(CNewXmlArch& archive, std::u16string_view) {
  CVisioShape* shape = GetVisioShape();
  CVisioGeometry* section = shape != nullptr ? shape->GetCurrentGeometry() : nullptr;
  CVisioSegment* row = section != nullptr ? section->GetCurrentRow() : nullptr;
  if (row == nullptr) return false;
  row->ReadCells(VisioArchiveCells(archive));
  return true;
}

// Finds a connection row by its position or lets the base class add one, and records in the Visio
// shape where the row ended up. A negative index gives null.
CKVConnectionRow* CVisioXmlSerializer::GetConnectionRow(int32_t index) {
  CKVPaint* object = m_object;
  if (object == nullptr || index < 0) return nullptr;
  const int32_t count = object->GetConnectionPointCount();
  // Only a position past the existing rows has to pass the bound on row numbers; a row that is
  // already there is returned without that test.
  if (index >= count && !AcceptRowIndex(index)) return nullptr;
  CKVConnectionRow* row = CKVXmlSerializer::GetConnectionRow(index);
  if (row == nullptr) return nullptr;
  // A row the base adds goes at the end, whatever index the drawing named.
  const int32_t position = index < count ? index : object->GetConnectionPointCount() - 1;
  // With 3 rows and an index of 7, the new row is the fourth and is recorded at position 3. It was
  // asked for by position, so -1 goes in the place of its id.
  if (CVisioShape* shape = GetVisioShape()) shape->SetConnectionRow(position, -1);
  return row;
}

// The same for a drawing that names its rows by id. The Visio shape maps the id to a position; an
// id it does not know, or one whose position is no longer among the rows, leads to a new row at
// the end.
CKVConnectionRow* CVisioXmlSerializer::GetConnectionRowById(int32_t id) {
  CKVPaint* object = m_object;
  CVisioShape* shape = GetVisioShape();
  if (object == nullptr || shape == nullptr) return nullptr;
  const int32_t count = object->GetConnectionPointCount();
  int32_t position = shape->FindConnectionRow(id);
  if (position < 0 || position >= count) {
    if (!AcceptRowIndex(count)) return nullptr;
    position = count;
  }
  CKVConnectionRow* row = CKVXmlSerializer::GetConnectionRow(position);
  if (row == nullptr) return nullptr;
  // Limited to the last row that really exists, so the id is not tied to a position past the end.
  shape->SetConnectionRow(std::min(position, object->GetConnectionPointCount() - 1), id);
  return row;
}

// The cells are looked up in the given row by their id, so the row's position in the shape does
// not matter here.
bool CVisioXmlSerializer::ReadConnectionRow(CNewXmlArch& archive, CKVConnectionRow* row,
                                            std::u16string_view) {
  if (m_object == nullptr || row == nullptr) return false;
  ForEachVisioCellGiven(VisioArchiveCells(archive), kVisioConnectionCells, *this,
                        [&](KVPropertyId id, const std::u16string& text) {
                          SetCellValue(RowCell(*row, id), &text, id, nullptr, true);
                        });
  return true;
}

// Reads a custom property. The type is converted from Visio's number before it is stored, the
// other cells are taken as text, and a boolean value is then brought to one spelling.
bool CVisioXmlSerializer::ReadCustomProp(CNewXmlArch& archive, CKVCustomProp* row,
                                         std::u16string_view) {
  if (m_object == nullptr || row == nullptr) return false;
  // Tells a value given by the drawing from an inherited one, which is not rewritten below.
  bool valueGiven = false;
  ForEachVisioCellGiven(VisioArchiveCells(archive), kVisioCustomPropCells, *this,
                        [&](KVPropertyId id, const std::u16string& text) {
                          valueGiven = valueGiven || id == kPropCustomPropValue;
                          if (id != kPropCustomPropType) {
                            SetCellValue(RowCell(*row, id), &text, id, nullptr, true);
                            return;
                          }
                          // The drawing's type numbers are Visio's.
                          const std::u16string type =
                              WholeNumberText(VisioCustomPropType(ParseVisioInt(text, 0)));
                          SetCellValue(&row->type, &type, id, nullptr, true);
                        });
  // A boolean's value is TRUE or FALSE, also where only the value is the drawing's own.
  if (valueGiven && row->type.GetLong() == kCustomPropBoolean) {
    // This waits until all cells are read, because it needs the final type, which may also be
    // inherited. A value of 1 becomes TRUE and 0 becomes FALSE.
    const std::u16string value = ParseVisioBool(row->value.GetText()) ? u"TRUE" : u"FALSE";
    SetCellValue(&row->value, &value, kPropCustomPropValue, nullptr, true);
  }
  return true;
}

// Fills the row it is handed, like ReadConnectionRow but from the table of control cells.
bool CVisioXmlSerializer::ReadControlRow(CNewXmlArch& archive, CKVControlRow* row,
                                         std::u16string_view) {
  if (m_object == nullptr || row == nullptr) return false;
  ForEachVisioCellGiven(VisioArchiveCells(archive), kVisioControlCells, *this,
                        [&](KVPropertyId id, const std::u16string& text) {
                          SetCellValue(RowCell(*row, id), &text, id, nullptr, true);
                        });
  return true;
}

namespace {

// Whether the cell's formula gives the value read again, within `tolerance`; a formula that does
// not is removed and the value read stays.
bool VisioFormulaKeepsReadValue(CKVPaint& object, CKVProperty& cell, KVPropertyId id, double tolerance) {
  // False here means only that there is no formula; the value is not touched.
  if (!cell.HasFormula()) return false;
  const double read = cell.GetDouble();
  // The error state is shared by all formulas. It is cleared before the trial so that an older
  // error is not blamed on this formula, and again after it so that a failed trial leaves no error
  // behind.
  FormulaError() = kFormulaErrorNone;
  // Marked stale so that the formula is worked out anew instead of the value read standing as its
  // result.
  cell.MarkStale();
  cell.Recalculate();
  const double computed = cell.GetDouble();
  const bool failed = FormulaError() != kFormulaErrorNone;
  FormulaError() = kFormulaErrorNone;
  // When the formula is kept, the cell holds the computed value, which may differ from the one
  // read by up to the tolerance.
  if (!failed && std::isfinite(computed) && std::fabs(computed - read) <= tolerance) return true;
  object.RemoveFormula(&cell, id, 0, nullptr);
  // Recalculating has overwritten the value, so it is put back once the formula is gone. With 100
  // read, 100.5 computed and a tolerance of 1e-3, the formula goes and the cell holds 100 again.
  cell.SetDouble(read);
  return false;
}

// A one-dimensional shape's frame whose cells were read as plain values (an instance's transform
// overrides its master's) gets formulas on its ends again, so that it follows an end that glue
// moves. The frame is either the line's length along its angle or the box from the begin to the
// end, as a dynamic connector's; only a formula that gives the value read is taken, to the
// precision of the file's six decimals of an inch in each cell it combines.
constexpr double kVisioFrameTolerance = 1e-3;

// Expects a shape with end points, which the caller checks. It chooses the kind of frame from the
// width read, gives the frame cells matching formulas, and then does the same for the pins with
// the formulas that ResetCellFormula supplies.
void VisioFrameFollowsEnds(CKVPaint& object) {
  CKVProperty& width = object.GetWidthCell();
  CKVProperty& height = object.GetHeightCell();
  CKVProperty& angle = object.GetAngleCell();
  // True when the cell ends up with a formula, be it one it had before or the new one. The value
  // read is saved first and put back after SetFormula, because the check compares the computed
  // value with what the cell holds.
  auto take = [&object](CKVProperty& cell, KVPropertyId id, std::u16string_view text) {
    if (cell.HasFormula()) return true;
    const double read = cell.GetDouble();
    const std::u16string formula(text);
    if (!object.SetFormula(nullptr, &cell, id, &formula, true)) return false;
    cell.SetDouble(read);
    return VisioFormulaKeepsReadValue(object, cell, id, kVisioFrameTolerance);
  };
  const CKVEndPoints& ends = *object.GetEndPoints();
  const double dx = ends.endX.GetDouble() - ends.beginX.GetDouble();
  const double dy = ends.endY.GetDouble() - ends.beginY.GetDouble();
  const double w = width.GetDouble();
  // From (0, 0) to (300, 400) a width of 500 is the length of the line and a width of 300 is that
  // of the box. For a level line going right both would fit, and the first condition makes it a
  // line.
  const bool boxFrame = std::fabs(w - std::hypot(dx, dy)) > kVisioFrameTolerance &&
                        std::fabs(w - dx) <= kVisioFrameTolerance;
  if (boxFrame) {
    // The height follows only if the width has taken its formula, so the two do not come from
    // different kinds of frame.
    if (take(width, kPropWidth, kVisioBoxFrameWidth)) take(height, kPropHeight, kVisioBoxFrameHeight);
  } else if (take(width, kPropWidth, u"_HYP(EndX-BeginX;EndY-BeginY)")) {
    // The angle is tied to the ends only when the width is. A FlipX of 1 adds half a turn to the
    // direction from begin to end.
    take(angle, kPropAngle, u"FlipX*_PI()+_ATAN2(EndY-BeginY;EndX-BeginX)");
  }
  // Without a formula the width does not follow the ends, so the pins stay plain values as well.
  if (!width.HasFormula()) return;
  for (KVPropertyId id : {kPropLocPinX, kPropLocPinY, kPropGPinX, kPropGPinY}) {
    CKVProperty* cell = object.GetPropertyCell(id, -1, -1, nullptr);
    if (cell == nullptr || cell->HasFormula()) continue;
    // Saved because resetting the formula may change the value, and the check below needs the one
    // read. A pin whose formula does not give it within the tolerance loses the formula again.
    const double read = cell->GetDouble();
    object.ResetCellFormula(cell, id, true, nullptr);
    if (!cell->HasFormula()) continue;
    cell->SetDouble(read);
    VisioFormulaKeepsReadValue(object, *cell, id, kVisioFrameTolerance);
  }
}

}  // namespace

// Lets the values read from the drawing win over formulas: each cell keeps its formula only if
// that gives the value read. It belongs after the shape's cells are read, since it takes whatever
// they hold as the drawing's word.
void CVisioXmlSerializer::KeepReadValues(CKVPaint* object) {
  if (object == nullptr) return;
  // A master's or a style's formula never moves a shape from where the drawing put it.
  auto keep = [object](KVPropertyId id) {
    CKVProperty* cell = object->GetPropertyCell(id, -1, -1, nullptr);
    if (cell != nullptr) VisioFormulaKeepsReadValue(*object, *cell, id, 1e-6);
  };
  if (object->IsOneDimensional()) {
    // The ends are settled before the frame, because formulas of the frame are computed from them.
    for (KVPropertyId id : {kPropBeginX, kPropBeginY, kPropEndX, kPropEndY}) keep(id);
  }
  for (KVPropertyId id :
       {kPropWidth, kPropHeight, kPropAngle, kPropLocPinX, kPropLocPinY, kPropGPinX, kPropGPinY}) {
    keep(id);
  }
  // By now formulas that moved the frame are gone, and cells left without one are offered a
  // formula on the ends.
  if (object->IsOneDimensional() && object->GetEndPoints() != nullptr) VisioFrameFollowsEnds(*object);
  if (object->FindTextBlock() != nullptr) {
    for (KVPropertyId id : {kPropTextWidth, kPropTextHeight}) {
      CKVProperty* cell = object->GetPropertyCell(id, -1, -1, nullptr);
      // A text size of 0 is not held against its formula, which then stays in place without a
      // test.
      if (cell != nullptr && cell->GetDouble() != 0.0) keep(id);
    }
  }
}

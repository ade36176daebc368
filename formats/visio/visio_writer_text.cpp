// A shape's text: the text block's format and placement, the character and paragraph rows, the
// tab stops, and the text cut into runs that name the rows they start. Each value is written as
// the one the reader converts back to the program's.
#include <algorithm>
#include <vector>

#include "formats/visio/visio_units.h"
#include "formats/visio/visio_writer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_tag_saver.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"

namespace {

constexpr double kPointsPerInch = 72.0;
// The reader's factor for a negative line spacing, and the value Visio gives single spacing.
constexpr double kLineSpacingFactor = 75.0;
// The same value -100 gives when divided by the factor above: -100 / 75 = -1.3333.
constexpr double kSingleLineSpacing = -1.3333333333333333;

// A missing cell reads as 0, so its element is still written, with a zero value. Index -1 asks for
// a cell of the block itself; the tab stops pass their own index.
double FormatCell(CKVTextBlockFormat& format, KVPropertyId id, int32_t index = -1) {
  CKVProperty* cell = format.GetCellById(id, index);
  return cell != nullptr ? cell->GetDouble() : 0.0;
}

double RowCell(CKVProperty* cell) { return cell != nullptr ? cell->GetDouble() : 0.0; }

// The program's tab alignments 0-3 as Visio numbers them: centre and right change places.
int32_t VisioTabAlignment(int32_t alignment) {
  if (alignment == 1) return 2;
  if (alignment == 2) return 1;
  return alignment;
}

}  // namespace

// The sign chooses the meaning. A positive spacing is a length and becomes inches; a negative one
// is a proportion, so -150 gives -150 / 75 = -2. Zero has no proportion to convert and counts as
// single spacing, the same result as -100.
double VisioLineSpacingOf(double spacing) {
  if (spacing == 0.0 || spacing == -100.0) return kSingleLineSpacing;
  if (spacing > 0.0) return spacing / kVisioUnitsPerInch;
  return spacing / kLineSpacingFactor;
}

// Merges the character rows, paragraph rows and tab stops into one list of stretches, cut wherever
// a row of either kind starts. With character counts {5, 3}, one paragraph of 8 and tabs, the runs
// are 0-5, naming character row 0, paragraph row 0 and tab row 0, and 5-8, naming only character
// row 1. A row left negative means that nothing of that kind starts there.
std::vector<KVVisioTextRun> BuildVisioTextRuns(const std::vector<int32_t>& charCounts,
                                               const std::vector<int32_t>& paraCounts,
                                               bool hasTabs) {
  // A place in the text where a row starts. The kind is 1 for character rows, 2 for paragraph rows
  // and 4 for the tab stops.
  struct Boundary {
    int32_t position;
    int32_t row;
    int32_t kind;
  };
  std::vector<Boundary> boundaries;
  auto addRows = [&boundaries](const std::vector<int32_t>& counts, int32_t kind) {
    if (counts.empty()) return;
    int32_t position = 0;
    boundaries.push_back({0, 0, kind});
    for (size_t i = 0; i < counts.size(); ++i) {
      position += counts[i];
      // The entry made after the last row carries a row number one past the end. It is there for
      // its position, which closes the last run.
      boundaries.push_back({position, static_cast<int32_t>(i + 1), kind});
    }
  };
  addRows(charCounts, 1);
  addRows(paraCounts, 2);
  if (hasTabs) boundaries.push_back({0, 0, 4});
  // The sort must be stable: rows of one kind that share a position have to stay in row order,
  // because the loop below takes the first it meets.
  std::stable_sort(boundaries.begin(), boundaries.end(),
                   [](const Boundary& a, const Boundary& b) { return a.position < b.position; });
  std::vector<KVVisioTextRun> runs;
  for (size_t at = 0; at < boundaries.size();) {
    size_t next = at;
    KVVisioTextRun run;
    run.start = boundaries[at].position;
    while (next < boundaries.size() && boundaries[next].position == run.start) {
      const Boundary& boundary = boundaries[next];
      // The first row of a kind at a place is the one a run names.
      if (boundary.kind == 1 && run.charRow < 0) run.charRow = boundary.row;
      if (boundary.kind == 2 && run.paraRow < 0) run.paraRow = boundary.row;
      if (boundary.kind == 4 && run.tabRow < 0) run.tabRow = boundary.row;
      ++next;
    }
    // The last position has nothing after it to end a run, so it yields none. Tab stops without
    // any rows therefore give an empty list, and WriteText then writes the text without marks.
    if (next == boundaries.size()) break;
    run.end = boundaries[next].position;
    runs.push_back(run);
    at = next;
  }
  return runs;
}

// Works in a fixed order: block format, placement, character rows, paragraph rows, tabs, then the
// text. The two row loops also collect the character counts that the runs at the end are cut from.
// A shape without a text block writes nothing.
void CVisioDrawingWriter::WriteText(CKVPaint& paint) {
  CKVText* text = paint.FindTextBlock();
  if (text == nullptr) return;
  CKVTextBlockFormat& format = text->GetFormat();
  {
    CXMLTagSaver tags(m_archive);
    tags.OpenLine(u"TextBlock");
    WriteCell(u"LeftMargin", FormatCell(format, kPropLeftMargin) / kVisioUnitsPerInch);
    WriteCell(u"RightMargin", FormatCell(format, kPropRightMargin) / kVisioUnitsPerInch);
    WriteCell(u"TopMargin", FormatCell(format, kPropTopMargin) / kVisioUnitsPerInch);
    WriteCell(u"BottomMargin", FormatCell(format, kPropBottomMargin) / kVisioUnitsPerInch);
    WriteCell(u"DefaultTabStop", FormatCell(format, kPropDefTabStop) / kVisioUnitsPerInch);
    CKVProperty* align = format.GetCellById(kPropVerticalAlign, -1);
    WriteIntCell(u"VerticalAlign", align != nullptr ? align->GetLong() : 0);
    CKVProperty* background = format.GetCellById(kPropTextBkgnd, -1);
    const bool none = background == nullptr || background->GetColor().IsNone();
    WriteTextCell(u"TextBkgnd", none ? std::u16string(u"0") : ColorText(background->GetColor(), 1));
    WriteCell(u"TextBkgndTrans", FormatCell(format, kPropTextBkgndAlpha) * 0.01);
  }
  {
    // These stay in the program's units. WriteRelativeCell takes its value in inches but its
    // reference unconverted, and scales the value back itself; a reference in inches would make
    // the factor wrong.
    const double textWidth = CellDouble(paint, kPropTextWidth);
    const double textHeight = CellDouble(paint, kPropTextHeight);
    const double width = CellDouble(paint, kPropWidth);
    const double height = CellDouble(paint, kPropHeight);
    // The cell itself is handed over besides its value, since a generated formula in it decides
    // whether a factor is written. A pin at 100 in a shape 200 wide then gets the formula
    // Width*0.500000.
    auto cell = [&paint](KVPropertyId id) { return paint.GetPropertyCell(id, -1, -1, nullptr); };
    CXMLTagSaver tags(m_archive);
    tags.OpenLine(u"TextXForm");
    WriteRelativeCell(u"TxtPinX", CellDouble(paint, kPropTextGPinX) / kVisioUnitsPerInch, cell(kPropTextGPinX),
                      u"Width", width);
    // The y value is turned over within the shape's height: 30 in a height of 100 is written as
    // 70, before conversion to inches. The local pin below is turned over within the text's own
    // height instead.
    WriteRelativeCell(u"TxtPinY", (height - CellDouble(paint, kPropTextGPinY)) / kVisioUnitsPerInch,
                      cell(kPropTextGPinY), u"Height", height);
    // The added 0.001 also enters the factor: a text width of 100 in a shape 100 wide gives
    // Width*1.000010.
    WriteRelativeCell(u"TxtWidth", (textWidth + 0.001) / kVisioUnitsPerInch, cell(kPropTextWidth), u"Width", width);
    WriteRelativeCell(u"TxtHeight", textHeight / kVisioUnitsPerInch, cell(kPropTextHeight), u"Height", height);
    WriteRelativeCell(u"TxtLocPinX", CellDouble(paint, kPropTextPinX) / kVisioUnitsPerInch, cell(kPropTextPinX),
                      u"TxtWidth", textWidth);
    WriteRelativeCell(u"TxtLocPinY", (textHeight - CellDouble(paint, kPropTextPinY)) / kVisioUnitsPerInch,
                      cell(kPropTextPinY), u"TxtHeight", textHeight);
    // Turning the y axis over reverses the sense of rotation, hence the sign. WriteCell turns the
    // negated zero of an unrotated text back into a plain zero.
    WriteCell(u"TxtAngle", -CellDouble(paint, kPropTextAngle));
  }
  std::vector<int32_t> charCounts;
  for (int32_t i = 0; i < text->GetCharacterRowCount(); ++i) {
    CKVCharacterRow* row = text->GetCharacterRow(i);
    if (row == nullptr) continue;
    charCounts.push_back(row->GetLong());
    CXMLTagSaver tags(m_archive);
    tags.OpenTag(u"Char");
    m_archive.WriteAttribute(u"IX", XmlIntValue(i));
    m_archive.CloseStartTag();
    m_archive.NewLine();
    CKVProperty* font = row->GetCellById(kPropCharFont);
    WriteIntCell(u"Font", font != nullptr ? font->GetLong() : 0);
    CKVProperty* color = row->GetCellById(kPropCharColor);
    WriteTextCell(u"Color", color != nullptr ? ColorText(color->GetColor()) : std::u16string(u"0"));
    CKVProperty* styleCell = row->GetCellById(kPropCharStyle);
    const int32_t style = styleCell != nullptr ? styleCell->GetLong() : 0;
    // The low three bits go out as the style and bit 3 as a separate strikethrough cell, so a
    // stored 9 becomes Style 1 and Strikethru 1.
    WriteIntCell(u"Style", style & 7);
    CKVProperty* posCell = row->GetCellById(kPropCharPos);
    const int32_t pos = posCell != nullptr ? posCell->GetLong() : 0;
    // Values other than 1 and 2 are written as 0, the normal position.
    WriteIntCell(u"Pos", pos == 1 || pos == 2 ? pos : 0);
    WriteCell(u"Size", RowCell(row->GetCellById(kPropCharSize)) / kPointsPerInch);
    WriteIntCell(u"Strikethru", (style >> 3) & 1);
    // Letter spacing is kept in points, Visio's in inches.
    WriteCell(u"Letterspace", RowCell(row->GetCellById(kPropCharSpacing)) / kPointsPerInch);
    WriteCell(u"ColorTrans", RowCell(row->GetCellById(kPropCharAlpha)) * 0.01);
  }
  std::vector<int32_t> paraCounts;
  for (int32_t i = 0; i < text->GetParagraphRowCount(); ++i) {
    CKVParagraphRow* row = text->GetParagraphRow(i);
    if (row == nullptr) continue;
    paraCounts.push_back(row->GetLong());
    if (row->GetLong() == 0) continue;
    CXMLTagSaver tags(m_archive);
    tags.OpenTag(u"Para");
    m_archive.WriteAttribute(u"IX", XmlIntValue(i));
    m_archive.CloseStartTag();
    m_archive.NewLine();
    WriteCell(u"IndFirst", RowCell(row->GetCellById(kPropParaFirstInd)) / kVisioUnitsPerInch);
    WriteCell(u"IndLeft", RowCell(row->GetCellById(kPropParaLeftInd)) / kVisioUnitsPerInch);
    WriteCell(u"IndRight", RowCell(row->GetCellById(kPropParaRightInd)) / kVisioUnitsPerInch);
    // A missing cell reads as 0 here, which comes out as single spacing and not as a distance of
    // zero.
    WriteCell(u"SpLine", VisioLineSpacingOf(RowCell(row->GetCellById(kPropParaLineSpacing))));
    WriteCell(u"SpBefore", RowCell(row->GetCellById(kPropParaBeforeSpacing)) / kVisioUnitsPerInch);
    WriteCell(u"SpAfter", RowCell(row->GetCellById(kPropParaAfterSpacing)) / kVisioUnitsPerInch);
    CKVProperty* align = row->GetCellById(kPropParaHAlign);
    WriteIntCell(u"HorzAlign", align != nullptr ? align->GetLong() : 0);
  }
  {
    CXMLTagSaver tags(m_archive);
    // The element is written even when there are no tab stops; the runs name it only when there is
    // at least one.
    tags.OpenTag(u"Tabs");
    m_archive.WriteAttribute(u"IX", XmlIntValue(0));
    m_archive.CloseStartTag();
    m_archive.NewLine();
    for (int32_t i = 0; i < format.GetTabStopCount(); ++i) {
      CXMLTagSaver tab(m_archive);
      tab.OpenTag(u"Tab");
      m_archive.WriteAttribute(u"IX", XmlIntValue(i));
      m_archive.CloseStartTag();
      m_archive.NewLine();
      CKVProperty* align = format.GetCellById(kPropTabAlign, i);
      WriteIntCell(u"Alignment", VisioTabAlignment(align != nullptr ? align->GetLong() : 0));
      WriteCell(u"Position", FormatCell(format, kPropTabPos, i) / kVisioUnitsPerInch);
    }
  }
  // The conversion replaces characters one for one, so positions counted from the rows still fit
  // the converted text. A change that added or dropped characters there would shift the runs.
  const std::u16string content = VisioTextContent(text->GetText());
  const std::vector<KVVisioTextRun> runs =
      BuildVisioTextRuns(charCounts, paraCounts, format.GetTabStopCount() > 0);
  CXMLTagSaver tags(m_archive);
  tags.Open(u"Text");
  // Writes an empty element that names a row, placed before the characters it applies to. A
  // negative row writes nothing, so the row named earlier stays in force.
  auto mark = [this](std::u16string_view name, int32_t row) {
    if (row < 0) return;
    m_archive.BeginElement(name);
    m_archive.WriteAttribute(u"IX", XmlIntValue(row));
    m_archive.EndEmptyElementInline();
  };
  for (const KVVisioTextRun& run : runs) {
    mark(u"cp", run.charRow);
    mark(u"pp", run.paraRow);
    mark(u"tp", run.tabRow);
    // The row counts may add up to more than the text holds. For a text of 6 characters, a run 5-8
    // is cut to 5-6; a start beyond the end would make substr throw.
    const auto start = static_cast<size_t>(std::clamp<int32_t>(run.start, 0, static_cast<int32_t>(content.size())));
    const auto end = static_cast<size_t>(std::clamp<int32_t>(run.end, 0, static_cast<int32_t>(content.size())));
    if (end > start) m_archive.WriteTextContent(std::u16string_view(content).substr(start, end - start));
  }
  // Characters past the rows' counts are written too, so no text is lost.
  const size_t covered = runs.empty() ? 0 : static_cast<size_t>(std::max(0, runs.back().end));
  // With counts adding up to 8 and a text of 10, the last two characters follow here under the
  // rows named last. Without runs the covered length is 0 and the whole text is written.
  if (covered < content.size()) m_archive.WriteTextContent(std::u16string_view(content).substr(covered));
}

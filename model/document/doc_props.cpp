/*
 * Turns the stored page and scale settings into lengths, ratios and display texts with the help of
 * fixed tables of papers and predefined scales. Table entries are kept as texts and parsed at each
 * use, so one row serves both display and arithmetic. The page-size kind and the scale kind decide
 * which other members count. Setters store indexes unchecked; the Find helpers answer null outside
 * the tables, and their callers handle it. BuildScaleTexts goes from kind to texts and
 * ClassifyScaleTexts from texts to kind, so texts and unit must be set before classifying.
 */
#include "model/document/doc_props.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/base/length_units.h"

namespace {

struct PaperRow {
  const char16_t* name;
  const char16_t* width;
  const char16_t* height;
};

// The position of a row is its paper index: 5 is A4. Each size names its own unit, so the
// document's unit does not change the parsed length.
constexpr PaperRow kPapers[CKVDocProps::kPaperCount] = {
    {u"Letter: ", u"8.5 in", u"11 in"}, {u"Folio:  ", u"8.5 in", u"13 in"},
    {u"Legal:  ", u"8.5 in", u"14 in"}, {u"Tabloid:", u"11 in ", u"17 in"},
    {u"A5:", u"148 mm", u"210 mm"},     {u"A4:", u"210 mm", u"297 mm"},
    {u"A3:", u"297 mm", u"420 mm"},     {u"A2:", u"420 mm", u"594 mm"},
    {u"A1:", u"594 mm", u"841 mm"},     {u"A0:", u"841 mm", u"1189 mm"},
};

struct ScaleRow {
  const char16_t* page;
  const char16_t* drawing;
};

constexpr ScaleRow kMetricScales[] = {
    {u"1", u"1000"}, {u"1", u"500"}, {u"1", u"200"}, {u"1", u"100"}, {u"1", u"50"},
    {u"1", u"25"},   {u"1", u"20"},  {u"1", u"10"},  {u"1", u"5"},   {u"1", u"2.5"},
    {u"1", u"2"},    {u"1", u"1"},   {u"2", u"1"},   {u"5", u"1"},   {u"10", u"1"},
    {u"20", u"1"},   {u"50", u"1"},
};
constexpr ScaleRow kEngineeringScales[] = {
    {u"1\"", u"10'0\""}, {u"1\"", u"20'0\""}, {u"1\"", u"30'0\""}, {u"1\"", u"40'0\""},
    {u"1\"", u"50'0\""}, {u"1\"", u"60'0\""}, {u"1\"", u"70'0\""}, {u"1\"", u"80'0\""},
    {u"1\"", u"90'0\""}, {u"1\"", u"100'0\""},
};
constexpr ScaleRow kMechanicalScales[] = {
    {u"1/32", u"1"}, {u"1/16", u"1"}, {u"1/8", u"1"}, {u"1/4", u"1"}, {u"1/2", u"1"},
    {u"2", u"1"},    {u"4", u"1"},    {u"6", u"1"},   {u"8", u"1"},   {u"10", u"1"},
};
// Here 1/4" to 1'0" means 0.25 inch to 12 inches, a ratio of 1/48.
constexpr ScaleRow kArchitecturalScales[] = {
    {u"3/32\"", u"1'0\""}, {u"1/8\"", u"1'0\""}, {u"3/16\"", u"1'0\""}, {u"1/4\"", u"1'0\""},
    {u"3/8\"", u"1'0\""},  {u"1/2\"", u"1'0\""}, {u"3/4\"", u"1'0\""},  {u"1\"", u"1'0\""},
    {u"3/2\"", u"1'0\""},  {u"3\"", u"1'0\""},
};

struct ScaleTable {
  const ScaleRow* rows;
  int32_t count;
  const char16_t* separator;
};

// The position is the table number that m_scaleTable holds and GetScaleTableUnit tests, so the
// order must stay. FindScaleRow relies on each count as its bound; change it together with the
// rows.
constexpr ScaleTable kScaleTables[CKVDocProps::kScaleTableCount] = {
    {kMetricScales, 17, u" : "},
    {kEngineeringScales, 10, u" = "},
    {kMechanicalScales, 10, u" : "},
    {kArchitecturalScales, 10, u" = "},
};

const ScaleRow* FindScaleRow(int32_t table, int32_t row) {
  if (table < 0 || table >= CKVDocProps::kScaleTableCount) return nullptr;
  if (row < 0 || row >= kScaleTables[table].count) return nullptr;
  return &kScaleTables[table].rows[row];
}

const PaperRow* FindPaper(int32_t index) {
  return index >= 0 && index < CKVDocProps::kPaperCount ? &kPapers[index] : nullptr;
}

std::u16string FormatLength(double value, int32_t unit) {
  std::u16string text;
  FormatLengthWithUnits(text, value, unit, true);
  return text;
}

bool IsNearly(double value, double target) { return std::fabs(value - target) <= 1e-8; }

}  // namespace

// The default members select table 0, row 11, which is 1 to 1, and the texts are built from it.
// The call belongs in the body because it reads members that must already have their initial
// values.
CKVDocProps::CKVDocProps(int32_t unit) : m_unit(unit) {
  BuildScaleTexts(m_scalePage, m_scaleDrawing);
}

CKVDocProps::~CKVDocProps() = default;

// The texts are kept as given and parsed only when a size is asked for, so a text that names no
// unit changes its length when the unit changes.
void CKVDocProps::SetCustomTexts(std::u16string width, std::u16string height) {
  m_customWidth = std::move(width);
  m_customHeight = std::move(height);
}

// Neither the scale kind nor the two stored texts follow; a caller that needs new texts runs
// BuildScaleTexts.
void CKVDocProps::SetScaleRatio(int32_t table, int32_t index) {
  m_scaleTable = table;
  m_scaleIndex = index;
}

void CKVDocProps::SetScaleTexts(std::u16string page, std::u16string drawing) {
  m_scalePage = std::move(page);
  m_scaleDrawing = std::move(drawing);
}

void CKVDocProps::SetStoredPaperSize(int32_t width, int32_t height) {
  if (width == m_storedWidth && height == m_storedHeight) return;
  m_storedWidth = width;
  m_storedHeight = height;
}

KV_DPOINT CKVDocProps::GetPageSize(bool swap, const std::vector<KV_DRECT>& objects) const {
  KV_DPOINT size{0.0, 0.0};
  switch (m_pageSizeKind) {
    case kStandardPaper:
      // An index outside the table leaves the size at (0, 0).
      if (const PaperRow* paper = FindPaper(m_paperIndex)) {
        size = {ParseLengthWithUnits(paper->width, m_unit),
                ParseLengthWithUnits(paper->height, m_unit)};
      }
      break;
    case kStoredPaper:
      // The stored numbers are already in model units and need no parsing.
      size = {static_cast<double>(m_storedWidth), static_cast<double>(m_storedHeight)};
      break;
    case kFitToDrawing: {
      KV_DRECT box;
      for (const KV_DRECT& bounds : objects) {
        KV_DRECT normal = bounds;
        normal.Normalize();
        // The first bounds replace the empty starting box instead of being merged with it, so only
        // real bounds reach Union.
        if (box.IsEmpty()) {
          box = normal;
        } else {
          KV_DRECT merged;
          merged.Union(box, normal);
          box = merged;
        }
      }
      // An empty drawing has no size to turn.
      if (box.IsEmpty()) return {0.0, 0.0};
      size = {box.right - box.left, box.bottom - box.top};
      break;
    }
    case kCustom:
      size = {ParseLengthWithUnits(m_customWidth, m_unit),
              ParseLengthWithUnits(m_customHeight, m_unit)};
      break;
    default:
      return {0.0, 0.0};
  }
  // Only orientation 0 turns the page, and only on request: A4 then gives 297 mm by 210 mm.
  if (swap && m_orientation == 0) std::swap(size.x, size.y);
  return size;
}

// When the result is false, both output texts are left as they were.
bool CKVDocProps::GetPageSizeTexts(bool swap, std::u16string& width, std::u16string& height,
                                   const std::vector<KV_DRECT>& objects) const {
  switch (m_pageSizeKind) {
    case kStandardPaper: {
      const PaperRow* paper = FindPaper(m_paperIndex);
      if (paper == nullptr) return false;
      width = paper->width;
      height = paper->height;
      break;
    }
    case kStoredPaper:
      width = FormatLength(m_storedWidth, m_unit);
      height = FormatLength(m_storedHeight, m_unit);
      break;
    case kFitToDrawing: {
      // Asks for the unturned size, because the swap at the end turns the texts; swapping here too
      // would cancel it.
      const KV_DPOINT size = GetPageSize(false, objects);
      if (size.x == 0.0 && size.y == 0.0) return false;
      width = FormatLength(size.x, m_unit);
      height = FormatLength(size.y, m_unit);
      break;
    }
    case kCustom:
      width = m_customWidth;
      height = m_customHeight;
      break;
    default:
      return false;
  }
  if (swap && m_orientation == 0) std::swap(width, height);
  return true;
}

// The name already carries its colon, so index 5 gives "A4: 210 mm x 297 mm".
std::u16string CKVDocProps::FormatPaperName(int32_t index) {
  const PaperRow* paper = FindPaper(index);
  if (paper == nullptr) return {};
  return std::u16string(paper->name) + u" " + paper->width + u" x " + paper->height;
}

std::u16string CKVDocProps::GetPaperWidthText(int32_t index) {
  const PaperRow* paper = FindPaper(index);
  return paper != nullptr ? paper->width : u"";
}

std::u16string CKVDocProps::GetPaperHeightText(int32_t index) {
  const PaperRow* paper = FindPaper(index);
  return paper != nullptr ? paper->height : u"";
}

double CKVDocProps::TextRatio(const std::u16string& page, const std::u16string& drawing,
                              int32_t unit) {
  const double drawingLength = ParseLengthWithUnits(drawing, unit);
  // Guards the division; ClassifyScaleTexts later takes the resulting 0 as no scale.
  if (drawingLength == 0.0 || !std::isfinite(drawingLength)) return 0.0;
  return ParseLengthWithUnits(page, unit) / drawingLength;
}

// A predefined kind whose table or row does not exist also gives -1.0, so callers must check the
// sign before multiplying by the result.
double CKVDocProps::GetDrawingScale() const {
  switch (m_scaleKind) {
    case kNoScale:
      return 1.0;
    case kPredefinedScale: {
      const ScaleRow* row = FindScaleRow(m_scaleTable, m_scaleIndex);
      return row != nullptr ? TextRatio(row->page, row->drawing, GetScaleTableUnit(m_scaleTable))
                            : -1.0;
    }
    case kCustomScale:
      return TextRatio(m_scalePage, m_scaleDrawing, m_unit);
    default:
      return -1.0;
  }
}

int32_t CKVDocProps::GetScaleRowCount(int32_t table) {
  return table >= 0 && table < kScaleTableCount ? kScaleTables[table].count : -1;
}

std::u16string CKVDocProps::GetScalePageText(int32_t table, int32_t row) {
  const ScaleRow* found = FindScaleRow(table, row);
  return found != nullptr ? found->page : u"";
}

std::u16string CKVDocProps::GetScaleDrawingText(int32_t table, int32_t row) {
  const ScaleRow* found = FindScaleRow(table, row);
  return found != nullptr ? found->drawing : u"";
}

std::u16string CKVDocProps::FormatScaleRow(int32_t table, int32_t row) {
  const ScaleRow* found = FindScaleRow(table, row);
  if (found == nullptr) return {};
  return std::u16string(found->page) + kScaleTables[table].separator + found->drawing;
}

// Tables 0 and 2 hold bare numbers, so both sides take the same unit and it cancels out of the
// ratio. Tables 1 and 3 are written with foot and inch marks.
int32_t CKVDocProps::GetScaleTableUnit(int32_t table) const {
  if (table == 0 || table == 2) return m_unit;
  if (table == 1 || table == 3) return kUnitFeetFractionalInches;
  return -1;
}

std::u16string CKVDocProps::OneUnitText() const {
  return std::u16string(u"1 ") + GetLengthUnit(m_unit).short_name;
}

// The outputs keep their previous contents for an unknown kind, a missing row or a page side of
// zero length.
void CKVDocProps::BuildScaleTexts(std::u16string& page, std::u16string& drawing) const {
  switch (m_scaleKind) {
    case kNoScale:
      page = drawing = OneUnitText();
      return;
    case kPredefinedScale: {
      const ScaleRow* row = FindScaleRow(m_scaleTable, m_scaleIndex);
      if (row == nullptr) return;
      const int32_t unit = GetScaleTableUnit(m_scaleTable);
      const double pageLength = ParseLengthWithUnits(row->page, unit);
      const double drawingLength = ParseLengthWithUnits(row->drawing, unit);
      if (pageLength == 0.0) return;
      // The page side reads one unit of the document.
      const double factor = ParseLengthWithUnits(OneUnitText(), m_unit) / pageLength;
      // Both sides take the same factor, which keeps the ratio: the row 2 to 1 has factor 0.5 and
      // reads one unit on the page to half a unit in the drawing.
      page = FormatLength(pageLength * factor, m_unit);
      drawing = FormatLength(drawingLength * factor, m_unit);
      return;
    }
    case kCustomScale:
      page = m_scalePage;
      drawing = m_scaleDrawing;
      return;
    default:
      return;
  }
}

// Table and row change only when a predefined row matches; the other two outcomes leave them
// alone.
bool CKVDocProps::ClassifyScaleTexts() {
  const double ratio = TextRatio(m_scalePage, m_scaleDrawing, m_unit);
  // This comes before the table search, so the texts "1" and "1" become no scale and not row 11 of
  // table 0.
  if (std::fabs(ratio) <= 1e-8 || IsNearly(ratio, 1.0)) {
    m_scaleKind = kNoScale;
    return true;
  }
  // The order settles rows that appear twice: "10" to "1" stands in tables 0 and 2, and table 0
  // wins with row 14.
  for (int32_t table : {0, 2, 3, 1}) {
    for (int32_t row = 0; row < GetScaleRowCount(table); ++row) {
      // The match is on the exact characters, not the ratio, so "2" to "200" becomes custom
      // although it equals 1 to 100.
      if (GetScalePageText(table, row) == m_scalePage &&
          GetScaleDrawingText(table, row) == m_scaleDrawing) {
        m_scaleKind = kPredefinedScale;
        SetScaleRatio(table, row);
        return true;
      }
    }
  }
  m_scaleKind = kCustomScale;
  return false;
}

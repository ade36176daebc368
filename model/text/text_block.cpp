/*
 * Holds a block of text as one string cell plus character rows, paragraph rows and block format
 * cells, placed as a box on a host shape. Rows store a character count but no position, so
 * positions come from adding the counts up in order, and the counts have to agree with the text.
 * MarkChanged receives cell changes, drops the layout that depends on them and sets bits in
 * m_changeMark, which OnChangesCommitted reads to repair the rows. Cell lookups try the block
 * first and pass the shape's ids to the host object.
 */
#include "model/text/text_block.h"

#include <algorithm>
#include <limits>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command.h"
#include "model/text/document_text_defaults.h"
#include "model/text/text_host.h"

CKVText::CKVText(CKVTextHost* host)
    : CKVPlaceObject(host != nullptr ? host->TextOwner() : nullptr),
      m_host(host),
      m_hostObject(host != nullptr ? host->TextHostObject() : nullptr) {}

CKVText::~CKVText() = default;

CKVIdObj* CKVText::AsIdObject() { return m_hostObject ? m_hostObject->AsIdObject() : nullptr; }

// Gives the block the host shape's size and puts both pins at the center. For a 4 by 2 shape, pin
// and local pin are (2, 1), so the unrotated box covers the shape exactly.
std::unique_ptr<CKVText> CreateTextBlock(CKVTextHost* host) {
  auto text = std::make_unique<CKVText>(host);
  CKVPlaceObject::Placement placement;
  if (CKVPlaceObject* paint = text->GetHostObject()) {
    placement.width = paint->GetWidthCell().GetDouble();
    placement.height = paint->GetHeightCell().GetDouble();
  }
  placement.pinX = placement.width * 0.5;
  placement.pinY = placement.height * 0.5;
  placement.locPinX = placement.pinX;
  placement.locPinY = placement.pinY;
  text->SetPlacementDirect(placement);
  text->Initialize();
  return text;
}

// ---- life cycle ----

void CKVText::Initialize() {
  // New text takes the document's default formats; a block outside any document starts from the
  // fresh rows.
  auto charRow = std::make_unique<CKVCharacterRow>();
  auto paraRow = std::make_unique<CKVParagraphRow>();
  if (const KVDocumentTextDefaults* found =
          m_hostObject != nullptr ? DocumentTextDefaults(m_hostObject->GetDocument()) : nullptr) {
    const KVDocumentTextDefaults& defaults = *found;
    CopyFormatCells(*charRow, defaults.character);
    paraRow->Assign(defaults.paragraph);
    m_format.Assign(defaults.textBlock);
  }
  // A block starts with one row of each kind; while a list has a single row, the row searches
  // return it for whatever position is asked.
  m_charRows.push_back(std::move(charRow));
  m_paraRows.push_back(std::move(paraRow));
  CKVPlaceObject::Initialize();
}

void CKVText::Clear(bool detach) {
  m_charRows.clear();
  m_paraRows.clear();
  InvalidateCharAdvances();
  CKVPlaceObject::Clear(detach);
}

// Makes new rows and copies the cells into them, so the two blocks share no row. The source has to
// be another block: the lists are cleared first, which would empty the source as well.
void CKVText::CopyRowsAndFormat(const CKVText& source) {
  m_text.Assign(source.m_text);
  m_charRows.clear();
  for (const auto& row : source.m_charRows) {
    auto copy = std::make_unique<CKVCharacterRow>();
    CopyFormatCells(*copy, *row);
    m_charRows.push_back(std::move(copy));
  }
  m_paraRows.clear();
  for (const auto& row : source.m_paraRows) {
    auto copy = std::make_unique<CKVParagraphRow>();
    copy->Assign(*row);
    m_paraRows.push_back(std::move(copy));
  }
  m_format.Assign(source.m_format);
  InvalidateCharAdvances();
}

void CKVText::AssignText(const CKVText& source) {
  CopyPlacement(source);
  CopyRowsAndFormat(source);
}

void CKVText::AssignTextContent(const CKVText& source) {
  // The box keeps its size and place: only the dimension, drag mode, flags and events follow.
  std::vector<std::unique_ptr<CKVProperty>> kept;
  CKVProperty* own[] = {&GetWidthCell(), &GetHeightCell(), &GetAngleCell(),
                        &GetPinXCell(),  &GetPinYCell(),   &GetFlipXCell(),
                        &GetFlipYCell(), &GetLocPinXCell(), &GetLocPinYCell()};
  // The copies are taken before CopyPlacement overwrites the cells; kept and own go by the same
  // index when they are written back. The frame is updated last, once the box has its own values
  // again.
  for (CKVProperty* cell : own) kept.push_back(cell->Clone());
  CopyPlacement(source);
  for (size_t i = 0; i < kept.size(); ++i) own[i]->Assign(*kept[i]);
  CopyRowsAndFormat(source);
  UpdateLocalFrame();
}

// ---- cells ----

KVPropertyId CKVText::TranslateId(KVPropertyId id) {
  // The targets are not at one fixed distance, hence the table: id 4 gives 31, id 8 gives 29, id
  // 13 gives 25. Ids 126 to 132 move up by 9, so 126 gives 135; other ids come back unchanged.
  static constexpr KVPropertyId kPlacement[13] = {26, 27, 28, 31, 32, 133, 134,
                                                  29, 30, 22, 23, 24, 25};
  if (id >= 1 && id <= 13) return kPlacement[id - 1];
  if (id >= 126 && id <= 132) return id + 9;
  return id;
}

// Tries the block's placement and text cells first, then the format ranges, then the shape's ids,
// then the base class. The order matters: kPropFlipX and kPropFlipY get the block's cells before
// the shape's ranges are tried. A character or paragraph row out of range gives null, as does a
// shape id without a host object.
CKVProperty* CKVText::GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                                      const std::u16string* styleName) {
  switch (id) {
    case kPropTextWidth: return &GetWidthCell();
    case kPropTextHeight: return &GetHeightCell();
    case kPropTextAngle: return &GetAngleCell();
    // The names cross over here: TextPinX is the local pin inside the box, TextGPinX the pin in
    // the parent. RecompileFormulas pairs the same cells and ids, so the two lists must change
    // together.
    case kPropTextPinX: return &GetLocPinXCell();
    case kPropTextPinY: return &GetLocPinYCell();
    case kPropTextGPinX: return &GetPinXCell();
    case kPropTextGPinY: return &GetPinYCell();
    case kPropFlipX:
    case kPropTextFlipX: return &GetFlipXCell();
    case kPropFlipY:
    case kPropTextFlipY: return &GetFlipYCell();
    case kPropTextEventMove:
      return CKVPlaceObject::GetPropertyCell(kPropEventMove, row, section, styleName);
    case kPropTextEventResize:
      return CKVPlaceObject::GetPropertyCell(kPropEventResize, row, section, styleName);
    case kPropTextEventDblClick:
      return CKVPlaceObject::GetPropertyCell(kPropEventDblClick, row, section, styleName);
    case kPropTextBeginX:
    case kPropTextBeginY:
    case kPropTextEndX:
    case kPropTextEndY:
      // The end cells of a one-dimensional text block come with its end-point record.
      return nullptr;
    case kPropCharPropEvent: return &m_charPropEvent;
    case kPropTheText: return &m_text;
    case kPropTextConnectObjBegin:
    case kPropTextConnectObjEnd:
    case kPropTextConnectTypeBegin:
    case kPropTextConnectTypeEnd: return nullptr;
    default: break;
  }
  if ((id >= kPropVerticalAlign && id <= kPropTabPos) || id == kPropTextBkgndAlpha) {
    return m_format.GetCellById(id, row);
  }
  if ((id >= kPropCharFont && id <= kPropCharHyperlink) || id == kPropCharAlpha) {
    CKVCharacterRow* charRow = GetCharacterRow(row);
    return charRow ? charRow->GetCellById(id) : nullptr;
  }
  if (id >= kPropParaFirstInd && id <= kPropParaLineSpacing) {
    CKVParagraphRow* paraRow = GetParagraphRow(row);
    return paraRow ? paraRow->GetCellById(id) : nullptr;
  }
  // The shape's own cells: a formula in the text that names Width reads the shape's width.
  bool paintId = (id >= 1 && id <= 21) || (id >= 43 && id <= 84) || (id >= 102 && id <= 113) ||
                 (id >= 126 && id <= 128) || (id >= 142 && id <= 148) ||
                 (id >= 159 && id <= 163);
  if (paintId) {
    return m_hostObject ? m_hostObject->GetPropertyCell(id, row, section, styleName) : nullptr;
  }
  return CKVPlaceObject::GetPropertyCell(id, row, section, styleName);
}

void CKVText::RecalcAll() {
  CKVPlaceObject::RecalcAll();
  QueueRecalc(&m_text);
  for (auto& row : m_charRows) row->ForEachFormatCell([this](CKVProperty& c) { QueueRecalc(&c); });
  for (auto& row : m_paraRows) row->ForEachFormatCell([this](CKVProperty& c) { QueueRecalc(&c); });
  m_format.ForEachFormatCell([this](CKVProperty& c) {
    if (&c != &m_format.m_backgroundAlpha) QueueRecalc(&c);
  });
  // Tabs are gone through separately here, in MarkChanged and in ReleaseCells; a new tab cell has
  // to be added in all three.
  for (auto& tab : m_format.m_tabs) {
    QueueRecalc(&tab->m_align);
    QueueRecalc(&tab->m_pos);
  }
}

void CKVText::RecompileFormulas(CKVSIOwner* source, CKVCommandHistory* history) {
  const std::pair<CKVProperty*, KVPropertyId> cells[] = {
      {&GetWidthCell(), kPropTextWidth},   {&GetHeightCell(), kPropTextHeight},
      {&GetAngleCell(), kPropTextAngle},   {&GetPinXCell(), kPropTextGPinX},
      {&GetPinYCell(), kPropTextGPinY},    {&GetLocPinXCell(), kPropTextPinX},
      {&GetLocPinYCell(), kPropTextPinY},  {&GetFlipXCell(), kPropTextFlipX},
      {&GetFlipYCell(), kPropTextFlipY}};
  for (const auto& [cell, id] : cells) RecompileCellFormula(source, cell, id, history);
  RecompileEventFormulas(source, history);
}

namespace {

template <class Row>
bool RowHoldsCell(Row& row, const CKVProperty* cell) {
  bool found = false;
  row.ForEachCell([&](CKVProperty& c) { found = found || &c == cell; });
  return found;
}

}  // namespace

// Finds by address what the cell belongs to and discards the layout that depends on it. Text and
// character rows cost the character advances; height, paragraph and block format cells cost the
// line list. Width, height and cells not found here go on to the base class.
bool CKVText::MarkChanged(CKVProperty* cell) {
  if (cell == &m_text) {
    InvalidateCharAdvances();
    m_changeMark |= 1u | kTextChanged | kCellChanged;
    return true;
  }
  if (cell == &GetWidthCell()) {
    m_changeMark |= kCellChanged;
    return CKVPlaceObject::MarkChanged(cell);
  }
  if (cell == &GetHeightCell()) {
    InvalidateLineList();
    m_changeMark |= kLinesChanged | kCellChanged;
    return CKVPlaceObject::MarkChanged(cell);
  }
  for (auto& row : m_charRows) {
    if (RowHoldsCell(*row, cell)) {
      InvalidateCharAdvances();
      m_changeMark |= 1u | kCharRowsChanged | kCellChanged;
      NoteCellChanging(&m_charPropEvent);
      return true;
    }
  }
  bool formatCell = false;
  for (auto& row : m_paraRows) formatCell = formatCell || RowHoldsCell(*row, cell);
  m_format.ForEachFormatCell([&](CKVProperty& c) { formatCell = formatCell || &c == cell; });
  for (auto& tab : m_format.m_tabs) {
    formatCell = formatCell || cell == &tab->m_align || cell == &tab->m_pos;
  }
  if (formatCell) {
    InvalidateLineList();
    m_changeMark |= 1u | kLinesChanged | kCellChanged;
    NoteCellChanging(&m_charPropEvent);
    return true;
  }
  return CKVPlaceObject::MarkChanged(cell);
}

bool CKVText::OnChangesCommitted() {
  // The repair waits for the commit, because MarkChanged just records that the text changed; until
  // then the counts may not add up to the new length. While kReplacing is set the repair is
  // skipped.
  if ((m_changeMark & kTextChanged) != 0 && (m_changeMark & kReplacing) == 0) RepairRowCounts();
  if ((m_changeMark & kCellChanged) != 0 && (m_changeMark & kLinesChanged) != 0) {
    InvalidateLineList();
  }
  return CKVPlaceObject::OnChangesCommitted();
}

void CKVText::ReleaseCells(CKVCommandHistory* history) {
  // The base lookup is named outright: this class's own override would hand ids such as Width to
  // the shape, and the shape's cells would be unregistered instead of the block's.
  for (KVPropertyId id : {kPropEventMove, kPropEventResize, kPropEventDblClick, kPropWidth,
                          kPropHeight, kPropAngle, kPropGPinX, kPropGPinY, kPropLocPinX,
                          kPropLocPinY, kPropFlipX, kPropFlipY}) {
    UnregisterCell(CKVPlaceObject::GetPropertyCell(id, 0, 0, nullptr), history);
  }
  UnregisterCell(&m_text, history);
  // The rows have to be alive here, so this must run before Clear destroys them.
  for (auto& row : m_charRows) {
    row->ForEachFormatCell([&](CKVProperty& c) { UnregisterCell(&c, history); });
  }
  for (auto& row : m_paraRows) {
    row->ForEachFormatCell([&](CKVProperty& c) { UnregisterCell(&c, history); });
  }
  m_format.ForEachFormatCell([&](CKVProperty& c) { UnregisterCell(&c, history); });
  for (auto& tab : m_format.m_tabs) {
    UnregisterCell(&tab->m_align, history);
    UnregisterCell(&tab->m_pos, history);
  }
}

// ---- rows ----

CKVCharacterRow* CKVText::GetCharacterRow(int32_t index) const {
  if (index < 0 || index >= GetCharacterRowCount()) return nullptr;
  return m_charRows[static_cast<size_t>(index)].get();
}

CKVParagraphRow* CKVText::GetParagraphRow(int32_t index) const {
  if (index < 0 || index >= GetParagraphRowCount()) return nullptr;
  return m_paraRows[static_cast<size_t>(index)].get();
}

namespace {

// Row ends are exclusive: with counts 3 and 4, position 2 is in row 0 and position 3 in row 1.
// Position 7 or beyond gives the last row, so the end of the text still has a format. An empty
// list gives -1. The 64-bit sum keeps the added counts from overflowing.
template <class Row>
int32_t FindRowAt(const std::vector<std::unique_ptr<Row>>& rows, int32_t position) {
  if (rows.size() == 1) return 0;
  int64_t total = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    total += rows[i]->GetCount();
    if (position < total) return static_cast<int32_t>(i);
  }
  return static_cast<int32_t>(rows.size()) - 1;
}

// Searches like FindRowAt but can resume. On entry runningEnd must be the sum of the counts before
// row from; on return it is the end of the found row. With counts 3, 4 and 5, position 8, from 1
// and runningEnd 3, the end grows to 7, then 12, and row 2 is returned. Passing the row just found
// as from would add its count twice.
template <class Row>
int32_t FindFromPosition(const std::vector<std::unique_ptr<Row>>& rows, int32_t textLength,
                         int32_t position, int32_t from, int32_t& runningEnd) {
  if (rows.size() == 1) {
    // A lone row may have count 0, which stands for the whole text.
    runningEnd = rows[0]->GetCount() != 0 ? rows[0]->GetCount() : textLength;
    return 0;
  }
  for (size_t i = static_cast<size_t>(std::max(from, 0)); i < rows.size(); ++i) {
    runningEnd += rows[i]->GetCount();
    if (position < runningEnd) return static_cast<int32_t>(i);
  }
  runningEnd = textLength;
  return static_cast<int32_t>(rows.size()) - 1;
}

}  // namespace

int32_t CKVText::FindCharacterRowAt(int32_t position) const {
  return FindRowAt(m_charRows, position);
}

int32_t CKVText::FindParagraphRowAt(int32_t position) const {
  return FindRowAt(m_paraRows, position);
}

int32_t CKVText::FindRowFromPosition(int32_t position, int32_t from, int32_t& runningEnd) const {
  return FindFromPosition(m_charRows, GetTextLength(), position, from, runningEnd);
}

int32_t CKVText::FindParagraphRowFromPosition(int32_t position, int32_t from,
                                              int32_t& runningEnd) const {
  return FindFromPosition(m_paraRows, GetTextLength(), position, from, runningEnd);
}

// Walks from the row holding start until the running end reaches end, which is exclusive. With
// counts 3, 4 and 5, the range 2 to 7 looks at rows 0 and 1. Among rows of equal size the earliest
// is the answer.
CKVCharacterRow* CKVText::GetLargestCharRow(int32_t start, int32_t end) const {
  int32_t runningEnd = 0;
  int32_t i = FindRowFromPosition(start, 0, runningEnd);
  if (i < 0) return nullptr;
  CKVCharacterRow* largest = m_charRows[static_cast<size_t>(i)].get();
  while (runningEnd < end && i + 1 < GetCharacterRowCount()) {
    ++i;
    CKVCharacterRow* row = m_charRows[static_cast<size_t>(i)].get();
    runningEnd += row->GetCount();
    if (row->m_size.GetValue() > largest->m_size.GetValue()) largest = row;
  }
  return largest;
}

// Returns the first row of the range, with mask telling which of its formats hold for all of it.
// The mask starts full and CompareCharacterRows narrows it row by row; at 0 nothing is common any
// more and the walk stops.
CKVCharacterRow* CKVText::GetCommonCharFormat(int32_t start, int32_t end, uint32_t& mask) const {
  mask = kCharMaskAll;
  const int32_t count = GetCharacterRowCount();
  if (count == 0) return nullptr;
  if (count == 1) return m_charRows[0].get();
  int32_t i = 0;
  // A start on a row boundary stays with the row before it: with counts 3 and 4, a caret at 3 gets
  // row 0, where FindCharacterRowAt gives row 1.
  int32_t rowEnd = m_charRows[0]->GetCount();
  while (rowEnd < start && i + 1 < count) rowEnd += m_charRows[static_cast<size_t>(++i)]->GetCount();
  bool last = i + 1 >= count;
  if (start == end) {
    // Right behind a link the caret takes the next row, so the link's format is not carried past
    // its end.
    if (start == rowEnd && !last && m_charRows[static_cast<size_t>(i)]->m_hyperlink.GetValue() != 0) {
      ++i;
    }
    return m_charRows[static_cast<size_t>(i)].get();
  }
  // A selection starting on the boundary has its first character in the next row, so that row
  // becomes the answer.
  if (start == rowEnd && !last) rowEnd += m_charRows[static_cast<size_t>(++i)]->GetCount();
  CKVCharacterRow* answer = m_charRows[static_cast<size_t>(i)].get();
  while (rowEnd < end && i + 1 < count && mask != 0) {
    CKVCharacterRow* next = m_charRows[static_cast<size_t>(++i)].get();
    rowEnd += next->GetCount();
    CompareCharacterRows(*answer, *next, mask);
  }
  return answer;
}

CKVParagraphRow* CKVText::GetCommonParagraphFormat(int32_t start, int32_t end,
                                                   uint32_t& mask) const {
  mask = kParaMaskAll;
  const int32_t count = GetParagraphRowCount();
  if (count == 0) return nullptr;
  if (count == 1) return m_paraRows[0].get();
  int32_t i = 0;
  int32_t rowEnd = m_paraRows[0]->GetCount();
  while (rowEnd < start && i + 1 < count) rowEnd += m_paraRows[static_cast<size_t>(++i)]->GetCount();
  if (start == end) return m_paraRows[static_cast<size_t>(i)].get();
  if (start == rowEnd && i + 1 < count) rowEnd += m_paraRows[static_cast<size_t>(++i)]->GetCount();
  CKVParagraphRow* answer = m_paraRows[static_cast<size_t>(i)].get();
  while (rowEnd < end && i + 1 < count && mask != 0) {
    CKVParagraphRow* next = m_paraRows[static_cast<size_t>(++i)].get();
    rowEnd += next->GetCount();
    CompareParagraphRows(*answer, *next, mask);
  }
  return answer;
}

// ---- hyperlinks ----

int32_t CKVText::GetHyperlinkAt(int32_t position) const {
  int32_t i = FindCharacterRowAt(position);
  return i >= 0 ? m_charRows[static_cast<size_t>(i)]->m_hyperlink.GetValue() : 0;
}

// A link can span several rows that differ in format, so the range grows over neighbors with the
// same id. With counts 3, 4, 5 and links 0, 7, 7, position 4 finds row 1 ending at 7; start is 7 -
// 4 = 3 and end 7 + 5 = 12. When the answer is 0, start and end are not to be used.
int32_t CKVText::GetHyperlinkRange(int32_t position, int32_t& start, int32_t& end) const {
  int32_t runningEnd = 0;
  int32_t i = FindRowFromPosition(position, 0, runningEnd);
  if (i < 0) return 0;
  end = runningEnd;
  int32_t link = m_charRows[static_cast<size_t>(i)]->m_hyperlink.GetValue();
  if (link == 0) return 0;
  int32_t first = i;
  int32_t rowStart = runningEnd - m_charRows[static_cast<size_t>(i)]->GetCount();
  while (first > 0 && m_charRows[static_cast<size_t>(first - 1)]->m_hyperlink.GetValue() == link) {
    --first;
    rowStart -= m_charRows[static_cast<size_t>(first)]->GetCount();
  }
  int32_t last = i;
  while (last + 1 < GetCharacterRowCount() &&
         m_charRows[static_cast<size_t>(last + 1)]->m_hyperlink.GetValue() == link) {
    ++last;
    end += m_charRows[static_cast<size_t>(last)]->GetCount();
  }
  start = rowStart;
  return link;
}

bool CKVText::HasHyperlinks() const {
  return std::any_of(m_charRows.begin(), m_charRows.end(),
                     [](const auto& row) { return row->m_hyperlink.GetValue() != 0; });
}

bool CKVText::ContainsHyperlink(int32_t linkId) const {
  // An id of 0 matches rows that have no link.
  return std::any_of(m_charRows.begin(), m_charRows.end(),
                     [linkId](const auto& row) { return row->m_hyperlink.GetValue() == linkId; });
}

int32_t CKVText::FirstHyperlinkRun(int32_t& state) const {
  state = 0;
  return NextHyperlinkRun(state);
}

int32_t CKVText::NextHyperlinkRun(int32_t& state) const {
  while (state >= 0 && state < GetCharacterRowCount()) {
    // state is the next row to look at and moves on before the return, so the following call
    // continues behind this row. A link spread over two rows is returned twice; 0 marks the end.
    int32_t link = m_charRows[static_cast<size_t>(state++)]->m_hyperlink.GetValue();
    if (link != 0) return link;
  }
  return 0;
}

void CKVText::RemapFontsAndLinks(const KVFontLinkRemap& remap) {
  // The first matching pair wins and each id is looked up once, so the pairs 1 to 2 and 2 to 1
  // swap the ids rather than chaining. Ids without a pair stay as they are.
  auto mapped = [](const std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t id,
                   int32_t& out) {
    for (const auto& [from, to] : pairs) {
      if (from == id) {
        out = to;
        return true;
      }
    }
    return false;
  };
  for (auto& row : m_charRows) {
    int32_t id = 0;
    if ((remap.flags & 1u) != 0 && mapped(remap.fonts, row->m_font.GetValue(), id)) {
      row->m_font.SetValue(id);
    }
    if ((remap.flags & 2u) != 0 && mapped(remap.links, row->m_hyperlink.GetValue(), id)) {
      row->m_hyperlink.SetValue(id);
    }
  }
}

// ---- placement ----

void CKVText::Unmirror(KV_DPOINT& point) {
  // Mirroring inside the box is its own inverse: with width 4, x 1 becomes 3 and then 1 again.
  // Both flags start false because without a host object nothing sets them.
  bool flipX = false;
  bool flipY = false;
  if (m_hostObject != nullptr) m_hostObject->FlipsToWorld(flipX, flipY);
  if (flipX) point.x = GetWidthCell().GetDouble() - point.x;
  if (flipY) point.y = GetHeightCell().GetDouble() - point.y;
}

void CKVText::LocalToParent(KV_DPOINT& point) {
  // The mirroring works in box coordinates, so it comes before the base transform here and after
  // it in ParentToLocal; in another order the two would not undo each other.
  Unmirror(point);
  CKVPlaceObject::LocalToParent(point);
}

void CKVText::ParentToLocal(KV_DPOINT& point) {
  CKVPlaceObject::ParentToLocal(point);
  Unmirror(point);
}

double CKVText::AngleToWorld(double angle) {
  return m_hostObject ? m_hostObject->AngleToWorld(angle) : angle;
}

double CKVText::AngleFromWorld(double angle) {
  return m_hostObject ? m_hostObject->AngleFromWorld(angle) : angle;
}

void CKVText::FlipsToWorld(bool& flipX, bool& flipY) {
  if (m_hostObject) m_hostObject->FlipsToWorld(flipX, flipY);
}

// Returns false and leaves the cell alone when its value is locked, or when needsNoUserFormula is
// set and it holds a formula other than a link formula. Width and height pass true, so such a
// formula keeps its result; the pins pass false and are stopped by a lock alone.
bool CKVText::SetPlacementValue(CKVDoubleProp& cell, KVPropertyId id, int32_t, double value,
                                CKVCommandHistory* history, bool needsNoUserFormula) {
  // The lock cells (LockWidth, LockHeight, LockMoveX, LockMoveY) come with the paint's cells.
  if (needsNoUserFormula && cell.HasFormula() && !cell.HasLinkFormula()) return false;
  if (cell.IsValueLocked()) return false;
  SetDoubleValue(&cell, id, value, history, kCmdCellDouble);
  return true;
}

bool CKVText::SetWidth(double value, CKVCommandHistory* history) {
  return SetPlacementValue(GetWidthCell(), kPropTextWidth, 5, value, history, true);
}

bool CKVText::SetHeight(double value, CKVCommandHistory* history) {
  return SetPlacementValue(GetHeightCell(), kPropTextHeight, 6, value, history, true);
}

bool CKVText::SetPinX(double value, CKVCommandHistory* history) {
  return SetPlacementValue(GetPinXCell(), kPropTextGPinX, 3, value, history, false);
}

bool CKVText::SetPinY(double value, CKVCommandHistory* history) {
  return SetPlacementValue(GetPinYCell(), kPropTextGPinY, 4, value, history, false);
}

void CKVText::ApplyTextStyle(const KVTextStyleRequest* request, CKVCommandHistory* history) {
  // No request means all three parts with a null style name; otherwise flags chooses the parts.
  // name points into the request, so the request has to stay alive during the call.
  uint32_t flags = request ? request->flags
                           : KVTextStyleRequest::kCharacter | KVTextStyleRequest::kParagraph |
                                 KVTextStyleRequest::kTextBlock;
  const std::u16string* name = request ? &request->styleName : nullptr;
  if ((flags & KVTextStyleRequest::kCharacter) != 0) {
    for (auto& row : m_charRows) {
      row->ApplyStyle(name, *this, history);
    }
  }
  if ((flags & KVTextStyleRequest::kParagraph) != 0) {
    for (auto& row : m_paraRows) row->WriteStyleFormulas(name, *this, history);
  }
  if ((flags & KVTextStyleRequest::kTextBlock) != 0) m_format.ApplyStyle(name, *this, history);
}

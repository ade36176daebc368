// How a text block stores itself: its placement, the character rows, the paragraph rows, the
// text and the block format with its tab stops. Every cell goes through the block, so a formula
// is stored by names and ids; counts read back are checked against what the data still holds
// before any row is made for them.
#include <initializer_list>
#include <memory>
#include <vector>

#include "model/cell_sections.h"
#include "model/formula.h"
#include "model/hyperlink.h"
#include "model/master_doc.h"
#include "model/paint_cell_storage.h"
#include "model/text_block.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kTextBlockObjectSection = 21;
// A stored row is at least its section header; a stored tab stop at least two cells of a
// has-formula byte and a one-byte value each.
constexpr int64_t kMinStoredTextRow = 5;
constexpr int64_t kMinStoredTabCells = 4;

void SerializeRun(CKVBinArch& archive, CKVCharacterRow& run, CKVSIOwner& owner) {
  RequireSection(archive, kCharacterSection);
  run.CKVRefLongProp::Serialize(archive);
  MarkStoredFaceUsed(archive, run.m_font.GetValue());
  for (CKVProperty* cell : std::initializer_list<CKVProperty*>{
           &run.m_font, &run.m_language, &run.m_size, &run.m_color, &run.m_style, &run.m_pos,
           &run.m_spacing}) {
    SerializeOwnedCell(archive, *cell, &owner);
  }
  run.m_hyperlink.Serialize(archive);
  // The set's hyperlink table, written after its paints, carries only the links marked used.
  CKVMasterDoc* tables = archive.GetContext();
  if (archive.IsStoring() && tables != nullptr && run.GetHyperlink() != 0) {
    tables->GetHyperlinkBook().MarkUsed(run.GetHyperlink());
  }
  if (HasAlphaCells(archive)) SerializeOwnedCell(archive, run.m_alpha, &owner);
  archive.EndSection();
}

void SerializeParagraph(CKVBinArch& archive, CKVParagraphRow& paragraph, CKVSIOwner& owner) {
  RequireSection(archive, kParagraphSection);
  paragraph.CKVRefLongProp::Serialize(archive);
  for (CKVProperty* cell : std::initializer_list<CKVProperty*>{
           &paragraph.m_firstIndent, &paragraph.m_leftIndent, &paragraph.m_rightIndent,
           &paragraph.m_spaceBefore, &paragraph.m_spaceAfter, &paragraph.m_lineSpacing,
           &paragraph.m_hAlign}) {
    SerializeOwnedCell(archive, *cell, &owner);
  }
  // Two placeholders, written with their defaults and dropped on load.
  for (int i = 0; i < 2; ++i) {
    CKVByteProp placeholder;
    placeholder.Serialize(archive);
  }
  archive.EndSection();
}

template <class Row, class SerializeOne>
void SerializeTextRows(CKVBinArch& archive, std::vector<std::unique_ptr<Row>>& rows,
                       CKVSIOwner& owner, SerializeOne serializeOne) {
  const int32_t count = SerializeStoredCount(archive, rows.size(), kMinStoredTextRow);
  if (archive.IsStoring()) {
    for (auto& row : rows) serializeOne(archive, *row, owner);
    return;
  }
  for (auto& row : rows) row->ReleaseCells(owner, nullptr);
  rows.clear();
  rows.reserve(static_cast<size_t>(count));
  // Made one by one as their data comes, so a damaged count costs nothing.
  for (int32_t i = 0; i < count; ++i) {
    auto row = std::make_unique<Row>();
    serializeOne(archive, *row, owner);
    rows.push_back(std::move(row));
  }
}

void SerializeBlockFormat(CKVBinArch& archive, CKVTextBlockFormat& format, CKVSIOwner& owner) {
  RequireSection(archive, kTextBlockSection);
  for (CKVProperty* cell : std::initializer_list<CKVProperty*>{
           &format.m_verticalAlign, &format.m_leftMargin, &format.m_rightMargin,
           &format.m_topMargin, &format.m_bottomMargin, &format.m_background,
           &format.m_defTabStop}) {
    SerializeOwnedCell(archive, *cell, &owner);
  }
  const int32_t count = SerializeStoredCount(archive, format.m_tabs.size(), kMinStoredTabCells);
  if (archive.IsLoading()) {
    for (size_t i = static_cast<size_t>(count); i < format.m_tabs.size(); ++i) {
      owner.UnregisterCell(&format.m_tabs[i]->m_align, nullptr);
      owner.UnregisterCell(&format.m_tabs[i]->m_pos, nullptr);
    }
    format.m_tabs.resize(static_cast<size_t>(count));
    for (auto& stop : format.m_tabs) {
      if (stop == nullptr) stop = std::make_unique<CKVTabStop>();
    }
  }
  for (auto& stop : format.m_tabs) {
    SerializeOwnedCell(archive, stop->m_align, &owner);
    SerializeOwnedCell(archive, stop->m_pos, &owner);
  }
  if (HasAlphaCells(archive)) SerializeOwnedCell(archive, format.m_backgroundAlpha, &owner);
  archive.EndSection();
}

}  // namespace

void CKVText::Serialize(CKVBinArch& archive) {
  RequireSection(archive, kTextBlockObjectSection);
  SerializePlacement(archive, this);
  SerializeTextRows(archive, m_charRows, *this, SerializeRun);
  SerializeTextRows(archive, m_paraRows, *this, SerializeParagraph);
  SerializeOwnedCell(archive, m_text, this);
  SerializeBlockFormat(archive, m_format, *this);
  archive.EndSection();
  if (archive.IsLoading()) {
    InvalidateCharAdvances();
    m_changeMark |= 1u | kTextChanged | kCellChanged;
  }
}

bool CKVText::FindCellIndexes(const CKVProperty* cell, KVPropertyId id, int32_t& row,
                              int32_t& section) {
  // Row cells answer null past the last row; a cell answered for every row is no row's. Ids of
  // the paint's own rows reach the paint through GetPropertyCell.
  CKVProperty* first = GetPropertyCell(id, 0, 0, nullptr);
  for (int32_t r = 0; CKVProperty* candidate = GetPropertyCell(id, r, 0, nullptr); ++r) {
    if (r > 0 && candidate == first) return false;
    if (candidate == cell) {
      row = r;
      section = 0;
      return true;
    }
  }
  return false;
}

void CKVText::BindStoredFormulas() {
  BindPlacementFormulas();
  auto bind = [this](CKVProperty& cell) { BindFormula(cell.GetFormula()); };
  bind(m_text);
  for (auto& row : m_charRows) row->ForEachFormatCell(bind);
  for (auto& row : m_paraRows) row->ForEachFormatCell(bind);
  m_format.ForEachFormatCell(bind);
  for (auto& stop : m_format.m_tabs) {
    bind(stop->m_align);
    bind(stop->m_pos);
  }
}

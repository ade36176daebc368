// How a text block stores itself: its placement, the character rows, the paragraph rows, the
// text and the block format with its tab stops. Every cell goes through the block, so a formula
// is stored by names and ids; counts read back are checked against what the data still holds
// before any row is made for them.
#include <memory>
#include <vector>

#include "model/cells/cell_sections.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/paint_cell_storage.h"
#include "model/text/text_block.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kTextBlockObjectSection = 21;
// A stored row is at least its section header.
constexpr int64_t kMinStoredTextRow = 5;

void SerializeRun(CKVBinArch& archive, CKVCharacterRow& run, CKVSIOwner& owner) {
  RequireSection(archive, kCharacterSection);
  run.SerializeCells(archive, &owner);
  archive.EndSection();
}

void SerializeParagraph(CKVBinArch& archive, CKVParagraphRow& paragraph, CKVSIOwner& owner) {
  RequireSection(archive, kParagraphSection);
  paragraph.SerializeCells(archive, &owner);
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
  format.SerializeCells(archive, &owner);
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
  // Ids of the paint's own rows reach the paint through GetPropertyCell.
  return FindRowOfCell(cell, id, row, section);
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

// How a paint and a shape store themselves: the id part, then the placement and the paint's own
// cells, the end points, flags and glue of one-dimensional paints, the five row lists and the
// text block, each list as a checked count of row sections;
// a shape adds its geometry sections. Every count read back is checked against what the data
// still holds before anything is made for it.
#include "model/geometry_section.h"
#include "model/master_doc.h"
#include "model/paint_cell_storage.h"
#include "model/paint.h"
#include "model/text_block.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kPaintCellsSection = 120;
constexpr uint8_t kPaintRowsSection = 121;
constexpr uint8_t kPaintRowSection = 122;
constexpr uint8_t kShapeSectionsSection = 123;
// A stored row or geometry section is at least its section header.
constexpr int64_t kMinStoredSection = 5;

// Reads a count of stored sections: negative or more than the data can hold raises the read
// error.
int32_t ReadSectionCount(CKVBinArch& archive) {
  int32_t count = 0;
  archive.ReadInt32(count);
  if (count < 0) archive.RaiseReadError();
  archive.CheckAvailable(count * kMinStoredSection);
  return count;
}

template <class Row, class Visit>
void SerializeRowList(CKVBinArch& archive, CKVSIOwner& owner,
                      std::vector<std::unique_ptr<Row>>& rows, Visit visitCells) {
  auto serializeCell = [&archive, &owner](CKVProperty& cell, KVPropertyId) {
    SerializeOwnedCell(archive, cell, &owner);
  };
  if (archive.IsStoring()) {
    archive.WriteInt32(static_cast<int32_t>(rows.size()));
    for (auto& row : rows) {
      archive.BeginSection(kPaintRowSection);
      visitCells(*row, serializeCell);
      archive.EndSection();
    }
    return;
  }
  const int32_t count = ReadSectionCount(archive);
  rows.clear();
  rows.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    if (!archive.BeginSection(kPaintRowSection)) archive.RaiseReadError();
    rows.push_back(std::make_unique<Row>());
    visitCells(*rows.back(), serializeCell);
    archive.EndSection();
  }
}

template <class Row>
void SerializeCellRows(CKVBinArch& archive, CKVSIOwner& owner,
                       std::vector<std::unique_ptr<Row>>& rows) {
  SerializeRowList(archive, owner, rows, [](Row& row, auto&& f) { row.ForEachCell(f); });
}

}  // namespace

void CKVPaint::Serialize(CKVBinArch& archive) {
  SerializeContent(archive);
  if (archive.IsLoading()) BindStoredFormulas();
}

void CKVPaint::BindStoredFormulas() {
  auto bind = [this](CKVProperty& cell, KVPropertyId) { BindFormula(cell.GetFormula()); };
  BindPlacementFormulas();
  ForEachOwnCell(bind);
  bind(m_dblClick, kPropDblClick);
  bind(m_actionDblClick, kPropActionDblClick);
  ForEachRowCell(bind);
  if (m_text) m_text->BindStoredFormulas();
}

void CKVPaint::SerializeContent(CKVBinArch& archive) {
  CKVSubIdObj::Serialize(archive);

  if (archive.BeginSection(kPaintCellsSection)) {
    for (KVPropertyId id = kPropWidth; id <= kPropLocPinY; ++id) {
      SerializeOwnedCell(archive, *GetPropertyCellById(id, 0, 0), this);
    }
    for (KVPropertyId id : {kPropEventMove, kPropEventResize, kPropEventDblClick}) {
      SerializeOwnedCell(archive, *GetPropertyCellById(id, 0, 0), this);
    }
    ForEachOwnCell([&archive, this](CKVProperty& cell, KVPropertyId) {
      SerializeOwnedCell(archive, cell, this);
    });
    m_hyperlink.Serialize(archive);
    // The set's hyperlink table, written after the paints, carries only the links marked used.
    CKVMasterDoc* tables = archive.GetContext();
    if (archive.IsStoring() && tables != nullptr && m_hyperlink.GetInt() != 0) {
      tables->GetHyperlinkBook().MarkUsed(m_hyperlink.GetInt());
    }
    SerializeOwnedCell(archive, m_dblClick, this);
    SerializeOwnedCell(archive, m_actionDblClick, this);
    archive.EndSection();
  } else {
    archive.RaiseReadError();
  }
  // A one-dimensional paint's ends and glue come back with it, so its glue formulas bind again.
  SerializeEndRecords(archive, this);

  if (archive.BeginSection(kPaintRowsSection)) {
    SerializeCellRows(archive, *this, m_connections);
    SerializeCellRows(archive, *this, m_controls);
    SerializeCellRows(archive, *this, m_variables);
    SerializeCellRows(archive, *this, m_actions);
    SerializeCellRows(archive, *this, m_customProps);
    archive.EndSection();
  } else {
    archive.RaiseReadError();
  }

  bool hasText = m_text != nullptr;
  if (archive.IsStoring()) {
    archive.WriteBool(hasText);
  } else {
    // Outside a section a short read would go unnoticed: the byte must be there.
    archive.CheckAvailable(1);
    archive.ReadBool(hasText);
    if (!hasText && m_text) ReleaseTextBlock(true);
  }
  if (hasText) GetTextBlock()->Serialize(archive);

  if (archive.IsLoading()) UpdateLocalFrame();
}

void CKVShape::BindStoredFormulas() {
  CKVPaint::BindStoredFormulas();
  for (auto& section : m_geometry) {
    section->VisitCells([this](CKVProperty& cell, KVPropertyId) { BindFormula(cell.GetFormula()); });
  }
}

void CKVShape::SerializeContent(CKVBinArch& archive) {
  CKVPaint::SerializeContent(archive);
  if (!archive.BeginSection(kShapeSectionsSection)) archive.RaiseReadError();
  if (archive.IsStoring()) {
    archive.WriteInt32(GetGeometryCount());
    for (auto& section : m_geometry) section->SerializeSection(archive, this);
  } else {
    const int32_t count = ReadSectionCount(archive);
    m_geometry.clear();
    m_geometry.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      auto section = std::make_unique<CKVGeometry>();
      if (!section->SerializeSection(archive, this)) archive.RaiseReadError();
      m_geometry.push_back(std::move(section));
    }
  }
  archive.EndSection();
}

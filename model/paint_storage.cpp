// How a paint and a shape store themselves: the id part, then the placement and the paint's own
// cells, the five row lists and the text block, each list as a checked count of row sections;
// a shape adds its geometry sections. Every count read back is checked against what the data
// still holds before anything is made for it.
#include "model/geometry_section.h"
#include "model/master_doc.h"
#include "model/paint.h"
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
void SerializeRowList(CKVBinArch& archive, std::vector<std::unique_ptr<Row>>& rows,
                      Visit visitCells) {
  if (archive.IsStoring()) {
    archive.WriteInt32(static_cast<int32_t>(rows.size()));
    for (auto& row : rows) {
      archive.BeginSection(kPaintRowSection);
      visitCells(*row, [&archive](CKVProperty& cell, KVPropertyId) { cell.Serialize(archive); });
      archive.EndSection();
    }
    return;
  }
  const int32_t count = ReadSectionCount(archive);
  rows.clear();
  rows.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    if (!archive.BeginSection(kPaintRowSection)) archive.RaiseReadError();
    auto row = std::make_unique<Row>();
    visitCells(*row, [&archive](CKVProperty& cell, KVPropertyId) { cell.Serialize(archive); });
    rows.push_back(std::move(row));
    archive.EndSection();
  }
}

template <class Row>
void SerializeCellRows(CKVBinArch& archive, std::vector<std::unique_ptr<Row>>& rows) {
  SerializeRowList(archive, rows, [](Row& row, auto&& f) { row.ForEachCell(f); });
}

void VisitCustomPropCells(CKVCustomProp& prop,
                          const std::function<void(CKVProperty&, KVPropertyId)>& f) {
  f(prop.label, kPropCustomPropLabel);
  f(prop.prompt, kPropCustomPropPrompt);
  f(prop.type, kPropCustomPropType);
  f(prop.format, kPropCustomPropFormat);
  f(prop.value, kPropCustomPropValue);
  f(prop.invisible, kPropCustomPropInvisible);
  f(prop.verify, kPropCustomPropVerify);
}

}  // namespace

void CKVPaint::Serialize(CKVBinArch& archive) {
  CKVSubIdObj::Serialize(archive);

  if (archive.BeginSection(kPaintCellsSection)) {
    for (KVPropertyId id = kPropWidth; id <= kPropLocPinY; ++id) {
      GetPropertyCellById(id, 0, 0)->Serialize(archive);
    }
    for (KVPropertyId id : {kPropEventMove, kPropEventResize, kPropEventDblClick}) {
      GetPropertyCellById(id, 0, 0)->Serialize(archive);
    }
    ForEachOwnCell([&archive](CKVProperty& cell, KVPropertyId) { cell.Serialize(archive); });
    m_hyperlink.Serialize(archive);
    // The set's hyperlink table, written after the paints, carries only the links marked used.
    CKVMasterDoc* tables = archive.GetContext();
    if (archive.IsStoring() && tables != nullptr && m_hyperlink.GetInt() != 0) {
      tables->GetHyperlinkBook().MarkUsed(m_hyperlink.GetInt());
    }
    m_dblClick.Serialize(archive);
    m_actionDblClick.Serialize(archive);
    archive.EndSection();
  } else {
    archive.RaiseReadError();
  }

  if (archive.BeginSection(kPaintRowsSection)) {
    SerializeCellRows(archive, m_connections);
    SerializeCellRows(archive, m_controls);
    SerializeCellRows(archive, m_variables);
    SerializeCellRows(archive, m_actions);
    SerializeRowList(archive, m_customProps,
                     [](CKVCustomProp& prop, auto&& f) { VisitCustomPropCells(prop, f); });
    archive.EndSection();
  } else {
    archive.RaiseReadError();
  }

  bool hasText = m_text != nullptr;
  if (archive.IsStoring()) {
    archive.WriteBool(hasText);
  } else {
    archive.ReadBool(hasText);
    if (!hasText && m_text) ReleaseTextBlock(true);
  }
  if (hasText) GetTextBlock()->Serialize(archive);

  if (archive.IsLoading()) UpdateLocalFrame();
}

void CKVShape::Serialize(CKVBinArch& archive) {
  CKVPaint::Serialize(archive);
  if (!archive.BeginSection(kShapeSectionsSection)) archive.RaiseReadError();
  if (archive.IsStoring()) {
    archive.WriteInt32(GetGeometryCount());
    for (auto& section : m_geometry) section->Serialize(archive);
  } else {
    const int32_t count = ReadSectionCount(archive);
    m_geometry.clear();
    m_geometry.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      auto section = std::make_unique<CKVGeometry>();
      if (!section->SerializeSection(archive)) archive.RaiseReadError();
      m_geometry.push_back(std::move(section));
    }
  }
  archive.EndSection();
}

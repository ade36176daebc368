// How the drawables store themselves: each class's section holds its base class's section first,
// then its own fields. The paint's section 17 carries the identity, the placement (section 18),
// the paint's own cells, the text block, the five row lists, the locks, the display cells and the
// script; the draw paint's 19 adds the line, fill and shadow sets, the arrow draw paint's 25 the
// line ends and the rounding, the shape's 16 the geometry sections. Every count read back is
// checked against what the data still holds before anything is made for it.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/cells/cell_sections.h"
#include "model/cells/hyperlink.h"
#include "model/cells/index_decoder.h"
#include "model/cells/objects/archive_tables.h"
#include "model/cells/objects/document_services.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/paint_cell_storage.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "script/program.h"
#include "script/script_level.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kPaintSection = 17;
constexpr uint8_t kDrawPaintSection = 19;
constexpr uint8_t kArrowDrawPaintSection = 25;
constexpr uint8_t kShapeSection = 16;
constexpr uint8_t kConnectionRowSection = 129;
constexpr uint8_t kControlRowSection = 125;
constexpr uint8_t kVariableRowSection = 100;
constexpr uint8_t kActionRowSection = 126;
constexpr uint8_t kCustomPropSection = 127;
constexpr uint8_t kProtectionSection = 123;
constexpr uint8_t kBehaviourSection = 124;
constexpr uint8_t kPaintScriptSection = 37;
// A stored row or geometry section is at least its section header.
constexpr int64_t kMinStoredPaintSection = 5;

// Program sizes of a drawable's script: read on a page, or without one.
constexpr uint32_t kPagedScriptBuckets = 4;
constexpr uint32_t kPagelessScriptBuckets = 1;

CBProgram* ProgramOf(CKVScriptLevel* level) { return level != nullptr ? level->GetProgram() : nullptr; }

// The program a drawable's new script program hangs under: its page's, else (a page without a
// script level of its own) the document's, which the page's would hang under; without a page
// the application's.
CBProgram* ParentProgramFor(CKVPaint& paint) {
  CKVPaintOwner* page = paint.GetPageOwner();
  if (page == nullptr) return ProgramOf(GetApplicationLevel());
  if (CBProgram* own = ProgramOf(dynamic_cast<CKVScriptLevel*>(page->GetOwnerObject()))) return own;
  // The document is a script level of its own; its services are what a page answers.
  auto* document = dynamic_cast<CKVScriptLevel*>(page->GetDocument());
  return document != nullptr ? document->GetProgram() : ProgramOf(GetApplicationLevel());
}

template <class Row>
void SerializeRow(CKVBinArch& archive, CKVSIOwner& owner, uint8_t tag, Row& row) {
  RequireSection(archive, tag);
  row.ForEachCell(
      [&archive, &owner](CKVProperty& cell, KVPropertyId) { SerializeOwnedCell(archive, cell, &owner); });
  archive.EndSection();
}

// Rows read back are made one by one as their data comes, so damaged counts cost nothing.
template <class Row>
void SerializeRowList(CKVBinArch& archive, CKVSIOwner& owner, uint8_t tag,
                      std::vector<std::unique_ptr<Row>>& rows) {
  const int32_t count = SerializeStoredCount(archive, rows.size(), kMinStoredPaintSection);
  if (archive.IsStoring()) {
    for (auto& row : rows) SerializeRow(archive, owner, tag, *row);
    return;
  }
  rows.clear();
  rows.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    auto row = std::make_unique<Row>();
    SerializeRow(archive, owner, tag, *row);
    rows.push_back(std::move(row));
  }
}

// A lock cell as a drawable without lock cells answers it: false, no formula, no marks.
bool IsUntouchedLockCell(const CKVBoolProp& cell) {
  return !cell.GetValue() && !cell.HasFormula() && !cell.IsReferenced() && !cell.HasRowMark();
}

// A presence byte (always 1 when written) and the cells in their section; a 0 read back leaves
// the section out.
void SerializeCellGroup(CKVBinArch& archive, CKVSIOwner& owner, uint8_t tag,
                        std::initializer_list<CKVProperty*> cells) {
  if (!SerializePresenceByte(archive, true)) return;
  RequireSection(archive, tag);
  for (CKVProperty* cell : cells) SerializeOwnedCell(archive, *cell, &owner);
  archive.EndSection();
}

}  // namespace

bool CKVPaint::RegisterSymbols() { return DefineObjectVariable("THISSHAPE", this, "SHAPE", true); }

void CKVPaint::Serialize(CKVBinArch& archive) {
  SerializeContent(archive);
  // The local frame comes back as it was stored, with the placement.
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

void CKVPaint::NameAfterLibraryItem() {
  if (!m_name.GetValue().empty() || GetParentOwner() == nullptr) return;
  std::u16string name = GetParentOwner()->GetStoredMemberName();
  if (!name.empty()) m_name.SetValue(std::move(name));
}

void CKVPaint::SerializeContent(CKVBinArch& archive) {
  if (archive.IsStoring()) NameAfterLibraryItem();
  RequireSection(archive, kPaintSection);

  SerializeIndexedIdentity(archive, *this, *this);

  SerializePlacement(archive, this);

  SerializeOwnedCell(archive, m_layer, this);
  m_hyperlink.Serialize(archive);
  // The set's hyperlink table, written after the paints, carries only the links marked used.
  CKVArchiveTables* tables = ArchiveTables(archive);
  if (archive.IsStoring() && tables != nullptr && m_hyperlink.GetInt() != 0) {
    tables->GetIndexDecoder().GetHyperlinkBook().MarkUsed(m_hyperlink.GetInt());
  }
  SerializeOwnedCell(archive, m_dblClick, this);
  SerializeOwnedCell(archive, m_actionDblClick, this);

  const bool hasText = SerializePresenceByte(archive, m_text != nullptr);
  if (!hasText && archive.IsLoading() && m_text) ReleaseTextBlock(true);
  if (hasText) GetTextBlock()->Serialize(archive);

  SerializeRowLists(archive);
  SerializeLocksAndBehaviour(archive);
  SerializeScript(archive);
  archive.EndSection();
}

void CKVPaint::SerializeRowLists(CKVBinArch& archive) {
  SerializeRowList(archive, *this, kConnectionRowSection, m_connections);
  SerializeRowList(archive, *this, kControlRowSection, m_controls);
  SerializeRowList(archive, *this, kVariableRowSection, m_variables);
  SerializeRowList(archive, *this, kActionRowSection, m_actions);
  SerializeRowList(archive, *this, kCustomPropSection, m_customProps);
}

void CKVPaint::SerializeLocksAndBehaviour(CKVBinArch& archive) {
  // A drawable without lock cells stores default ones; a load into such a drawable keeps the
  // cells only when one of them came back other than the default.
  LockCells* locks = m_locks.get();
  std::unique_ptr<LockCells> loaded;
  if (locks == nullptr) {
    if (archive.IsStoring()) {
      static LockCells defaultLocks;  // only ever stored from
      locks = &defaultLocks;
    } else {
      loaded = std::make_unique<LockCells>();
      locks = loaded.get();
    }
  }
  auto lock = [locks](KVPropertyId id) -> CKVProperty* {
    return &(*locks)[static_cast<size_t>(id - kPropLockWidth)];
  };
  SerializeCellGroup(archive, *this, kProtectionSection,
                     {lock(kPropLockWidth), lock(kPropLockHeight), lock(kPropLockMoveX),
                      lock(kPropLockMoveY), lock(kPropLockAspect), lock(kPropLockCalcWH),
                      lock(kPropLockRotate), lock(kPropLockDelete), lock(kPropLockBegin),
                      lock(kPropLockEnd), lock(kPropLockFlipX), lock(kPropLockFlipY),
                      lock(kPropLockVertex)});
  if (loaded && !std::all_of(loaded->begin(), loaded->end(), IsUntouchedLockCell)) {
    m_locks = std::move(loaded);
  }
  SerializeCellGroup(archive, *this, kBehaviourSection,
                     {&m_showObjHandles, &m_showCtrlHandles, &m_showAlignBox, &m_nonPrinting,
                      &m_resizeBehaviour, &m_showText});
}

void CKVPaint::SerializeScript(CKVBinArch& archive) {
  RequireSection(archive, kPaintScriptSection);
  if (archive.IsStoring()) {
    const bool hasScript = GetProgram() != nullptr && HasScript();
    archive.WriteUInt8(hasScript ? 1 : 0);
    if (hasScript) WriteScriptText(archive);
    archive.EndSection();
    return;
  }
  uint8_t hasScript = 0;
  archive.ReadUInt8(hasScript);
  if (hasScript != 0) {
    if (GetProgram() == nullptr) {
      const uint32_t buckets =
          GetRoutingIndex() != nullptr ? kPagedScriptBuckets : kPagelessScriptBuckets;
      CreateProgram(ParentProgramFor(*this), buckets, buckets);
    }
    ReadScriptText(archive);
  }
  archive.EndSection();
}

// ---- derived drawables ----

std::array<CKVProperty*, 14> CKVDrawPaint::AttributeCells() {
  return {&m_line.pattern,         &m_line.weight,  &m_line.color,   &m_line.alpha,
          &m_fill.patternColor,    &m_fill.color,   &m_fill.pattern, &m_fill.patternAlpha,
          &m_fill.alpha,           &m_shadow.patternColor,           &m_shadow.color,
          &m_shadow.pattern,       &m_shadow.patternAlpha,           &m_shadow.alpha};
}

void CKVDrawPaint::SerializeContent(CKVBinArch& archive) {
  RequireSection(archive, kDrawPaintSection);
  CKVPaint::SerializeContent(archive);
  if (archive.IsLoading()) {
    // The stored cells replace what the paint took from its document's defaults when it was
    // made: a cell stored without a formula has none.
    for (CKVProperty* cell : AttributeCells()) {
      if (cell->HasFormula()) static_cast<CKVLinkProperty*>(cell)->ClearFormula();
    }
  }
  m_line.Serialize(archive, this);
  m_fill.Serialize(archive, this);
  m_shadow.Serialize(archive, this);
  archive.EndSection();
}

void CKVDrawPaint::BindStoredFormulas() {
  CKVPaint::BindStoredFormulas();
  for (CKVProperty* cell : AttributeCells()) BindFormula(cell->GetFormula());
}

void CKVArrowDrawPaint::SerializeContent(CKVBinArch& archive) {
  RequireSection(archive, kArrowDrawPaintSection);
  CKVDrawPaint::SerializeContent(archive);
  for (CKVProperty* cell : std::initializer_list<CKVProperty*>{&m_lineBegin, &m_lineEnd,
                                                               &m_lineEndsSize, &m_cornersRounding}) {
    SerializeOwnedCell(archive, *cell, this);
  }
  archive.EndSection();
}

void CKVArrowDrawPaint::BindStoredFormulas() {
  CKVDrawPaint::BindStoredFormulas();
  for (CKVProperty* cell : std::initializer_list<CKVProperty*>{&m_lineBegin, &m_lineEnd,
                                                               &m_lineEndsSize, &m_cornersRounding}) {
    BindFormula(cell->GetFormula());
  }
}

void CKVShape::BindStoredFormulas() {
  CKVArrowDrawPaint::BindStoredFormulas();
  for (auto& section : m_geometry) {
    section->VisitCells([this](CKVProperty& cell, KVPropertyId) { BindFormula(cell.GetFormula()); });
  }
}

void CKVShape::SerializeContent(CKVBinArch& archive) {
  RequireSection(archive, kShapeSection);
  CKVArrowDrawPaint::SerializeContent(archive);
  const int32_t count = SerializeStoredCount(archive, m_geometry.size(), kMinStoredPaintSection);
  if (archive.IsStoring()) {
    for (auto& section : m_geometry) section->SerializeSection(archive, this);
  } else {
    m_geometry.clear();
    m_geometry.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      auto section = std::make_unique<CKVGeometry>();
      if (!section->SerializeSection(archive, this)) archive.RaiseReadError();
      m_geometry.push_back(std::move(section));
    }
    // The file keeps the rows' cells, not the points drawing, hit tests and routing walk.
    RecomputeGeometry();
  }
  archive.EndSection();
}

/*
 * Records are dispatched by name to their handlers, which add figures to the container of the open
 * block or to the model space. The block state decides that target, so BLOCK, ENDBLK and the start
 * of ENTITIES must be seen in file order. Once a failure is set, further records are ignored.
 * Inserts that came before their blocks are placed when ENTITIES starts, with the block state
 * switched to each insert's owner for the time.
 */
#include "formats/dxf/import/dxf_import.h"

#include <algorithm>

#include "formats/dxf/import/dxf_text_decode.h"

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
         });
}

}  // namespace

DxfImport::DxfImport(const DxfPalette& palette) : m_palette(palette) {
  // Colour 0 draws white on the dark screens the format was made for; here it is the paper.
  m_palette[0] = 0x10FFFFFF;
  // Black. ColourWord also falls back to this entry for numbers outside 0 to 255.
  m_palette[7] = 0x10000000;
}

void DxfImport::SetVersion(std::string_view acadVersion) { m_utf8 = DxfVersionIsUtf8(acadVersion); }

std::u16string DxfImport::Decode(std::string_view bytes) const { return DecodeDxfText(bytes, m_utf8); }

uint32_t DxfImport::ColourWord(int32_t number) const {
  return number >= 0 && number <= 255 ? m_palette[size_t(number)] : m_palette[7];
}

const DxfFigureContainer* DxfImport::FindBlock(const std::u16string& name) const {
  const auto found = m_blocks.find(name);
  return found == m_blocks.end() ? nullptr : &found->second;
}

DxfFigureContainer* DxfImport::CurrentContainer() {
  if (!m_inBlock) return &m_modelSpace;
  const auto found = m_blocks.find(m_currentBlock);
  return found == m_blocks.end() ? nullptr : &found->second;
}

bool DxfImport::CheckPointLimit() {
  if (!m_failure.empty()) return false;
  // Exactly 2,000,000 points still pass. The total is shared by all containers, so many small
  // blocks count like one large one.
  if (m_pointTotal <= kDxfPointLimit) return true;
  m_failure = kDxfTooManyPointsMessage;
  return false;
}

void DxfImport::OnRecordStart(std::string_view name) {
  // The first record that is not a VERTEX ends the polyline. This happens at the record's start,
  // so the matrix is gone before that record's own handler runs, and clearing the flag makes the
  // pop happen once.
  if (!m_inPolyline || EqualsNoCase(name, "VERTEX")) return;
  m_inPolyline = false;
  if (DxfFigureContainer* container = CurrentContainer()) container->PopMatrix();
}

void DxfImport::OnRecord(const DxfRecord& record) {
  if (!m_failure.empty()) return;
  const std::string_view name = record.Name();
  using Handler = void (DxfImport::*)(const DxfRecord&);
  struct NamedHandler {
    std::string_view name;
    Handler handler;
  };
  static constexpr NamedHandler kDxfRecordHandlers[] = {
      {"SECTION", &DxfImport::OnSection},   {"BLOCK", &DxfImport::OnBlock},
      {"LAYER", &DxfImport::OnLayer},       {"VPORT", &DxfImport::OnVport},
      {"BLOCK_RECORD", &DxfImport::OnBlockRecord}, {"LAYOUT", &DxfImport::OnLayout},
      {"VIEWPORT", &DxfImport::OnViewport}, {"LINE", &DxfImport::OnLine},
      {"CIRCLE", &DxfImport::OnCircle},     {"ARC", &DxfImport::OnArc},
      {"ELLIPSE", &DxfImport::OnEllipse},   {"LWPOLYLINE", &DxfImport::OnLwPolyline},
      {"POLYLINE", &DxfImport::OnPolyline}, {"VERTEX", &DxfImport::OnVertex},
      {"POINT", &DxfImport::OnPoint},       {"3DFACE", &DxfImport::On3DFace},
      {"SOLID", &DxfImport::OnSolid},       {"HATCH", &DxfImport::OnHatch},
      {"TEXT", &DxfImport::OnText},         {"MTEXT", &DxfImport::OnMText},
      {"INSERT", &DxfImport::OnInsert},
  };
  if (name == "ENDBLK") {
    m_inBlock = false;
    return;
  }
  if (name == "TABLES") return;
  for (const NamedHandler& entry : kDxfRecordHandlers) {
    if (entry.name == name) {
      (this->*entry.handler)(record);
      // The limit is tested after the handler, so one record may overshoot it; the next one is
      // then refused.
      CheckPointLimit();
      return;
    }
  }
}

void DxfImport::OnSection(const DxfRecord& record) {
  const std::string_view section = record.Text(2);
  if (section == "ENTITIES") OnEntitiesStart();
  else if (section == "TABLES") ApplyHeaderUnits();
}

void DxfImport::OnBlock(const DxfRecord& record) {
  m_inBlock = true;
  m_currentBlock = NameOf(record);
  // A repeated block name keeps its container and the figures in it, while the base point below is
  // replaced.
  m_blocks.try_emplace(m_currentBlock, &m_pointTotal);
  m_blockBases[m_currentBlock] = record.Point(0);
  m_blockContents[m_currentBlock].insert(m_currentBlock);
}

void DxfImport::OnEntitiesStart() {
  // A second ENTITIES section must not place the waiting inserts again.
  if (m_entitiesStarted) return;
  m_entitiesStarted = true;
  m_inBlock = true;
  const std::u16string saved = m_currentBlock;
  // Inserts met before their blocks were defined, into the blocks that held them.
  std::vector<DxfPendingInsert> pending;
  // The member list is emptied first, so an insert queued during the loop cannot disturb the
  // iteration.
  pending.swap(m_pendingInserts);
  for (const DxfPendingInsert& insert : pending) {
    m_currentBlock = insert.owner;
    // An empty owner stands for the model space; CurrentContainer reads the flag before the name.
    m_inBlock = !insert.owner.empty();
    PlaceInsert(insert);
    if (!CheckPointLimit()) break;
  }
  m_currentBlock = saved;
  // Entities that follow belong to the model space, even if the last block had no ENDBLK.
  m_inBlock = false;
}

#include "formats/powerpoint/export/ppt_shape_props.h"

#include <algorithm>

#include "formats/powerpoint/export/ppt_record_header.h"
#include "formats/powerpoint/records/ppt_stream.h"

namespace {

constexpr uint16_t kPptOptRecord = 0xF00B;
constexpr uint16_t kPptSolverContainer = 0xF005;
constexpr uint16_t kPptConnectorRuleRecord = 0xF012;
constexpr uint16_t kPptRotationProperty = 0x0004;


}  // namespace

void CPptShapeProps::Set(uint16_t id, uint32_t value, bool blip, std::vector<uint8_t> complex) {
  uint16_t flagged = id & kPptPropNumberMask;
  if (blip) flagged |= kPptPropBlip;
  if (!complex.empty()) flagged |= kPptPropComplex;
  for (Entry& entry : m_entries) {
    if ((entry.id & kPptPropNumberMask) == (id & kPptPropNumberMask)) {
      entry.id = flagged;
      entry.value = value;
      entry.complex = std::move(complex);
      return;
    }
  }
  m_entries.push_back({flagged, value, std::move(complex)});
}

uint32_t PptRotationValue(int32_t hundredths) {
  int64_t a = hundredths;
  if (a < 0) a = ((a % 36000) + 36000) % 36000;
  return static_cast<uint32_t>((a * 655 + 0x8000) & ~static_cast<int64_t>(0xFFFF));
}

void CPptShapeProps::SetRotation(int32_t hundredths) {
  if (hundredths == 0) return;
  SetSimple(kPptRotationProperty, PptRotationValue(hundredths));
}

void CPptShapeProps::SetTextMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  SetSimple(0x0081, static_cast<uint32_t>(left));
  SetSimple(0x0082, static_cast<uint32_t>(top));
  SetSimple(0x0083, static_cast<uint32_t>(right));
  SetSimple(0x0084, static_cast<uint32_t>(bottom));
}

const CPptShapeProps::Entry* CPptShapeProps::Find(uint16_t number) const {
  for (const Entry& entry : m_entries) {
    if ((entry.id & kPptPropNumberMask) == (number & kPptPropNumberMask)) return &entry;
  }
  return nullptr;
}

uint32_t CPptShapeProps::BodySize() const {
  uint32_t size = 0;
  for (const Entry& entry : m_entries) size += 6 + static_cast<uint32_t>(entry.complex.size());
  return size;
}

void CPptShapeProps::Write(CPptStream& stream, uint16_t version) const {
  std::vector<const Entry*> sorted;
  sorted.reserve(m_entries.size());
  for (const Entry& entry : m_entries) sorted.push_back(&entry);
  std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) {
    return (a->id & kPptPropNumberMask) < (b->id & kPptPropNumberMask);
  });
  WritePptRecordHeader(stream, version, static_cast<uint16_t>(sorted.size()), kPptOptRecord, BodySize());
  for (const Entry* entry : sorted) stream.Write16(entry->id).Write32(entry->value);
  for (const Entry* entry : sorted) {
    if (!entry->complex.empty()) stream.WriteBytes(entry->complex.data(), static_cast<uint32_t>(entry->complex.size()));
  }
}

void CPptConnectorRules::SetShapeId(int32_t objectId, uint32_t shapeId) {
  auto at = std::lower_bound(m_shapeIds.begin(), m_shapeIds.end(), objectId,
                             [](const std::pair<int32_t, uint32_t>& e, int32_t id) { return e.first < id; });
  if (at != m_shapeIds.end() && at->first == objectId) {
    at->second = shapeId;
  } else {
    m_shapeIds.insert(at, {objectId, shapeId});
  }
}

uint32_t CPptConnectorRules::ShapeIdOf(int32_t objectId) const {
  auto at = std::lower_bound(m_shapeIds.begin(), m_shapeIds.end(), objectId,
                             [](const std::pair<int32_t, uint32_t>& e, int32_t id) { return e.first < id; });
  return at != m_shapeIds.end() && at->first == objectId ? at->second : 0;
}

void CPptConnectorRules::AddRule(int32_t first, int32_t second, int32_t connector, uint32_t firstSite,
                                 uint32_t secondSite) {
  m_rules.push_back({first, second, connector, firstSite & 0xFF, secondSite & 0xFF});
}

void CPptConnectorRules::Write(CPptStream& stream) const {
  if (m_rules.empty()) return;
  constexpr uint32_t kRuleRecordSize = 8 + 24;
  WritePptRecordHeader(stream, 0xF, static_cast<uint16_t>(m_rules.size()), kPptSolverContainer,
                           static_cast<uint32_t>(m_rules.size()) * kRuleRecordSize);
  uint32_t ruleId = 2;
  for (const Added& rule : m_rules) {
    WritePptRecordHeader(stream, 1, 0, kPptConnectorRuleRecord, 24);
    stream.Write32(ruleId++)
        .Write32(ShapeIdOf(rule.first))
        .Write32(ShapeIdOf(rule.second))
        .Write32(ShapeIdOf(rule.connector))
        .Write32(rule.firstSite)
        .Write32(rule.secondSite);
  }
}

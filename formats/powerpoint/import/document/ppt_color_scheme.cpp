/*
 * Turns a packed colour reference into a plain RGB word. The top byte picks the route: with none
 * of its low five bits set, the low three bytes are the colour itself; otherwise the colour comes
 * from the current slide scheme, or is borrowed from the shape and then modified channel by
 * channel. The shape's colours are read through a borrowed pointer at the moment of the call, so
 * that table must outlive the resolver and be refilled before a new shape's references are
 * resolved.
 */
#include "formats/powerpoint/import/document/ppt_color_scheme.h"

#include <algorithm>

namespace {

// The flag byte of a colour reference.
constexpr uint32_t kPptColorPaletteIndex = 0x01;
constexpr uint32_t kPptColorPaletteRgb = 0x02;
constexpr uint32_t kPptColorSystemRgb = 0x04;
constexpr uint32_t kPptColorSchemeIndex = 0x08;
constexpr uint32_t kPptColorSystemIndex = 0x10;

// Flag bytes 0xFE and 0xFF count as no flags. The four lower flags win over the system flag, so
// 0x18 is not system-indexed. This must agree with the order of cases in Resolve, or the guard in
// ShapeBaseColor no longer bounds the recursion.
bool PptColorIsSystemIndexed(uint32_t reference) {
  uint32_t flags = reference >> 24;
  if ((flags & 0xFE) == 0xFE) flags = 0;
  return (flags & (kPptColorPaletteIndex | kPptColorPaletteRgb | kPptColorSystemRgb |
                   kPptColorSchemeIndex)) == 0 &&
         (flags & kPptColorSystemIndex) != 0;
}

// Works on one channel. With x = 200 and p = 128, operation 1 gives 25600 >> 8 = 100 (darker) and
// operation 2 gives 57985 >> 8 = 226 (lighter). For x and p of 0 to 255 the result stays in that
// range.
int PptColorModify(int x, int operation, int p) {
  switch (operation) {
    case 1: return (x * p) >> 8;
    case 2: return (x * p + 255 * (255 - p)) >> 8;
    case 3: return std::min(x + p, 255);
    case 4: return std::max(x - p, 0);
    case 5: return std::max(p - x, 0);
    case 6: return x >= p ? 255 : 0;
    default: return x;
  }
}

}  // namespace

void CPptShapeColors::SetShapeColors(const std::map<uint16_t, uint32_t>& properties) {
  static constexpr std::pair<uint16_t, uint32_t> kDefaults[] = {
      {kPptPropFillColor, 0xFFFFFF},     {kPptPropLineColor, 0x000000},
      {kPptPropShadowColor, 0x808080},   {kPptPropFillBackColor, 0xFFFFFF},
      {kPptPropLineBackColor, 0xFFFFFF},
  };
  // Also drops values set one by one for the previous shape.
  m_values.clear();
  for (const auto& [id, fallback] : kDefaults) {
    const auto found = properties.find(id);
    m_values[id] = found != properties.end() ? found->second : fallback;
  }
}

bool CPptShapeColors::GetShapeProperty(uint16_t id, uint32_t& value) const {
  const auto found = m_values.find(id);
  if (found == m_values.end()) return false;
  value = found->second;
  return true;
}

CPptColorScheme::CPptColorScheme(const CPptShapeColors* shapeColors)
    : m_scheme(DefaultScheme()), m_shapeColors(shapeColors) {}

PptSchemeColors CPptColorScheme::DefaultScheme() {
  return {0xFFFFFF, 0x000000, 0x808080, 0x000000, 0x00CC99, 0x3333CC, 0xCCCCFF, 0xB2B2B2};
}

uint32_t CPptColorScheme::GetSchemeColor(uint32_t index) const {
  return (index & 0xFFFF) < 8 ? m_scheme[index & 0xFFFF] : m_scheme[0];
}

uint32_t CPptColorScheme::ShapeBaseColor(uint32_t reference) const {
  uint16_t id = 0;
  switch (reference & 0xFF) {
    case 0xF0: case 0xF1: case 0xF4: case 0xF7: id = kPptPropFillColor; break;
    case 0xF2: id = kPptPropLineColor; break;
    case 0xF3: id = kPptPropShadowColor; break;
    case 0xF5: id = kPptPropFillBackColor; break;
    case 0xF6: id = kPptPropLineBackColor; break;
    default: return 0;  // a Windows system colour: black
  }
  uint32_t value = 0;
  if (m_shapeColors == nullptr || !m_shapeColors->GetShapeProperty(id, value)) return 0;
  // A property that is itself system-indexed would refer on without end: take the requesting
  // reference's own low bytes instead, unresolved.
  if (PptColorIsSystemIndexed(value)) return reference & 0xFFFFFF;
  // The value is not system-indexed here, so Resolve cannot come back to this method and the
  // recursion ends after one step.
  return Resolve(value);
}

uint32_t CPptColorScheme::Resolve(uint32_t reference) const {
  uint32_t flags = reference >> 24;
  if ((flags & 0xFE) == 0xFE) flags = 0;
  if ((flags & 0x1F) == 0) return reference & 0xFFFFFF;
  if ((flags & kPptColorSchemeIndex) != 0) return GetSchemeColor(reference & 0xFF);
  if ((flags & (kPptColorPaletteIndex | kPptColorPaletteRgb | kPptColorSystemRgb)) != 0) {
    return GetSchemeColor(flags);
  }
  const uint32_t base = ShapeBaseColor(reference);
  const int operation = static_cast<int>(reference >> 8 & 0x0F);
  const int parameter = static_cast<int>(reference >> 16 & 0xFF);
  uint32_t result = 0;
  // For reference 0x108001F0 and a fill colour of 0x0000C8, operation 1 with parameter 0x80 turns
  // red 200 into 100, giving 0x000064.
  for (int shift = 0; shift <= 16; shift += 8) {
    int channel = PptColorModify(static_cast<int>(base >> shift & 0xFF), operation, parameter);
    if ((reference & 0x4000) != 0) channel ^= 0x80;
    if ((reference & 0x2000) != 0) channel = 255 - channel;
    result |= static_cast<uint32_t>(channel & 0xFF) << shift;
  }
  return result;
}

// Colour references of PowerPoint drawings and text resolved to plain RGB words (red in the low
// byte): a plain value, an index into the current slide colour scheme, or a system index naming
// another colour property of the shape being read, perhaps darkened, lightened or inverted.
#pragma once

#include <cstdint>
#include <map>

#include "formats/powerpoint/import/records/ppt_atoms.h"

// OfficeArt colour property ids.
inline constexpr uint16_t kPptPropFillColor = 0x181;
inline constexpr uint16_t kPptPropFillBackColor = 0x183;
inline constexpr uint16_t kPptPropLineColor = 0x1C0;
inline constexpr uint16_t kPptPropLineBackColor = 0x1C2;
inline constexpr uint16_t kPptPropShadowColor = 0x201;

// The colour properties of the shape being read, unresolved.
class CPptShapeColors {
 public:
  // Refills the table from a shape's properties: each of the five colour ids takes its value from
  // `properties`, or its default when absent.
  void SetShapeColors(const std::map<uint16_t, uint32_t>& properties);
  void SetShapeProperty(uint16_t id, uint32_t value) { m_values[id] = value; }
  bool GetShapeProperty(uint16_t id, uint32_t& value) const;

 private:
  std::map<uint16_t, uint32_t> m_values;
};

class CPptColorScheme {
 public:
  // `shapeColors` (not owned, may be null) answers the system-indexed references.
  explicit CPptColorScheme(const CPptShapeColors* shapeColors = nullptr);

  void SetScheme(const PptSchemeColors& colors) { m_scheme = colors; }
  const PptSchemeColors& Scheme() const { return m_scheme; }
  // Colour 0 for an index of 8 or more.
  uint32_t GetSchemeColor(uint32_t index) const;
  uint32_t Resolve(uint32_t reference) const;

  static PptSchemeColors DefaultScheme();

 private:
  // The base colour of a system index, from the shape's colour properties.
  uint32_t ShapeBaseColor(uint32_t reference) const;

  PptSchemeColors m_scheme;
  const CPptShapeColors* m_shapeColors = nullptr;
};

// The OfficeArt property table of one exported shape (its OPT record) and the connections of one
// drawing (its SolverContainer). Properties are collected in any order, a repeated setting
// replaces the earlier one, and the table is written sorted by property number with the complex
// data of every entry after the fixed part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

class CPptStream;
class CPptBlipStore;

// Flag bits of a property id.
inline constexpr uint16_t kPptPropBlip = 0x4000;     // the value is a picture index
inline constexpr uint16_t kPptPropComplex = 0x8000;  // complex data follows the table
inline constexpr uint16_t kPptPropNumberMask = 0x3FFF;

class CPptShapeProps {
 public:
  struct Entry {
    uint16_t id = 0;  // property number and flags
    uint32_t value = 0;
    std::vector<uint8_t> complex;
  };

  CPptShapeProps() = default;
  // A table that may add pictures: the picture store, the "Pictures" stream and the shape's box.
  CPptShapeProps(CPptBlipStore* store, CPptStream* pictures, const KVIntRect* box)
      : m_store(store), m_pictures(pictures), m_box(box) {}

  void Set(uint16_t id, uint32_t value, bool blip, std::vector<uint8_t> complex);
  void SetSimple(uint16_t id, uint32_t value, bool blip = false) { Set(id, value, blip, {}); }
  // Rotation in hundredths of a degree, stored as whole degrees in 16.16; nothing for 0.
  void SetRotation(int32_t hundredths);
  void SetTextMargins(int32_t left, int32_t top, int32_t right, int32_t bottom);

  // The entry of a property number, or null.
  const Entry* Find(uint16_t number) const;
  const std::vector<Entry>& Entries() const { return m_entries; }
  uint32_t BodySize() const;

  // The OPT record (instance = number of entries) at the stream's position.
  void Write(CPptStream& stream, uint16_t version) const;

  CPptBlipStore* Store() const { return m_store; }
  CPptStream* Pictures() const { return m_pictures; }
  const KVIntRect* Box() const { return m_box; }

 private:
  std::vector<Entry> m_entries;
  CPptBlipStore* m_store = nullptr;
  CPptStream* m_pictures = nullptr;
  const KVIntRect* m_box = nullptr;
};

// The rotation property value of an angle in hundredths of a degree.
uint32_t PptRotationValue(int32_t hundredths);

class CPptConnectorRules {
 public:
  void SetShapeId(int32_t objectId, uint32_t shapeId);
  void AddRule(int32_t first, int32_t second, int32_t connector, uint32_t firstSite, uint32_t secondSite);
  // The shape id written for an object; 0 for an object that was not written, which the
  // format reads as "not connected" rather than as some other shape of the drawing.
  uint32_t ShapeIdOf(int32_t objectId) const;
  bool Empty() const { return m_rules.empty(); }
  size_t RuleCount() const { return m_rules.size(); }

  // The SolverContainer with one FConnectorRule per rule, the object ids translated; nothing
  // without rules.
  void Write(CPptStream& stream) const;

 private:
  struct Added {
    int32_t first;
    int32_t second;
    int32_t connector;
    uint32_t firstSite;
    uint32_t secondSite;
  };
  std::vector<std::pair<int32_t, uint32_t>> m_shapeIds;  // sorted by object id
  std::vector<Added> m_rules;
};

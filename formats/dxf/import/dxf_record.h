// One DXF record as the import reads it: group values keyed by group code and by the occurrence
// of that code within the record (0 for the first). The parser's own records are read through an
// adapter of this interface; tests and the fuzz target build records directly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "formats/dxf/import/dxf_matrix.h"

struct DxfValue {
  // Real codes fill the number, integer codes the integer, text codes the text.
  double number = 0.0;
  int32_t integer = 0;
  std::string_view text;
};

class DxfRecord {
 public:
  virtual ~DxfRecord() = default;
  virtual std::string_view Name() const = 0;
  // False, leaving `value` as it is, when the record has no such group.
  virtual bool Find(int32_t code, int32_t occurrence, DxfValue& value) const = 0;

  bool Has(int32_t code, int32_t occurrence = 0) const;
  double Number(int32_t code, int32_t occurrence = 0, double absent = 0.0) const;
  int32_t Integer(int32_t code, int32_t occurrence = 0, int32_t absent = 0) const;
  std::string_view Text(int32_t code, int32_t occurrence = 0) const;
  // Codes 10 + index, 20 + index, 30 + index; absent ones read 0.
  DxfVector Point(int32_t index, int32_t occurrence = 0) const;
  // Both x and y of the point are there.
  bool HasPoint(int32_t index, int32_t occurrence = 0) const;
  // Codes 210/220/230 when all three are there.
  bool Extrusion(DxfVector& extrusion) const;
};

// What kind of value a group code carries, as the DXF format assigns them.
enum class DxfGroupKind { kText, kReal, kInteger };
DxfGroupKind DxfKindOfGroup(int32_t code);

// A record that owns its values; values are added in file order.
class DxfRecordData final : public DxfRecord {
 public:
  explicit DxfRecordData(std::string name = {}) : m_name(std::move(name)) {}
  std::string_view Name() const override { return m_name; }
  bool Find(int32_t code, int32_t occurrence, DxfValue& value) const override;

  void SetName(std::string name) { m_name = std::move(name); }
  void Clear();
  // Converts the value text by the code's kind (numbers without the locale; a bad number reads 0).
  void Add(int32_t code, std::string_view text);

 private:
  struct StoredValue {
    double number = 0.0;
    int32_t integer = 0;
    std::string text;
  };
  static int64_t Key(int32_t code, int32_t occurrence) { return int64_t(occurrence) << 32 | uint32_t(code); }
  std::string m_name;
  std::unordered_map<int64_t, StoredValue> m_values;
  // Occurrences met so far of each code, so that adding stays constant time.
  std::unordered_map<int32_t, int32_t> m_counts;
};

/*
 * Reads typed values out of a DXF record and converts value texts while a record is filled. The
 * accessors reach the data through the virtual Find, directly or by way of one another, so an
 * adapter supplies only that and the name. Add picks the kind from the group code, converts once
 * and files the value under the next occurrence of its code.
 */
#include "formats/dxf/import/dxf_record.h"

#include <charconv>

bool DxfRecord::Has(int32_t code, int32_t occurrence) const {
  DxfValue value;
  return Find(code, occurrence, value);
}

double DxfRecord::Number(int32_t code, int32_t occurrence, double absent) const {
  DxfValue value;
  // `absent` stands in only for a missing group: in a DxfRecordData, a group that is there but
  // holds text reads 0.
  return Find(code, occurrence, value) ? value.number : absent;
}

int32_t DxfRecord::Integer(int32_t code, int32_t occurrence, int32_t absent) const {
  DxfValue value;
  return Find(code, occurrence, value) ? value.integer : absent;
}

std::string_view DxfRecord::Text(int32_t code, int32_t occurrence) const {
  DxfValue value;
  return Find(code, occurrence, value) ? value.text : std::string_view();
}

DxfVector DxfRecord::Point(int32_t index, int32_t occurrence) const {
  // Index 1 reads codes 11, 21 and 31.
  return {Number(10 + index, occurrence), Number(20 + index, occurrence), Number(30 + index, occurrence)};
}

bool DxfRecord::HasPoint(int32_t index, int32_t occurrence) const {
  return Has(10 + index, occurrence) && Has(20 + index, occurrence);
}

bool DxfRecord::Extrusion(DxfVector& extrusion) const {
  // All three are checked before the first write, so `extrusion` is untouched on false.
  if (!Has(210) || !Has(220) || !Has(230)) return false;
  extrusion = {Number(210), Number(220), Number(230)};
  return true;
}

DxfGroupKind DxfKindOfGroup(int32_t code) {
  // Tested first because the remainder rule below would take 340 for a real.
  if (code >= 300 && code < 400) return DxfGroupKind::kText;
  // The pattern repeats by hundreds: 210 leaves 10 and 1040 leaves 40, both reals; 62 is an
  // integer and 100 a text.
  const int32_t r = code % 100;
  if (r < 10) return DxfGroupKind::kText;
  if (r < 60) return DxfGroupKind::kReal;
  return DxfGroupKind::kInteger;
}

bool DxfRecordData::Find(int32_t code, int32_t occurrence, DxfValue& value) const {
  const auto found = m_values.find(Key(code, occurrence));
  if (found == m_values.end()) return false;
  value.number = found->second.number;
  value.integer = found->second.integer;
  // The view points into the stored string, so it lasts until Clear or the end of the record.
  value.text = found->second.text;
  return true;
}

void DxfRecordData::Clear() {
  m_values.clear();
  m_counts.clear();
}

void DxfRecordData::Add(int32_t code, std::string_view text) {
  StoredValue stored;
  // Leading blanks of numbers do not count; texts stay exactly as written.
  std::string_view number = text;
  while (!number.empty() && (number.front() == ' ' || number.front() == '\t')) number.remove_prefix(1);
  // from_chars accepts no plus sign.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  switch (DxfKindOfGroup(code)) {
    case DxfGroupKind::kText: stored.text = std::string(text); break;
    case DxfGroupKind::kReal: std::from_chars(number.data(), number.data() + number.size(), stored.number); break;
    case DxfGroupKind::kInteger: {
      // Some writers put a real where an integer belongs ("1.0"); its whole part counts.
      double whole = 0.0;
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), stored.integer);
      // "12.7" stops at the dot and is read again as a real, giving 12. The range test comes
      // before the cast because converting a double outside int32_t is undefined; "3000000000"
      // therefore stays 0.
      if (error != std::errc() || (end != number.data() + number.size() && *end == '.')) {
        if (std::from_chars(number.data(), number.data() + number.size(), whole).ec == std::errc() &&
            whole > -2147483648.0 && whole < 2147483648.0)
          stored.integer = static_cast<int32_t>(whole);
      }
      break;
    }
  }
  // A new code starts at 0, and the count serves as the key before it grows, so the first value is
  // occurrence 0.
  int32_t& count = m_counts[code];
  m_values[Key(code, count)] = std::move(stored);
  ++count;
}

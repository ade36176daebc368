#include "wizards/cables/cable_lengths.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

namespace kvwiz {
namespace {

struct CableRecord {
  int32_t value = 0;
  int32_t parent = -1;
  int32_t mark = -1;
  double length = 0;
};

// The entries of one list, each ended by ";".
class CableEntries {
 public:
  explicit CableEntries(std::string_view list) : m_list(list) {}
  bool Next(std::string& entry) {
    size_t end = m_list.find(';');
    if (end == std::string_view::npos) return false;
    entry.assign(m_list.substr(0, end));
    m_list.remove_prefix(end + 1);
    return true;
  }

 private:
  std::string_view m_list;
};

// As the C library's scanf reads a number: leading blanks, then as much as makes one.
bool ReadCableInt(const std::string& text, int32_t& value) {
  return std::sscanf(text.c_str(), "%d", &value) == 1;
}

bool ReadCableDouble(const std::string& text, double& value) {
  return std::sscanf(text.c_str(), "%lf", &value) == 1 && std::isfinite(value);
}

double RoundUpToTenth(double value) { return std::ceil(value * 10) * 0.1; }

double ConvertCableLength(double total, int32_t units) {
  if (units == static_cast<int32_t>(CableUnits::kMetres)) return RoundUpToTenth(total / 10000);
  const double feet = total / 3048;
  if (units == static_cast<int32_t>(CableUnits::kFeetAndInches)) {
    const double whole = std::trunc(feet);
    return whole + std::ceil((feet - whole) * 12) * (1.0 / 12);
  }
  return RoundUpToTenth(feet);
}

}  // namespace

std::string CalculateCableLengths(std::string_view ids, std::string_view values,
                                  std::string_view parents, std::string_view marks,
                                  std::string_view lengths, int32_t units) {
  std::map<int32_t, CableRecord> records;
  CableEntries idList(ids), valueList(values), parentList(parents), markList(marks),
      lengthList(lengths);
  std::string id, value, parent, mark, length;
  while (idList.Next(id) && valueList.Next(value) && parentList.Next(parent) &&
         markList.Next(mark) && lengthList.Next(length)) {
    int32_t key = 0;
    CableRecord record;
    if (!ReadCableInt(id, key) || !ReadCableInt(value, record.value) ||
        !ReadCableInt(parent, record.parent) || !ReadCableInt(mark, record.mark) ||
        !ReadCableDouble(length, record.length))
      break;
    records[key] = record;
  }
  // A cable that another names as its parent is not a chain end.
  for (auto& [key, record] : records) {
    if (record.parent == -1) continue;
    auto above = records.find(record.parent);
    if (above != records.end() && above->second.mark == -1) above->second.mark = key;
  }
  std::string result;
  for (const auto& [key, record] : records) {
    if (record.mark != -1 || record.parent == -1) continue;
    double total = record.length;
    std::set<int32_t> visited;
    for (int32_t at = record.parent;;) {
      auto above = records.find(at);
      if (above == records.end() || !visited.insert(at).second) break;
      total += above->second.length;
      at = above->second.parent;
    }
    char entry[96];
    std::snprintf(entry, sizeof entry, "%d;%f;", key, ConvertCableLength(total, units));
    result += entry;
  }
  return result;
}

}  // namespace kvwiz

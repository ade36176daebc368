#include "formats/visio/visio_shape_sections.h"

#include <string>

void ForEachVisioCellGiven(const KVVisioCellLookup& cells,
                           std::span<const KVVisioSectionCell> table,
                           const std::function<void(KVPropertyId, const std::u16string&)>& set) {
  for (const KVVisioSectionCell& cell : table) {
    if (const std::u16string* text = cells(cell.name)) set(cell.id, *text);
  }
}

bool VisioRowIndexAllowed(int64_t index, int32_t count, int32_t bound, std::string_view what,
                          KVVisioWarnings& warnings) {
  if (index >= 0 && index < count) return true;
  if (index >= bound) {
    warnings.AddWarning("A " + std::string(what) + " numbered " + std::to_string(index) +
                        " lies beyond the last one a drawing may have (" +
                        std::to_string(bound - 1) + "); it is left out.");
    return false;
  }
  if (count >= bound) {
    warnings.AddWarning("There are more than " + std::to_string(bound) + " of the " +
                        std::string(what) + " rows; those past them are left out.");
    return false;
  }
  return true;
}

#include "formats/visio/visio_shape_sections.h"

#include <string>

void ForEachVisioCellGiven(const KVVisioCellLookup& cells,
                           std::span<const KVVisioSectionCell> table,
                           const std::function<void(KVPropertyId, const std::u16string&)>& set) {
  for (const KVVisioSectionCell& cell : table) {
    if (const std::u16string* text = cells(cell.name)) set(cell.id, *text);
  }
}

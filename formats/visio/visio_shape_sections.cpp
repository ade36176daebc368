/*
 * Feeds a section's cells to a callback in table order, so a later cell can build on one already
 * set.
 */
#include "formats/visio/visio_shape_sections.h"

#include <string>

#include "formats/visio/visio_number.h"
#include "platform/text_encoding.h"

void ForEachVisioCellGiven(const KVVisioCellLookup& cells,
                           std::span<const KVVisioSectionCell> table, KVVisioWarnings& warnings,
                           const std::function<void(KVPropertyId, const std::u16string&)>& set) {
  for (const KVVisioSectionCell& cell : table) {
    const std::u16string* text = cells(cell.name);
    if (text == nullptr) continue;
    // Only a warning: the quoted text is cut to 40 UTF-16 units, and the callback still gets the
    // whole text.
    if (cell.number && !ReadVisioDouble(*text)) {
      warnings.AddWarning(
          "The cell " + kvplatform::Utf16ToUtf8String(cell.name) + " holds no number (\"" +
          kvplatform::Utf16ToUtf8String(text->substr(0, 40)) + "\"); it counts as 0.");
    }
    set(cell.id, *text);
  }
}

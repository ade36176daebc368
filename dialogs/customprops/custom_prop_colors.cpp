/*
 * Resolves colours against the document's colour table, or a shared default one without a
 * document, and fills a list from a Format text.
 */
#include "dialogs/customprops/custom_prop_colors.h"

#include <QComboBox>

#include "dialogs/lists/color_list.h"
#include "model/base/color/color_palette.h"
#include "model/document/document.h"

namespace {

const KVColorTable& CustomPropPalette(CKVDocument* document) {
  if (document != nullptr) return document->GetColorTable();
  // Built on the first call that needs it and kept for the rest of the run, so the returned
  // reference stays valid.
  static const KVColorTable fallback = [] {
    KVColorTable table{};
    InitDefaultColorPalette(table);
    return table;
  }();
  return fallback;
}

}  // namespace

int32_t FindCustomPropPaletteIndex(CKVDocument* document, const KV_COLOR& colour) {
  return FindPaletteColor(CustomPropPalette(document), colour);
}

KV_COLOR ResolveCustomPropColor(CKVDocument* document, const KV_COLOR& colour) {
  return KV_COLOR::FromRgb(colour.ToRGB(&CustomPropPalette(document)) & 0x00FFFFFF);
}

void FillCustomColorEntries(QComboBox& list, const std::u16string& format) {
  // Cleared before parsing, so an invalid Format leaves the list empty.
  list.clear();
  CKVColorList colours;
  int32_t count = 0;
  if (!colours.Parse(format, count)) return;
  for (int32_t i = 0; i < colours.GetCount(); ++i) {
    KV_COLOR colour;
    std::u16string text;
    if (colours.GetEntry(i, colour, text)) {
      list.addItem(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    }
  }
}

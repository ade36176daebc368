/*
 * Converts colour words to float components on two scales, 0 to 1 for plain colours and 0 to 255
 * for gradient colours, so the two results must not be mixed. Both take c0 from the lowest byte of
 * an RGB word.
 */
#include "formats/pdf/export_color.h"

#include <cstdint>

#include "formats/pdf/export_device.h"
#include "model/document/document.h"

namespace {

ExportColor ExportColorFromRgb(uint32_t rgb) {
  ExportColor out;
  out.c0 = static_cast<float>(rgb & 0xFF) / 255.0f;
  out.c1 = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
  out.c2 = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
  return out;
}

ExportColor GradientColorFromRgb(uint32_t rgb) {
  ExportColor color;
  color.c0 = static_cast<float>(rgb & 0xFF);
  color.c1 = static_cast<float>((rgb >> 8) & 0xFF);
  color.c2 = static_cast<float>((rgb >> 16) & 0xFF);
  return color;
}

}  // namespace

ExportColor ExportGradientColor(const KV_COLOR* color, CKVDocument* document) {
  if (color == nullptr) return GradientColorFromRgb(KV_COLOR::kNoRgb);
  return GradientColorFromRgb(color->ToRGB(document != nullptr ? &document->GetColorTable() : nullptr));
}

// The kind is settled before any bits are read as components, because the same word means
// something else in each kind. Only what is left after none, CMYK, RGB and reserved goes through
// the table.
ExportColor ToExportColor(const KV_COLOR& color, const KVColorTable* table) {
  const uint32_t word = color.GetWord();
  if (color.IsNone()) return ExportColor();
  if (color.IsCmyk()) {
    ExportColor out;
    // Each percentage takes seven bits, c0 in the lowest: a field of 50 gives 0.5.
    out.c0 = static_cast<float>(word & 0x7F) * 0.01f;
    out.c1 = static_cast<float>((word >> 7) & 0x7F) * 0.01f;
    out.c2 = static_cast<float>((word >> 14) & 0x7F) * 0.01f;
    out.c3 = static_cast<float>((word >> 21) & 0x7F) * 0.01f;
    out.mode = 1;
    return out;
  }
  if (color.IsRgb()) return ExportColorFromRgb(word);
  if ((word & KV_COLOR::kReserved) != 0) return ExportColor();
  // A palette entry that is itself CMYK converts as the screen shows it.
  return ExportColorFromRgb(color.ToRGB(table));
}

const KVColorTable* ExportColorTable(ExportDevice& device) {
  return device.document != nullptr ? &device.document->GetIndexDecoder().GetColorTable() : nullptr;
}

/*
 * Measures fonts and characters for layout in model units, 254 to the inch. Font metrics are taken
 * at the port's own resolution and cached by size, font and style, while character advances are
 * measured with a large font and scaled down. MeasureAdvances walks the character rows, selects
 * the measuring font of each into the port and stores one advance per string unit. The drawing
 * scale is part of the advances but not of the cached metrics, so users of the metrics apply it
 * themselves.
 */
#include <algorithm>
#include <cmath>

#include "model/cells/objects/document_services.h"
#include "model/cells/index_decoder.h"
#include "model/base/draw/font_spec.h"
#include "model/base/draw/measure_port.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/model_context.h"
#include "model/base/numeric_cast.h"
#include "model/text/layout/text_layout.h"
#include "model/text/layout/text_layout_rows.h"

namespace {

// Characters are measured with a font this many pixels high and scaled down, so the widths do
// not depend on the screen's resolution.
constexpr int32_t kMeasureFontHeight = 2048;
constexpr double kModelUnitsPerInch = 254.0;

// The fallback of 96 keeps the divisions by the resolution away from zero.
int32_t PortResolution(int dpi) { return dpi > 0 ? dpi : 96; }

// size * dpi / 72, rounded half away from zero as the platform's multiply-divide.
int32_t PointsToPixels(int32_t size, int32_t dpi) {
  // Size 12 at 96 dpi gives 12 * 96 / 72 = 16 pixels.
  return static_cast<int32_t>(RoundHalfAway(static_cast<double>(size) * dpi / 72.0));
}

float ToModel(int16_t pixels, int32_t dpi) {
  return static_cast<float>(pixels * kModelUnitsPerInch / dpi);
}

bool SameFont(const KVFontMetricsEntry& entry, int32_t size, int32_t font, uint8_t style) {
  return entry.size == size && entry.font == font && entry.style == style;
}

}  // namespace

double GetTextSizeFactor(CKVDocumentServices*) { return 1.0; }

KVFontMetricsCache& TheFontMetricsCache() {
  // The cache is created on first use and lives in the model context. The downcast below relies on
  // this slot holding nothing but a KVFontMetricsCache.
  std::unique_ptr<KVContextCache>& cache = ModelContext().fontMetrics;
  if (!cache) cache = std::make_unique<KVFontMetricsCache>();
  return static_cast<KVFontMetricsCache&>(*cache);
}

const KVFontMetricsEntry* KVFontMetricsCache::Lookup(const CKVCharacterRow& row, CKVMetaDC* port,
                                                     CKVDocumentServices* document) {
  const int32_t size = row.m_size.GetValue();
  const int32_t font = row.m_font.GetValue();
  const uint8_t style = row.m_style.GetValue();
  // Without a port the entry gets only its key. It goes to a separate list, so that a later call
  // with a port still measures the font instead of finding the unmeasured entry.
  if (port == nullptr) {
    for (const auto& entry : m_unmeasured) {
      if (SameFont(*entry, size, font, style)) return entry.get();
    }
    auto entry = std::make_unique<KVFontMetricsEntry>();
    entry->size = size;
    entry->font = font;
    entry->style = style;
    m_unmeasured.push_back(std::move(entry));
    return m_unmeasured.back().get();
  }
  // Entries are sorted by size, so the scan stops at the first larger one, and place is then where
  // the new entry belongs. Nothing may change m_entries between here and the insert, or place
  // would dangle.
  auto place = m_entries.begin();
  for (; place != m_entries.end() && (*place)->size <= size; ++place) {
    if (SameFont(**place, size, font, style)) return place->get();
  }
  const int32_t dpiY = PortResolution(port->GetLogPixelsY());
  auto entry = std::make_unique<KVFontMetricsEntry>();
  entry->size = size;
  entry->font = font;
  entry->style = style;
  entry->pixelHeight = PointsToPixels(size, dpiY);
  FontSpec description;
  MakeFontDescription(description, row, document != nullptr ? document : port->GetDocument());
  description.size = entry->pixelHeight;
  FontSpec* previous = port->SelectFont(&description);
  KVFontMetrics metrics;
  if (port->GetFontMetrics(&metrics)) {
    // The line height includes the external leading, whereas the ascent does not.
    entry->lineHeight = static_cast<float>(
        (metrics.ascent + metrics.descent + metrics.externalLeading) * kModelUnitsPerInch / dpiY);
    entry->ascent = ToModel(metrics.ascent, dpiY);
    entry->leading = ToModel(metrics.externalLeading, dpiY);
    entry->underlineOffset = ToModel(metrics.underlineOffset, dpiY);
    entry->underlineThickness = ToModel(metrics.underlineThickness, dpiY);
    entry->strikeOutOffset = ToModel(metrics.strikeOutOffset, dpiY);
    entry->strikeOutThickness = ToModel(metrics.strikeOutThickness, dpiY);
  }
  port->SelectFont(previous);
  // The list holds unique pointers, so entries already handed out keep their addresses when it
  // grows.
  return m_entries.insert(place, std::move(entry))->get();
}

// Entries are retired rather than freed, so raw pointers returned by Lookup stay valid after the
// cache is emptied.
void KVFontMetricsCache::Forget() {
  for (auto* list : {&m_entries, &m_unmeasured}) {
    for (auto& entry : *list) m_retired.push_back(std::move(entry));
    list->clear();
  }
}

void MakeFontDescription(FontSpec& font, const CKVCharacterRow& row, CKVDocumentServices* document) {
  const int32_t fontId = row.m_font.GetValue();
  font.faceName.clear();
  font.faceIndex = fontId;
  if (document != nullptr)
    font.SetFaceName(document->GetIndexDecoder().GetFaceName(fontId).c_str());
  if (font.faceName.empty()) font.faceIndex = fontId;
  // Underline and strikeout are left out of the font; their offsets and thicknesses come with the
  // metrics entry.
  font.style = row.m_style.GetValue() & ~(FontSpec::kUnderline | FontSpec::kStrikeOut);
  font.charSet = row.m_language.GetValue();
  font.scriptPosition = row.m_pos.GetValue();
  const KVColorTable* colors =
      document != nullptr ? &document->GetIndexDecoder().GetColorTable() : nullptr;
  font.color = row.m_color.GetValue().ToRGB(colors);
  font.transparency = row.m_alpha.GetValue();
}

const KVFontMetricsEntry* GetFontMetrics(const CKVCharacterRow& row, CKVMetaDC* port,
                                         CKVDocumentServices* document) {
  return TheFontMetricsCache().Lookup(row, port, document);
}

const std::u16string& InvalidateIfStringChanged(KVCharAdvances& cache,
                                                const std::u16string& string) {
  // Only the flag is cleared. The widths and the measured string stay, so they can still be
  // compared with the new text.
  if (cache.measured != string) cache.valid = false;
  return cache.measured;
}

double GetTextDrawingScale(CKVText& text) {
  CKVDocumentServices* document = text.GetDocument();
  const double scale = document != nullptr ? document->GetDrawingScale() : 1.0;
  // Zero, negative, infinite and NaN scales all count as 1, as does a block without a document.
  return std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
}

namespace {

// The measuring font of one character row and the factor that turns the port's advances of it
// into model units.
struct RunFont {
  FontSpec description;
  double pixelsPerAdvance = 1.0;
  double spacing = 0.0;  // model units
};

void PrepareRunFont(RunFont& run, const CKVCharacterRow& row, CKVDocumentServices* document, int32_t dpiY,
                    double textFactor, double unitsPerPixel) {
  MakeFontDescription(run.description, row, document);
  int32_t pixels = PointsToPixels(row.m_size.GetValue(), dpiY);
  // At size 12 and 96 dpi the real height is 16 pixels, so an advance of 1024 in the 2048 pixel
  // font becomes 1024 * 16 / 2048 = 8 pixels.
  if (textFactor == 1.0) {
    run.description.size = kMeasureFontHeight;
    run.pixelsPerAdvance = static_cast<double>(pixels) / kMeasureFontHeight;
  } else {
    pixels = static_cast<int32_t>(TruncateToInt64(pixels / textFactor + 0.5000001));
    run.description.size = pixels;
    run.pixelsPerAdvance = 1.0;
  }
  const float spacing = row.m_spacing.GetValue();
  run.spacing = spacing != 0.0f ? spacing * unitsPerPixel : 0.0;
}

}  // namespace

void MeasureAdvances(CKVText& text, KVCharAdvances& cache, CKVMetaDC* port,
                     const std::u16string& string, int32_t first, int32_t end) {
  const int32_t length = static_cast<int32_t>(std::min<size_t>(string.size(), INT32_MAX));
  // A negative or too large end means the end of the string, and first is then clamped so that the
  // range is never reversed.
  if (end < 0 || end > length) end = length;
  first = std::clamp(first, 0, end);
  // Entries outside [first, end) are kept: an edit moves them into place before measuring.
  cache.measured = string;
  cache.widths.resize(static_cast<size_t>(length), 0.0);
  cache.valid = true;
  if (first >= end) return;
  if (port == nullptr) port = TheMeasurePort();
  if (port == nullptr) {
    std::fill(cache.widths.begin() + first, cache.widths.begin() + end, 0.0);
    return;
  }
  CKVDocumentServices* document = text.GetDocument();
  const double textFactor = GetTextSizeFactor(document);
  const int32_t dpiY = PortResolution(port->GetLogPixelsY());
  // Advances run horizontally and use the X resolution, while the font's pixel height uses the Y
  // resolution.
  double unitsPerPixel =
      GetTextDrawingScale(text) * kModelUnitsPerInch / PortResolution(port->GetLogPixelsX());
  if (textFactor != 1.0) unitsPerPixel *= textFactor;

  auto rows = kvtextlayout::CharacterRows(text);
  const CKVCharacterRow* row = rows.Seek(first);
  RunFont run;
  // Without rows the walker's End is INT32_MAX, so the loop never seeks again and the default
  // RunFont serves the whole range.
  if (row != nullptr) PrepareRunFont(run, *row, document, dpiY, textFactor, unitsPerPixel);
  FontSpec* previous = port->SelectFont(&run.description);
  port->SetText(string.data(), length);
  int32_t base = 0;
  for (int32_t a = first; a < end; ++a) {
    if (a >= rows.End()) {
      row = rows.Seek(a);
      PrepareRunFont(run, *row, document, dpiY, textFactor, unitsPerPixel);
      // The port's text restarts at the new row, so its indexes count from base: with base 5,
      // character 7 is asked for as 2.
      port->SetText(string.data() + a, length - a);
      port->SelectFont(&run.description);
      base = a;
    }
    const double pixels = port->GetCharWidth(a - base) * run.pixelsPerAdvance;
    cache.widths[static_cast<size_t>(a)] = pixels * unitsPerPixel + run.spacing;
  }
  // The port was given pointers to a local font description and to the caller's string, so both
  // must be taken back before returning.
  port->SelectFont(previous);
  port->SetText(nullptr, 0);
}

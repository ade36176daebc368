/*
 * Converts between picker RGB values and program colour words, and registers readable names for
 * the colour cells. ColorFromColorRef and FormatColorName both look RGB values up through
 * PaletteEntryOf, so a colour in the palette is stored and named by its index. The two naming
 * functions fetch the active document's palette afresh on each call and pass their names to
 * CKVSColorBar, keyed by screen colour.
 */
#include "shell/toolbars/color_names.h"

#include <cstdio>

#include "model/base/color/color_palette.h"
#include "model/base/model_context.h"
#include "model/document/document.h"
#include "shell/toolbars/color_menu_button.h"
#include "toolkit/colors/color_bar.h"

namespace {

// Widens byte by byte with no decoding, which suits only the ASCII text formatted here.
std::u16string Widen(const char* text) {
  std::u16string wide;
  for (const char* c = text; *c != 0; ++c) wide.push_back(static_cast<char16_t>(*c));
  return wide;
}

// Three digits is a minimum width: 5 gives "Index={005}" and 1234 gives "Index={1234}".
std::u16string IndexName(uint32_t index) {
  char text[32];
  std::snprintf(text, sizeof text, "Index={%03u}", index);
  return Widen(text);
}

// The palette entry of a direct RGB value, -1 when it has none.
int32_t PaletteEntryOf(COLORREF value, const KVColorTable* palette) {
  if (palette == nullptr) return -1;
  return FindPaletteColor(*palette, KV_COLOR(KV_COLOR::kRgb | (value & KV_COLOR::kValueMask)));
}

}  // namespace

const KVColorTable* ActiveDocumentPalette() {
  KVAppServices* app = ModelContext().app;
  CKVDocument* document = app != nullptr ? app->GetCurrentDocument() : nullptr;
  return document != nullptr ? &document->GetColorTable() : nullptr;
}

bool ColorFromColorRef(COLORREF value, KV_COLOR& colour, KVColorRefMode kind, const KVColorTable* palette) {
  // Tested before the mode, so this value succeeds in every mode, kIndexOnly included, and the
  // bits already in the word stay.
  if (value == 0xFFFFFFFF) {
    colour.SetWord(colour.GetWord() | KV_COLOR::kNone);
    return true;
  }
  const uint32_t low = value & KV_COLOR::kValueMask;
  if (kind == KVColorRefMode::kIndexOrRgb || kind == KVColorRefMode::kIndexOnly) {
    const int32_t entry = PaletteEntryOf(value, palette);
    if (entry >= 0) {
      // The whole word is replaced: a value found at entry 12 leaves the plain word 12, with no
      // RGB mark.
      colour.SetWord(static_cast<uint32_t>(entry));
      return true;
    }
    if (kind == KVColorRefMode::kIndexOnly) return false;
  }
  switch (kind) {
    case KVColorRefMode::kIndexOrRgb:
    case KVColorRefMode::kRgb: colour.SetWord(KV_COLOR::kRgb | low); break;
    case KVColorRefMode::kCmyk: colour.SetWord(KV_COLOR::kCmyk | low); break;
    default: break;
  }
  return true;
}

void FormatColorName(const KV_COLOR& colour, std::u16string& name, const KVColorTable* palette) {
  if (palette == nullptr) return;
  const uint32_t word = colour.GetWord();
  char text[64];
  if ((word & KV_COLOR::kKindMask) == 0) {
    name = IndexName(word & KV_COLOR::kValueMask);
  } else if ((word & KV_COLOR::kCmyk) != 0) {
    // Four 7-bit fields, lowest first: value bits 0x5078A0A give "CMYK={010,020,030,040}".
    std::snprintf(text, sizeof text, "CMYK={%03u,%03u,%03u,%03u}", word & 0x7F, (word >> 7) & 0x7F,
                  (word >> 14) & 0x7F, (word >> 21) & 0x7F);
    name = Widen(text);
  } else if ((word & KV_COLOR::kRgb) != 0) {
    const int32_t entry = PaletteEntryOf(word, palette);
    if (entry >= 0) {
      name = IndexName(static_cast<uint32_t>(entry));
    } else {
      // The lowest byte is red, so value bits 0x0080FF give "RGB={255,128,000}".
      std::snprintf(text, sizeof text, "RGB={%03u,%03u,%03u}", word & 0xFF, (word >> 8) & 0xFF, (word >> 16) & 0xFF);
      name = Widen(text);
    }
  } else {
    name = (word & KV_COLOR::kNone) != 0 ? u"Transparent" : u"Unknown Color Scheme";
  }
}

void NameToolbarColor(const KV_COLOR& colour) {
  const KVColorTable* palette = ActiveDocumentPalette();
  if (palette == nullptr) return;
  std::u16string name;
  FormatColorName(colour, name, palette);
  // The name is made from the full word, but the key drops the no-colour mark so that it is the
  // screen colour underneath.
  CKVSColorBar::SetColorName(KV_COLOR(colour.GetWord() & ~KV_COLOR::kNone).ToRGB(palette), name);
}

void NameToolbarPaletteColors(const CColorMenuButton& button) {
  const KVColorTable* palette = ActiveDocumentPalette();
  if (palette == nullptr) return;
  for (COLORREF value : button.m_palette) {
    std::u16string name;
    FormatColorName(KV_COLOR(KV_COLOR::kRgb | (value & KV_COLOR::kValueMask)), name, palette);
    // The key is the cell's value exactly as m_palette holds it; only the word used for the name
    // is masked and marked as RGB.
    CKVSColorBar::SetColorName(value, name);
  }
}


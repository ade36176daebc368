// The fonts a port has selected, each made once per face, size and style with its raw font,
// metrics and glyphs, so selecting a font again and drawing its characters looks nothing up.
#pragma once

#include <QFont>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/base/draw/font_spec.h"

struct KVPortFont {
  // What the font was made for.
  std::u16string face;  // as asked, at most 31 characters
  int height = 1;
  uint8_t style = 0;            // bold, italic, underline and strike-out bits
  uint8_t scriptPosition = 0;   // 1 and 2 draw a smaller font

  QFont font;  // the font drawn: smaller for super- and subscripts
  QRawFont rawFont;
  int ascent = 0;          // of the font drawn
  KVFontMetrics metrics;   // of the full-size font
  int subscriptDrop = 0;   // full cell height less the smaller font's

  // The font's glyph of a character; 0 when it needs the full text path: decorations (drawn by
  // the text path), surrogates and characters the font lacks (drawn from a fallback font).
  quint32 GlyphOf(char16_t c);

 private:
  static constexpr quint32 kNotLookedUp = 0xFFFFFFFFu;
  quint32 LookUp(char16_t c) const;

  std::array<quint32, 256> m_latin = MakeLatinTable();
  std::unordered_map<char16_t, quint32> m_others;

  static std::array<quint32, 256> MakeLatinTable() {
    std::array<quint32, 256> table;
    table.fill(kNotLookedUp);
    return table;
  }
};

// The metrics the port answers for a Qt font.
KVFontMetrics MetricsOfFont(const QFont& font);

class KVPortFonts {
 public:
  // The font of a description, made on first use. Up to kMaxFonts are kept, the one made first
  // dropped to make room, so a reference holds until the next Select.
  KVPortFont& Select(const FontSpec& wanted);

  static constexpr size_t kMaxFonts = 16;

 private:
  std::vector<std::unique_ptr<KVPortFont>> m_fonts;  // most recently made last
  KVPortFont* m_last = nullptr;
};

// Model colours as DXF colour indexes: the nearest entry of the library's 256-entry palette by
// the sum of the component differences, among entries of nearly the same brightness.
#pragma once

#include <array>
#include <cstdint>

#include "model/base/color/color.h"

class KVDxfColorMatch {
 public:
  // palette: 256 (red, green, blue) triples, or null (then nothing matches); table: the
  // document's colour table that palette indexes resolve against, or null.
  KVDxfColorMatch(const unsigned char* palette, const KVColorTable* table);

  // -1 for no colour or no match; palette entries 0 and 7 come out as 250 and 255, so black and
  // white keep their colour on any background instead of following the block or the screen.
  int32_t MapColorToAci(const KV_COLOR& color);
  // The nearest entry of the RGB colour (0x00BBGGRR), before the 0 and 7 replacement; -1 for none.
  int32_t MatchRgb(uint32_t rgb) const;

 private:
  const unsigned char* m_palette;
  const KVColorTable* m_table;
  // The match of each colour-table entry once looked up; kUnknown until then.
  static constexpr int16_t kUnknown = -2;
  std::array<int16_t, 256> m_cache;
};

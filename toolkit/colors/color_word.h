// The steps every colour chooser takes on a document colour word (palette index, RGB or CMYK,
// each with the no-colour bit) and its transparency: resolving a palette index through the
// document's colour table, switching between the RGB and CMYK schemes, the channel values a
// chooser shows and the word made from edited channels. No widget here: the toolkit's pickers
// and the program's colour dialog share these.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/base/color/color.h"
#include "model/base/draw/device_types.h"

enum class KVColorScheme { kRgb = 0, kCmyk = 1 };

// The channels of a direct colour: red, green, blue (0..255, the fourth unused) or cyan,
// magenta, yellow, black (0..100).
struct KVColorChannels {
  KVColorScheme scheme = KVColorScheme::kRgb;
  std::array<int, 4> values{};
  int Count() const { return scheme == KVColorScheme::kCmyk ? 4 : 3; }
  friend bool operator==(const KVColorChannels&, const KVColorChannels&) = default;
};

// `colour` with the no-colour bit that `before` has (set or cleared).
KV_COLOR WithNoneBitOf(KV_COLOR colour, const KV_COLOR& before);

// A palette index becomes the colour word of its table entry, with its extra bytes cleared;
// direct colours stay as they are. The no-colour bit of `colour` is kept either way. Without a
// table an index becomes the grey it is shown as.
KV_COLOR_WA ResolveColor(const KV_COLOR_WA& colour, const KVColorTable* table);

// CMYK for a CMYK colour or an index whose entry is CMYK, else RGB.
KVColorScheme SchemeOf(const KV_COLOR& colour, const KVColorTable* table);
// Resolved and converted into the scheme (truncating as the model's conversions do); the
// no-colour bit is kept.
KV_COLOR_WA ToScheme(const KV_COLOR_WA& colour, KVColorScheme scheme, const KVColorTable* table);

// The channels of a direct colour, or of the colour a palette index resolves to; nothing for a
// colour of no direct kind.
std::optional<KVColorChannels> ChannelsOf(const KV_COLOR& colour, const KVColorTable* table);
// The direct colour word of edited channels, each held to its scheme's range.
KV_COLOR ColorOfChannels(const KVColorChannels& channels);

// The screen colour a well shows: the no-colour bit left out, an index resolved.
COLORREF ScreenColorOf(const KV_COLOR& colour, const KVColorTable* table);

// A transparency percentage held to 0..100.
uint8_t TransparencyPercent(int value);

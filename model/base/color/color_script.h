// Member handlers of the script classes COLOR (a colour value) and COLORENTRY (an entry of the
// document's colour table). Script integers are 16-bit; the object model registers these.
#pragma once

#include <cstdint>

#include "model/base/color/color.h"

bool ScriptColorIsIndex(const KV_COLOR& color);
bool ScriptColorIsRgb(const KV_COLOR& color);
bool ScriptColorIsCmyk(const KV_COLOR& color);
bool ScriptColorIsTransparent(const KV_COLOR& color);
// Non-zero low 16 bits set the none bit, zero clears it.
void ScriptColorSetTransparent(KV_COLOR& color, int32_t value);

// The low 16 bits of the word as a signed integer; writing stores a palette index.
int16_t ScriptColorGetIndex(const KV_COLOR& color);
void ScriptColorSetIndex(KV_COLOR& color, int16_t index);

// Channel 0 red, 1 green, 2 blue: the word's byte whatever its kind. Writing first makes the
// word RGB, then replaces the channel by the value's low 8 bits.
int16_t ScriptColorGetChannel(const KV_COLOR& color, int channel);
void ScriptColorSetChannel(KV_COLOR& color, int channel, int16_t value);

// Ink 0 cyan, 1 magenta, 2 yellow, 3 black: the 7-bit field whatever the kind. Writing first
// makes the word CMYK, then stores (value & 0xFF) mod 101.
int16_t ScriptColorGetInk(const KV_COLOR& color, int ink);
void ScriptColorSetInk(KV_COLOR& color, int ink, int16_t value);

// SETRGB and SETCMYK: arguments clamped to 0-255 and 0-100.
void ScriptColorSetRgb(KV_COLOR& color, int16_t red, int16_t green, int16_t blue);
void ScriptColorSetCmyk(KV_COLOR& color, int16_t cyan, int16_t magenta, int16_t yellow,
                        int16_t black);

// GETRED ... GETBLUE and GETCYAN ... GETBLACK: the colour resolved through the table.
int16_t ScriptColorResolveChannel(const KV_COLOR& color, const KVColorTable* table, int channel);
int16_t ScriptColorResolveInk(const KV_COLOR& color, const KVColorTable* table, int ink);

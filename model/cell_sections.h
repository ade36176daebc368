// Helpers for the cell sets that store themselves as one archive section each (style parts,
// character and paragraph rows, text-block formats).
#pragma once

#include <cstdint>

#include "storage/bin_arch.h"

// Section tags of the stored cell sets.
inline constexpr uint8_t kCharacterSection = 113;
inline constexpr uint8_t kParagraphSection = 114;
inline constexpr uint8_t kTextBlockSection = 115;
inline constexpr uint8_t kPenSection = 116;
inline constexpr uint8_t kBrushSection = 117;

// The transparency cells came with the format version after this one; older data has none.
inline constexpr int32_t kLastVersionWithoutAlpha = 1004;

inline bool HasAlphaCells(const CKVBinArch& archive) {
  return archive.IsStoring() || archive.GetVersion() > kLastVersionWithoutAlpha;
}

// Runs `body` inside the section; on load an absent section leaves the cells as they are.
template <class Body>
void InCellSection(CKVBinArch& archive, uint8_t tag, Body body) {
  if (!archive.BeginSection(tag)) return;
  body();
  archive.EndSection();
}

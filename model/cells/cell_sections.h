// Helpers for the cell sets that store themselves as one archive section each (style parts,
// character and paragraph rows, text-block formats), and for the counted lists of sections that
// object sections are made of.
#pragma once

#include <cstddef>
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

// A character format being stored marks its face used in the archive's document (text_rows.cpp).
void MarkStoredFaceUsed(CKVBinArch& archive, int32_t face);

// Opens a section the stored form always has: on load an absent one is damage.
inline void RequireSection(CKVBinArch& archive, uint8_t tag) {
  if (!archive.BeginSection(tag)) archive.RaiseReadError();
}

// The count of a stored list, written from `size` or read back. A count read back that is
// negative, or more than the rest of the data can hold at `minStoredItem` bytes an item, is
// damage: nothing is allocated for it.
inline int32_t SerializeStoredCount(CKVBinArch& archive, size_t size, int64_t minStoredItem) {
  int32_t count = static_cast<int32_t>(size);
  if (archive.IsStoring()) {
    archive.WriteInt32(count);
    return count;
  }
  archive.ReadInt32(count);
  if (count < 0) archive.RaiseReadError();
  archive.CheckAvailable(count * minStoredItem);
  return count;
}

// A presence byte: written 1 when `present`; read back, 0 means absent. Outside a section a short
// read would go unnoticed, so the byte must be there.
inline bool SerializePresenceByte(CKVBinArch& archive, bool present) {
  if (archive.IsStoring()) {
    archive.WriteUInt8(present ? 1 : 0);
    return present;
  }
  archive.CheckAvailable(1);
  uint8_t stored = 0;
  archive.ReadUInt8(stored);
  return stored != 0;
}

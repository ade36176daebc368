// Pictures of a presentation: the blip store entries that name them and the blips of the
// "Pictures" stream turned into the bytes of a graphic file of the kind their extension tells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/powerpoint/records/ppt_stream.h"

// One OfficeArtFBSE body: a picture of the blip store, found in the "Pictures" stream at `offset`.
struct PptBlipStoreEntry {
  uint8_t winType = 0;
  uint8_t macType = 0;
  uint8_t uid[16] = {};
  uint16_t tag = 0;
  uint32_t size = 0;
  uint32_t referenceCount = 0;
  uint32_t offset = 0;
  uint8_t nameLength = 0;
};

// The "Pictures" offset of the 1-based blip index; none for 0 or an index beyond the entries.
std::optional<uint32_t> PptBlipOffset(const std::vector<PptBlipStoreEntry>& entries, uint32_t index);

struct PptBlip {
  std::string extension;  // "wmf", "emf", "pct", "jpg", "png" or "bmp"
  std::vector<uint8_t> bytes;
};

// The largest picture a blip may unpack to, and how many times its stored size it may grow.
inline constexpr uint32_t kPptMaxPictureBytes = 64u << 20;
inline constexpr uint32_t kPptMaxInflateRatio = 1032;

// The blip at `offset`: a metafile inflated (PICT with its 512-byte file header), JPEG and PNG
// data as stored, a DIB behind a bitmap file header. False for no blip, another kind (CMYK JPEG,
// TIFF), data running past the record, or compressed data that is damaged, ends early or would
// grow past the limits. The stream returns to where it was.
bool PptReadBlip(CPptStream& pictures, uint32_t offset, PptBlip& out);

// Windows metafiles (the 16-bit format) rewritten as enhanced metafiles, so that one reader turns
// both kinds into vector lists. The rewrite reads every record through its own bounds: a damaged
// record is skipped, a record that runs past the data ends the metafile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A Windows metafile picture: how its logical units map onto its frame, and its bits.
struct KVMetafilePict {
  static constexpr int32_t kAnisotropic = 8;
  int32_t mapMode = kAnisotropic;
  // The frame in 0.01 mm; with the extent-driven modes 7 and 8 the metafile's window fills it.
  int32_t xExt = 0;
  int32_t yExt = 0;
  const uint8_t* bits = nullptr;  // not owned
  size_t length = 0;

  // The frame's size in 0.01 mm: a negative extent only suggests proportions, so its sign goes.
  int32_t FrameWidth() const { return Magnitude(xExt); }
  int32_t FrameHeight() const { return Magnitude(yExt); }

 private:
  static int32_t Magnitude(int32_t v) { return v >= 0 ? v : v == INT32_MIN ? INT32_MAX : -v; }
};

// The enhanced metafile of a Windows metafile (its 18-byte header first, no placeable header);
// false, with `emf` empty, when the header is not sound or the result would be too large.
bool ConvertWmfToEmf(const KVMetafilePict& picture, std::vector<uint8_t>& emf);

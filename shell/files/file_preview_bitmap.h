// The preview picture of a file for the open dialog's preview pane and the template gallery: a
// picture file read whole through the raster library, the stored picture of a native document,
// template or native XML document, the stored preview of a Visio XML drawing. Anything else, and
// every file that cannot be read, gives none.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct KVPreviewBitmap;

// The raster library's two entry points as the preview calls them; both empty when no library
// is loaded, and the raster step is skipped.
struct KVRasterFormatBinding {
  // The format flag of the file's registered picture format (kFormatRaster for one the library
  // reads), 0 for none.
  std::function<int32_t(const std::u16string& path)> testRasterFormat;
  // With a null block: the byte count of the file's image block (int32 width, height and bytes a
  // row, then the rows of 32-bit pixels, top row first). With a block of that size: fills it and
  // answers the count again. 0 on any failure.
  std::function<int32_t(const std::u16string& path, uint8_t* block, int32_t size)> readRasterImage;

  bool IsBound() const { return testRasterFormat && readRasterImage; }
};

// Bound to the program's raster library and file-format registry; unbound without a library.
KVRasterFormatBinding BindRasterLibrary();

// The largest image block a preview accepts from the raster library.
inline constexpr int64_t kMaxPreviewBlockBytes = int64_t{64} << 20;
// The largest picture file handed to the raster library for a preview.
inline constexpr int64_t kMaxPreviewFileBytes = int64_t{64} << 20;

// The file's picture (rows of blue, green, red, unused bytes, top row first); null when it has
// none, is damaged, or its picture is larger than a preview may be. With a bound library a file
// of a registered picture format is read through it only, and never as any other kind.
std::unique_ptr<KVPreviewBitmap> MakeFilePreviewBitmap(const std::u16string& path, const KVRasterFormatBinding* binding);

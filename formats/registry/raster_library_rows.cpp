/*
 * Supplies a constant chain of raster rows through the create and dispose calls that the
 * registry's Build expects. The rows and entries have static storage, so they outlive any caller.
 */
#include "formats/registry/raster_library_rows.h"

#include "formats/registry/format_registry.h"

namespace {

// File-type ids of the raster extensions, as scripts know them.
constexpr int32_t kTypeBmp = 10;
constexpr int32_t kTypeDib = 11;
constexpr int32_t kTypeGif = 13;
constexpr int32_t kTypeJpeg = 16;
constexpr int32_t kTypeJpg = 17;
constexpr int32_t kTypePng = 18;

// Colour depths the image options offer.
constexpr uint8_t kDepthMono = 1;
constexpr uint8_t kDepthGray = 2;
constexpr uint8_t kDepthPalette = 4;
constexpr uint8_t kDepthTrue = 8;

// The array reference accepts just four characters plus the terminator. Going through uint8_t
// keeps a negative char from spreading its sign bits; "GIFf" becomes 0x47494666.
constexpr uint32_t FourCharCode(const char (&code)[5]) {
  return uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 | uint32_t(uint8_t(code[2])) << 8 |
         uint32_t(uint8_t(code[3]));
}

// GIF is written through giflib (Qt has no GIF writer).
constexpr KVRasterExtensionEntry kGif{"gif", FourCharCode("GIFf"), 1, 1, kTypeGif, nullptr};
constexpr KVRasterExtensionEntry kDib{"dib", FourCharCode("BMPf"), 1, 1, kTypeDib, nullptr};
// An entry needs the address of the next, so chains are defined back to front. Being the head
// makes "bmp" the row's default extension, ahead of "dib".
constexpr KVRasterExtensionEntry kBmp{"bmp", FourCharCode("BMPf"), 1, 1, kTypeBmp, &kDib};
constexpr KVRasterExtensionEntry kJpeg{"jpeg", FourCharCode("JPEG"), 1, 1, kTypeJpeg, nullptr};
constexpr KVRasterExtensionEntry kJpg{"jpg", FourCharCode("JPEG"), 1, 1, kTypeJpg, &kJpeg};
constexpr KVRasterExtensionEntry kPng{"png", FourCharCode("PNGf"), 1, 1, kTypePng, nullptr};

constexpr KVRasterFormatRow kGifRow{u"CompuServe GIF", kFormatRaster, &kGif, 0,
                                    kDepthPalette | kDepthGray | kDepthMono, nullptr};
constexpr KVRasterFormatRow kBmpRow{u"Windows Bitmap", kFormatRaster, &kBmp, 0,
                                    kDepthTrue | kDepthPalette | kDepthGray | kDepthMono, &kGifRow};
// The one row here with a non-zero quality option. Its depths are 8 | 2 = 10, so neither palette
// nor black and white is offered.
constexpr KVRasterFormatRow kJpegRow{u"JPEG", kFormatRaster, &kJpg, 1, kDepthTrue | kDepthGray, &kBmpRow};
constexpr KVRasterFormatRow kPngRow{u"Portable Network Graphics", kFormatRaster, &kPng, 0,
                                    kDepthTrue | kDepthPalette | kDepthGray | kDepthMono, &kJpegRow};

}  // namespace

KVRasterLibraryCalls RasterLibraryFormatCalls() {
  KVRasterLibraryCalls calls;
  // The last row defined is the head, giving the order PNG, JPEG, BMP, GIF.
  calls.createFormatList = [] { return &kPngRow; };
  // Has nothing to free but must be set, because Build skips the raster rows when either call is
  // null.
  calls.disposeFormatList = [](const KVRasterFormatRow*) {};
  return calls;
}

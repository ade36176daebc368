// A strip of equally sized button images in one bitmap, drawn one at a time through the drawing
// port in the looks buttons and menu rows need: plain, disabled (embossed), indeterminate and
// checked (dithered), stretched, and with a transparent colour. Bitmaps come from the toolkit's
// bitmap table by resource id (RegisterToolkitBitmap).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <QImage>

#include "model/base/draw/device_types.h"

class CKVMetaDC;

class CKVSButtonImages {
 public:
  CKVSButtonImages() = default;

  // Appends (add) or replaces the strip with the bitmap of `resourceId`. Loading an id already
  // loaded with add answers true without a second copy. A shared copy refuses.
  bool Load(uint32_t resourceId, bool add = true);
  // Appends a bitmap to the right of the strip; answers the index of its last image or -1.
  int AddImage(const QImage& bitmap);
  // One image as a bitmap of the image size; null outside the strip.
  QImage GetImage(int index) const;
  // Replaces one image in place; false outside the strip or for a shared copy.
  bool ReplaceImage(int index, const QImage& bitmap);
  // Starts a drawing pass at a drawing size (the image size when either value is below 1).
  bool PrepareDraw(int width = 0, int height = 0);
  // Draws image `index` at (x, y); false for an index outside the strip.
  bool Draw(CKVMetaDC& port, int x, int y, int index, bool indeterminate = false,
            bool disabled = false, bool checked = false) const;
  void EndDraw();
  // Rebuilds a loaded strip from its resources, mapping the standard greys to the current
  // colours again.
  void OnSysColorChange();
  // Replaces black, the greys and white by the button text, shadow, face and highlight colours.
  void MapTo3dColors();
  void Clear();
  // The other becomes a shared copy that borrows this strip; it refuses every change.
  void CopyTo(CKVSButtonImages& other) const;
  // Fills a rectangle with the toolkit's light brush (checked buttons and menu rows).
  static void FillDithered(CKVMetaDC& port, const RECT& rect);

  SIZE GetImageSize() const { return m_imageSize; }
  void SetImageSize(SIZE size) { m_imageSize = size; }
  SIZE GetDrawSize() const { return m_drawSize.cx > 0 ? m_drawSize : m_imageSize; }
  int GetCount() const { return m_count; }
  bool IsModified() const { return m_modified; }
  bool IsSharedCopy() const { return m_sharedCopy; }
  void SetTransparentColor(int64_t color) { m_transparent = color; }
  // The first image index of a loaded resource, -1 when it was not loaded.
  int GetResourceOffset(uint32_t resourceId) const;
  const QImage& Strip() const { return m_strip; }

 private:
  void RefreshCount();
  QImage CellImage(int index, bool indeterminate, bool disabled, bool checked) const;

  SIZE m_imageSize{16, 15};
  SIZE m_drawSize{0, 0};
  QImage m_strip;
  bool m_modified = false;
  int m_count = 0;
  std::vector<uint32_t> m_resources;
  std::map<uint32_t, int> m_resourceOffsets;
  bool m_stretch = false;
  int64_t m_transparent = -1;
  bool m_sharedCopy = false;
};

// The bitmaps the toolkit loads by id (the program's tool-bar and glyph bitmaps).
void RegisterToolkitBitmap(uint32_t resourceId, const QImage& bitmap);
const QImage* FindToolkitBitmap(uint32_t resourceId);

// The shared strip of 9 x 9 glyphs (arrows, check marks, caption glyphs), drawn by the program
// itself on first use.
inline constexpr uint32_t kGlyphStripResource = 16129;
inline constexpr int kGlyphSize = 9;
enum KVSGlyph : int {
  kGlyphDownArrow = 0,
  kGlyphRightArrow = 2,
  kGlyphRightArrowHot = 4,
  kGlyphCheck = 6,
  kGlyphMinimize = 8,
  kGlyphRestore = 10,
  kGlyphClose = 12,
  kGlyphMaximize = 14,
  kGlyphUpArrow = 16,
  kGlyphChevron = 18,
  kGlyphSmallLeft = 19,
  kGlyphSmallClose = 20,
  kGlyphRightChevron = 21,
  kGlyphRadio = 22,
};
// Draws a glyph at a point, at its own size when `size` is 0 x 0; nothing when the strip cannot
// be made.
void DrawGlyph(CKVMetaDC& port, int glyph, POINT at, SIZE size = {0, 0});

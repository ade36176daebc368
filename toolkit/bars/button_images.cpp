/*
 * Keeps equally sized images side by side in one 32-bit bitmap and draws them by index. Bitmaps
 * are registered by id in the toolkit context, and Load takes them from there into the strip, maps
 * their standard colours to the current ones and recounts the images. A drawing pass goes through
 * PrepareDraw, Draw and EndDraw, with CellImage making the disabled and indeterminate looks. The
 * image size must be set before loading, because the count is derived from it. The glyph strip at
 * the end is painted on first use and goes through the same path.
 */
#include "toolkit/bars/button_images.h"

#include <QPainter>

#include "model/base/draw/meta_dc.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

// Stored as RGB32 because MapTo3dColors reads the scan lines as 32-bit pixels.
void RegisterToolkitBitmap(uint32_t resourceId, const QImage& bitmap) {
  ToolkitContext().bitmaps[resourceId] = bitmap.convertToFormat(QImage::Format_RGB32);
}

// Points into the table itself; null when the id was never registered.
const QImage* FindToolkitBitmap(uint32_t resourceId) {
  auto& bitmaps = ToolkitContext().bitmaps;
  const auto found = bitmaps.find(resourceId);
  return found == bitmaps.end() ? nullptr : &found->second;
}

// A remainder is not counted: a strip 40 wide with images 16 wide holds 2. The size test also
// keeps a zero width out of the division.
void CKVSButtonImages::RefreshCount() {
  m_count = m_strip.isNull() || m_imageSize.cx <= 0 ? 0 : m_strip.width() / m_imageSize.cx;
}

int CKVSButtonImages::GetResourceOffset(uint32_t resourceId) const {
  const auto found = m_resourceOffsets.find(resourceId);
  return found == m_resourceOffsets.end() ? -1 : found->second;
}

bool CKVSButtonImages::Load(uint32_t resourceId, bool add) {
  if (m_sharedCopy) return false;
  if (add && m_resourceOffsets.count(resourceId) != 0) return true;
  // Replacing clears first, so an unknown id leaves the strip empty rather than as it was.
  if (!add) Clear();
  const QImage* bitmap = FindToolkitBitmap(resourceId);
  if (bitmap == nullptr || bitmap->isNull()) return false;
  if (add) {
    // Taken before AddImage raises the count: with 3 images in the strip, a bitmap of two gets
    // offset 3 and fills 3 and 4.
    m_resourceOffsets[resourceId] = m_count;
    const bool wasModified = m_modified;
    if (AddImage(*bitmap) < 0) return false;
    // AddImage marks the strip as modified, but loading a resource is no edit, so the earlier
    // state is put back.
    m_modified = wasModified;
    m_resources.push_back(resourceId);
  } else {
    m_strip = *bitmap;
    m_resourceOffsets[resourceId] = 0;
    m_resources.push_back(resourceId);
  }
  // Writing to the strip detaches it from the registered bitmap, which keeps its standard colours
  // for the next OnSysColorChange.
  MapTo3dColors();
  RefreshCount();
  return true;
}

int CKVSButtonImages::AddImage(const QImage& bitmap) {
  if (m_sharedCopy || bitmap.isNull()) return -1;
  // The first bitmap fixes the height. A taller one added later is cut at the bottom, a lower one
  // leaves face colour beneath it.
  const int height = m_strip.isNull() ? bitmap.height() : m_strip.height();
  const int oldWidth = m_strip.isNull() ? 0 : m_strip.width();
  QImage grown(oldWidth + bitmap.width(), height, QImage::Format_RGB32);
  grown.fill(QColorOf(ToolkitGlobalData().buttonFace));
  QPainter painter(&grown);
  if (!m_strip.isNull()) painter.drawImage(0, 0, m_strip);
  painter.drawImage(oldWidth, 0, bitmap.convertToFormat(QImage::Format_RGB32));
  painter.end();
  m_strip = grown;
  m_modified = true;
  RefreshCount();
  // The last image, not the first new one: a strip of 2 images 16 wide that gains a bitmap 32 wide
  // answers 3.
  return m_count - 1;
}

QImage CKVSButtonImages::GetImage(int index) const {
  if (index < 0 || index >= m_count) return {};
  return m_strip.copy(index * m_imageSize.cx, 0, m_imageSize.cx, m_imageSize.cy);
}

bool CKVSButtonImages::ReplaceImage(int index, const QImage& bitmap) {
  if (m_sharedCopy || index < 0 || index >= m_count || bitmap.isNull()) return false;
  QPainter painter(&m_strip);
  const QRect cell(index * m_imageSize.cx, 0, m_imageSize.cx, m_imageSize.cy);
  painter.fillRect(cell, QColorOf(ToolkitGlobalData().buttonFace));
  // The source rectangle limits a larger bitmap to the cell, so the neighbouring image is not
  // painted over; a smaller one leaves face colour around it. Nothing is scaled.
  painter.drawImage(cell.topLeft(), bitmap.convertToFormat(QImage::Format_RGB32), QRect(QPoint(0, 0), cell.size()));
  painter.end();
  m_modified = true;
  return true;
}

bool CKVSButtonImages::PrepareDraw(int width, int height) {
  if (m_strip.isNull()) return false;
  // One value below 1 discards both: 24 x 0 draws at the image size. The size holds until EndDraw.
  m_drawSize = (width < 1 || height < 1) ? m_imageSize : SIZE{width, height};
  m_stretch = m_drawSize != m_imageSize;
  return true;
}

void CKVSButtonImages::EndDraw() {
  m_drawSize = {0, 0};
  m_stretch = false;
}

namespace {

// Where the image differs from the face (and, with `withHighlight`, from the highlight) colour:
// the ink of a button image.
std::vector<uint8_t> ImageMask(const QImage& cell, bool withHighlight, bool shift) {
  // In the mask 1 is ink and 0 is background.
  const CKVSGlobalData& data = ToolkitGlobalData();
  const int w = cell.width();
  const int h = cell.height();
  std::vector<uint8_t> mask(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const COLORREF c = ColorRefOf(QColor::fromRgb(cell.pixel(x, y)));
      const bool background = c == data.buttonFace || (withHighlight && c == data.buttonHighlight);
      mask[static_cast<size_t>(y) * w + x] = background ? 0 : 1;
    }
  }
  // The shift also marks the pixel down-right of each ink pixel, so ink at (2, 3) covers (3, 4)
  // too. It reads the untouched mask and writes to a copy; in place, the ink would run on down the
  // diagonal.
  if (shift) {
    std::vector<uint8_t> shifted = mask;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint8_t moved = (x > 0 && y > 0) ? mask[static_cast<size_t>(y - 1) * w + x - 1] : 0;
        shifted[static_cast<size_t>(y) * w + x] = mask[static_cast<size_t>(y) * w + x] | moved;
      }
    }
    mask = shifted;
  }
  return mask;
}

}  // namespace

// The caller has checked the index. The look is made at image size, before Draw scales it.
QImage CKVSButtonImages::CellImage(int index, bool indeterminate, bool disabled,
                                   bool checked) const {
  const CKVSGlobalData& data = ToolkitGlobalData();
  const QImage source = m_strip.copy(index * m_imageSize.cx, 0, m_imageSize.cx, m_imageSize.cy);
  // An enabled, unchecked, indeterminate image keeps its own colours and only has its background
  // changed.
  const bool ditherOnly = indeterminate && !disabled && !checked && !m_stretch;
  // Checked alone returns the plain image; it matters only together with one of the other two
  // looks. A stretched image gets no indeterminate look.
  if (!((indeterminate && !m_stretch) || disabled)) return source;
  QImage cell = source;
  const int w = cell.width();
  const int h = cell.height();
  if (!ditherOnly) {
    // The embossed look: the image's ink in the highlight colour one pixel down-right, then in
    // the shadow colour in place; an indeterminate enabled image keeps only the shadow.
    const std::vector<uint8_t> ink = ImageMask(source, true, false);
    cell.fill(QColorOf(data.buttonFace));
    if (disabled) {
      // Stops one short of the last row and column, because each pixel is written one further
      // down-right.
      for (int y = 0; y + 1 < h; ++y) {
        for (int x = 0; x + 1 < w; ++x) {
          if (ink[static_cast<size_t>(y) * w + x] != 0) {
            cell.setPixel(x + 1, y + 1, QColorOf(data.buttonHighlight).rgb());
          }
        }
      }
    }
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (ink[static_cast<size_t>(y) * w + x] != 0) cell.setPixel(x, y, QColorOf(data.buttonShadow).rgb());
      }
    }
  }
  if (!m_stretch && (indeterminate || checked)) {
    // The face-coloured background takes the light brush.
    const std::vector<uint8_t> keep = ImageMask(cell, !checked, disabled);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (keep[static_cast<size_t>(y) * w + x] == 0) cell.setPixel(x, y, QColorOf(data.lightBrush).rgb());
      }
    }
  }
  return cell;
}

bool CKVSButtonImages::Draw(CKVMetaDC& port, int x, int y, int index, bool indeterminate,
                            bool disabled, bool checked) const {
  if (index < 0 || index >= m_count) return false;
  QImage cell = CellImage(index, indeterminate, disabled, checked);
  const SIZE size = GetDrawSize();
  // The default scaling picks existing pixels without blending, so the exact comparison with the
  // transparent colour below still works.
  if (size != m_imageSize) cell = cell.scaled(size.cx, size.cy);
  // Negative means no transparent colour; the 64-bit member leaves room for that beside every
  // COLORREF.
  if (m_transparent >= 0) {
    // Only the pixels of another colour than the transparent one reach the device, one run of
    // equal pixels at a time, so the background shows through on every port.
    const QRgb clear = QColorOf(static_cast<COLORREF>(m_transparent)).rgb() | 0xFF000000u;
    for (int row = 0; row < cell.height(); ++row) {
      int col = 0;
      while (col < cell.width()) {
        const QRgb pixel = cell.pixel(col, row) | 0xFF000000u;
        int end = col + 1;
        while (end < cell.width() && (cell.pixel(end, row) | 0xFF000000u) == pixel) ++end;
        // A row of two clear, three black and one clear pixel makes a single fill from x + 2 to x
        // + 5.
        if (pixel != clear) {
          port.FillSolidRectR(RECT{x + col, y + row, x + end, y + row + 1},
                              ColorRefOf(QColor::fromRgb(pixel)));
        }
        col = end;
      }
    }
    return true;
  }
  cell = cell.convertToFormat(QImage::Format_RGB32);
  const int width = cell.width();
  const int height = cell.height();
  const short stride = static_cast<short>(cell.bytesPerLine());
  const RECT box{x, y, x + width, y + height};
  port.DrawDib(box, box, &width, &height, &stride, cell.constBits(), nullptr, nullptr);
  return true;
}

void CKVSButtonImages::OnSysColorChange() {
  if (m_sharedCopy || m_strip.isNull()) return;
  // Copied because Clear empties the member. Loading in the same order gives a strip made only of
  // resources its old offsets back.
  const std::vector<uint32_t> resources = m_resources;
  Clear();
  for (uint32_t id : resources) Load(id, true);
}

void CKVSButtonImages::MapTo3dColors() {
  if (m_strip.isNull()) return;
  const CKVSGlobalData& data = ToolkitGlobalData();
  const std::pair<QRgb, COLORREF> map[] = {{qRgb(0, 0, 0), data.buttonText},
                                           {qRgb(128, 128, 128), data.buttonShadow},
                                           {qRgb(192, 192, 192), data.buttonFace},
                                           {qRgb(255, 255, 255), data.buttonHighlight}};
  for (int y = 0; y < m_strip.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(m_strip.scanLine(y));
    for (int x = 0; x < m_strip.width(); ++x) {
      for (const auto& [from, to] : map) {
        if ((line[x] | 0xFF000000u) == from) {
          line[x] = QColorOf(to).rgb();
          // Ends the search after one replacement. Otherwise black mapped to a text colour of grey
          // 128 would match the next entry and turn into the shadow colour.
          break;
        }
      }
    }
  }
}

// The image size and the transparent colour survive, so a later Load counts and draws as before.
void CKVSButtonImages::Clear() {
  if (m_sharedCopy) return;
  m_strip = QImage();
  m_resources.clear();
  m_resourceOffsets.clear();
  m_count = 0;
  m_modified = false;
}

void CKVSButtonImages::CopyTo(CKVSButtonImages& other) const {
  // The flag is lifted first because Clear refuses a shared copy, which the other may be from an
  // earlier call.
  other.m_sharedCopy = false;
  other.Clear();
  other.m_sharedCopy = true;
  other.m_imageSize = m_imageSize;
  other.m_drawSize = m_drawSize;
  other.m_strip = m_strip;  // implicitly shared: never written through the copy
  // Resource offsets are not handed over, so GetResourceOffset answers -1 on the copy, and the
  // transparent colour stays the copy's own.
  other.m_count = m_count;
}

void CKVSButtonImages::FillDithered(CKVMetaDC& port, const RECT& rect) {
  port.FillSolidRectR(rect, ToolkitGlobalData().lightBrush);
}

namespace {

// Red and blue are equal here, so the value matches the strip's fill in either byte order. Magenta
// is not among the colours MapTo3dColors replaces, so it survives loading.
constexpr COLORREF kGlyphClear = 0xFF00FF;

// The glyph strip: each glyph drawn in black on magenta, its grey twin in the shadow grey.
QImage MakeGlyphStrip() {
  constexpr int kCount = 28;
  QImage strip(kGlyphSize * kCount, kGlyphSize, QImage::Format_RGB32);
  strip.fill(QColor(255, 0, 255));
  QPainter painter(&strip);
  // Moves the origin to the glyph's cell, so each drawing uses coordinates from 0 to 8; save and
  // restore keep its pen and brush from the next glyph.
  auto glyph = [&](int index, QColor ink, auto drawing) {
    painter.save();
    painter.translate(index * kGlyphSize, 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    drawing(ink);
    painter.restore();
  };
  auto triangle = [&](QPoint a, QPoint b, QPoint c) {
    const QPoint points[] = {a, b, c};
    painter.drawPolygon(points, 3);
  };
  // Load later maps black, grey and white to the text, shadow and highlight colours; the blue is
  // not in that map and stays.
  const QColor black(0, 0, 0);
  const QColor grey(128, 128, 128);
  const QColor white(255, 255, 255);
  const QColor blue(0, 0, 128);
  // Most glyphs take two cells, the normal one and its grey twin right after it: the check mark is
  // 6 and its twin 7.
  for (int twin = 0; twin < 2; ++twin) {
    const QColor ink = twin == 0 ? black : grey;
    glyph(0 + twin, ink, [&](QColor) { triangle({1, 3}, {7, 3}, {4, 6}); });
    glyph(2 + twin, ink, [&](QColor) { triangle({3, 1}, {3, 7}, {6, 4}); });
    glyph(4 + twin, twin == 0 ? white : grey, [&](QColor) { triangle({3, 1}, {3, 7}, {6, 4}); });
    glyph(6 + twin, ink, [&](QColor c) {
      painter.setPen(QPen(c, 2));
      painter.drawLine(1, 4, 3, 6);
      painter.drawLine(3, 6, 7, 2);
    });
    glyph(8 + twin, ink, [&](QColor) { painter.drawRect(1, 6, 6, 2); });
    glyph(10 + twin, ink, [&](QColor c) {
      painter.setPen(c);
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(1, 3, 4, 4);
      painter.drawRect(3, 1, 4, 4);
    });
    glyph(12 + twin, ink, [&](QColor c) {
      painter.setPen(QPen(c, 1.5));
      painter.drawLine(1, 1, 7, 7);
      painter.drawLine(7, 1, 1, 7);
    });
    glyph(14 + twin, ink, [&](QColor c) {
      painter.setPen(c);
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(1, 1, 6, 6);
      painter.drawLine(1, 2, 7, 2);
    });
    glyph(16 + twin, ink, [&](QColor) { triangle({1, 6}, {7, 6}, {4, 3}); });
    glyph(22 + twin, ink, [&](QColor) { painter.drawEllipse(2, 2, 4, 4); });
    glyph(24 + twin, twin == 0 ? blue : grey, [&](QColor) { triangle({1, 3}, {7, 3}, {4, 6}); });
    glyph(26 + twin, twin == 0 ? blue : grey, [&](QColor) { triangle({3, 1}, {3, 7}, {6, 4}); });
  }
  // Glyphs 18 to 21 have no grey twin.
  glyph(18, black, [&](QColor) {
    triangle({2, 1}, {6, 1}, {4, 3});
    triangle({2, 5}, {6, 5}, {4, 7});
  });
  glyph(19, black, [&](QColor) { triangle({5, 2}, {5, 6}, {3, 4}); });
  glyph(20, black, [&](QColor c) {
    painter.setPen(QPen(c, 2));
    painter.drawLine(2, 2, 6, 6);
    painter.drawLine(6, 2, 2, 6);
  });
  glyph(21, black, [&](QColor) {
    triangle({1, 2}, {1, 6}, {3, 4});
    triangle({5, 2}, {5, 6}, {7, 4});
  });
  painter.end();
  return strip;
}

}  // namespace

void DrawGlyph(CKVMetaDC& port, int glyph, POINT at, SIZE size) {
  CKVSButtonImages& glyphs = ToolkitContext().glyphs;
  if (glyphs.GetCount() == 0) {
    // A bitmap already registered under this id is used in place of the painted one.
    if (FindToolkitBitmap(kGlyphStripResource) == nullptr) {
      RegisterToolkitBitmap(kGlyphStripResource, MakeGlyphStrip());
    }
    // Set before Load so that the count comes out right: 252 pixels divided by 9 make 28 glyphs,
    // while the default width of 16 would give 15.
    glyphs.SetImageSize({kGlyphSize, kGlyphSize});
    glyphs.SetTransparentColor(kGlyphClear);
    if (!glyphs.Load(kGlyphStripResource, false)) return;
  }
  if (!glyphs.PrepareDraw(size.cx, size.cy)) return;
  glyphs.Draw(port, at.x, at.y, glyph);
  // The strip is shared, so the size of this call must not stay for the next user.
  glyphs.EndDraw();
}

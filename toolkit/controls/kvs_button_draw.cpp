// How the toolkit's push button paints: background, the border of its style, image and text,
// the focus rectangle.
#include <algorithm>
#include <vector>

#include "model/base/draw/meta_dc.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/controls/kvs_button.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Fills the set cells of a mask (row by row, `width` wide) at `at`, one run of cells at a time.
void FillMaskRuns(CKVMetaDC& port, const std::vector<uint8_t>& mask, int width, POINT at, COLORREF color) {
  // A zero width would divide by zero, so it counts as no rows.
  const int height = width > 0 ? static_cast<int>(mask.size()) / width : 0;
  for (int y = 0; y < height; ++y) {
    int x = 0;
    while (x < width) {
      if (mask[static_cast<size_t>(y) * width + x] == 0) {
        ++x;
        continue;
      }
      // `end` is one past the run: the row 0 1 1 0 1 becomes two fills, from 1 to 3 and from 4 to
      // 5.
      int end = x + 1;
      while (end < width && mask[static_cast<size_t>(y) * width + end] != 0) ++end;
      port.FillSolidRectR(RECT{at.x + x, at.y + y, at.x + end, at.y + y + 1}, color);
      x = end;
    }
  }
}

// The disabled look: the image's ink embossed, in the highlight colour one pixel down-right and
// in the shadow colour in place.
void DrawEmbossed(CKVMetaDC& port, const std::vector<uint8_t>& ink, int width, POINT at) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  // The highlight goes first so that the shadow covers it where the two overlap; the other order
  // would eat into the image itself.
  FillMaskRuns(port, ink, width, POINT{at.x + 1, at.y + 1}, data.buttonHighlight);
  FillMaskRuns(port, ink, width, at, data.buttonShadow);
}

// A bitmap's ink: every pixel that is not white.
std::vector<uint8_t> BitmapInk(const QImage& image) {
  std::vector<uint8_t> ink(static_cast<size_t>(image.width()) * image.height(), 0);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Forcing alpha to opaque makes the test depend on colour alone; exactly white is blank, and
      // near-white still counts as ink.
      ink[static_cast<size_t>(y) * image.width() + x] = (image.pixel(x, y) | 0xFF000000u) != 0xFFFFFFFFu;
    }
  }
  return ink;
}

// An icon's ink: every pixel that is more opaque than clear.
std::vector<uint8_t> IconInk(const QImage& image) {
  std::vector<uint8_t> ink(static_cast<size_t>(image.width()) * image.height(), 0);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      ink[static_cast<size_t>(y) * image.width() + x] = qAlpha(image.pixel(x, y)) >= 128;
    }
  }
  return ink;
}

// An icon shows its opaque pixels only, so the button shows through its clear parts.
void DrawIconPixels(CKVMetaDC& port, const QImage& image, POINT at) {
  for (int y = 0; y < image.height(); ++y) {
    int x = 0;
    while (x < image.width()) {
      const QRgb pixel = image.pixel(x, y);
      int end = x + 1;
      while (end < image.width() && image.pixel(end, y) == pixel) ++end;
      // Nothing is blended: a pixel with alpha 128 or more is painted in its full colour and one
      // below is skipped, though its run is still stepped over.
      if (qAlpha(pixel) >= 128) {
        port.FillSolidRectR(RECT{at.x + x, at.y + y, at.x + end, at.y + y + 1},
                            ColorRefOf(QColor::fromRgb(pixel)));
      }
      x = end;
    }
  }
}

void DrawBitmap(CKVMetaDC& port, const QImage& bitmap, POINT at) {
  const QImage cell = bitmap.convertToFormat(QImage::Format_RGB32);
  const int width = cell.width();
  const int height = cell.height();
  // RGB32 takes four bytes a pixel, so the stride fits a short up to a width of 8191 (32764
  // bytes).
  const short stride = static_cast<short>(cell.bytesPerLine());
  const RECT box{at.x, at.y, at.x + width, at.y + height};
  port.DrawDib(box, box, &width, &height, &stride, cell.constBits(), nullptr, nullptr);
}

// The text as the format asks: cut with "..." when it is too wide, and set against the right
// edge for a right-aligned format; the port centres by itself.
void DrawFormattedText(CKVMetaDC& port, const std::u16string& text, RECT box, unsigned format,
                       COLORREF color) {
  std::u16string plain = TextWithoutMnemonic(text);
  const int room = Width(box);
  // Measured without the mnemonic marker, which takes up no room on screen.
  const bool fits = port.GetTextExtent(plain).cx <= room;
  if (!fits && (format & kDtEndEllipsis) != 0) {
    // With letters 6 wide, dots 3 wide and a room of 40, "Properties" shrinks to "Prope..." (30 +
    // 9 = 39). If not even one letter fits, the dots are drawn alone.
    std::u16string cut = plain;
    while (!cut.empty() && port.GetTextExtent(cut + u"...").cx > room) cut.pop_back();
    plain = cut + u"...";
  }
  const unsigned portFormat = format & (kDtCenter | kDtVCenter | kDtSingleLine);
  // Uses the width after cutting: text 30 wide in a box ending at 100 starts at 70.
  if ((format & kDtRight) != 0) box.left = box.right - port.GetTextExtent(plain).cx;
  // Text that fits keeps its mnemonic and takes `color`; cut text is drawn plain in the port's
  // current text colour, which is why OnDraw sets both.
  if (fits) {
    DrawCaption(port, text, box, portFormat, color);
  } else {
    port.DrawText(plain, box, portFormat);
  }
}

}  // namespace

// The border step shrinks `rect` through its pointer, so content and focus frame are laid out
// inside the border; calling it later would let them overlap.
void CKVSButton::DrawItem(CKVMetaDC& port, RECT rect, unsigned itemState) {
  FillBarBackground(port, rect);
  OnDrawBorder(port, &rect, itemState);
  OnDraw(port, rect, itemState);
  if ((itemState & kOdsFocus) != 0 && m_drawFocusRect) OnDrawFocusRect(port, rect);
}

void CKVSButton::FillBarBackground(CKVMetaDC& port, const RECT& rect) {
  // A transparent button paints nothing: its parent has painted underneath it already.
  if (!m_transparent) port.FillSolidRectR(rect, BackgroundColor());
}

// Each style and state takes two pixels off every side, drawn or not, so content does not jump
// when a flat button turns hot. A rectangle 0, 0, 80, 26 leaves 2, 2, 78, 24.
void CKVSButton::OnDrawBorder(CKVMetaDC& port, RECT* rect, unsigned itemState) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  if (m_borderStyle == kBorderNone) {
    *rect = InflatedRect(*rect, -2, -2);
    return;
  }
  // The first half is the mouse press tracked here; the selected bit adds the base class's down
  // state, such as the space bar held.
  const bool pushed = (m_pushed && m_hot) || (itemState & kOdsSelected) != 0;
  if (pushed) {
    Draw3dRect(port, *rect, data.darkShadow, data.buttonHighlight);
    *rect = InflatedRect(*rect, -1, -1);
    if (m_borderStyle != kBorderFlat) Draw3dRect(port, *rect, data.buttonShadow, data.light);
    *rect = InflatedRect(*rect, -1, -1);
    // Only the left and top edges move, so with the default offset of 2 centred content shifts by
    // one pixel while left-aligned content shifts by two. kBorderNone returned earlier and does
    // not shift.
    rect->left += m_pushedOffset.cx;
    rect->top += m_pushedOffset.cy;
  } else if (m_borderStyle != kBorderFlat || m_hot) {
    Draw3dRect(port, *rect, data.buttonHighlight, data.darkShadow);
    *rect = InflatedRect(*rect, -1, -1);
    // The second, inner line gives the full 3-D look; a semi-flat button gains it only while hot,
    // and a flat one never does.
    if (m_borderStyle == kBorder3d || (m_borderStyle == kBorderSemiFlat && m_hot)) {
      Draw3dRect(port, *rect, data.light, data.buttonShadow);
    }
    *rect = InflatedRect(*rect, -1, -1);
  } else {
    *rect = InflatedRect(*rect, -2, -2);
  }
}

void CKVSButton::OnDrawFocusRect(CKVMetaDC& port, const RECT& rect) {
  const RECT box = InflatedRect(rect, -2, -2);
  // A button too small for the frame goes without one.
  if (Width(box) <= 0 || Height(box) <= 0) return;
  // A solid frame in the background colour goes under the dots, so the gaps between them do not
  // show whatever was drawn there.
  port.FrameBox(box, BackgroundColor());
  // The dotted focus frame: every other pixel round the box.
  const COLORREF ink = ToolkitGlobalData().buttonText;
  for (int x = box.left; x < box.right; x += 2) {
    port.FillSolidRectR(RECT{x, box.top, x + 1, box.top + 1}, ink);
    port.FillSolidRectR(RECT{x, box.bottom - 1, x + 1, box.bottom}, ink);
  }
  // Starts below the corner and stops short of the last row, since the loop above has already
  // dotted the top and bottom rows.
  for (int y = box.top + 2; y < box.bottom - 1; y += 2) {
    port.FillSolidRectR(RECT{box.left, y, box.left + 1, y + 1}, ink);
    port.FillSolidRectR(RECT{box.right - 1, y, box.right, y + 1}, ink);
  }
}

// Splits the rectangle between image and text, then draws the text and last the image. Inside 2,
// 2, 78, 24 with a 16 x 16 image on the left, the image takes 7 to 23 across and 5 to 21 down, and
// the text gets 23 to 78. With the image on the right, the text ends at 57 and the image takes 57
// to 73.
void CKVSButton::OnDraw(CKVMetaDC& port, const RECT& rect, unsigned itemState) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  RECT textRect = rect;
  RECT imageRect = rect;
  const std::u16string text = WindowText();
  const bool hasImage = m_imageSize.cx > 0 && m_imageSize.cy > 0;
  if (hasImage) {
    // Without text both rectangles stay whole, so the image is centred over the full width.
    if (!text.empty()) {
      if (m_imageOnRight) {
        textRect.right = rect.right - m_imageSize.cx - 5;
        imageRect.left = textRect.right;
        imageRect.right = rect.right - 5;
      } else {
        imageRect.left = rect.left + 5;
        textRect.left = rect.left + m_imageSize.cx + 5;
        imageRect.right = textRect.left;
      }
    }
    const int surplusWidth = Width(imageRect) - m_imageSize.cx;
    imageRect.left += surplusWidth / 2;
    imageRect.right = imageRect.left + m_imageSize.cx;
    const int surplusHeight = Height(imageRect) - m_imageSize.cy;
    // An image taller than the room keeps the top edge instead of being centred, so it is not
    // pushed above the content area.
    if (surplusHeight >= 0) {
      imageRect.top += surplusHeight / 2;
      imageRect.bottom = imageRect.top + m_imageSize.cy;
    }
  } else {
    // An empty rectangle makes the size test near the end skip DrawImage.
    imageRect = RECT{rect.left, rect.top, rect.left, rect.top};
  }

  // Has to come before any measuring, as both the tip check and the ellipsis depend on the
  // selected font.
  FontSpec* previousFont = SelectFont(port);
  port.SetBkMode(kBkTransparent);
  COLORREF color = m_textColor == kKVSDefaultColor ? data.buttonText : m_textColor;
  if (m_hot && m_hotTextColor != kKVSDefaultColor) color = m_hotTextColor;

  unsigned format = kDtSingleLine | kDtVCenter | kDtEndEllipsis;
  if (m_alignment == kAlignLeft) {
    // Adds a gap between a left image and its text, moving the text start from 23 to 33 in the
    // case above. The indent depends on the setting alone, so it applies without an image too.
    if (!m_imageOnRight) textRect.left += 10;
  } else if (m_alignment == kAlignRight) {
    format |= kDtRight;
    if (m_imageOnRight) textRect.right -= 10;
  } else {
    format |= kDtCenter;
  }

  // Disabled text is drawn twice: a highlight copy one pixel down-right, then the grey text over
  // it. The grey also overrides a hot colour chosen earlier.
  if ((itemState & kOdsDisabled) != 0) {
    m_textColorNow = data.buttonHighlight;
    const COLORREF previous = port.SetTextColor(m_textColorNow);
    const RECT shifted{textRect.left + 1, textRect.top + 1, textRect.right + 1, textRect.bottom + 1};
    OnDrawText(port, shifted, text, format, itemState);
    port.SetTextColor(previous);
    color = data.grayText;
  }
  if (m_tooltipCheckPending) {
    // Checked only now because textRect has its final width, indent included.
    const bool tooWide = port.GetTextExtent(TextWithoutMnemonic(text)).cx > Width(textRect);
    // Replaces whatever tip was there, including one given through SetTooltip, and removes it when
    // the text fits.
    SetTooltip(tooWide ? text : std::u16string());
    m_tooltipCheckPending = false;
  }
  m_textColorNow = color;
  const COLORREF previousColor = port.SetTextColor(color);
  OnDrawText(port, textRect, text, format, itemState);
  if (Width(imageRect) > 0 && Height(imageRect) > 0) DrawImage(port, imageRect, itemState);
  // The port belongs to the caller, so its font and text colour are put back.
  port.SelectFont(previousFont);
  port.SetTextColor(previousColor);
}

void CKVSButton::OnDrawText(CKVMetaDC& port, const RECT& rect, const std::u16string& text,
                            unsigned format, unsigned) {
  if (text.empty()) return;
  DrawFormattedText(port, text, rect, format, m_textColorNow);
}

FontSpec* CKVSButton::SelectFont(CKVMetaDC& port) {
  // Copied into a member because the port is given its address, which must stay valid after this
  // method returns.
  m_drawFont = ButtonFont();
  return port.SelectFont(&m_drawFont);
}

void CKVSButton::DrawImage(CKVMetaDC& port, const RECT& box, unsigned itemState) const {
  const POINT at{box.left, box.top};
  const bool disabled = (itemState & kOdsDisabled) != 0;
  // Glyph, icon and bitmap are tried in that order; a glyph is drawn the same whether the button
  // is enabled or not.
  if (m_menuGlyph != -1) {
    DrawGlyph(port, m_menuGlyph, at);
    return;
  }
  if (!m_icon.isNull()) {
    const QIcon& icon = m_hot && !m_hotIcon.isNull() ? m_hotIcon : m_icon;
    // An icon may supply a pixmap of another size than requested, so scaling brings it to exactly
    // the size the layout reserved.
    const QImage image = icon.pixmap(QSize(m_imageSize.cx, m_imageSize.cy))
                             .toImage()
                             .scaled(m_imageSize.cx, m_imageSize.cy)
                             .convertToFormat(QImage::Format_ARGB32);
    if (disabled) {
      DrawEmbossed(port, IconInk(image), image.width(), at);
    } else {
      DrawIconPixels(port, image, at);
    }
    return;
  }
  if (disabled) {
    // CreateDisabledBitmap is virtual and may leave no image; the normal bitmap then supplies the
    // ink, with its background colour counted as ink unless it is white.
    const QImage& source = m_disabledBitmap.isNull() ? m_bitmap : m_disabledBitmap;
    DrawEmbossed(port, BitmapInk(source), source.width(), at);
    return;
  }
  DrawBitmap(port, m_hot && !m_hotBitmap.isNull() ? m_hotBitmap : m_bitmap, at);
}

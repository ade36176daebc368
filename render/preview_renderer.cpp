/*
 * Draws pages and objects off screen into images and packs previews for storage. Both page
 * renderings get their layout from PreparePagePreview and share DrawLaidOutPage; they differ in
 * size and border colour. Each drawing stacks a painter on the image, a port on the painter and a
 * local tool on the port, and takes them down in reverse order. Failure travels as a null image,
 * which PreviewBitmapFromImage turns into a null pointer.
 */
#include "render/preview_renderer.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstring>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/base/draw/system_colors.h"
#include "model/base/draw/tool.h"
#include "render/ports/gdiplus_dc.h"
#include "storage/preview_block.h"

namespace {

constexpr COLORREF kPaperWhite = 0xFFFFFF;
constexpr COLORREF kIconFallbackGrey = 0xC0C0C0;

}  // namespace

namespace {

// The layout's page on paper, the rest of the image in the border colour: the background page
// first, then the page, through the smoothed port every drawing of a page goes through.
QImage DrawLaidOutPage(CKVDocument& document, const KVPagePreviewLayout& layout, CKVTool& tool,
                       COLORREF border, const KVPreviewDrawer& drawer) {
  QImage image(layout.width, layout.height, QImage::Format_RGB32);
  // An image Qt can't allocate is null, and a painter can't draw on it.
  if (image.isNull()) return {};
  // The inner block destroys the port while its painter is still active; the painter in turn ends
  // before the image is returned.
  QPainter painter(&image);
  {
    CKVGdiPlusDC port(&document, &painter);
    tool.AttachPort(&port);
    // Filled before the translation, so it covers the whole image from its corner. After the
    // translation (0, 0) is the paper's corner, for the white fill and both pages alike.
    port.FillSolidRect(0, 0, layout.width, layout.height, border);
    painter.translate(layout.offsetX, layout.offsetY);
    port.FillSolidRect(0, 0, SaturateToInt32(layout.drawnWidth),
                       SaturateToInt32(layout.drawnHeight), kPaperWhite);
    CKVPage* background = document.FindPageById(layout.page->GetBackgroundId());
    // A page that names itself as its background is drawn once, not twice.
    if (background != nullptr && background != layout.page) {
      drawer.DrawPage(*background, tool, 0);
    }
    drawer.DrawPage(*layout.page, tool, 0);
    // The tool belongs to the caller and outlives the port, so it must let go of the port before
    // the block ends.
    tool.AttachPort(nullptr);
  }
  painter.end();
  return image;
}

}  // namespace

QImage RenderPreviewBitmap(CKVDocument* document, CKVPage* page, const RECT* area,
                           const int* size, const KVPreviewDrawer& drawer) {
  if (document == nullptr) return {};
  CKVTool tool;
  KVPagePreviewLayout layout;
  if (!PreparePagePreview(*document, page, area, size, tool, layout)) return {};
  return DrawLaidOutPage(*document, layout, tool, KVGetSysColor(kSysButtonFace), drawer);
}

QImage RenderPageImage(CKVDocument& document, CKVPage& page, double pixelsPerInch) {
  // Written as negated comparisons so that NaN is turned away too: every comparison with NaN is
  // false.
  if (!(pixelsPerInch > 0) || !(pixelsPerInch <= kPageImageMaxResolution)) return {};
  const double pixelsPerUnit = pixelsPerInch / kModelUnitsPerInch;
  // A page 2100 units wide at 96 pixels per inch comes to 793.7 pixels and is rounded up to 794,
  // so its edge isn't cut off.
  const double width = std::ceil(document.GetPageWidth() * pixelsPerUnit);
  const double height = std::ceil(document.GetPageHeight() * pixelsPerUnit);
  // Checked while still doubles, because converting a value beyond int's range is undefined.
  if (!(width >= 1 && height >= 1 && width <= kPreviewBitmapMaxSide &&
        height <= kPreviewBitmapMaxSide)) {
    return {};
  }
  const int size[2] = {static_cast<int>(width), static_cast<int>(height)};
  CKVTool tool;
  KVPagePreviewLayout layout;
  // No area is passed, which selects the whole page.
  if (!PreparePagePreview(document, &page, nullptr, size, tool, layout)) return {};
  // Rounding the page up to whole pixels leaves at most a pixel's sliver beside the paper.
  return DrawLaidOutPage(document, layout, tool, kPaperWhite, DefaultPreviewDrawer());
}

QImage RenderObjectsToBitmap(const std::vector<CKVPaint*>& objects, CKVDocument* document,
                             double scale, const KVPreviewDrawer& drawer) {
  CKVTool tool;
  RECT iconRect;
  if (!PrepareObjectIcon(objects, scale, drawer, tool, iconRect)) return {};
  QImage image(kObjectIconSide, kObjectIconSide, QImage::Format_RGB32);
  if (image.isNull()) return {};

  QPainter painter(&image);
  {
    CKVGdiPlusDC port(document, &painter);
    tool.AttachPort(&port);
    tool.SetVisibleArea(iconRect, true);
    tool.AddDirtyRect(iconRect, true);
    const QImage background = IconBackgroundBitmap();
    if (background.isNull()) {
      port.FillSolidRectR(iconRect, kIconFallbackGrey);
    } else {
      painter.drawImage(0, 0, background);
    }
    // Objects are drawn in list order, so later ones cover earlier ones; null entries are skipped.
    for (CKVPaint* object : objects) {
      if (object != nullptr) drawer.DrawObject(*object, tool, 1);
    }
    tool.AttachPort(nullptr);
  }
  painter.end();
  return image;
}

QImage IconBackgroundBitmap() {
  QImage background(kObjectIconSide, kObjectIconSide, QImage::Format_RGB888);
  // Filling a null image does nothing, so a failed allocation reaches the caller as null, and the
  // icon gets the plain grey instead.
  background.fill(Qt::white);
  return background;
}

std::unique_ptr<KVPreviewBitmap> RenderDocumentPreview(CKVDocument* document,
                                                       const KVPreviewDrawer& drawer) {
  const int size[2] = {kPreviewDefaultSize, kPreviewDefaultSize};
  // A missing document or a failed layout gives a null image here and so a null result.
  return PreviewBitmapFromImage(RenderPreviewBitmap(document, nullptr, nullptr, size, drawer));
}

std::unique_ptr<KVPreviewBitmap> PreviewBitmapFromImage(const QImage& image) {
  if (image.isNull()) return nullptr;
  // Brings any source format to four bytes a pixel, the layout the row copy below relies on.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  auto bitmap = KVPreviewBitmap::Create(rgb.width(), rgb.height());
  if (bitmap == nullptr) return nullptr;
  // Rows are copied one by one, each side finding its own row start. The size_t type keeps the
  // offset of a late row from being computed in int.
  const size_t rowBytes = static_cast<size_t>(bitmap->RowBytes());
  for (int y = 0; y < rgb.height(); ++y) {
    std::memcpy(bitmap->pixels.data() + rowBytes * y, rgb.constScanLine(y), rowBytes);
  }
  return bitmap;
}

std::unique_ptr<KVPreviewBitmap> KVDrawnPreviewFileHost::MakePagePreview(CKVDocument& document,
                                                                         int32_t side) {
  const int size[2] = {side, side};
  return PreviewBitmapFromImage(RenderPreviewBitmap(&document, nullptr, nullptr, size));
}

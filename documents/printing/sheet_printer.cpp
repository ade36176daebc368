/*
 * Draws one sheet by placing pieces of document pages on it through a printer port. PrintSheet
 * asks the layout which entries of the page list fall on the sheet and where, and DrawPageOnSheet
 * scales each piece, clips the port to it and draws the background page and then the page itself.
 * The page list must be the one the layout was made for, because the layout refers to pages by
 * their position in that list. One port serves the whole sheet, so its clip and tool are reset
 * after each piece.
 */
#include "documents/printing/sheet_printer.h"

#include <QPainter>

#include <cmath>

#include "documents/printing/print_layout.h"
#include "model/base/draw/tool.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/drawing/preview_layout.h"

namespace {

// Draws every object, including those outside the tool's visible area.
constexpr int32_t kSheetDrawFullDetail = 1;

// Edges are scaled, not widths, so two tiles that share an edge still meet: at a factor of 0.75 an
// edge at 101 becomes 75 for both.
RECT ScaleTileRect(const RECT& rect, double factor) {
  return {static_cast<int32_t>(rect.left * factor), static_cast<int32_t>(rect.top * factor),
          static_cast<int32_t>(rect.right * factor), static_cast<int32_t>(rect.bottom * factor)};
}

// Draws the page so that `source` of it lands on `destination` of the sheet, both in layout
// units, and nothing of it outside `destination`.
void DrawPageOnSheet(CKVPrinterDC& port, CKVDocument& document, CKVPage& page,
                     const CKVPrintLayout& layout, const RECT& destination, const RECT& source) {
  // The zoom is a percentage: 75 gives a factor of 0.75.
  const double factor = layout.GetPrintZoom() / 100.0;
  const RECT dest = ScaleTileRect(destination, factor);
  const RECT src = ScaleTileRect(source, factor);
  const auto [marginLeft, marginTop] = layout.GetMargins();
  // Tile rectangles count from the paper's corner, the painter from the printable corner.
  const int32_t shiftX = static_cast<int32_t>(factor * marginLeft);
  const int32_t shiftY = static_cast<int32_t>(factor * marginTop);
  const RECT clip{dest.left - shiftX, dest.top - shiftY, dest.right - shiftX, dest.bottom - shiftY};
  // A piece with no area is left out before the port is touched.
  if (clip.right <= clip.left || clip.bottom <= clip.top) return;
  port.SetClipRect(&clip);
  const auto [resolutionX, resolutionY] = layout.GetResolution();
  CKVTool tool(resolutionX, resolutionY, nullptr);
  tool.SetZoom(document.GetDrawingScale(), factor);
  // Attached after the zoom: the port takes its line widths' scale from the tool then.
  tool.AttachPort(&port);
  // Puts the source corner on the clip's corner. With dest.left 100, src.left 2000 and shiftX 50
  // the origin is -1950, so page position 2000 lands on 50, which is clip.left.
  tool.SetDeviceOrigin(dest.left - src.left - shiftX, dest.top - src.top - shiftY);
  tool.SetVisibleArea(clip, false);
  tool.AddDirtyRect(clip, false);
  const KVPreviewDrawer& drawer = DefaultPreviewDrawer();
  CKVPage* background = document.FindPageById(page.GetBackgroundId());
  // The background is drawn first so that the page's own objects lie over it; a page that names
  // itself as background is drawn once.
  if (background != nullptr && background != &page) {
    drawer.DrawPage(*background, tool, kSheetDrawFullDetail);
  }
  drawer.DrawPage(page, tool, kSheetDrawFullDetail);
  // The tool ends with this function while the port goes on to the next piece, so the port is
  // detached and its clip removed.
  tool.AttachPort(nullptr);
  port.SelectClipRgn(nullptr);
}

}  // namespace

// With pages 0 and 2 in front and page 1 a background, the list is {0, 2}: list position 1 then
// means document page 2.
std::vector<int32_t> BuildPrintPageList(CKVDocument& document, bool backgroundsSeparately) {
  std::vector<int32_t> pages;
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    CKVPage* page = document.GetPageAt(i);
    if (page != nullptr && (backgroundsSeparately || !page->IsBackground())) pages.push_back(i);
  }
  return pages;
}

void PrintSheet(QPainter& painter, CKVDocument& document, const CKVPrintLayout& layout,
                const std::vector<int32_t>& pageList, int32_t sheetNumber,
                const std::optional<KVPreviewMapping>& preview) {
  if (sheetNumber < 1 || sheetNumber > layout.GetSheetCount()) return;
  CKVPrinterDC port(&document, &painter);
  port.SetPreview(preview.has_value());
  port.SetPreviewDevice(preview);
  if (preview.has_value()) port.UpdatePreviewOrigin();
  // Sheets count from 1 for callers and from 0 in the layout. `first` and `last` are positions in
  // pageList, and the loop also stops at the list's end should the layout reach further.
  const auto [first, last] = layout.GetSheetPages(sheetNumber - 1);
  for (int32_t b = first; b <= last && b < static_cast<int32_t>(pageList.size()); ++b) {
    CKVPage* page = document.GetPageAt(pageList[b]);
    if (page == nullptr) continue;
    RECT destination;
    RECT source;
    layout.GetTileRects(sheetNumber - 1, b, destination, source, true);
    DrawPageOnSheet(port, document, *page, layout, destination, source);
  }
}

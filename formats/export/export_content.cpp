/*
 * Moves the tool's model origin to the extent's corner, draws through the default preview drawer
 * and puts the origin back. A selection is drawn object by object over the background page, the
 * other ranges as a whole page. The extent has to be in the model units of the same tool, because
 * its corner is added directly to that tool's origin.
 */
#include "formats/export/export_content.h"

#include <algorithm>
#include <cmath>

#include "formats/export/export_extent.h"
#include "model/base/draw/tool.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/drawing/preview_layout.h"

namespace {

// Draws every object, including those outside the tool's visible area.
constexpr int32_t kDrawFullDetail = 1;

void DrawPageWithBackground(CKVDocument& document, CKVPage& page, CKVTool& tool, int32_t flags) {
  const KVPreviewDrawer& drawer = DefaultPreviewDrawer();
  CKVPage* background = document.FindPageById(page.GetBackgroundId());
  // A page that names itself as its background is drawn only once.
  if (background != nullptr && background != &page) drawer.DrawPage(*background, tool, flags);
  drawer.DrawPage(page, tool, kDrawFullDetail);
}

}  // namespace

int32_t RoundHalfAwayFromZero(double value) {
  // 2.49999995 plus 0.5000001 is just over 3 and gives 3; -2.5 is rounded by its magnitude and
  // gives -3.
  const double magnitude = std::floor(std::fabs(value) + 0.5000001);
  const double rounded = value < 0 ? -magnitude : magnitude;
  // The clamp comes before the cast because converting a double beyond the range of int32_t is
  // undefined.
  return static_cast<int32_t>(std::clamp(rounded, -2147483648.0, 2147483647.0));
}

void DrawExportContent(CKVDocument& document, CKVTool& tool, const KV_DRECT& extent,
                       const KVImageSizeRecord& record, CKVView* view) {
  const double originX = tool.m_modelOriginX;
  const double originY = tool.m_modelOriginY;
  tool.SetModelOrigin(originX + extent.left, originY + extent.top);
  CKVPage* page = record.page;
  if (record.range == 2 && view != nullptr) {
    const std::vector<CKVPaint*> selection = SelectedObjects(*view);
    if (page != nullptr) {
      // The background goes down first so that the selected objects lie over it.
      CKVPage* background = document.FindPageById(page->GetBackgroundId());
      if (background != nullptr && background != page) {
        DefaultPreviewDrawer().DrawPage(*background, tool, 0);
      }
    }
    // Nothing selected: the extent is the page's objects, and so is the picture.
    for (CKVPaint* object : selection.empty() ? PageObjects(page) : selection) {
      DefaultPreviewDrawer().DrawObject(*object, tool, kDrawFullDetail);
    }
  } else if (page != nullptr && (record.range == 0 || record.range == 1 || record.range == 2)) {
    // Without a view every range shows the whole page's drawing over its extent.
    DrawPageWithBackground(document, *page, tool, kDrawFullDetail);
  }
  tool.SetModelOrigin(originX, originY);
}

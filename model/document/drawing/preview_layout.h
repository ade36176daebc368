// The model side of the off-screen renderings: how a page and a drawable are drawn into them,
// and where the page preview and the object icon place the drawing in their bitmaps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

class CKVDocument;
class CKVPage;
class CKVPaint;
class CKVShape;
class CKVTool;
struct RECT;

// How a shape's outline is drawn, as far as its drawn extent depends on it.
struct KVShapeLineLook {
  bool lineDrawn = false;
  double weight = 0.0;  // model units
  int32_t beginEnd = 0;  // line-end codes
  int32_t endEnd = 0;
  int32_t endSize = 2;
  bool hasShadow = false;
};

// The drawing operations the renderings go through, and what the drawables answer about their
// drawn extent. The default draws shapes, pictures, text blocks and the members of groups, and
// answers a shape's outline from its line, line-end and shadow cells.
class KVPreviewDrawer {
 public:
  virtual ~KVPreviewDrawer() = default;
  virtual bool IsToBeDrawn(CKVPaint&) const { return true; }
  virtual KVShapeLineLook GetLineLook(CKVShape& shape) const;
  // Whether the exact extent of the object ends a device pixel inside its bounds.
  virtual bool InsetsExactExtent(CKVPaint&) const { return false; }
  // Draws every member of the page, bottom first.
  virtual void DrawPage(CKVPage& page, CKVTool& tool, int32_t flags) const;
  virtual void DrawObject(CKVPaint& object, CKVTool& tool, int32_t flags) const;
  // Unites the object's world bounds into bounds.
  virtual void AddToBounds(CKVPaint& object, KV_DRECT& bounds) const;
};

const KVPreviewDrawer& DefaultPreviewDrawer();

// Largest bitmap the renderings make; a larger target is refused.
inline constexpr int32_t kPreviewBitmapMaxSide = 32767;
inline constexpr int64_t kPreviewBitmapMaxPixels = int64_t{1} << 28;

struct KVPagePreviewLayout {
  CKVPage* page = nullptr;
  int32_t width = 0;  // bitmap pixels
  int32_t height = 0;
  double drawnWidth = 0.0;  // pixels of the drawn (paper) part
  double drawnHeight = 0.0;
  int32_t offsetX = 0;  // where the paper starts
  int32_t offsetY = 0;
};

// Sets the tool up to draw the area of the page (the first page when null; the whole page when
// no area) scaled to fit the size (the area's size as pixels when none), centred. False when
// the document has no page, or the area or the bitmap is empty or too large.
bool PreparePagePreview(CKVDocument& document, CKVPage* page, const RECT* area, const int* size,
                        CKVTool& tool, KVPagePreviewLayout& layout);

inline constexpr int32_t kObjectIconSide = 32;

// Sets the tool up so the objects fill a 26-pixel square two pixels in from the top-left of a
// 32-pixel icon, aspect kept, with the device origin at the icon's corner; the icon's device
// rectangle goes to iconRect. False for an empty list or objects without extent.
bool PrepareObjectIcon(const std::vector<CKVPaint*>& objects, double scale,
                       const KVPreviewDrawer& drawer, CKVTool& tool, RECT& iconRect);

// Unites the drawn extent of the object (its text, geometry points, line width, arrowheads and
// shadow) into bounds; with exact false the extent is aligned to the tool's device pixels.
// Nothing is done when any argument is missing.
void ComputePaintExtent(CKVPaint* object, CKVTool* tool, KV_DRECT* bounds, bool exact,
                        const KVPreviewDrawer& drawer = DefaultPreviewDrawer());

/*
 * Finds the centre, size and integer rectangles an exported object gets on its slide. A shape is
 * measured from its geometry rows, any other object by GetPptObjectBox, a text block from its
 * width and height cells. All of them end in FinishPptAnchor, which applies the drawing scale. The
 * output is written only on success, so callers test the result first.
 */
#include "formats/powerpoint/export/ppt_export_anchor.h"

#include <limits>

#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

namespace {

// The anchor of a box whose centre and size are in master units at drawing scale 1.
void FinishPptAnchor(const KV_DPOINT& centre, const KV_DPOINT& size, double scale, double angle, PptAnchor& out) {
  // The scale divides and so must not be zero; at scale 2, a width of 1152 becomes 576.
  out.cx = centre.x / scale;
  out.cy = centre.y / scale;
  out.width = size.x / scale;
  out.height = size.y / scale;
  const PptAnchorRects rects = PptAnchorFromBox({out.cx, out.cy}, {out.width, out.height}, angle);
  out.plain = rects.plain;
  out.turned = rects.turned;
}

// A shape's box is the extent of its rows, arcs and curves included, not only their end points:
// the outline of a free-form is drawn in it.
bool PptShapeRowsBox(CKVShape& shape, KV_DPOINT& centre, KV_DPOINT& size) {
  const double largest = std::numeric_limits<double>::max();
  // The box starts inside out, so that a shape without rows can still be told by low lying above
  // high.
  KV_DPOINT low{largest, largest};
  KV_DPOINT high{-largest, -largest};
  for (int32_t g = 0; g < shape.GetGeometryCount(); ++g) {
    CKVGeometry* section = shape.GetGeometry(g);
    for (int32_t r = 0; section != nullptr && r < section->RowCount(); ++r) {
      if (CKVSegment* row = section->GetRow(r)) row->AddToBounds(low, high);
    }
  }
  // Equal corners pass: a flat outline has a box of no height.
  if (low.x > high.x || low.y > high.y) return false;
  KV_DPOINT middle{(low.x + high.x) / 2, (low.y + high.y) / 2};
  // Only the centre is transformed; the size stays as measured in the shape's own coordinates, and
  // the turn comes in later through the angle.
  shape.LocalToWorld(middle);
  centre = {middle.x * kPptMasterPerModel, middle.y * kPptMasterPerModel};
  size = {(high.x - low.x) * kPptMasterPerModel, (high.y - low.y) * kPptMasterPerModel};
  return true;
}

}  // namespace

bool GetPptExportAnchor(CKVPaint& object, double scale, double angle, PptAnchor& out) {
  KV_DPOINT centre, size;
  CKVShape* shape = object.AsShape();
  if (shape != nullptr ? !PptShapeRowsBox(*shape, centre, size) : !GetPptObjectBox(object, &centre, &size)) return false;
  FinishPptAnchor(centre, size, scale, angle, out);
  return true;
}

bool GetPptTextAnchor(CKVPaint& owner, double scale, PptAnchor& out) {
  CKVText* text = owner.FindTextBlock();
  if (text == nullptr) return false;
  const double w = text->GetWidthCell().GetDouble();
  const double h = text->GetHeightCell().GetDouble();
  KV_DPOINT centre{w / 2, h / 2};
  text->LocalToWorld(centre);
  // The angle is 0, so a turned text block still gets its unturned box.
  FinishPptAnchor({centre.x * kPptMasterPerModel, centre.y * kPptMasterPerModel},
                  {w * kPptMasterPerModel, h * kPptMasterPerModel}, scale, 0.0, out);
  return true;
}

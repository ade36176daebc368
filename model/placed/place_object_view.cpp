// A placed object in a view: its outline, its frame, whether it is in the part being drawn, and
// the area to repaint when it changes.
#include <algorithm>

#include "model/base/draw/meta_dc.h"
#include "model/base/draw/tool.h"
#include "model/base/geometry/quad.h"
#include "model/placed/place_object.h"

// With end points, a one-dimensional object is drawn as one line from begin to end; otherwise the
// box is traced as four connected lines.
void CKVPlaceObject::DrawFrameLines(CKVTool& tool) {
  CKVMetaDC* port = tool.m_port;
  if (port == nullptr) return;
  if (IsOneDimensional() && GetEndPoints() != nullptr) {
    port->MoveToPoint(tool.ModelToDevicePoint(GetWorldBegin(), true));
    port->LineToPoint(tool.ModelToDevicePoint(GetWorldEnd(), true));
    return;
  }
  const double w = m_width.GetDouble(), h = m_height.GetDouble();
  // The first corner is repeated to close the outline. Corners are converted one by one, so the
  // outline follows the object's own placement in the world.
  const KV_DPOINT corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
  port->MoveToPoint(tool.ModelToDevicePoint(LocalToWorldPoint(corners[0]), true));
  for (int i = 1; i < 5; ++i) port->LineToPoint(tool.ModelToDevicePoint(LocalToWorldPoint(corners[i]), true));
}

void CKVPlaceObject::DrawFrame(CKVTool& tool) {
  CKVMetaDC* port = tool.m_port;
  if (port == nullptr || !HasFrame()) return;
  const double w = m_width.GetDouble(), h = m_height.GetDouble();
  if (w == 0.0 && h == 0.0) return;
  auto device = [&](KV_DPOINT local) { return tool.ModelToDevicePoint(LocalToWorldPoint(local), true); };
  // A box without width or height collapses to one line: with w = 0 and h = 2 it runs from (0, 0)
  // to (0, 2). A box with neither has already returned.
  if (w == 0.0 || h == 0.0) {
    port->MoveToPoint(device({0, 0}));
    port->LineToPoint(device(w == 0.0 ? KV_DPOINT{0, h} : KV_DPOINT{w, 0}));
    return;
  }
  port->FrameQuad(device({0, 0}), device({w, 0}), device({w, h}), device({0, h}));
}

// Bit 0 of the flags answers true before any other test, so it overrides both an empty dirty area
// and the skip list.
bool CKVPlaceObject::IsVisibleIn(const CKVTool& tool, uint32_t flags) {
  if ((flags & 1) != 0) return true;
  if (tool.m_current.Quads().empty()) return false;
  KV_DQUAD quad;
  RectToWorldQuad(m_frame, quad);
  quad.Canonicalize();
  if (!tool.IntersectsDirtyArea(quad)) return false;
  const std::vector<CKVObject*>* skip = tool.m_skip;
  // A null skip list leaves nothing out; otherwise an object found in the list counts as not
  // visible.
  return skip == nullptr ||
         std::find(skip->begin(), skip->end(), static_cast<CKVObject*>(this)) == skip->end();
}

void CKVPlaceObject::AddToUpdateArea(CKVTool& tool, bool withExtras) {
  KV_DRECT area = m_frame;
  GetLocalBounds(area);
  // Handle glyphs are 11 device pixels wide, centred on the frame; six more pixels cover the
  // pen's width and rounding.
  KV_DPOINT grow = tool.DeviceToModelSize({6.0 + (withExtras ? 5.5 : 0.0), 6.0 + (withExtras ? 5.5 : 0.0)});
  // The area grows in the object's local coordinates before it becomes a world quad. Each side
  // moves out by 6 device pixels, or by 11.5 with extras.
  area = {area.left - grow.x, area.top - grow.y, area.right + grow.x, area.bottom + grow.y};
  KV_DQUAD quad;
  RectToWorldQuad(area, quad);
  KV_DQUADLIST list;
  list.Add(quad);
  tool.AddDirtyArea(list);
}

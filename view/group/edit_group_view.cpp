/*
 * Stands one group in for the page of a drawing view by overriding the page size, the shown
 * container and the snapping, and by setting the view's transform from the group. BindGroup
 * attaches the group's page and fits; later, DrawObject and InvalidateObjects merely raise a flag,
 * and InvalidateAll fits again when it is set or the placement differs from the one the last fit
 * stored. It all hangs on one borrowed pointer, which ForgetObject and ShowPage clear through
 * LetGoOfGroup.
 */
#include "view/group/edit_group_view.h"

#include <algorithm>
#include <cmath>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "shell/framework/base_document.h"

namespace {

// Pixels above the group when it is taller than the window.
constexpr int32_t kTopMargin = 5;

}  // namespace

CEditGroupView::CEditGroupView(QWidget* parent) : CKalvenView(parent) {}

CKVGroup* CEditGroupView::GetShownGroup() const { return m_group; }

CKVMasterGroup* CEditGroupView::GetShownContainer() const { return m_group; }

// The result is used as a divisor, so a missing document or a scale of zero or less gives 1.0.
double CEditGroupView::DrawingScale() const {
  CKVDocumentServices* document = m_group != nullptr ? m_group->GetDocument() : nullptr;
  const double scale = document != nullptr ? document->GetDrawingScale() : 1.0;
  return scale > 0.0 ? scale : 1.0;
}

void CEditGroupView::ShowGroupPage() {
  if (GetDocument() == nullptr) {
    if (CBaseDocument* document = GetBaseDocument()) SetDocument(document->GetModelDocument());
  }
  CKVPage* page = m_group != nullptr ? m_group->GetPage() : nullptr;
  ClearSelection();
  AttachDocumentPage(page);
}

bool CEditGroupView::SaveViewRecord(KVViewState& record) {
  if (m_group == nullptr) return false;
  // The base class fills the record first; the kind and id written after it replace what it put
  // there.
  CKalvenView::SaveViewRecord(record);
  record.kind = KVViewState::kGroupView;
  record.targetId = m_group->GetId();
  return true;
}

void CEditGroupView::BindGroup(CKVGroup* group) {
  m_group = group;
  m_groupChanged = false;
  if (group == nullptr) return;
  ShowGroupPage();
  FitToGroup();
}

void CEditGroupView::OnInitialUpdate() {
  // The drawing view's update shows the document's first page: the group's page comes back.
  CKalvenView::OnInitialUpdate();
  if (m_group == nullptr) return;
  ShowGroupPage();
  FitToGroup();
  RenderBackBuffer(nullptr);
  // The base version is called directly: the fit and the back buffer are fresh, so the comparison
  // in this class's InvalidateAll is not needed.
  CKalvenView::InvalidateAll();
}

void CEditGroupView::ForgetObject(CKVObject* object) {
  if (m_group == nullptr || object == nullptr) return;
  // Climbs from the group through its owners, so losing whatever holds the group counts as well; a
  // member below the group is never met and leaves the view as it is.
  for (CKVObject* at = m_group; at != nullptr;) {
    if (at == object) {
      LetGoOfGroup();
      return;
    }
    CKVSIOwner* owner = at->AsSIOwner();
    at = owner != nullptr ? owner->GetParent() : nullptr;
  }
}

void CEditGroupView::ShowPage(CKVPage* page) {
  if (m_group != nullptr && page == m_group->GetPage()) return;
  LetGoOfGroup();
}

void CEditGroupView::LetGoOfGroup() {
  // Text editing ends and the selection empties while the group is still set; the pointer is
  // cleared before the page is detached.
  if (GetTextEditor().IsEditing()) GetTextEditor().FinishTextEdit();
  ClearSelection();
  m_group = nullptr;
  m_groupChanged = false;
  AttachDocumentPage(nullptr);
  update();
}

// ---- the group in the place of the page ----

double CEditGroupView::GetPageWidth() const {
  // A group 20 units wide in a drawing at scale 10 gives a page 2 units wide.
  return m_group != nullptr ? m_group->GetWidthCell().GetDouble() / DrawingScale() : 0.0;
}

double CEditGroupView::GetPageHeight() const {
  return m_group != nullptr ? m_group->GetHeightCell().GetDouble() / DrawingScale() : 0.0;
}

KV_DPOINT CEditGroupView::GetPageSizeDevice() const {
  if (m_group == nullptr) return {0.0, 0.0};
  const CKVTool& tool = GetTool();
  return {GetPageWidth() * tool.m_basePixelsPerUnitX * GetFrameZoom(),
          GetPageHeight() * tool.m_basePixelsPerUnitY * GetFrameZoom()};
}

int32_t CEditGroupView::SnapPointKind(KV_DPOINT& point) const {
  if (m_group == nullptr) return CKalvenView::SnapPointKind(point);
  // The grid and the snap steps go along the group's own axes.
  m_group->WorldToLocal(point);
  // The point is changed in place, so it must be taken back to world coordinates whatever kind was
  // found.
  const int32_t kind = CKalvenView::SnapPointKind(point);
  m_group->LocalToWorld(point);
  return kind;
}

// ---- changes and refresh ----

void CEditGroupView::DrawObject(CKVPlaceObject* object) {
  if (m_group == nullptr) return;
  CKalvenView::DrawObject(object);
  // The change is only noted; InvalidateAll then fits once, however many objects were drawn before
  // it.
  if (object == static_cast<CKVPlaceObject*>(m_group)) m_groupChanged = true;
}

void CEditGroupView::InvalidateObjects(const std::vector<CKVPlaceObject*>& objects) {
  CKalvenView::InvalidateObjects(objects);
  if (m_group == nullptr) return;
  for (CKVPlaceObject* object : objects) {
    CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
    if (paint != nullptr && m_group->IndexOfMember(paint) >= 0) m_groupChanged = true;
  }
}

void CEditGroupView::InvalidateAll() {
  if (GetShownContainer() == nullptr) return;
  if (m_groupChanged || ReadPlacement() != m_fitted) {
    FitToGroup();
    RedrawRulers();
    m_groupChanged = false;
    // Rendered after the fit, since the picture depends on the new transform.
    RenderBackBuffer(nullptr);
  }
  CKalvenView::InvalidateAll();
}

CEditGroupView::Placement CEditGroupView::ReadPlacement() const {
  Placement placement;
  if (m_group == nullptr) return placement;
  const KV_DPOINT origin = m_group->LocalToWorldPoint({0.0, 0.0});
  placement.originX = origin.x;
  placement.originY = origin.y;
  placement.width = m_group->GetWidthCell().GetDouble();
  placement.height = m_group->GetHeightCell().GetDouble();
  placement.angle = m_group->AngleToWorld(0.0);
  m_group->FlipsToWorld(placement.flipX, placement.flipY);
  placement.members = m_group->GetPaintCount();
  return placement;
}

// ---- fitting ----

void CEditGroupView::FitToGroup() {
  if (m_group == nullptr) return;
  CKVTool& tool = GetTool();
  const double scale = DrawingScale();
  // Zoom, angle, origins and scroll go back to neutral first, or the client area below would be
  // measured with the previous fit's transform.
  SetZoomFactor(1.0);
  tool.SetModelOrigin(0.0, 0.0);
  tool.SetDeviceOrigin(0, 0);
  tool.m_angle = 0.0;
  tool.SetScrollOffset(0.0, 0.0);
  tool.SetZoom(scale, 1.0);
  bool flipX = false;
  bool flipY = false;
  m_group->FlipsToWorld(flipX, flipY);
  tool.m_flipX = flipX ? 1 : 0;
  tool.m_flipY = flipY ? 1 : 0;
  // The client area in model units at 100 %.
  const RECT client = GetClientRectDevice();
  KV_DRECT clientModel;
  tool.DeviceRectToModelQuad(client, true).GetBounds(clientModel, true);
  // Rounding down keeps the zoom on the small side: 10.7 units count as 10.
  const double clientWidth = std::floor(std::fabs(clientModel.right - clientModel.left));
  const double clientHeight = std::floor(std::fabs(clientModel.bottom - clientModel.top));
  // The group's frame with whatever its members reach outside it, in the group's own axes.
  KV_DRECT box = m_group->GetLocalFrame();
  for (const auto& member : m_group->Children()) member->ExtendBounds(box, m_group);
  const double boxWidth = std::fabs(box.right - box.left);
  const double boxHeight = std::fabs(box.bottom - box.top);
  // The smaller ratio makes both directions fit: a client area of 10 by 8 and a box of 4 by 2 give
  // 2.5 and 4, so 2.5. An empty box or client area keeps 1.0 and avoids a division by zero.
  double zoom = 1.0;
  if (boxWidth > 0.0 && boxHeight > 0.0 && clientWidth > 0.0 && clientHeight > 0.0) {
    zoom = std::min(clientWidth / boxWidth, clientHeight / boxHeight);
  }
  SetZoomFactor(zoom);
  tool.m_angle = m_group->AngleToWorld(0.0);
  tool.SetZoom(scale, zoom);
  ApplyRulerZeroPoint(&tool, GetKalvenDoc());
  // The shown frame is centred across, and down when it fits, else just below the top.
  const KV_DPOINT shown = GetPageSizeDevice();
  const int32_t clientWidthPx = client.right - client.left;
  const int32_t clientHeightPx = client.bottom - client.top;
  const int32_t left = static_cast<int32_t>(std::lround((clientWidthPx - shown.x) / 2.0));
  // A frame 600 pixels high in a client area of 900 starts at 150, one of 900 or more at 5. A
  // frame wider than the client area gets a negative left edge, so both sides are cut alike.
  const int32_t top =
      shown.y < clientHeightPx ? static_cast<int32_t>(std::lround((clientHeightPx - shown.y) / 2.0)) : kTopMargin;
  tool.SetDeviceOrigin(left, top);
  UpdateScrollBars();
  const KV_DPOINT origin = m_group->LocalToWorldPoint({0.0, 0.0});
  tool.SetModelOrigin(origin.x, origin.y);
  // Read last, as the state this fit belongs to; a later reading that differs makes InvalidateAll
  // fit again.
  m_fitted = ReadPlacement();
}

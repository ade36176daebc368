// The view's side of its tools: what the tool host asks that the view has no other member for,
// and the view's named members that hand on to a tool or to the snap rules.
#include "app/frame/active_window.h"
#include "app/startup/kalvenstrom_app.h"
#include "model/drawables/paint/paint.h"
#include "view/interaction/status_texts.h"
#include "view/kalven_view.h"
#include "view/tools/view_auto_connect.h"
#include "view/tools/view_guide_glue.h"

void CKalvenView::InvalidateClientArea() { m_tool.AddDirtyRect(GetClientRectDevice(), true); }

void CKalvenView::RepaintWindow() { update(); }

void CKalvenView::RepaintWindowArea(const QRegion& area) { update(area); }

CKVShape* CKalvenView::AppendSegmentAtVertex(int32_t kind) {
  return m_lineTool.GetExtension().AppendSegmentAtVertex(kind);
}

bool CKalvenView::ExtendSelectedShape(int32_t kind) { return m_lineTool.GetExtension().ExtendSelectedShape(kind); }

CKVShape* CKalvenView::CreateSectorShape() { return m_lineTool.CreateCurveShape(KVCurveKind::kSector); }

void CKalvenView::PanByPointerDelta() { m_zoomTool.PanByPointerDelta(); }

CKVPlaceObject* CKalvenView::GetStampObject() const { return m_stampObject; }

// ---- snapping ----

KVViewSnapContext CKalvenView::SnapContext() const {
  KVViewSnapContext context;
  context.document = m_document;
  context.page = m_page;
  context.tool = &m_tool;
  context.toolId = m_toolId;
  context.trackingMode = m_trackingMode;
  context.selection = &m_selection.Entries();
  context.selectedGuides = GetSelectedGuides();
  return context;
}

KV_DPOINT CKalvenView::SnapPoint(KV_DPOINT point) const {
  SnapPointKind(point);
  return point;
}

int32_t CKalvenView::SnapPointKind(KV_DPOINT& point) const { return SnapPointInView(SnapContext(), point); }

double CKalvenView::GetGridStepX() const { return GridStepOf(m_document, m_tool.m_zoom, true); }

double CKalvenView::GetGridStepY() const { return GridStepOf(m_document, m_tool.m_zoom, false); }

// ---- glue ----

void CKalvenView::GlueToGuides(CKVPlaceObject* object) { GlueObjectToGuides(*this, object); }

void CKalvenView::GlueSelectionToGuides() { ::GlueSelectionToGuides(*this); }

CKVConnector* CKalvenView::AddConnectorBetween(CKVPaint* from, CKVPaint* to, bool smart, bool recordUndo) {
  return ::AddConnectorBetween(*this, from, to, smart, recordUndo);
}

CKVConnector* CKalvenView::AutoConnect(CKVPlaceObject* from, CKVPlaceObject* to, bool recordUndo) {
  return AutoConnectObjects(*this, from, to, m_connectionMode, recordUndo);
}

// ---- rotation ----

void CKalvenView::GetGluedEnds(CKVPlaceObject& object, bool& beginGlued, bool& endGlued) {
  ::GetGluedEnds(m_document, object, beginGlued, endGlued);
}

double CKalvenView::SnapRotationAngle(KV_DPOINT pivot, KV_DPOINT from, KV_DPOINT to) const {
  return m_rotateTool.SnapRotationAngle(pivot, from, to);
}

double CKalvenView::ResidualAngle(CKVPlaceObject& object) const { return m_rotateTool.ResidualAngle(object); }

void CKalvenView::RotationStep() { m_rotateTool.Step(); }

void CKalvenView::DrawRotationLines(QPainter& painter) { m_rotateTool.DrawRotationLines(painter); }

// ---- status texts ----

KVStatusTexts CKalvenView::ComposeStatusTexts(const KV_DPOINT* point) {
  return ::ComposeStatusTexts(m_document, GetFirstSelected(), m_trackingMode, m_captured, point);
}

void CKalvenView::UpdateStatusTexts(const KV_DPOINT* point) {
  m_shownStatusTexts = ComposeStatusTexts(point);
  const KVStatusTexts& texts = m_shownStatusTexts;
  CKalvenstromApp* app = GetKalvenstromApp();
  if (app == nullptr) return;
  app->SetStatusPaneTexts(texts.hasPointer ? &texts.pointer : nullptr, &texts.object, &texts.id);
}

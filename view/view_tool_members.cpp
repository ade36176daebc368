// The view's side of its tools: what the tool host asks that the view has no other member for,
// and the view's named members that hand on to a tool.
#include "view/kalven_view.h"

void CKalvenView::InvalidateClientArea() { m_tool.AddDirtyRect(GetClientRectDevice(), true); }

void CKalvenView::RepaintWindow() { update(); }

CKVShape* CKalvenView::CreateSectorShape() { return m_lineTool.CreateCurveShape(KVCurveKind::kSector); }

void CKalvenView::PanByPointerDelta() { m_zoomTool.PanByPointerDelta(); }

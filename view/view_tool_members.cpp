// The view's side of its tools: what the tool host asks that the view has no other member for,
// and the view's named members that hand on to a tool or to the snap rules.
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QVariant>
#include <cmath>

#include "app/startup/kalvenstrom_app.h"
#include "model/base/preferences.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/guide.h"
#include "model/text/text_block.h"
#include "shell/frame/active_window.h"
#include "view/commands/view_commands.h"
#include "view/interaction/status_texts.h"
#include "view/kalven_view.h"
#include "view/tools/glue/view_auto_connect.h"
#include "view/tools/glue/view_guide_glue.h"

// Marks the whole client rectangle dirty through m_tool, in device units, while the two repaint
// members below ask Qt directly.
void CKalvenView::InvalidateClientArea() { m_tool.AddDirtyRect(GetClientRectDevice(), true); }

// Qt's update() only schedules a paint event, so nothing is drawn before control returns to the
// event loop, and several requests may merge into one.
void CKalvenView::RepaintWindow() { update(); }

void CKalvenView::RepaintWindowArea(const QRegion& area) { update(area); }

CKVShape* CKalvenView::AppendSegmentAtVertex(int32_t kind) {
  return m_lineTool.GetExtension().AppendSegmentAtVertex(kind);
}

bool CKalvenView::ExtendSelectedShape(int32_t kind) { return m_lineTool.GetExtension().ExtendSelectedShape(kind); }

CKVShape* CKalvenView::CreateSectorShape() { return m_lineTool.CreateCurveShape(KVCurveKind::kSector); }

void CKalvenView::PanByPointerDelta() { m_zoomTool.PanByPointerDelta(); }

CKVPlaceObject* CKalvenView::GetStampObject() const { return m_stampObject; }

void CKalvenView::AskVerifiedProperties(CKVPlaceObject* object) { kvcmd::EditCustomProperties(m_editing, object); }

// ---- snapping ----

KVViewSnapContext CKalvenView::SnapContext() const {
  // Built afresh for every call, so snapping sees the page, tool and tracking mode of the moment.
  // The tool and selection entries are pointers into this view, so the context must not outlive
  // it.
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

// Takes its point by value: SnapPointKind moves this copy, the caller's point stays as it was, and
// the kind of snap is dropped.
KV_DPOINT CKalvenView::SnapPoint(KV_DPOINT point) const {
  SnapPointKind(point);
  return point;
}

// Moves the point in place, so a caller that still needs the unsnapped position has to copy it
// first.
int32_t CKalvenView::SnapPointKind(KV_DPOINT& point) const { return SnapPointInView(SnapContext(), point); }

// The step depends on the zoom as well as the document, so a value kept across a zoom change goes
// stale.
double CKalvenView::GetGridStepX() const { return GridStepOf(m_document, m_tool.m_zoom, true); }

double CKalvenView::GetGridStepY() const { return GridStepOf(m_document, m_tool.m_zoom, false); }

// ---- glue ----

void CKalvenView::GlueToGuides(CKVPlaceObject* object) { GlueObjectToGuides(*this, object); }

// The leading :: is needed: inside the class the plain name finds this member, which hides the
// free function.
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
  const std::vector<CKVGuide*> guides = GetSelectedGuides();
  // A guide is passed only when one is selected, since front() on an empty vector is undefined;
  // with several selected, the first speaks for them.
  return ::ComposeStatusTexts(m_document, GetFirstSelected(), guides.empty() ? nullptr : guides.front(), m_trackingMode,
                              m_captured, point);
}

void CKalvenView::UpdateStatusTexts(const KV_DPOINT* point) {
  // Stored before the application is looked up, so the view's record is current even when there is
  // no application to show it.
  m_shownStatusTexts = ComposeStatusTexts(point);
  const KVStatusTexts& texts = m_shownStatusTexts;
  CKalvenstromApp* app = GetKalvenstromApp();
  if (app == nullptr) return;
  // A null pointer text stands for no pointer position, while the object and id texts are passed
  // even when empty.
  app->SetStatusPaneTexts(texts.hasPointer ? &texts.pointer : nullptr, &texts.object, &texts.id);
}

// The view's members for its in-place text editor: the input-method, double-click and drop
// events that reach the editor; the automatic zoom of small text, which starting an edit of
// text that would show smaller than the AutoZoomPoints preference sets to 100 %, and which
// ending it takes back to the zoom and scroll positions before, unless the user zoomed in
// between; and the glue to guides of an object the editor resized to its text.
void CKalvenView::inputMethodEvent(QInputMethodEvent* event) {
  // Only committed text reaches the editor; an event that carries just a composition in progress
  // inserts nothing but is still accepted.
  const QString commit = event->commitString();
  if (!commit.isEmpty()) {
    // The view borrows the buffer of commit without a copy, so it is valid only while that local
    // string lives.
    m_textEditor.OnTextToEditor(std::u16string_view(
        reinterpret_cast<const char16_t*>(commit.utf16()), static_cast<size_t>(commit.size())));
  }
  event->accept();
}

QVariant CKalvenView::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return QVariant(true);
    // The selection's end is reported as the caret and its start as the anchor; without a
    // selection the input method should see the two coincide.
    case Qt::ImCursorPosition: return QVariant(m_textEditor.GetSelectionEnd());
    case Qt::ImAnchorPosition: return QVariant(m_textEditor.GetSelectionStart());
    default: return CBaseView::inputMethodQuery(query);
  }
}

void CKalvenView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Other buttons, and a double-click while m_captured is set, go to the base class, so neither
  // the editor nor the tool acts on them.
  if (event->button() != Qt::LeftButton || m_captured) {
    CBaseView::mouseDoubleClickEvent(event);
    return;
  }
  const QPoint at = event->position().toPoint();
  const KV_DPOINT model = DeviceToModel(POINT{at.x(), at.y()});
  // The editor is asked first: a double-click inside the text being edited must not also reach the
  // object's own double-click action.
  if (m_textEditor.IsEditing() && m_textEditor.ContainsPoint(model)) {
    m_textEditor.OnEditDoubleClick(model);
    return;
  }
  // The first click selected the object; the double-click does what the object asks for.
  OnToolDoubleClick(POINT{at.x(), at.y()}, ModifierFlagsOf(event->modifiers()));
}

// Text dragged from other programs drops into the edited text at the caret; anything else the
// drawing takes goes to the view's drop target.
void CKalvenView::dragEnterEvent(QDragEnterEvent* event) {
  // The edited text has first claim on the data. The drop target is told to leave, so that it does
  // not go on treating the drag as its own.
  if (event->mimeData() != nullptr && m_textEditor.CanTakeDrop(*event->mimeData())) {
    m_dropTarget.Leave();
    event->acceptProposedAction();
    return;
  }
  const Qt::DropAction action = event->mimeData() != nullptr
                                    ? m_dropTarget.Enter(*event->mimeData(), event->position().toPoint(), event->modifiers())
                                    : Qt::IgnoreAction;
  if (action == Qt::IgnoreAction) {
    event->ignore();
    return;
  }
  // The action is set before accept(), which keeps it; acceptProposedAction() would put the
  // proposed action in its place.
  event->setDropAction(action);
  event->accept();
}

void CKalvenView::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData() != nullptr && m_textEditor.CanTakeDrop(*event->mimeData())) {
    event->acceptProposedAction();
    return;
  }
  const Qt::DropAction action = m_dropTarget.Over(event->position().toPoint(), event->modifiers());
  if (action == Qt::IgnoreAction) {
    event->ignore();
    return;
  }
  event->setDropAction(action);
  event->accept();
}

void CKalvenView::dragLeaveEvent(QDragLeaveEvent* event) {
  m_dropTarget.Leave();
  event->accept();
}

void CKalvenView::dropEvent(QDropEvent* event) {
  if (event->mimeData() == nullptr) {
    event->ignore();
    return;
  }
  // The same order of claims as on entering, asked again at the drop itself; Leave comes before
  // the paste because the drop target will get no Drop call for this drag.
  if (m_textEditor.CanTakeDrop(*event->mimeData())) {
    m_dropTarget.Leave();
    m_textEditor.PasteMime(*event->mimeData());
    event->acceptProposedAction();
    return;
  }
  const Qt::DropAction action = m_dropTarget.Drop(*event->mimeData(), event->position().toPoint(), event->modifiers());
  if (action == Qt::IgnoreAction) {
    event->ignore();
    return;
  }
  event->setDropAction(action);
  event->accept();
}

namespace {

// Stands in when the view has no preferences; built on the first call and shared from then on.
const CKVPreferences& TextZoomDefaultPreferences() {
  static const CKVPreferences preferences;
  return preferences;
}

}  // namespace

void CKalvenView::AutoZoomForTextEdit(CKVText* text) {
  const CKVPreferences& p = m_preferences != nullptr ? *m_preferences : TextZoomDefaultPreferences();
  // Only a zoom below 1.0 goes on; the negated comparison also turns away a NaN.
  if (text == nullptr || p.m_autoZoom == 0 || !(m_zoomer.GetZoom() < 1.0)) return;
  const CKVCharacterRow* row = text->GetCharacterRow(0);
  const double points = row != nullptr ? row->GetSize() : 10.0;
  // Compares the size as shown, rounded to whole points. With a limit of 8, 12-point text at zoom
  // 0.5 shows as 6 and is zoomed, while 15-point text gives 7.5, rounds to 8 and is left alone.
  // Text without a first character row counts as 10 points.
  if (std::round(points * m_zoomer.GetZoom()) >= p.m_autoZoomSize) return;
  // Must come before ZoomTo, or the zoom saved would be 1.0 and there would be nothing to go back
  // to.
  SaveZoomForTextEdit();
  if (ZoomTo(1.0)) InvalidateAll();
}

void CKalvenView::SaveZoomForTextEdit() {
  m_textEditZoom = m_zoomer.GetZoom();
  m_textEditScroll = GetScrollPositions();
}

// A saved zoom of 0.0 means none is saved. After an edit takes 0.5 to 1.0, the previous zoom is
// 0.5 and the answer is true; if the user then goes to 2.0, the previous zoom is 1.0 and the
// user's choice stands.
bool CKalvenView::ShouldRestoreZoom() const {
  return m_textEditZoom != 0.0 && m_textEditZoom != m_zoomer.GetZoom() && m_zoomer.GetPreviousZoom() == m_textEditZoom;
}

void CKalvenView::RestoreZoomAfterTextEdit(bool repaint) {
  // When ZoomTo reports false, the saved zoom and the pending flag are both kept.
  if (m_textEditZoom == 0.0 || !ZoomTo(m_textEditZoom)) return;
  m_textEditZoom = 0.0;
  m_zoomRestorePending = false;
  // Scrolling follows the zoom because the saved positions were taken at that zoom.
  SetScrollPositions(m_textEditScroll.x, m_textEditScroll.y, false);
  if (repaint) InvalidateAll();
}

void CKalvenView::OnTextEditEnded(bool restoreZoomNow) {
  // Clears a restore left pending by an earlier edit before deciding about this one.
  m_zoomRestorePending = false;
  if (!ShouldRestoreZoom()) return;
  if (restoreZoomNow) {
    RestoreZoomAfterTextEdit(true);
  } else {
    // Only notes that a restore is due; the zoom stays until RestoreZoomAfterTextEdit is called,
    // which clears the flag on success.
    m_zoomRestorePending = true;
  }
}

void CKalvenView::GlueResizedToGuides(CKVPlaceObject* object) { GlueToGuides(object); }

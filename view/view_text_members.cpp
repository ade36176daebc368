// The view's members for its in-place text editor: the input-method, double-click and drop
// events that reach the editor; the automatic zoom of small text, which starting an edit of
// text that would show smaller than the AutoZoomPoints preference sets to 100 %, and which
// ending it takes back to the zoom and scroll positions before, unless the user zoomed in
// between; and the glue to guides of an object the editor resized to its text.
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QVariant>
#include <cmath>

#include "model/base/preferences.h"
#include "model/text/text_block.h"
#include "view/kalven_view.h"

void CKalvenView::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (!commit.isEmpty()) {
    m_textEditor.OnTextToEditor(std::u16string_view(
        reinterpret_cast<const char16_t*>(commit.utf16()), static_cast<size_t>(commit.size())));
  }
  event->accept();
}

QVariant CKalvenView::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return QVariant(true);
    case Qt::ImCursorPosition: return QVariant(m_textEditor.GetSelectionEnd());
    case Qt::ImAnchorPosition: return QVariant(m_textEditor.GetSelectionStart());
    default: return CBaseView::inputMethodQuery(query);
  }
}

void CKalvenView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || m_captured) {
    CBaseView::mouseDoubleClickEvent(event);
    return;
  }
  const QPoint at = event->position().toPoint();
  const KV_DPOINT model = DeviceToModel(POINT{at.x(), at.y()});
  if (m_textEditor.IsEditing() && m_textEditor.ContainsPoint(model)) {
    m_textEditor.OnEditDoubleClick(model);
    return;
  }
  // The first click selected the object; the double-click does what the object asks for.
  OnToolDoubleClick(POINT{at.x(), at.y()}, ModifierFlagsOf(event->modifiers()));
}

// Text dragged from other programs drops into the edited text at the caret.
void CKalvenView::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData() != nullptr && m_textEditor.CanTakeDrop(*event->mimeData())) {
    event->acceptProposedAction();
    return;
  }
  event->ignore();
}

void CKalvenView::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData() != nullptr && m_textEditor.CanTakeDrop(*event->mimeData())) {
    event->acceptProposedAction();
    return;
  }
  event->ignore();
}

void CKalvenView::dropEvent(QDropEvent* event) {
  if (event->mimeData() == nullptr || !m_textEditor.CanTakeDrop(*event->mimeData())) {
    event->ignore();
    return;
  }
  m_textEditor.PasteMime(*event->mimeData());
  event->acceptProposedAction();
}

namespace {

const CKVPreferences& TextZoomDefaultPreferences() {
  static const CKVPreferences preferences;
  return preferences;
}

}  // namespace

void CKalvenView::AutoZoomForTextEdit(CKVText* text) {
  const CKVPreferences& p = m_preferences != nullptr ? *m_preferences : TextZoomDefaultPreferences();
  if (text == nullptr || p.m_autoZoom == 0 || !(m_zoomer.GetZoom() < 1.0)) return;
  const CKVCharacterRow* row = text->GetCharacterRow(0);
  const double points = row != nullptr ? row->GetSize() : 10.0;
  if (std::round(points * m_zoomer.GetZoom()) >= p.m_autoZoomSize) return;
  SaveZoomForTextEdit();
  if (ZoomTo(1.0)) InvalidateAll();
}

void CKalvenView::SaveZoomForTextEdit() {
  m_textEditZoom = m_zoomer.GetZoom();
  m_textEditScroll = GetScrollPositions();
}

bool CKalvenView::ShouldRestoreZoom() const {
  return m_textEditZoom != 0.0 && m_textEditZoom != m_zoomer.GetZoom() && m_zoomer.GetPreviousZoom() == m_textEditZoom;
}

void CKalvenView::RestoreZoomAfterTextEdit(bool repaint) {
  if (m_textEditZoom == 0.0 || !ZoomTo(m_textEditZoom)) return;
  m_textEditZoom = 0.0;
  m_zoomRestorePending = false;
  SetScrollPositions(m_textEditScroll.x, m_textEditScroll.y, false);
  if (repaint) InvalidateAll();
}

void CKalvenView::OnTextEditEnded(bool restoreZoomNow) {
  m_zoomRestorePending = false;
  if (!ShouldRestoreZoom()) return;
  if (restoreZoomNow) {
    RestoreZoomAfterTextEdit(true);
  } else {
    m_zoomRestorePending = true;
  }
}

void CKalvenView::GlueResizedToGuides(CKVPlaceObject* object) { GlueToGuides(object); }

// The view's input-method, double-click and drop events, which reach the in-place text editor.
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QVariant>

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

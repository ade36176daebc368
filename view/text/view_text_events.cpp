// The view's input-method and double-click events, which reach the in-place text editor.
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
  // The first click selected the object; the double-click opens its text with all of it selected.
  m_textEditor.BeginTextEdit(m_textEditor.GetFirstSelectedText(true), true);
}

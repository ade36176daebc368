// Small text is hard to edit: starting an edit of text that would show smaller than the
// AutoZoomPoints preference zooms to 100 %, and ending it goes back to the zoom and scroll
// positions before, unless the user zoomed in between.
#include <cmath>

#include "model/base/preferences.h"
#include "model/text/text_block.h"
#include "view/kalven_view.h"

namespace {

const CKVPreferences& TextZoomDefaultPreferences() {
  static const CKVPreferences preferences;
  return preferences;
}

}  // namespace

void CKalvenView::AutoZoomForTextEdit(CKVText* text) {
  const CKVPreferences& p = m_preferences != nullptr ? *m_preferences : TextZoomDefaultPreferences();
  if (text == nullptr || p.m_autoZoom == 0 || !(m_zoom < 1.0)) return;
  const CKVCharacterRow* row = text->GetCharacterRow(0);
  const double points = row != nullptr ? row->GetSize() : 10.0;
  if (std::round(points * m_zoom) >= p.m_autoZoomSize) return;
  SaveZoomForTextEdit();
  if (ZoomTo(1.0)) InvalidateAll();
}

void CKalvenView::SaveZoomForTextEdit() {
  m_textEditZoom = m_zoom;
  m_textEditScroll = GetScrollPositions();
}

bool CKalvenView::ShouldRestoreZoom() const {
  return m_textEditZoom != 0.0 && m_textEditZoom != m_zoom && m_previousZoom == m_textEditZoom;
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

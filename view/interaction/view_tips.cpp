// The tips over the drawing: a control handle's comment at the handle, and an object's
// description at the pointer, each under its own preference; otherwise no tip shows.
#include <QToolTip>

#include "model/base/preferences.h"
#include "model/document/containers/containers.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "view/kalven_view.h"

void CKalvenView::UpdateTips() {
  // Without preferences both tips are on, as they are by default.
  const bool controlTips = m_preferences == nullptr || m_preferences->m_controlTips != 0;
  const bool shapeTips = m_preferences == nullptr || m_preferences->m_shapeTips != 0;
  const KVMousePoint& point = m_currentPoint;
  std::u16string text;
  POINT at = point.device;
  CKVPaint* hitPaint = point.object != nullptr ? point.object->AsPaint() : nullptr;
  if (point.hit.kind == kPartControl) {
    CKVControlRow* row = hitPaint != nullptr ? hitPaint->GetControl(point.hit.a) : nullptr;
    KV_DPOINT handle{0.0, 0.0};
    if (controlTips && row != nullptr && hitPaint->GetControlPointWorld(point.hit.a, handle)) {
      text = row->comment.GetText();
      at = ModelToDevice(handle);
    }
  } else if (point.object != nullptr && shapeTips) {
    CKVPaint* shown = IsObjectSelected(point.object) ? hitPaint : OutermostOnPage(point.object, m_page);
    if (shown != nullptr) text = shown->GetDescriptionCell().GetText();
  }
  m_tipText = text;
  if (text.empty()) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(mapToGlobal(QPoint(at.x, at.y)), QString::fromStdU16String(text), this);
}

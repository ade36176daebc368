// Keeps the other windows of a drawing in step with this one: the area this view paints again
// because the drawing changed is painted again in the windows on the same page, and the windows
// that show this page behind their own draw their background again.
#include <vector>

#include "documents/kalven_doc.h"
#include "model/document/containers/containers.h"
#include "view/kalven_view.h"

void CKalvenView::ShareDirtyAreaWithOtherWindows() {
  // The other windows paint without sharing back.
  static bool sharing = false;
  CKalvenDoc* document = sharing || m_page == nullptr ? nullptr : GetKalvenDoc();
  if (document == nullptr) return;
  std::vector<CKalvenView*> samePage;
  std::vector<CKalvenView*> behind;
  for (CBaseView* view : document->GetViews()) {
    auto* other = dynamic_cast<CKalvenView*>(view);
    if (other == nullptr || other == this || other->m_document != m_document) continue;
    if (other->m_page == m_page) {
      samePage.push_back(other);
    } else if (other->GetBackgroundPage() == m_page) {
      behind.push_back(other);
    }
  }
  // Most drawings have one window: then nothing is merged.
  if (samePage.empty() && behind.empty()) return;
  KV_DQUADLIST area;
  m_tool.MergeDirtyAreas(area, true, false);
  if (area.Quads().empty()) return;
  sharing = true;
  for (CKalvenView* other : samePage) {
    other->m_tool.AddDirtyArea(area);
    other->UpdateDirtyArea();
  }
  for (CKalvenView* other : behind) {
    other->m_backgroundStale = 1;
    other->InvalidateAll();
  }
  sharing = false;
}

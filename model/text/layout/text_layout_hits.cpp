/*
 * Finds what lies under a point in a text block: the block itself or a character's hyperlink, and
 * gathers the outlines of linked runs. The hit tests first turn the point into the block's local
 * frame, then compare it with the stored frame or with the cached lines and advances. Empty or
 * hidden text gives no hit, except in HitTestTextBox, which tests the box alone.
 */
#include "model/cells/objects/document_services.h"
#include "model/cells/index_decoder.h"
#include "model/cells/hyperlink.h"
#include "model/text/text_block.h"
#include "model/text/text_host.h"
#include "model/text/layout/text_layout.h"

namespace {

// A block without a host counts as shown.
bool TextIsShown(CKVTextHost* host) { return host == nullptr || host->IsTextShown(); }

}  // namespace

void CKVText::UpdateLocalFrame() {
  ::EnsureLayout(*this);
  KV_DRECT bounds;
  GetTextBounds(m_lines, bounds);
  SetLocalFrame(bounds);
}

CKVText* CKVText::HitTestText(KV_DPOINT point) {
  if (GetText().empty() || !TextIsShown(m_host)) return nullptr;
  WorldToLocal(point);
  const KV_DRECT& frame = GetLocalFrame();
  if (point.x < frame.left - kContainment || point.x > frame.right + kContainment ||
      point.y < frame.top - kContainment || point.y > frame.bottom + kContainment) {
    return nullptr;
  }
  ::EnsureLayout(*this);
  int32_t line = -1;
  return HitTestChar(m_lines, point, m_advances, line) >= 0 ? this : nullptr;
}

CKVText* CKVText::HitTestTextBox(KV_DPOINT point) {
  WorldToLocal(point);
  const KV_DRECT& frame = GetLocalFrame();
  // The box grows with text that overflows it vertically: with a cell height of 50 and a frame
  // from -5 to 70, y may run from -5 to 70.
  const bool inside = point.x >= 0.0 && point.x <= GetWidthCell().GetDouble() &&
                      point.y >= std::min(frame.top, 0.0) &&
                      point.y <= std::max(frame.bottom, GetHeightCell().GetDouble());
  return inside ? this : nullptr;
}

int32_t CKVText::HitTestHyperlink(KV_DPOINT point) {
  if (GetText().empty() || !TextIsShown(m_host) || !HasHyperlinks()) return 0;
  WorldToLocal(point);
  ::EnsureLayout(*this);
  int32_t line = -1;
  const int32_t index = HitTestChar(m_lines, point, m_advances, line);
  return index >= 0 ? GetHyperlinkAt(index) : 0;
}

int32_t CKVText::CollectHyperlinkAreas(std::vector<HyperlinkArea>& areas) {
  if (!TextIsShown(m_host) || GetText().empty() || !HasHyperlinks()) return 0;
  CKVDocumentServices* document = GetDocument();
  if (document == nullptr) return 0;
  const CKVHyperlinkBook& book = document->GetIndexDecoder().GetHyperlinkBook();
  std::vector<KVTextRun> runs;
  // LayoutLines returns corners already in world coordinates, so the outlines need no conversion.
  LayoutLines(*this, runs, 0);
  int32_t added = 0;
  for (const KVTextRun& run : runs) {
    CKVHyperLink* link =
        run.row != nullptr ? book.FindLink(run.row->m_hyperlink.GetValue()) : nullptr;
    if (link == nullptr) continue;
    HyperlinkArea area;
    area.outline.assign(std::begin(run.corners), std::end(run.corners));
    // Repeating the first corner closes the outline, which makes five points.
    area.outline.push_back(run.corners[0]);
    area.link = link;
    areas.push_back(std::move(area));
    ++added;
  }
  return added;
}

// The object table's display modes, page keys and saved window state.
#include <cmath>

#include "model/cells/objects/object_ids.h"
#include "model/cells/objects/si_owner.h"
#include "model/cells/objects/si_table.h"
#include "model/document/view_state.h"
#include "objtable/grid_view.h"
#include "shell/frame/window_state.h"
#include "toolkit/command_window.h"

namespace {

// Show states as the stored records number them.
constexpr int32_t kRecordShowNormal = 1;
constexpr int32_t kRecordShowMinimized = 2;
constexpr int32_t kRecordShowMaximized = 3;

}  // namespace

void CGridView::OnViewValues() { SetFormulaMode(false); }
void CGridView::OnViewFormulas() { SetFormulaMode(true); }

// The two mode commands act as a pair: both stay enabled and exactly one is checked, following
// m_formulaMode.
void CGridView::OnUpdateViewValues(CKVSCmdUI& ui) {
  ui.Enable(true);
  ui.SetCheck(m_formulaMode ? 0 : 1);
}

void CGridView::OnUpdateViewFormulas(CKVSCmdUI& ui) {
  ui.Enable(true);
  ui.SetCheck(m_formulaMode ? 1 : 0);
}

// The page step is nine tenths of the client height, so a client of 500 moves by 450 and a strip
// of the old page stays in sight.
void CGridView::OnPageUp() { ScrollBy(false, -m_vPageStep); }
void CGridView::OnPageDown() { ScrollBy(false, m_vPageStep); }

void CGridView::CaptureViewRecord(KVViewState& record) const {
  record = KVViewState{};
  record.kind = KVViewState::kObjectTable;
  const auto* object = dynamic_cast<const CKVIdObj*>(m_owner);
  // An owner that is not a CKVIdObj is recorded with id 0.
  record.targetId = object != nullptr ? object->GetId() : 0;
  if (QWidget* frame = GetParentFrame()) {
    CKVWindowState state;
    state.Capture(*frame);
    switch (state.showState) {
      case kFrameStateMaximized: record.showState = kRecordShowMaximized; break;
      case kFrameStateMinimized: record.showState = kRecordShowMinimized; break;
      default: record.showState = kRecordShowNormal; break;
    }
    record.left = state.normal.left();
    record.top = state.normal.top();
    // Right and bottom are left plus width and top plus height, one more than QRect::right() and
    // bottom() give. ApplyViewRecord subtracts them again, so 100 and a width of 300 are stored as
    // 100 and 400 and restored unchanged.
    record.right = state.normal.left() + state.normal.width();
    record.bottom = state.normal.top() + state.normal.height();
  }
  record.scrollX = m_hOffset;
  record.scrollY = m_vOffset;
  record.mode = 0;
  record.reserved = 0;
  // The zoom field carries the section mask for this kind of record; ApplyViewRecord reads the
  // visible sections and the formula mode back from it.
  record.zoom = static_cast<double>(GetSectionMask());
}

void CGridView::ApplyViewRecord(const KVViewState& record) {
  QWidget* frame = GetParentFrame();
  // An empty or reversed rectangle leaves the frame as it is, but the rest of the record is still
  // applied.
  if (frame != nullptr && record.right > record.left && record.bottom > record.top) {
    CKVWindowState state;
    state.showState = record.showState == kRecordShowMaximized   ? kFrameStateMaximized
                      : record.showState == kRecordShowMinimized ? kFrameStateMinimized
                                                                 : kFrameStateNormal;
    state.normal = QRect(record.left, record.top, record.right - record.left, record.bottom - record.top);
    state.Apply(*frame);
  }
  // A damaged mask (not a number, out of range) shows every section in value mode.
  const double stored = record.zoom;
  // The upper limit is the largest int32_t, which keeps the cast below defined.
  const bool usable = std::isfinite(stored) && stored >= 0.0 && stored <= 2147483647.0;
  const auto mask = usable ? static_cast<int32_t>(stored) : 0;
  m_formulaMode = (mask & kTableFormulaModeBit) != 0;
  for (const auto& grid : m_sections) grid->SetVisible(!usable || (mask & grid->GetSectionBit()) != 0);
  ApplyFormulaModeToGrids();
  // The scroll ranges must match the restored sections before the offsets are applied, since
  // ScrollBy clamps to them.
  RecalcLayout();
  ScrollBy(true, record.scrollX - m_hOffset);
  ScrollBy(false, record.scrollY - m_vOffset);
  InvalidateView(true);
}

// How much of a drag each frame draws. A frame that takes 50 ms or more lowers the next ones a
// level: the dragged objects are then drawn as their selection outlines only, and below that the
// selection's frames are left out as well. A pointer that rests 650 ms gets one frame at full
// quality; the release or a cancel brings the levels back.
#include <chrono>
#include <functional>

#include "model/placed/place_object.h"
#include "view/kalven_view.h"

namespace {

constexpr int64_t kFrameBudgetMs = 50;
constexpr int kRefineDelayMs = 650;

std::function<int64_t()>& DefaultFrameClock() {
  static std::function<int64_t()> clock;
  return clock;
}

int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void CKalvenView::SetDefaultFrameClock(std::function<int64_t()> clock) { DefaultFrameClock() = std::move(clock); }

int64_t CKalvenView::FrameClockNow() const {
  if (m_frameClock) return m_frameClock();
  if (DefaultFrameClock()) return DefaultFrameClock()();
  return SteadyMilliseconds();
}

void CKalvenView::SetRedrawMode(int32_t code) {
  const int64_t now = FrameClockNow();
  switch (code) {
    case 0:
      if (now - m_frameStart < kFrameBudgetMs) {
        m_redrawModeChanged = false;
        return;
      }
      [[fallthrough]];
    case 1:
      m_redrawModeChanged = false;
      if (m_fullRedraw) {
        m_fullRedraw = false;
        m_redrawModeChanged = true;
      } else {
        m_selectionRedraw = false;
      }
      return;
    case 2:
      m_redrawModeChanged = false;
      if (m_fullRedraw) return;
      if (!m_selectionRedraw) {
        m_selectionRedraw = true;
      } else {
        m_fullRedraw = true;
        m_redrawModeChanged = true;
      }
      return;
    case 3: m_fullRedraw = m_selectionRedraw = true; return;
    case 4:
      m_fullRedraw = false;
      m_selectionRedraw = true;
      return;
    case 5: m_fullRedraw = m_selectionRedraw = false; return;
    default: return;
  }
}

void CKalvenView::RestoreRedrawFlags() {
  const bool wasLowered = !m_fullRedraw || !m_selectionRedraw;
  m_selectionRedraw = true;
  m_fullRedraw = m_savedFullRedraw;
  if (m_refineTimer != -1) killTimer(m_refineTimer);
  m_refineTimer = -1;
  // What was drawn as outlines is drawn whole again.
  if (wasLowered) m_tool.AddDirtyRect(GetClientRectDevice(), true);
  m_outlinedObjects.clear();
}

void CKalvenView::BeginDragFrame() {
  m_frameStart = FrameClockNow();
  m_outlinedObjects.clear();
  if (!m_fullRedraw) {
    for (CKVPlaceObject* object : DraggedObjects()) m_outlinedObjects.push_back(object);
  }
}

void CKalvenView::EndDragFrame() {
  m_outlinedObjects.clear();
  SetRedrawMode(0);
  if (m_fullRedraw) return;
  if (m_refineTimer != -1) killTimer(m_refineTimer);
  m_refineTimer = startTimer(kRefineDelayMs);
}

void CKalvenView::RefineView() {
  if (m_refineTimer != -1) killTimer(m_refineTimer);
  m_refineTimer = -1;
  if (!m_captured) return;
  const bool full = m_fullRedraw;
  const bool selection = m_selectionRedraw;
  m_fullRedraw = m_selectionRedraw = true;
  m_tool.AddDirtyRect(GetClientRectDevice(), true);
  UpdateDirtyArea();
  m_fullRedraw = full;
  m_selectionRedraw = selection;
}

// The levels go down one at a time, so a slow drawing costs one late frame, not a stalled drag;
// the refine timer runs only while the levels are lowered.
#include "view/tools/redraw_levels.h"

#include <algorithm>
#include <chrono>

#include "model/placed/place_object.h"
#include "view/tools/tool_host.h"

namespace {

constexpr int64_t kFrameBudgetMs = 50;
constexpr int kRefineDelayMs = 650;

// Built on first use and handed out by reference, so SetDefaultClock replaces the one clock that
// Now reads for each view without its own.
std::function<int64_t()>& DefaultFrameClock() {
  static std::function<int64_t()> clock;
  return clock;
}

int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void CKVRedrawLevels::SetDefaultClock(std::function<int64_t()> clock) { DefaultFrameClock() = std::move(clock); }

int64_t CKVRedrawLevels::Now() const {
  if (m_clock) return m_clock();
  if (DefaultFrameClock()) return DefaultFrameClock()();
  return SteadyMilliseconds();
}

void CKVRedrawLevels::SetMode(int32_t code) {
  const int64_t now = Now();
  switch (code) {
    case 0:
      // With a frame begun at 1000, a reading of 1049 keeps the levels, while 1050 falls through
      // and lowers one. A quick frame does not raise them again.
      if (now - m_frameStart < kFrameBudgetMs) {
        m_redrawModeChanged = false;
        return;
      }
      [[fallthrough]];
    case 1:
      m_redrawModeChanged = false;
      // Whole objects go first and selection frames on the next call; once both are off, further
      // calls change nothing. Case 2 climbs back in the reverse order.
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

void CKVRedrawLevels::Restore() {
  // Read before the flags are overwritten, since it decides whether the client area must be
  // repainted.
  const bool wasLowered = !m_fullRedraw || !m_selectionRedraw;
  m_selectionRedraw = true;
  m_fullRedraw = m_savedFullRedraw;
  if (m_refineTimer != -1) m_host.StopViewTimer(m_refineTimer);
  m_refineTimer = -1;
  // What was drawn as outlines is drawn whole again.
  if (wasLowered) m_host.InvalidateClientArea();
  m_outlinedObjects.clear();
}

void CKVRedrawLevels::BeginFrame() {
  m_frameStart = Now();
  // The outlined set is fixed here for the whole step, so a level lowered in EndFrame shows from
  // the next step on.
  m_outlinedObjects.clear();
  if (!m_fullRedraw) {
    for (CKVPlaceObject* object : m_host.DraggedObjects()) m_outlinedObjects.push_back(object);
  }
}

void CKVRedrawLevels::EndFrame() {
  m_outlinedObjects.clear();
  // Measures from the start time that BeginFrame stored, so the two must be paired.
  SetMode(0);
  if (m_fullRedraw) return;
  // Each step at a lowered level restarts the wait, so the timer fires only after the steps pause.
  if (m_refineTimer != -1) m_host.StopViewTimer(m_refineTimer);
  m_refineTimer = m_host.StartViewTimer(kRefineDelayMs);
}

void CKVRedrawLevels::Refine() {
  if (m_refineTimer != -1) m_host.StopViewTimer(m_refineTimer);
  m_refineTimer = -1;
  if (!m_host.IsTracking()) return;
  const bool full = m_fullRedraw;
  const bool selection = m_selectionRedraw;
  // The flags are raised just for the two calls below and then put back, so the next step
  // continues at the lowered levels. The outlined set is already empty after EndFrame.
  m_fullRedraw = m_selectionRedraw = true;
  m_host.InvalidateClientArea();
  m_host.UpdateDirtyArea();
  m_fullRedraw = full;
  m_selectionRedraw = selection;
}

// Compares addresses only, and is false outside a BeginFrame and EndFrame pair.
bool CKVRedrawLevels::IsOutlined(const CKVObject* object) const {
  return !m_outlinedObjects.empty() &&
         std::find(m_outlinedObjects.begin(), m_outlinedObjects.end(), object) != m_outlinedObjects.end();
}

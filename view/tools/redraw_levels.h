// How much of a drag each frame draws. A frame that takes 50 ms or more lowers the next ones a
// level: the dragged objects are then drawn as their selection outlines only, and below that the
// selection's frames are left out as well. A pointer that rests 650 ms gets one frame at full
// quality; the release or a cancel brings the levels back.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class CKVObject;
class KVToolHost;

class CKVRedrawLevels {
 public:
  explicit CKVRedrawLevels(KVToolHost& host) : m_host(host) {}
  CKVRedrawLevels(const CKVRedrawLevels&) = delete;
  CKVRedrawLevels& operator=(const CKVRedrawLevels&) = delete;

  // 0: lower a level when the frame ran over its budget; 1 lower, 2 raise a level; 3 everything,
  // 4 outlines with selection frames, 5 outlines only.
  void SetMode(int32_t code);
  // The levels of a gesture's end: whole objects and selection frames again.
  void Restore();
  // The pointer rested: one frame at full quality, the levels kept.
  void Refine();
  // Around each drag step: the frame's start time and the objects it outlines, then its timing.
  void BeginFrame();
  void EndFrame();

  bool IsFullRedraw() const { return m_fullRedraw; }
  bool IsSelectionRedraw() const { return m_selectionRedraw; }
  // Whether the frame now drawn shows the object as its outline only.
  bool IsOutlined(const CKVObject* object) const;
  // The timer that brings the full frame; -1 while none runs.
  int32_t GetRefineTimer() const { return m_refineTimer; }

  // Milliseconds of a steady clock; tests give their own, for one view or for every view that
  // has none (empty: the steady clock).
  void SetClock(std::function<int64_t()> clock) { m_clock = std::move(clock); }
  static void SetDefaultClock(std::function<int64_t()> clock);

 private:
  int64_t Now() const;

  KVToolHost& m_host;
  int32_t m_refineTimer = -1;
  bool m_fullRedraw = true;
  bool m_savedFullRedraw = true;
  bool m_selectionRedraw = true;
  bool m_redrawModeChanged = false;
  int64_t m_frameStart = 0;
  std::function<int64_t()> m_clock;
  std::vector<CKVObject*> m_outlinedObjects;  // drawn as outlines while full redraw is off
};

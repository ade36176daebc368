// A drag held near the window's edge scrolls the window: while the pointer lies within 10 pixels
// of the edge (or beyond it) a timer steps the window a line towards it, and the drag follows
// the scroll, so what is dragged (or the rubber band) stays under the pointer as the content moves.
#pragma once

#include <cstdint>

#include "model/base/draw/device_types.h"

class KVToolHost;

class CKVAutoScroll {
 public:
  explicit CKVAutoScroll(KVToolHost& host) : m_host(host) {}
  CKVAutoScroll(const CKVAutoScroll&) = delete;
  CKVAutoScroll& operator=(const CKVAutoScroll&) = delete;

  // The pointer near or past the edge starts the timer (not with the Scroll hand, nor while
  // panning, nor with the preference off).
  void Check(POINT device);
  // The pointer well inside the window stops it.
  void StopInside(POINT device);
  void Stop();
  // One timer step: a line step (`lineSteps`, device pixels) on each axis towards the pointer.
  void Step(POINT lineSteps);
  // The running timer, -1 while none runs; the pointer it scrolls towards.
  int32_t GetTimer() const { return m_timer; }
  POINT GetPoint() const { return m_point; }

 private:
  KVToolHost& m_host;
  int32_t m_timer = -1;
  POINT m_point{0, 0};
};

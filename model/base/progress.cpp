/*
 * Moves a display through a share of its range: BeginSteps fixes the start, end and step width,
 * SetStep derives positions from them, and EndSteps settles on the end.
 */
#include "model/base/progress.h"

#include "model/base/numeric_cast.h"

void CKVProgressInterface::BeginSteps(int32_t steps) {
  m_stepIndex = 0;
  m_start = m_current = GetPos();
  const double span = GetUpperLimit() * fraction;
  m_end = TruncateToInt32(m_start + TruncateToInt64(span));
  m_perStep = steps != 0 ? span / steps : 1.0;
}

void CKVProgressInterface::SetStep(int32_t n) {
  m_stepIndex = n;
  // Computed from the start, so truncation never accumulates: 8 steps over 100 from 0 give 12, 25,
  // 37.
  const int32_t position = TruncateToInt32(m_start + n * m_perStep);
  if (m_current < position && position <= m_end) {
    SetPos(position);
    m_current = position;
  }
}

int32_t CKVProgressInterface::EndSteps() {
  if (m_end != m_current) {
    SetPos(m_end);
    m_current = m_end;
  }
  return m_end;
}

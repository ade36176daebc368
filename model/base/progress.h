// Progress reporting of long operations: a display (the progress window implements the four
// abstract operations) and stepping over a share of its range in equal steps.
#pragma once

#include <cstdint>

class CKVProgressInterface {
 public:
  virtual ~CKVProgressInterface() = default;

  virtual void StepIt() = 0;
  virtual int32_t GetPos() = 0;
  virtual void SetPos(int32_t position) = 0;
  virtual int32_t GetUpperLimit() = 0;
  // A display that can change its range runs from 0 to `upper` afterwards; others keep theirs.
  virtual void SetUpperLimit(int32_t /*upper*/) {}

  // Starts a phase of `steps` equal steps over `fraction` of the display's range.
  void BeginSteps(int32_t steps);
  void Step() { SetStep(m_stepIndex + 1); }
  // Shows step n of the phase; the display never moves back nor past the phase's end this way.
  void SetStep(int32_t n);
  // Moves to the end of the phase and answers that position.
  int32_t EndSteps();

  // The share of the display's range that the next phase covers; callers set it directly.
  double fraction = 1.0;

 private:
  int32_t m_current = 0;
  int32_t m_start = 0;
  int32_t m_end = 0;
  int32_t m_stepIndex = 0;
  double m_perStep = 1.0;
};

// The process-wide pseudo-random generator. The script's RND and Randomize and the formula
// function _RAND draw from this one sequence, so a script's Randomize also fixes what _RAND answers.
#pragma once

#include <cstdint>

namespace kvplatform {

// A 15-bit linear congruential sequence (the C run time's rand), the same on every platform.
class RandomGenerator {
 public:
  void Seed(uint32_t seed) { m_state = seed; }
  // The next number, 0 to 32767.
  int32_t Next() {
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int32_t>((m_state >> 16) & 0x7FFF);
  }

 private:
  uint32_t m_state = 1;
};

RandomGenerator& ProcessRandom();

}  // namespace kvplatform

// Which fill and shadow pattern numbers are hatches and which are gradients.
#pragma once

inline bool IsHatchPattern(int pattern) { return pattern >= 2 && pattern <= 38; }
inline bool IsGradientPattern(int pattern) { return pattern >= 50 && pattern <= 69; }

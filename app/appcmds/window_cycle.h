// Which window Next Window and Previous Window move to, over the walk of every window of the open
// documents (document by document, each in its view order). Apart from the windows themselves,
// so the order can be checked without a frame.
#pragma once

#include <cstddef>
#include <vector>

// Next Window: the first window of the walk that is the cycle start or the current window
// decides. The cycle start goes back to; the current window moves on to the one after it,
// wrapping from the last to the first. Null when the current window is not in the walk.
template <class Window>
Window* NextWindowInCycle(const std::vector<Window*>& walk, Window* current, Window* cycleStart) {
  for (size_t i = 0; i < walk.size(); ++i) {
    if (cycleStart != nullptr && walk[i] == cycleStart && cycleStart != current) return cycleStart;
    if (walk[i] == current) return walk[(i + 1) % walk.size()];
  }
  return nullptr;
}

// Previous Window: the window before the current one, the last one for the first. Null when the
// current window is not in the walk.
template <class Window>
Window* PreviousWindowInCycle(const std::vector<Window*>& walk, Window* current) {
  for (size_t i = 0; i < walk.size(); ++i) {
    if (walk[i] == current) return walk[i == 0 ? walk.size() - 1 : i - 1];
  }
  return nullptr;
}

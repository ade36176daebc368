// The beat the balloon tip waits on: started with an interval, it calls back every interval until
// stopped. The program's clock is a QTimer; tests step a clock of their own by hand.
#pragma once

#include <functional>
#include <memory>

class KVTipClock {
 public:
  virtual ~KVTipClock() = default;
  // Stops a beat that runs and starts a new one; `tick` runs at every interval.
  virtual void Start(int milliseconds, std::function<void()> tick) = 0;
  virtual void Stop() = 0;
};

// The clock of the running program, on the event loop.
std::unique_ptr<KVTipClock> MakeEventLoopTipClock();

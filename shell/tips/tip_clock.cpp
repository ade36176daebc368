/*
 * Supplies the balloon tip's beat from a repeating QTimer that calls the stored callback at each
 * timeout.
 */
#include "shell/tips/tip_clock.h"

#include <QTimer>

namespace {

class KVEventLoopTipClock : public KVTipClock {
 public:
  KVEventLoopTipClock() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      if (m_tick) m_tick();
    });
  }
  void Start(int milliseconds, std::function<void()> tick) override {
    m_tick = std::move(tick);
    // Starting a QTimer that already runs restarts it with the new interval, so two beats never
    // overlap.
    m_timer.start(milliseconds);
  }
  // The callback stays: Stop may be called from inside it.
  void Stop() override { m_timer.stop(); }

 private:
  QTimer m_timer;
  std::function<void()> m_tick;
};

}  // namespace

std::unique_ptr<KVTipClock> MakeEventLoopTipClock() { return std::make_unique<KVEventLoopTipClock>(); }

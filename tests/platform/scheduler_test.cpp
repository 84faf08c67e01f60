/*
 * Moves a hand-driven clock through a scheduler and checks when callbacks run, in what order, and
 * what time they read. Timers are registered first and stay idle until advanceTo is called, either
 * in frame-sized steps or in one long jump.
 */
#include "platform/core/scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using plat::Clock;
using plat::Scheduler;

// Steps frames of 1000/60 ms up to `until`, as the engine does.
void runFrames(Scheduler& s, double& t, double until) {
  while (t < until) {
    t = std::min(until, t + 1000.0 / 60.0);
    s.advanceTo(t);
  }
}

TEST(Scheduler, ChainOfTimersDoesNotDrift) {
  Clock clock;
  Scheduler s(clock);
  std::vector<int> delays;
  // Gives delays from 137 to 547: i = 0 is 137, i = 1 is 190, and i = 8 wraps round to 150.
  for (int i = 0; i < 78; ++i) delays.push_back(137 + (i * 53) % 411);  // not frame multiples
  double expected = 0;
  for (int d : delays) expected += d;

  std::vector<double> fired;
  std::function<void(std::size_t)> next = [&](std::size_t k) {
    // The next delay must count from this timer's due time, not from the end of the frame: 137
    // then 190 is expected at exactly 327, between the frames at 316.7 and 333.3.
    s.after(delays[k], [&, k] {
      fired.push_back(clock.now());
      if (k + 1 < delays.size()) next(k + 1);
    });
  };
  next(0);
  double t = 0;
  runFrames(s, t, expected + 100);
  ASSERT_EQ(fired.size(), delays.size());
  EXPECT_DOUBLE_EQ(fired.back(), expected);
  double sum = 0;
  for (std::size_t k = 0; k < delays.size(); ++k) {
    sum += delays[k];
    EXPECT_DOUBLE_EQ(fired[k], sum) << "timer " << k;
  }
}

TEST(Scheduler, FiresInDueOrderAndCancelIsSafe) {
  Clock clock;
  Scheduler s(clock);
  std::vector<int> order;
  s.after(30, [&] { order.push_back(3); });
  s.after(10, [&] { order.push_back(1); });
  auto h = s.after(20, [&] { order.push_back(2); });
  auto same = s.after(10, [&] { order.push_back(11); });  // ties keep creation order
  h.cancel();
  h.cancel();  // twice: nothing
  s.advanceTo(100);
  EXPECT_EQ(order, (std::vector<int>{1, 11, 3}));
  same.cancel();  // already fired: nothing
  EXPECT_FALSE(same.pending());
  plat::TimerHandle empty;
  empty.cancel();
  EXPECT_EQ(s.pendingCount(), 0u);
}

TEST(Scheduler, RepeatingTimerCountsAndCancelsFromItsCallback) {
  Clock clock;
  Scheduler s(clock);
  int n = 0;
  s.every(100, [&] { ++n; }, 3);
  plat::TimerHandle self;
  int m = 0;
  self = s.every(50, [&] {
    // The handle is assigned before time moves, so it is valid here; the fourth call comes at 200
    // ms, inside the single jump to 1000.
    if (++m == 4) self.cancel();
  });
  s.advanceTo(1000);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(m, 4);
}

}  // namespace

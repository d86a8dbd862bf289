// The cadencer and the single-shot timer on the manual and the real clock.
#include "scene/Timers.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 500 ms timer on a manual clock that counts its runs.
struct CountedTimer {
  // The timer is built on the clock, so the clock has to be declared first; it is then also
  // destroyed last.
  TManualClock clock;
  TTimer timer{clock};
  int fired = 0;

  CountedTimer()
  {
    // Intervals are in milliseconds but Advance takes seconds, so this is due after 0.5.
    timer.Interval = 500;
    // The handler keeps the address of this object, so a copy's timer would count into the
    // original.
    timer.OnTimer = [this] { ++fired; };
  }
};

TEST(TimersTest, ATimerFiresOnceWhenItsIntervalHasPassed)
{
  CountedTimer t;
  // The names refer to the members of t in their order of declaration, so reordering the struct
  // would mix them up.
  auto& [clock, timer, fired] = t;
  timer.SetEnabled(true);
  clock.Advance(0.499);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(timer.Enabled());
  // Reaching the due time exactly is enough to fire.
  clock.Advance(0.001);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer.Enabled());
  clock.Advance(5);
  EXPECT_EQ(fired, 1);
}

TEST(TimersTest, EnablingAgainDoesNotRestartAndDisablingCancels)
{
  CountedTimer t;
  auto& [clock, timer, fired] = t;
  timer.SetEnabled(true);
  clock.Advance(0.3);
  // Still due at 0.5, that is 0.3 + 0.2; a restart would have moved it to 0.8.
  timer.SetEnabled(true);
  clock.Advance(0.2);
  EXPECT_EQ(fired, 1);

  // After firing, enabling starts a new interval from 0.5, due at 1.0. It is cancelled at 0.9, so
  // the next second passes without a run.
  timer.SetEnabled(true);
  clock.Advance(0.4);
  timer.SetEnabled(false);
  clock.Advance(1);
  EXPECT_EQ(fired, 1);
}

TEST(TimersTest, ATimerMayBeEnabledAgainFromItsHandler)
{
  TManualClock clock;
  TTimer timer(clock);
  timer.Interval = 100;
  std::vector<double> times;
  timer.OnTimer = [&] {
    times.push_back(clock.Now());
    if (times.size() < 3)
      timer.SetEnabled(true);
  };
  timer.SetEnabled(true);
  // One long step runs all three intervals. Each enabling counts from the due time just reached,
  // and Now() gives that time inside the handler: 0.1, 0.2, 0.3.
  clock.Advance(1);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0], 0.1, 1e-9);
  EXPECT_NEAR(times[2], 0.3, 1e-9);
}

TEST(TimersTest, TheCadencerReportsTheTimeSinceTheLastFrame)
{
  TManualClock clock;
  TGLCadencer cadencer(clock);
  std::vector<std::pair<double, double>> frames;
  cadencer.OnProgress = [&](double delta, double now) { frames.push_back({delta, now}); };
  clock.Advance(1);  // disabled: nothing
  EXPECT_TRUE(frames.empty());
  cadencer.SetEnabled(true);
  clock.Advance(0.25);
  clock.Advance(0.5);
  ASSERT_EQ(frames.size(), 2u);
  // The first delta counts from the enabling at time 1, not from the clock's start, while the
  // second argument is the clock's own time: 1 + 0.25 + 0.5 = 1.75.
  EXPECT_NEAR(frames[0].first, 0.25, 1e-12);
  EXPECT_NEAR(frames[1].first, 0.5, 1e-12);
  EXPECT_NEAR(frames[1].second, 1.75, 1e-12);
}

TEST(TimersTest, TheCadencerCanSwitchItselfOffInAFrame)
{
  TManualClock clock;
  TGLCadencer cadencer(clock);
  int frames = 0;
  cadencer.OnProgress = [&](double, double) {
    if (++frames == 2)
      cadencer.SetEnabled(false);
  };
  cadencer.SetEnabled(true);
  for (int i = 0; i < 5; ++i)
    clock.Advance(0.1);
  EXPECT_EQ(frames, 2);
  EXPECT_FALSE(cadencer.Enabled());
  // Enabled again later, its first delta counts from the enabling.
  clock.Advance(3);
  double firstDelta = -1;
  cadencer.OnProgress = [&](double delta, double) { firstDelta = delta; };
  cadencer.SetEnabled(true);
  clock.Advance(0.1);
  // Counted from the last frame at 0.2, the delta would have been 3.4.
  EXPECT_NEAR(firstDelta, 0.1, 1e-9);
}

TEST(TimersTest, TimersFireInTimeOrderBeforeTheFrame)
{
  TManualClock clock;
  TTimer slow(clock), fast(clock);
  TGLCadencer cadencer(clock);
  std::vector<std::string> order;
  slow.Interval = 300;
  fast.Interval = 200;
  slow.OnTimer = [&] { order.push_back("slow"); };
  fast.OnTimer = [&] { order.push_back("fast"); };
  cadencer.OnProgress = [&](double, double) { order.push_back("frame"); };
  // The slow timer is enabled first, so the expected order can only come from the due times 0.2
  // and 0.3. The single frame follows at the end of the step.
  slow.SetEnabled(true);
  fast.SetEnabled(true);
  cadencer.SetEnabled(true);
  clock.Advance(0.5);
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow", "frame"}));
}

TEST(TimersTest, TheRealClockRunsTimerAndCadencerFromTheEventLoop)
{
  TRealClock clock;
  TTimer timer(clock);
  TGLCadencer cadencer(clock);
  timer.Interval = 20;
  int fired = 0, frames = 0;
  double elapsed = 0;
  timer.OnTimer = [&] { ++fired; };
  cadencer.OnProgress = [&](double delta, double) {
    ++frames;
    elapsed += delta;
  };
  timer.SetEnabled(true);
  cadencer.SetEnabled(true);
  QElapsedTimer wait;
  wait.start();
  // The loop ends after 5 seconds at the latest, so a clock that does not run fails the checks
  // below instead of hanging the test.
  while ((fired == 0 || frames < 3) && wait.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(fired, 1);
  EXPECT_GE(frames, 3);
  EXPECT_GT(elapsed, 0);
}

}  // namespace

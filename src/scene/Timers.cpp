/*
 * Drives frame callbacks and single-shot timers from an exchangeable clock. The cadencer and the
 * timer arm themselves with the clock when enabled, and it calls their ClockTick until they
 * disarm. Clocks hold plain client pointers, so both clients disarm in their destructors and the
 * clock must outlive them.
 */
#include "scene/Timers.h"

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <vector>

namespace {
constexpr int FrameIntervalMs = 15;
}

struct TRealClock::TArmed {
  QTimer Timer;
  QMetaObject::Connection Connection;
};

TRealClock::TRealClock()
{
  Elapsed.start();
}

TRealClock::~TRealClock() = default;

double TRealClock::Now() const
{
  return Elapsed.nsecsElapsed() / 1e9;
}

void TRealClock::Arm(TClockClient* client, int intervalMs)
{
  std::unique_ptr<TArmed>& armed = Armed[client];
  if (!armed)
    armed = std::make_unique<TArmed>();
  // Without this, arming an armed client again would add a second connection and tick it twice per
  // timeout.
  QObject::disconnect(armed->Connection);
  armed->Connection = QObject::connect(&armed->Timer, &QTimer::timeout, [client] { client->ClockTick(); });
  armed->Timer.setTimerType(Qt::PreciseTimer);
  armed->Timer.start(intervalMs > 0 ? intervalMs : FrameIntervalMs);
}

void TRealClock::Disarm(TClockClient* client)
{
  // The timer is only stopped: a client may disarm itself from inside its own tick.
  auto it = Armed.find(client);
  if (it != Armed.end()) {
    it->second->Timer.stop();
    QObject::disconnect(it->second->Connection);
  }
}

void TManualClock::Arm(TClockClient* client, int intervalMs)
{
  // A negative interval becomes 0, the per-frame mark. Rearming replaces the whole entry, so the
  // client gets a new due time and a new place in the order.
  Armed[client] = {std::max(intervalMs, 0), Time + std::max(intervalMs, 0) / 1000.0, NextSequence++};
}

void TManualClock::Disarm(TClockClient* client)
{
  Armed.erase(client);
}

void TManualClock::Advance(double seconds)
{
  const double target = Time + std::max(seconds, 0.0);
  // Clients with an interval, each at its due times, earliest (then first armed) first.
  for (;;) {
    // The search starts afresh for each tick because a tick may arm or disarm clients. A 10 ms
    // client armed at 0 ticks at 0.010 and 0.020 during Advance(0.025), and the clock then stands
    // at 0.025.
    auto next = Armed.end();
    for (auto it = Armed.begin(); it != Armed.end(); ++it) {
      if (it->second.IntervalMs == 0 || it->second.Due > target)
        continue;
      if (next == Armed.end() || it->second.Due < next->second.Due ||
          (it->second.Due == next->second.Due && it->second.Sequence < next->second.Sequence))
        next = it;
    }
    if (next == Armed.end())
      break;
    TClockClient* client = next->first;
    // Now() reads the due time during the tick. The next due time is set before the call, since
    // the client may remove or replace its own entry in it.
    Time = next->second.Due;
    next->second.Due += next->second.IntervalMs / 1000.0;
    client->ClockTick();
  }
  Time = target;
  // Then one frame for every per-frame client, in arming order.
  std::vector<std::pair<unsigned long long, TClockClient*>> frameClients;
  // Ticks run from a copy, as they may change the map. A client disarmed or rearmed by an earlier
  // tick fails the sequence check below and is skipped in this round.
  for (const auto& [client, entry] : Armed)
    if (entry.IntervalMs == 0)
      frameClients.push_back({entry.Sequence, client});
  std::sort(frameClients.begin(), frameClients.end());
  for (const auto& [sequence, client] : frameClients) {
    auto it = Armed.find(client);
    if (it != Armed.end() && it->second.Sequence == sequence)
      client->ClockTick();
  }
}

TGLCadencer::TGLCadencer(TClock& clock) : Clock(clock) {}

TGLCadencer::~TGLCadencer()
{
  Clock.Disarm(this);
}

void TGLCadencer::SetEnabled(bool enabled)
{
  if (enabled == IsEnabled)
    return;
  IsEnabled = enabled;
  if (enabled) {
    // Set before arming, so the first delta excludes the time spent disabled.
    LastTime = Clock.Now();
    Clock.Arm(this, 0);
  } else {
    Clock.Disarm(this);
  }
}

void TGLCadencer::ClockTick()
{
  const double now = Clock.Now();
  const double delta = now - LastTime;
  // Stored before the callback, so CurrentTime() already equals newTime inside OnProgress.
  LastTime = now;
  if (OnProgress)
    OnProgress(delta, now);
}

TTimer::TTimer(TClock& clock) : Clock(clock) {}

TTimer::~TTimer()
{
  Clock.Disarm(this);
}

void TTimer::SetEnabled(bool enabled)
{
  if (enabled == IsEnabled)
    return;
  IsEnabled = enabled;
  // An interval of 0 is not passed on, because the clock would take it as once per frame; the
  // timer then reads as enabled with no run pending.
  if (enabled && Interval > 0)
    Clock.Arm(this, Interval);
  else
    Clock.Disarm(this);
}

void TTimer::ClockTick()
{
  // Clocks repeat, so the single shot ends here. Clearing the flag before OnTimer lets the
  // callback enable the timer again; otherwise SetEnabled(true) would return early.
  IsEnabled = false;
  Clock.Disarm(this);
  if (OnTimer)
    OnTimer();
}

// Timers: the cadencer (the frame clock) and a single-shot timer, both driven by a clock.
//
// TRealClock runs them from the Qt event loop; TManualClock runs them only when a test advances
// it, in time order, so tests are deterministic.
#pragma once

#include <QElapsedTimer>

#include <functional>
#include <map>
#include <memory>

// Something a clock calls back.
class TClockClient {
public:
  virtual ~TClockClient() = default;
  virtual void ClockTick() = 0;
};

class TClock {
public:
  virtual ~TClock() = default;
  // Seconds since the clock started.
  virtual double Now() const = 0;
  // Calls client->ClockTick() every intervalMs until Disarm; intervalMs 0 means once per frame.
  // Arming an armed client restarts it.
  virtual void Arm(TClockClient* client, int intervalMs) = 0;
  virtual void Disarm(TClockClient* client) = 0;
};

// Frames come about every 15 ms.
class TRealClock : public TClock {
public:
  TRealClock();
  ~TRealClock() override;
  double Now() const override;
  void Arm(TClockClient* client, int intervalMs) override;
  void Disarm(TClockClient* client) override;

private:
  struct TArmed;
  QElapsedTimer Elapsed;
  std::map<TClockClient*, std::unique_ptr<TArmed>> Armed;
};

class TManualClock : public TClock {
public:
  double Now() const override { return Time; }
  void Arm(TClockClient* client, int intervalMs) override;
  void Disarm(TClockClient* client) override;
  // Moves the time forward by seconds: every armed client with an interval ticks at each of its
  // due times on the way, in time order; then every per-frame client ticks once.
  void Advance(double seconds);

private:
  struct TEntry {
    int IntervalMs;
    double Due;
    unsigned long long Sequence;  // arming order
  };
  double Time = 0;
  unsigned long long NextSequence = 0;
  std::map<TClockClient*, TEntry> Armed;
};

// The frame clock: while Enabled, OnProgress runs on every frame with the seconds since the
// previous frame (since the enabling for the first) and the cadencer's time.
class TGLCadencer : private TClockClient {
public:
  explicit TGLCadencer(TClock& clock);
  ~TGLCadencer() override;
  bool Enabled() const { return IsEnabled; }
  void SetEnabled(bool enabled);
  double CurrentTime() const { return LastTime; }
  std::function<void(double deltaTime, double newTime)> OnProgress;

private:
  void ClockTick() override;
  TClock& Clock;
  bool IsEnabled = false;
  double LastTime = 0;
};

// Runs OnTimer once, Interval milliseconds after it was enabled; it is disabled when it fires.
class TTimer : private TClockClient {
public:
  explicit TTimer(TClock& clock);
  ~TTimer() override;
  int Interval = 1000;
  bool Enabled() const { return IsEnabled; }
  // Enabling an enabled timer changes nothing; disabling it cancels the pending run.
  void SetEnabled(bool enabled);
  std::function<void()> OnTimer;

private:
  void ClockTick() override;
  TClock& Clock;
  bool IsEnabled = false;
};

// The board benchmarks' registration, with a fixed frame count for profiling: `--frames=N` among
// a program's arguments runs each benchmark for exactly N iterations, so that two runs under an
// instruction counter differ by a known number of frames, e.g.
//   valgrind --tool=callgrind bench_board --frames=2   and   ... --frames=6
// give four frames' instructions as the difference of their totals, whatever the machine's load.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

// Removes --frames=N from the arguments; 0 when it is not there.
inline int TakeFrameCount(int& argc, char** argv)
{
  constexpr const char* Flag = "--frames=";
  int frames = 0;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], Flag, std::strlen(Flag)) == 0)
      frames = std::atoi(argv[i] + std::strlen(Flag));
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  return frames;
}

// One benchmark in milliseconds of real time, once per argument list.
inline void RegisterFrames(const char* name, void (*function)(benchmark::State&),
                           std::initializer_list<std::vector<std::int64_t>> arguments, int frames)
{
  benchmark::internal::Benchmark* registered = benchmark::RegisterBenchmark(name, function);
  for (const std::vector<std::int64_t>& list : arguments)
    registered->Args(list);
  registered->Unit(benchmark::kMillisecond)->UseRealTime();
  if (frames > 0)
    registered->Iterations(frames);
}

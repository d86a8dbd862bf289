// A pass over points that depend on long curves: two curves of 12,000 samples each (y = sin x and
// y = cos 3x over 0 .. 60, crossing about 57 times), a line across them and 20 points: 10 crossings
// of the two curves, 5 crossings of the line with the first curve and 5 points on the first curve.
//
// "curves_moved 0": the curves keep their samples from pass to pass (the crossings are found once).
// "curves_moved 1": both curves get new samples before every pass (as when they follow an animated
// variable), so every pass searches the crossings again. Either must stay well under a 60 Hz frame
// (16.7 ms).
#include "model/HeadlessServices.h"
#include "model/Page.h"
#include "model/kinds/intersections.h"
#include "model/kinds/lines.h"
#include "model/kinds/pointson.h"
#include "model/kinds/traces.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int CurveSamples = 12000;

struct TCrossingsPage {
  THeadlessServices Services;
  TPage Page;
  TDTrace* First = nullptr;
  TDTrace* Second = nullptr;

  TCrossingsPage()
  {
    CurrentPage = &Page;
    First = static_cast<TDTrace*>(Page.AddObject(new TDTrace()));
    Second = static_cast<TDTrace*>(Page.AddObject(new TDTrace()));
    Sample(0);
    TDPoint* A = static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString(), -1, 0.3f, 0, QString())));
    TDPoint* B = static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString(), 61, 0.35f, 0, QString())));
    auto* Line = static_cast<TDLine*>(Page.AddObject(TDLine2P::CreateFromPoints(A, B)));
    for (int I = 1; I <= 10; ++I)
      Page.AddObject(TDPoint2Trace::CreateFromTraces(First, Second, I * 5));
    for (int I = 1; I <= 5; ++I) {
      auto* P = new TDPointLineTrace();
      P->Line = Line;
      P->Trace = First;
      P->PointIndex = I * 3;
      Page.AddObject(P);
      auto* On = TDPointOnTrace::CreateOnTrace(First);
      On->k = I / 6.0f;
      Page.AddObject(On);
    }
    Page.RefreshAll();
    Page.RecalcAll();
  }
  ~TCrossingsPage()
  {
    Page.ClearAll();
    CurrentPage = nullptr;
  }

  // New samples of both curves, shifted by Phase.
  void Sample(float Phase)
  {
    QList<TVector4f> A, B;
    A.reserve(CurveSamples);
    B.reserve(CurveSamples);
    for (int I = 0; I < CurveSamples; ++I) {
      const float X = I * 60.0f / (CurveSamples - 1);
      A.append(VectorMake(X, std::sin(X + Phase), 0));
      B.append(VectorMake(X, std::cos(3 * X), 0));
    }
    First->Samples = A;
    Second->Samples = B;
  }
};

void BM_CrossingsPass(benchmark::State& State)
{
  const bool Moved = State.range(0) != 0;
  TCrossingsPage Bench;
  float Phase = 0;
  for (auto _ : State) {
    if (Moved) {
      State.PauseTiming();
      Phase = Phase == 0 ? 0.01f : 0;
      Bench.Sample(Phase);
      State.ResumeTiming();
    }
    Bench.Page.RecalcAll();
  }
  State.counters["crossings"] = TDPoint2Trace::CountIntersections(Bench.First, Bench.Second);
}

BENCHMARK(BM_CrossingsPass)->ArgName("curves_moved")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

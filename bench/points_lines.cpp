// The page's passes over points and lines: pages of 1,000, 10,000 and 100,000 objects, half free
// points and half segments through consecutive points. Every step moves each point (as a drag of
// all of them would), then runs RecalcAll, or RecalcAll and RefreshAll.
//
// Counter: "per_object", the time of one step divided by the objects of the page; it stays about
// the same from page to page while the time grows linearly with the objects.
//
// The objects are made without a page and then adopted by it as a document load adds them, so that
// setting up 100,000 of them does not run the page's name search for each; the passes measured are
// the same. Each page is set up once for both kinds of step.
#include "model/HeadlessServices.h"
#include "model/Page.h"
#include "model/kinds/lines.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct TPointsLinesPage {
  int Objects;
  THeadlessServices Services;
  TPage Page;
  std::vector<TDPoint*> Points;

  explicit TPointsLinesPage(int Count) : Objects(Count)
  {
    const int PointCount = Objects / 2;
    CurrentPage = nullptr;
    std::vector<TShapeObj*> Made;
    for (int I = 0; I < PointCount; ++I) {
      TDPoint* P = TDPoint::CreateAt(QStringLiteral("P") + QString::number(I), float(I % 100), float(I / 100), 0,
                                     QString());
      Points.push_back(P);
      Made.push_back(P);
      if (I > 0)
        Made.push_back(TDLine2P::CreateFromPoints(Points[I - 1], P));
    }
    Made.push_back(TDLine2P::CreateFromPoints(Points.back(), Points.front()));
    CurrentPage = &Page;
    Page.Loading = true;
    for (TShapeObj* Obj : Made)
      Adopt(Obj);
    Page.Loading = false;
    Page.Renumber();
    Page.RefreshAll();
    Page.RecalcAll();
  }
  ~TPointsLinesPage()
  {
    Page.ClearAll();
    CurrentPage = nullptr;
  }

  // Obj and its scene objects join the page and its scene as if made in it.
  void Adopt(TShapeObj* Obj)
  {
    Obj->Page = &Page;
    if (Obj->InheritsFrom(&TDPoint::ClassInfo)) {
      auto* P = static_cast<TDPoint*>(Obj);
      Page.Root3D()->AddChild(P->PointSphere);
      Page.Root3D()->AddChild(P->NameLabel);
    } else {
      auto* L = static_cast<TDLine*>(Obj);
      Page.RootJin()->AddChild(L->PieceLines);
      Page.Root3D()->AddChild(L->CopyLines);
      Page.Root3D()->AddChild(L->SelectionPipes);
      Page.Root3D()->AddChild(L->ArrowCone);
    }
    Page.AddObject(Obj);
  }

  void MovePoints(float D)
  {
    for (TDPoint* P : Points)
      P->MoveBy(D, D, 0);
  }
};

// The page of the last size asked for, kept for the next run of the same size (the runs go size by
// size), so each page is set up once.
TPointsLinesPage& PageOf(int Objects)
{
  static std::unique_ptr<TPointsLinesPage> Kept;
  if (!Kept || Kept->Objects != Objects) {
    Kept.reset();
    Kept = std::make_unique<TPointsLinesPage>(Objects);
  }
  return *Kept;
}

// RecalcAll alone (refresh 0) or RecalcAll and RefreshAll (refresh 1) on a page of that many
// objects.
void BM_Passes(benchmark::State& State)
{
  const bool Refresh = State.range(0) != 0;
  TPointsLinesPage& Bench = PageOf(int(State.range(1)));
  float D = 0.25f;
  for (auto _ : State) {
    Bench.MovePoints(D);
    D = -D;
    Bench.Page.RecalcAll();
    if (Refresh)
      Bench.Page.RefreshAll();
  }
  State.counters["per_object"] = benchmark::Counter(double(Bench.Page.Count()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

BENCHMARK(BM_Passes)
    ->ArgNames({"refresh", "objects"})
    ->ArgsProduct({{0, 1}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

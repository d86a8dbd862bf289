// Implicit curves: the build of a curve over the board's visible grid (a 1280 x 800 board at the
// reference scale; the x range is the view's width, the grid 50 x 50 cells), the same build
// driven by a variable that changes before every recalculation (one recalculation must fit a
// 60 Hz frame, 16.7 ms), the same road over finer grids (tens of thousands of cells), and the
// join alone for 10,000 and 100,000 segments.
//
// Counters: "ms/recalc", "ns/cell" (the build divided by its cells); for the join "ns/segment"
// and "ends/segment", the segment ends it examined per segment: the same for every size when
// the work is linear. The time per segment still grows with the size once the join's tables
// (about 100 bytes per segment) outgrow the processor's caches.
#include "model/HeadlessServices.h"
#include "model/Page.h"
#include "model/geometry/Contours.h"
#include "model/kinds/curves.h"
#include "model/kinds/formulas.h"
#include "model/kinds/measures.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

struct TFormula {
  const char* Name;
  const char* Equation;
};
const TFormula Formulas[] = {
    {"circle", "x^2+y^2=25"},
    {"lemniscate", "(x^2+y^2)^2=32(x^2-y^2)"},
    {"sines", "SIN(x)*SIN(y)=0.2"},
};

// A measurement whose value the benchmark sets, as a variable moved by its controller.
class TMovedValue : public TDMeasure {
  VEXLOR_SHAPE_CLASS(TMovedValue)
  explicit TMovedValue(const TShapeClass& Exact = ClassInfo) : TDMeasure(Exact) {}
  float Value = 1;
  float GetValue() override { return Value; }
};

}  // namespace

VEXLOR_DEFINE_SHAPE_CLASS_AS(TMovedValue, "TMovedValue", TDMeasure);

namespace {

// A board with a page and one measurement r.
struct TBoard {
  THeadlessServices Services;
  TPage Page;
  TMovedValue* R = nullptr;

  TBoard()
  {
    CurrentPage = &Page;
    Services.GLSceneViewer1.SetSize(1280, 800);
    R = new TMovedValue();
    R->VarName = QStringLiteral("r");
    Page.AddObject(R);
  }
  ~TBoard()
  {
    Page.ClearAll();
    CurrentPage = nullptr;
  }
  TD2Edge* Curve(const char* Equation)
  {
    TD2Edge* E = TD2Edge::CreateWithExpression(QString::fromUtf8(Equation));
    E->funtype = CurveTypes::Implicit;
    E->SelfvarName = QStringLiteral("x");
    E->xMinS = QString::number(MainForm->ViewLeft());
    E->xMaxS = QString::number(MainForm->ViewRight());
    Page.AddObject(E);
    E->UpdateLines();
    return E;
  }
};

void Rates(benchmark::State& State, double Cells)
{
  State.counters["cells"] = Cells;
  State.counters["ms/recalc"] =
      benchmark::Counter(State.iterations() / 1e3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  State.counters["ns/cell"] = benchmark::Counter(State.iterations() * Cells / 1e9,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The curve's own build over the visible grid.
void BM_Build(benchmark::State& State, const TFormula& F)
{
  TBoard Board;
  TD2Edge* E = Board.Curve(F.Equation);
  for (auto _ : State)
    E->UpdateLines();
  State.counters["nodes"] = E->Output()->NodeCount();
  Rates(State, TD2Edge::BuildGridSize * TD2Edge::BuildGridSize);
}

// A circle of radius r: r changes, the page recalculates, the curve follows.
void BM_VariableDriven(benchmark::State& State)
{
  TBoard Board;
  TD2Edge* E = Board.Curve("x^2+y^2=r^2");
  int Step = 0;
  for (auto _ : State) {
    Board.R->Value = static_cast<float>(1 + (Step++ % 40) * 0.1);
    Board.Page.RecalcAll();
  }
  State.counters["nodes"] = E->Output()->NodeCount();
  Rates(State, TD2Edge::BuildGridSize * TD2Edge::BuildGridSize);
}

// The build's road over N x N cells: the parsed formula per sample, the cells, the join.
void BM_FineGrid(benchmark::State& State, const TFormula& F)
{
  TBoard Board;
  TD2Edge* E = Board.Curve(F.Equation);
  const int N = static_cast<int>(State.range(0));
  TOpenFormula Open;
  const QString Marked = TDCaculate::ReplaceNameByText(
      TDCaculate::ReplaceNameByText(E->FunctionText(), QStringLiteral("y"), QStringLiteral("@y")), QStringLiteral("x"),
      QStringLiteral("@x"));
  Open.BuildMarked(Marked, {QStringLiteral("@x"), QStringLiteral("@y")});
  std::vector<Geometry::TContourSample> Grid((N + 1) * (N + 1));
  std::vector<TAffineVector> Segments, Joined;
  std::vector<int> Chains;
  Geometry::TSegmentJoiner Joiner;
  const double X0 = MainForm->ViewLeft(), DX = (MainForm->ViewRight() - X0) / N;
  const double Y0 = MainForm->ViewBottom(), DY = (MainForm->ViewTop() - Y0) / N;
  for (auto _ : State) {
    for (int I = 0; I <= N; ++I)
      for (int J = 0; J <= N; ++J) {
        Geometry::TContourSample& S = Grid[I * (N + 1) + J];
        S.X = static_cast<float>(X0 + I * DX);
        S.Y = static_cast<float>(Y0 + J * DY);
        const float At[2] = {S.X, S.Y};
        if (!Open.Evaluate(At, S.V))
          S.V = 0;
      }
    Segments.clear();
    Geometry::TraceContour(Grid.data(), N, Segments);
    Joiner.Join(Segments, Joined, Chains);
  }
  State.counters["segments"] = static_cast<double>(Segments.size() / 2);
  Rates(State, static_cast<double>(N) * N);
}

// Segments of closed curves, one around every other hump of SIN SIN = 0.2 with a period of 12
// cells, on a grid over -10 .. 10 fine enough to give about Count of them.
std::vector<TAffineVector> SegmentsAbout(int Count)
{
  const int N = static_cast<int>(std::sqrt(Count * 3.6));
  std::vector<Geometry::TContourSample> Grid((N + 1) * (N + 1));
  for (int I = 0; I <= N; ++I)
    for (int J = 0; J <= N; ++J) {
      Geometry::TContourSample& S = Grid[I * (N + 1) + J];
      S.X = static_cast<float>(-10 + 20.0 * I / N);
      S.Y = static_cast<float>(-10 + 20.0 * J / N);
      S.V = static_cast<float>(std::sin(std::numbers::pi * I / 6) * std::sin(std::numbers::pi * J / 6) - 0.2);
    }
  std::vector<TAffineVector> Segments;
  Geometry::TraceContour(Grid.data(), N, Segments);
  return Segments;
}

void BM_Join(benchmark::State& State)
{
  const std::vector<TAffineVector> Segments = SegmentsAbout(static_cast<int>(State.range(0)));
  std::vector<TAffineVector> Joined;
  std::vector<int> Chains;
  Geometry::TSegmentJoiner Joiner;
  for (auto _ : State)
    Joiner.Join(Segments, Joined, Chains);
  const double Count = static_cast<double>(Segments.size() / 2);
  State.counters["segments"] = Count;
  State.counters["chains"] = static_cast<double>(Chains.size());
  State.counters["ends/segment"] = static_cast<double>(Joiner.EndsVisited()) / Count;
  State.counters["ns/segment"] = benchmark::Counter(State.iterations() * Count / 1e9,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv)
{
  // The measurement's read-out measures its text.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  for (const TFormula& F : Formulas) {
    benchmark::RegisterBenchmark((std::string("BM_Build/") + F.Name).c_str(), BM_Build, F)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_FineGrid/") + F.Name).c_str(), BM_FineGrid, F)
        ->Arg(100)
        ->Arg(200)
        ->Arg(300)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("BM_VariableDriven", BM_VariableDriven)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_Join", BM_Join)->Arg(10000)->Arg(30000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

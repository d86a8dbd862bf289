// Resampling of formula curves, as while the view moves or an animation drives a variable: an
// explicit curve over a wide view (1920 x 1080 pixels zoomed out to 5 pixels per unit: 12,000
// samples), a parametric and a polar curve of about as many samples.
//
// Each kind runs twice: the curve's own resample, and muparser evaluating the same formulas
// with a bound variable over the same values (constant folding off, so that it computes every
// step per sample as well). After the runs one line per kind compares them by processor time
// per sample (a busy machine stretches the wall time of both):
//   sampling NAME: A ns/sample, muparser B ns/sample, ratio R
// The resample counters: "ms/resample" and "allocs/resample", the heap allocations of one
// resample (the same for any count of samples: none is made per sample).
#include "model/HeadlessServices.h"
#include "model/Page.h"
#include "model/kinds/curves.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {
std::atomic<long> Allocations{0};
}  // namespace

void* operator new(std::size_t Size)
{
  Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* P = std::malloc(Size ? Size : 1))
    return P;
  throw std::bad_alloc();
}
void operator delete(void* P) noexcept { std::free(P); }
void operator delete(void* P, std::size_t) noexcept { std::free(P); }

namespace {

struct TCurveBench {
  THeadlessServices Services;
  TPage Page;
  TD2Curve* Curve = nullptr;

  TCurveBench(const QString& Type, const QString& Y, const QString& X, const QString& Var, const QString& Low,
              const QString& High)
  {
    CurrentPage = &Page;
    Services.GLSceneViewer1.SetSize(1920, 1080);
    Services.PixelScale = 5;
    // The view's window spans the wave, so every sample is kept.
    Services.GLCamera1->Position = PointMake(0, 0, 70);
    Curve = TD2Curve::CreateWithExpression(Y);
    Curve->funtype = Type;
    Curve->xExpression = X;
    Curve->zExpression = QStringLiteral("0");
    Curve->SelfvarName = Var;
    Curve->xMinS = Low;
    Curve->xMaxS = High;
    Curve->PointCountAuto = true;
    Page.AddObject(Curve);
    Curve->UpdateLines();
  }
  ~TCurveBench()
  {
    Page.ClearAll();
    CurrentPage = nullptr;
  }
};

// One kind of curve: its formulas in our syntax and in muparser's, and the free variable.
struct TKind {
  const char* Name;
  const QString& Type;
  const char* Y;
  const char* X;
  const char* Var;
  const char* Low;
  const char* High;
  std::vector<const char* > Muparser;  // every formula a sample evaluates, in variable "v"
};

const std::vector<TKind>& Kinds()
{
  static const std::vector<TKind> List = {
    {"explicit", CurveTypes::ExplicitX, "SIN(x)*3+COS(2x)", "", "x", "-1000", "1000", {"sin(v)*3+cos(2*v)"}},
    {"parametric", CurveTypes::Parametric2D, "3*SIN(2t)", "3*COS(3t)", "t", "0", "1200",
     {"3*cos(3*v)", "3*sin(2*v)", "0"}},
    {"polar", CurveTypes::Polar, "2+COS(5θ)", "", "θ", "0", "600", {"2+cos(5*v)"}},
  };
  return List;
}

std::unique_ptr<TCurveBench> MakeBench(const TKind& K)
{
  return std::make_unique<TCurveBench>(K.Type, QString::fromUtf8(K.Y), QString::fromUtf8(K.X), QString::fromUtf8(K.Var),
                                       QString::fromUtf8(K.Low), QString::fromUtf8(K.High));
}

// The free variable's values of a pass, as the samplers step it.
std::vector<double> PassValues(const TKind& K, const TD2Curve& Curve)
{
  std::vector<double> Values;
  if (&K.Type == &CurveTypes::ExplicitX) {
    for (const TVector4f& S : Curve.Samples)
      Values.push_back(S.X);
    return Values;
  }
  const float Step = (Curve.xMax - Curve.xMin) / Curve.PointCount;
  for (int I = 0; I <= Curve.PointCount; ++I)
    Values.push_back(static_cast<float>(Curve.xMin + I * static_cast<double>(Step)));
  return Values;
}

void BM_Resample(benchmark::State& State, const TKind& K)
{
  const auto B = MakeBench(K);
  long Allocated = 0;
  for (auto _ : State) {
    const long Before = Allocations.load(std::memory_order_relaxed);
    B->Curve->UpdateLines();
    Allocated = Allocations.load(std::memory_order_relaxed) - Before;
  }
  const double Samples = B->Curve->PointCount + 1;
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * Samples));
  State.counters["samples"] = Samples;
  State.counters["allocs/resample"] = static_cast<double>(Allocated);
  State.counters["ms/resample"] =
      benchmark::Counter(State.iterations() / 1e3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Muparser(benchmark::State& State, const TKind& K)
{
  const auto B = MakeBench(K);
  const std::vector<double> Values = PassValues(K, *B->Curve);
  double V = 0;
  std::vector<std::unique_ptr<mu::Parser>> Parsers;
  for (const char* F : K.Muparser) {
    Parsers.push_back(std::make_unique<mu::Parser>());
    Parsers.back()->EnableOptimizer(false);
    Parsers.back()->DefineVar("v", &V);
    Parsers.back()->SetExpr(F);
    Parsers.back()->Eval();
  }
  for (auto _ : State)
    for (double X : Values) {
      V = X;
      for (const auto& P : Parsers)
        benchmark::DoNotOptimize(P->Eval());
    }
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * Values.size()));
  State.counters["samples"] = static_cast<double>(Values.size());
}

// Shows the runs as usual and keeps each benchmark's nanoseconds per sample.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& Runs) override
  {
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& R : Runs)
      if (R.run_type == Run::RT_Iteration && !R.error_occurred) {
        const auto Samples = R.counters.find("samples");
        if (Samples != R.counters.end())
          NsPerSample[R.run_name.str()] =
              R.cpu_accumulated_time * 1e9 / static_cast<double>(R.iterations) / Samples->second.value;
      }
  }

  std::map<std::string, double> NsPerSample;
};

}  // namespace

int main(int argc, char** argv)
{
  for (const TKind& K : Kinds()) {
    benchmark::RegisterBenchmark((std::string("BM_Resample/") + K.Name).c_str(), BM_Resample, K)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_Muparser/") + K.Name).c_str(), BM_Muparser, K)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();

  std::printf("\n");
  for (const TKind& K : Kinds()) {
    const auto Ours = Reporter.NsPerSample.find(std::string("BM_Resample/") + K.Name);
    const auto Theirs = Reporter.NsPerSample.find(std::string("BM_Muparser/") + K.Name);
    if (Ours == Reporter.NsPerSample.end() || Theirs == Reporter.NsPerSample.end())
      continue;
    std::printf("sampling %s: %.0f ns/sample, muparser %.0f ns/sample, ratio %.2f\n", K.Name, Ours->second,
                Theirs->second, Ours->second / Theirs->second);
  }
  return 0;
}

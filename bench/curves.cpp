// Resampling of formula curves, as while the view moves or an animation drives a variable: an
// explicit curve over a wide view (1920 x 1080 pixels zoomed out to 5 pixels per unit: 12,000
// samples), a parametric and a polar curve of about as many samples.
//
// Counters: "samples/s" (items per second), "ms/resample", and "eval_share", the part of a
// resample spent in EvalFormula (the same texts evaluated alone, divided by the resample time).
#include "eval/Eval.h"
#include "model/HeadlessServices.h"
#include "model/Page.h"
#include "model/kinds/curves.h"
#include "model/kinds/formulas.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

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

// The seconds EvalFormula takes for Texts, best of a few rounds.
double EvaluationSeconds(const std::vector<std::string>& Texts)
{
  double Best = 1e9;
  for (int Round = 0; Round < 5; ++Round) {
    const auto Start = std::chrono::steady_clock::now();
    for (const std::string& T : Texts) {
      float V = 0;
      benchmark::DoNotOptimize(EvalFormula(T, V));
      benchmark::DoNotOptimize(V);
    }
    Best = std::min(Best, std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
  }
  return Best;
}

// The texts of one pass as the formula road writes them, per free variable value.
std::vector<std::string> PassTexts(const QString& Formula, const QString& Var, const std::vector<float>& Values,
                                   bool Marked)
{
  const QString Substituted = TDCaculate::SubstituteNames(Formula, Var);
  const QString Open = Marked ? TDCaculate::ReplaceNameByText(Substituted, Var, QLatin1Char('@') + Var) : Substituted;
  std::vector<std::string> Texts;
  for (float V : Values)
    Texts.push_back((Marked ? TDCaculate::ReplaceAllByValue(Open, QLatin1Char('@') + Var, V)
                            : TDCaculate::ReplaceNameByValue(Open, Var, V))
                        .toStdString());
  return Texts;
}

// The free variable's values of a parametric or polar pass.
std::vector<float> StepValues(const TD2Curve& Curve)
{
  std::vector<float> Values;
  const float Step = (Curve.xMax - Curve.xMin) / Curve.PointCount;
  for (int I = 0; I <= Curve.PointCount; ++I)
    Values.push_back(static_cast<float>(Curve.xMin + I * static_cast<double>(Step)));
  return Values;
}

void Report(benchmark::State& State, TCurveBench& B, double EvalSeconds, int Evaluations)
{
  const double Samples = B.Curve->PointCount + 1;
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * Samples));
  State.counters["samples"] = Samples;
  State.counters["evaluations"] = Evaluations;
  State.counters["ms/resample"] = benchmark::Counter(State.iterations() / 1e3, benchmark::Counter::kIsRate |
                                                                                 benchmark::Counter::kInvert);
  State.counters["eval_ms"] = EvalSeconds * 1e3;
  State.counters["eval_share"] = benchmark::Counter(EvalSeconds * State.iterations(), benchmark::Counter::kIsRate);
}

void BM_ExplicitWideView(benchmark::State& State)
{
  TCurveBench B(CurveTypes::ExplicitX, QStringLiteral("SIN(x)*3+COS(2x)"), {}, QStringLiteral("x"),
                QStringLiteral("-1000"), QStringLiteral("1000"));
  for (auto _ : State)
    B.Curve->UpdateLines();
  std::vector<float> Values;
  for (const TVector4f& S : B.Curve->Samples)
    Values.push_back(S.X);
  const auto Texts = PassTexts(B.Curve->Expression, QStringLiteral("x"), Values, true);
  Report(State, B, EvaluationSeconds(Texts), static_cast<int>(Texts.size()));
}
BENCHMARK(BM_ExplicitWideView)->Unit(benchmark::kMillisecond);

void BM_Parametric(benchmark::State& State)
{
  TCurveBench B(CurveTypes::Parametric2D, QStringLiteral("3*SIN(2t)"), QStringLiteral("3*COS(3t)"), QStringLiteral("t"),
                QStringLiteral("0"), QStringLiteral("1200"));
  for (auto _ : State)
    B.Curve->UpdateLines();
  const std::vector<float> Values = StepValues(*B.Curve);
  auto Texts = PassTexts(B.Curve->xExpression, QStringLiteral("t"), Values, false);
  for (auto& T : PassTexts(B.Curve->Expression, QStringLiteral("t"), Values, false))
    Texts.push_back(T);
  for (auto& T : PassTexts(B.Curve->zExpression, QStringLiteral("t"), Values, false))
    Texts.push_back(T);
  Report(State, B, EvaluationSeconds(Texts), static_cast<int>(Texts.size()));
}
BENCHMARK(BM_Parametric)->Unit(benchmark::kMillisecond);

void BM_Polar(benchmark::State& State)
{
  TCurveBench B(CurveTypes::Polar, QStringLiteral("2+COS(5θ)"), {}, QStringLiteral("θ"), QStringLiteral("0"),
                QStringLiteral("600"));
  for (auto _ : State)
    B.Curve->UpdateLines();
  const std::vector<float> Values = StepValues(*B.Curve);
  const auto Texts = PassTexts(B.Curve->Expression, QStringLiteral("θ"), Values, false);
  Report(State, B, EvaluationSeconds(Texts), static_cast<int>(Texts.size()));
}
BENCHMARK(BM_Polar)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

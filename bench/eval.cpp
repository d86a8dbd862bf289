// EvalFormula against muparser on formula texts like those the curves hand over after
// substitution. One iteration evaluates the whole corpus once. muparser is measured twice:
// parsing a fresh text for every value, as our callers need, and evaluating formulas it has
// parsed before (with constant folding off, so that every operation is still carried out).
// The ratios are printed after the runs.
#include "eval/Eval.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each formula in our syntax and in muparser's.
struct TFormula {
  const char* Ours;
  const char* Muparser;
};

const std::vector<TFormula> Corpus = {
  {"2.5*SIN(1.25)+SQR(0.3)-LN(2)", "2.5*sin(1.25)+0.3^2-ln(2)"},
  {"3*1.7^3-2*1.7^2+0.5*1.7-4", "3*1.7^3-2*1.7^2+0.5*1.7-4"},
  {"0.25*1.3^4-1.3^3+2*1.3-0.75", "0.25*1.3^4-1.3^3+2*1.3-0.75"},
  {"((1.5+2)*(3-0.25))/((4.75-1)*(2+0.5))", "((1.5+2)*(3-0.25))/((4.75-1)*(2+0.5))"},
  {"2^0.5+1.2^3.5-0.8^(1/3)", "2^0.5+1.2^3.5-0.8^(1/3)"},
  {"1.5*COS(2*0.785398)+0.5*SIN(3*0.785398)", "1.5*cos(2*0.785398)+0.5*sin(3*0.785398)"},
  {"SQRT(1-SQR(0.6))*3", "sqrt(1-0.6^2)*3"},
  {"EXP(-SQR(0.35)/2)/SQRT(2*PI)", "exp(-(0.35^2)/2)/sqrt(2*_pi)"},
  {"ABS(0.37-0.5)+ARCTAN(1.25)", "abs(0.37-0.5)+atan(1.25)"},
  {"2*COS(1.047198)-COS(2*1.047198)", "2*cos(1.047198)-cos(2*1.047198)"},
  {"(1.234567^2+2.345678^2)^0.5", "(1.234567^2+2.345678^2)^0.5"},
  {"SIN(0.7)^2+COS(0.7)^2", "sin(0.7)^2+cos(0.7)^2"},
  {"SQR(1.25)/4+SQR(-0.75)/9-1", "1.25^2/4+(-0.75)^2/9-1"},
  {"LG(12.5)*TAN(0.3)-2.71828182845905*0.1", "log10(12.5)*tan(0.3)-2.71828182845905*0.1"},
};

void BM_EvalFormula(benchmark::State& State)
{
  for (auto _ : State) {
    for (const TFormula& Formula : Corpus) {
      float Value;
      benchmark::DoNotOptimize(EvalFormula(Formula.Ours, Value));
      benchmark::DoNotOptimize(Value);
    }
  }
  State.SetItemsProcessed(State.iterations() * static_cast<long>(Corpus.size()));
}
BENCHMARK(BM_EvalFormula);

void BM_MuparserFreshParse(benchmark::State& State)
{
  mu::Parser Parser;
  for (auto _ : State) {
    for (const TFormula& Formula : Corpus) {
      Parser.SetExpr(Formula.Muparser);
      benchmark::DoNotOptimize(Parser.Eval());
    }
  }
  State.SetItemsProcessed(State.iterations() * static_cast<long>(Corpus.size()));
}
BENCHMARK(BM_MuparserFreshParse);

void BM_MuparserPreParsed(benchmark::State& State)
{
  std::vector<std::unique_ptr<mu::Parser>> Parsers;
  for (const TFormula& Formula : Corpus) {
    Parsers.push_back(std::make_unique<mu::Parser>());
    // Without this the texts, which hold numbers only, fold to one constant when parsed.
    Parsers.back()->EnableOptimizer(false);
    Parsers.back()->SetExpr(Formula.Muparser);
    Parsers.back()->Eval();
  }
  for (auto _ : State) {
    for (const auto& Parser : Parsers)
      benchmark::DoNotOptimize(Parser->Eval());
  }
  State.SetItemsProcessed(State.iterations() * static_cast<long>(Corpus.size()));
}
BENCHMARK(BM_MuparserPreParsed);

// Both evaluators must agree on the corpus, or the comparison means nothing.
bool CorpusAgrees()
{
  bool Agrees = true;
  for (const TFormula& Formula : Corpus) {
    float Ours = 0;
    const bool Ok = EvalFormula(Formula.Ours, Ours);
    mu::Parser Parser;
    Parser.SetExpr(Formula.Muparser);
    const double Theirs = Parser.Eval();
    if (!Ok || Ours == 0 || std::fabs(Ours - Theirs) > 1e-6 * std::fabs(Theirs) + 1e-6) {
      std::fprintf(stderr, "corpus mismatch: %s = %g, %s = %g\n", Formula.Ours, Ours, Formula.Muparser, Theirs);
      Agrees = false;
    }
  }
  return Agrees;
}

// Shows the runs as usual and keeps each benchmark's time per iteration.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& Runs) override
  {
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& R : Runs)
      if (R.run_type == Run::RT_Iteration && !R.error_occurred)
        Seconds[R.run_name.function_name] = R.real_accumulated_time / static_cast<double>(R.iterations);
  }

  std::map<std::string, double> Seconds;
};

}  // namespace

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  if (!CorpusAgrees())
    return 1;
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();

  const auto Ours = Reporter.Seconds.find("BM_EvalFormula");
  const auto Fresh = Reporter.Seconds.find("BM_MuparserFreshParse");
  const auto PreParsed = Reporter.Seconds.find("BM_MuparserPreParsed");
  const auto End = Reporter.Seconds.end();
  if (Ours == End)
    return 0;
  const double PerFormula = 1e9 / static_cast<double>(Corpus.size());
  std::printf("\nEvalFormula: %.0f ns per formula\n", Ours->second * PerFormula);
  if (Fresh != End)
    std::printf("muparser, fresh parse: %.0f ns per formula; EvalFormula is %.2f times as fast (goal: 5)\n",
                Fresh->second * PerFormula, Fresh->second / Ours->second);
  if (PreParsed != End)
    std::printf("muparser, pre-parsed:  %.0f ns per formula; EvalFormula takes %.2f times as long\n",
                PreParsed->second * PerFormula, Ours->second / PreParsed->second);
  return 0;
}

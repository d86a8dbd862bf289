// Loading and saving a generated document of N free points and N segments, each segment joining
// two of the points, on headless services: the file is opened (unpacked, parsed, both passes,
// refreshed and recalculated) and saved (written, packed, through a temporary file). The counter
// "per object" is the time for one of the 2 N objects; equal figures for every N mean the time
// grows linearly.
#include "model/HeadlessServices.h"
#include "model/NumText.h"
#include "model/PackedForms.h"
#include "model/Page.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

// The packed document: points on a grid, then segment i from point i to point i + 1.
QByteArray GeneratedDocument(int N)
{
  QByteArray Xml = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Vexlor D2D3=\"2\">\r\n";
  for (int I = 0; I < N; ++I)
    Xml += "  <TDPoint Text=\"P" + QByteArray::number(I) + "\" x=\"" + QByteArray::number(I % 100) + "\" y=\"" +
           QByteArray::number(I / 100) + ".5\"/>\r\n";
  for (int I = 0; I < N; ++I)
    Xml += "  <TDLine2P Text=\"L" + QByteArray::number(I) + "\" StarPoint=\"" + QByteArray::number(I) +
           "\" EndPoint=\"" + QByteArray::number((I + 1) % N) + "\"/>\r\n";
  return CompressString(Xml + "</Vexlor>\r\n");
}

struct TBench {
  THeadlessServices Services;
  TPage Page;
  QTemporaryDir Dir;
  QString Generated = Dir.filePath("generated.vxl");
  QString Saved = Dir.filePath("saved.vxl");

  explicit TBench(int N)
  {
    CurrentPage = &Page;
    QFile File(Generated);
    if (File.open(QIODevice::WriteOnly))
      File.write(GeneratedDocument(N));
  }
  ~TBench()
  {
    Page.ClearAll();
    CurrentPage = nullptr;
  }
};

void PerObject(benchmark::State& State, int N)
{
  State.counters["per object"] =
      benchmark::Counter(2.0 * N, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Load(benchmark::State& State)
{
  const int N = static_cast<int>(State.range(0));
  TBench Bench(N);
  for (auto _ : State) {
    // Freeing the previous load is the page's and the scene's work, not the loader's.
    State.PauseTiming();
    Bench.Page.ClearAll();
    State.ResumeTiming();
    if (!Bench.Page.LoadFromFile(Bench.Generated, true) || Bench.Page.Count() != 2 * N)
      State.SkipWithError("the generated document did not load");
  }
  PerObject(State, N);
}

void BM_Save(benchmark::State& State)
{
  const int N = static_cast<int>(State.range(0));
  TBench Bench(N);
  if (!Bench.Page.LoadFromFile(Bench.Generated, true))
    State.SkipWithError("the generated document did not load");
  for (auto _ : State)
    if (!Bench.Page.SaveToFile(Bench.Saved))
      State.SkipWithError("the document was not saved");
  PerObject(State, N);
}

}  // namespace

BENCHMARK(BM_Load)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Fuzz target: any bytes as the content of a document file (older line form, XML or packed),
// opened into a page on headless services, replacing an empty page or merged into a page of two
// objects. The input's first byte chooses (bit 0 set: replace). Whatever loads must leave a
// consistent page, save to a document that loads and saves to the same text, and survive undo.
#include "model/HeadlessServices.h"
#include "model/History.h"
#include "model/Page.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

namespace {

struct TWorld {
  THeadlessServices Services;
  TPage Page;
  THistory History;
  QString File;
};
TWorld* World = nullptr;

void Check(bool Condition)
{
  if (!Condition)
    __builtin_trap();
}

void CheckConsistent(const TPage& Page)
{
  Check(!Page.Loading && Page.IndexBase == 0 && Page.LoadedElements.isEmpty());
  for (int I = 0; I < Page.Count(); ++I)
    Check(Page.Item(I)->Index == I && Page.Item(I)->ParentsExist());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication App(*argc, *argv);
  World = new TWorld;
  CurrentPage = &World->Page;
  // Of one length whatever the process number, so that runs with one seed take the same paths.
  World->File = QDir::temp().filePath(
      QStringLiteral("fuzz_loader_%1.vxl").arg(QCoreApplication::applicationPid(), 10, 10, QLatin1Char('0')));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0)
    return 0;
  const bool Replace = data[0] & 1;
  {
    QFile File(World->File);
    Check(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    File.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
  }
  TPage& Page = World->Page;
  if (!Replace)
    Page.LoadFromString("<Vexlor><T3DObj Text=\"a\" z=\"1\"/><T3DObj Text=\"b\"/></Vexlor>", true, false);
  Page.LoadFromFile(World->File, Replace);
  CheckConsistent(Page);

  const QByteArray Saved = Page.BuildXml()->SaveToBytes();
  TXmlDocument Xml;
  Check(static_cast<bool>(Xml.LoadFromBytes(Saved)));
  Page.ClearAll();
  Check(static_cast<bool>(Page.LoadFromXml(Xml, true)));
  CheckConsistent(Page);
  Check(Page.BuildXml()->SaveToBytes() == Saved);

  World->History.Step(-1);
  World->History.Step(+1);
  CheckConsistent(Page);
  Page.ClearAll();
  World->Services.AskedMessages.clear();
  return 0;
}

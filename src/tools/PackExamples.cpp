// Build step: packs the example documents of resources/examples into the form the program's
// resources hold (code page 936 XML, zlib, base64 lines). The sources are UTF-8 files declaring
// "UTF-8"; the packed documents declare "GB2312" as every document of the program does.
//
//   vexlor_pack_examples OUTPUT_FOLDER SOURCE.xml...   writes OUTPUT_FOLDER/SOURCE.vxl for each
#include "model/NumText.h"
#include "model/PackedForms.h"
#include "model/Xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER SOURCE.xml...\n", argv[0]);
    return 2;
  }
  const QString Output = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(Output);
  for (int I = 2; I < argc; ++I) {
    const QString Source = QString::fromLocal8Bit(argv[I]);
    QFile In(Source);
    if (!In.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "%s: cannot be read\n", argv[I]);
      return 1;
    }
    QString Text = QString::fromUtf8(In.readAll());
    Text.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"GB2312\""));
    const QByteArray Bytes = ToCP936(Text);
    if (FromCP936(Bytes) != Text) {
      std::fprintf(stderr, "%s: holds a character that code page 936 lacks\n", argv[I]);
      return 1;
    }
    TXmlDocument Check;
    if (!Check.LoadFromBytes(Bytes) || Check.Root().Name() != QLatin1String("Vexlor")) {
      std::fprintf(stderr, "%s: not a document of the program (XML with the root Vexlor)\n", argv[I]);
      return 1;
    }
    QFile Out(Output + QLatin1Char('/') + QFileInfo(Source).completeBaseName() + QStringLiteral(".vxl"));
    if (!Out.open(QIODevice::WriteOnly) || Out.write(CompressString(Bytes)) < 0) {
      std::fprintf(stderr, "%s: cannot be written\n", qPrintable(Out.fileName()));
      return 1;
    }
  }
  return 0;
}

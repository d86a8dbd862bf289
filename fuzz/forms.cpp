// Fuzz target: any bytes as a stored document in each of its forms. Unpacking, parsing, the
// embedded records and the older line form must fail cleanly; a document that parses must save
// to text that parses again to the same document.
#include "model/PackedForms.h"
#include "model/PropertyRecord.h"
#include "model/Xml.h"

#include <cstddef>
#include <cstdint>

namespace {

void ReadRecords(TXmlNode node) {
  for (TXmlNode child = node.FirstChild(); child; child = child.NextSibling()) {
    QStringList lines;
    TStoredPicture picture;
    ReadDefinedProperties(child, lines);
    if (ReadDefinedProperties(child, picture)) picture.FileBytes();
  }
}

void CheckDocument(const QByteArray& bytes) {
  TXmlDocument doc;
  if (!doc.LoadFromBytes(bytes)) return;
  ReadRecords(doc.Root());
  const QByteArray saved = doc.SaveToBytes();
  TXmlDocument again;
  if (!again.LoadFromBytes(saved) || again.SaveToBytes() != saved) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));

  QByteArray unpacked;
  const TUnpackStatus status = DecompressString(input, unpacked);
  if (status != TUnpackStatus::Ok && !unpacked.isEmpty()) __builtin_trap();
  if (status == TUnpackStatus::Ok) CheckDocument(unpacked);
  CheckDocument(input);

  QStringList lines;
  TStoredPicture picture;
  if (!DecodeStringsRecord(input, lines) && !lines.isEmpty()) __builtin_trap();
  if (DecodePictureRecord(input, picture)) {
    picture.FileBytes();
    if (EncodePictureRecord(picture).size() > input.size()) __builtin_trap();
  }

  TXmlDocument old;
  TOldGob::LoadTextFormat(input, old);
  old.SaveToBytes();
  TXmlDocument any;
  ReadDocumentContent(input, any);
  return 0;
}

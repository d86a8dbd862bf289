/*
 * Checks the reading of documents stored in three forms: zlib data written as base64 lines, an
 * older text of comma-ended pairs, and plain XML. The helpers at the top make reproducible input,
 * so that sizes and results can be stated exactly. The tests go from the inner steps outward:
 * packing and unpacking a string, dropping the mark line, parsing one old line, then recognising
 * the form of a whole file and reporting why a read failed.
 */
#include "model/PackedForms.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

QString Fixture(const char* name) { return QString(VEXLOR_TEST_FIXTURES "/forms/") + name; }

QByteArray ReadFixture(const char* name) {
  QFile f(Fixture(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

// Deterministic bytes that do not compress.
QByteArray Noise(int n, quint32 seed = 1) {
  QByteArray s(n, Qt::Uninitialized);
  for (char& c : s) {
    // The unsigned product wraps modulo 2^32 by definition, so the same seed gives the same bytes
    // everywhere. The top byte is taken because the low bits of such a generator repeat after
    // short periods.
    seed = seed * 1664525u + 1013904223u;
    c = char(seed >> 24);
  }
  return s;
}

QByteArray Unpacked(const QByteArray& packed) {
  QByteArray r;
  EXPECT_EQ(DecompressString(packed, r), TUnpackStatus::Ok);
  return r;
}

TEST(PackedText, RoundTrips) {
  QByteArray large;
  for (int i = 0; large.size() < (1 << 20); ++i) large += "<TDPoint Text=\"\xb5\xe3" + QByteArray::number(i) + "\"/>\r\n";
  const QByteArray texts[] = {QByteArray(), "a", "<?xml version=\"1.0\"?>\r\n<Vexlor/>\r\n", Noise(5000), large};
  for (const QByteArray& s : texts) EXPECT_EQ(Unpacked(CompressString(s)), s) << s.size();
}

TEST(PackedText, BreaksLinesAfterEvery76Characters) {
  // Incompressible input of n bytes packs to n + 11 zlib bytes; 103 give 152 base64 characters.
  const QByteArray two = CompressString(Noise(103));
  // 103 + 11 = 114 bytes make 38 groups of three, thus 152 characters, or two full lines of 76.
  // Each full line carries its own CR LF, also the last, which accounts for the 4.
  ASSERT_EQ(two.size(), 152 + 4);
  EXPECT_EQ(two.mid(76, 2), "\r\n");
  EXPECT_TRUE(two.endsWith("\r\n"));
  EXPECT_EQ(two.count('\n'), 2);

  const QByteArray partial = CompressString(Noise(100));  // 148 characters: the last line has no break
  EXPECT_EQ(partial.size(), 148 + 2);
  EXPECT_EQ(partial.mid(76, 2), "\r\n");
  EXPECT_FALSE(partial.endsWith("\r\n"));

  // Empty input still packs to a complete stream. That keeps an empty document apart from empty
  // packed text, which DamagedTextIsAFailure expects to be refused.
  EXPECT_EQ(CompressString(QByteArray()), "eJwDAAAAAAE=");
}

TEST(PackedText, SkipsCharactersOutsideTheAlphabet) {
  const QByteArray s = "<Vexlor D2D3=\"2\"/>";
  QByteArray packed = CompressString(s);
  packed.replace("\r\n", "");
  QByteArray noisy;
  // The extra characters land at different places within the base64 groups of four: a newline
  // after index 3, CR LF and a tab after 7, and at 20 both a space and a newline.
  for (int i = 0; i < packed.size(); ++i) {
    noisy += packed[i];
    if (i % 5 == 0) noisy += ' ';
    if (i % 17 == 3) noisy += "\n";
    if (i % 23 == 7) noisy += "\r\n\t";
  }
  EXPECT_EQ(Unpacked(noisy), s);
}

TEST(PackedText, DamagedTextIsAFailure) {
  const QByteArray packed = CompressString("<Vexlor><TDPoint x=\"1\"/><TDPoint x=\"2\"/></Vexlor>");
  QByteArray badChecksum = packed;
  // Swapping between A and B makes sure the character really changes. With no line break at the
  // end, the fourth character from the end opens the last base64 group, which holds at most the
  // last three bytes and so lies within zlib's four-byte checksum.
  badChecksum[badChecksum.size() - 4] = badChecksum[badChecksum.size() - 4] == 'A' ? 'B' : 'A';
  QByteArray badHeader = packed;
  badHeader[0] = 'X';
  const QByteArray cases[] = {
      QByteArray(),
      "   \r\n",
      "not a packed document at all",
      packed.left(packed.size() / 2),
      packed.left(packed.size() - 6),
      badChecksum,
      badHeader,
      QByteArray::fromHex("789c").toBase64() + Noise(300).toBase64(),
  };
  for (const QByteArray& c : cases) {
    // Old content in the result shows that a failure empties it instead of leaving what the caller
    // had.
    QByteArray r = "stale";
    EXPECT_EQ(DecompressString(c, r), TUnpackStatus::Damaged) << c.constData();
    EXPECT_TRUE(r.isEmpty());
  }
}

// Count zeros packed by zlib directly: a few hundred kilobytes for hundreds of megabytes.
QByteArray PackedZeros(qint64 count) {
  z_stream z{};
  EXPECT_EQ(deflateInit(&z, Z_BEST_SPEED), Z_OK);
  const QByteArray zeros(1 << 20, '\0');
  QByteArray packed;
  char out[1 << 16];
  for (qint64 total = 0; total < count; total += zeros.size()) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
    // The final block may be short. For a count of 1 MiB + 1 the first pass feeds 1048576 bytes
    // with Z_NO_FLUSH and the second feeds 1 byte with Z_FINISH, which closes the stream. The
    // count must be above zero, or the loop is not entered.
    z.avail_in = uInt(std::min<qint64>(zeros.size(), count - total));
    const bool last = total + zeros.size() >= count;
    // A full output buffer means deflate may hold more, so it is called again; space left over
    // means this block's input is used up.
    do {
      z.next_out = reinterpret_cast<Bytef*>(out);
      z.avail_out = sizeof out;
      deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      packed.append(out, qsizetype(sizeof out - z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return packed.toBase64();
}

// A line "Key: n kB" of /proc/self/status, in bytes; -1 when there is none.
qint64 StatusBytes(const char* key) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  // For the line "VmRSS:  5120 kB" the key is cut off, the rest is trimmed to "5120 kB", and the
  // first word gives 5120 * 1024 = 5242880.
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(qsizetype(strlen(key))).trimmed().split(' ').first().toLongLong() * 1024;
  return -1;
}

// Starts the peak of the resident memory afresh; false where the system does not allow it.
bool ResetPeakMemory() {
  QFile f("/proc/self/clear_refs");
  return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

TEST(PackedText, InflationStopsAtTheCap) {
  QByteArray r;
  EXPECT_EQ(DecompressString(PackedZeros(MaxUnpackedBytes + 1), r), TUnpackStatus::TooLarge);
  EXPECT_TRUE(r.isEmpty());
}

TEST(PackedText, InflationStaysWithinTheCap) {
  // Allowance for working memory besides the document. A refused text gets this alone, so
  // unpacking the last case, 64 MiB over the cap, in full before looking at its size would fail.
  const qint64 margin = qint64(16) << 20;
  const qint64 cases[] = {MaxUnpackedBytes - (qint64(1) << 20), MaxUnpackedBytes, MaxUnpackedBytes + (qint64(64) << 20)};
  for (const qint64 count : cases) {
    const QByteArray packed = PackedZeros(count);
    QByteArray r;
    // The reset comes after the packed text is built, so that the memory used in building it does
    // not count towards the peak.
    if (!ResetPeakMemory()) GTEST_SKIP() << "the peak of the resident memory cannot be reset here";
    const qint64 before = StatusBytes("VmRSS:");
    const TUnpackStatus status = DecompressString(packed, r);
    const qint64 peak = StatusBytes("VmHWM:");
    ASSERT_GT(before, 0);
    EXPECT_EQ(status, count <= MaxUnpackedBytes ? TUnpackStatus::Ok : TUnpackStatus::TooLarge) << count;
    EXPECT_EQ(r.size(), status == TUnpackStatus::Ok ? count : 0);
    EXPECT_LE(r.capacity(), count);
    // Refused, nothing is kept; read, only the document itself.
    EXPECT_LE(peak - before, (status == TUnpackStatus::Ok ? count : 0) + margin) << count;
  }
}

TEST(MarkLine, DroppedOnlyWhenFirst) {
  const QByteArray mark = PackedMarkLine;
  ASSERT_EQ(mark.size(), 76);
  // Besides dropping the mark, the result ends its lines in CR LF, adding a break to a last line
  // that had none.
  EXPECT_EQ(TOldGob::StripMarkLine(mark + "\r\nAAAA\r\nBBBB"), "AAAA\r\nBBBB\r\n");
  EXPECT_EQ(TOldGob::StripMarkLine(mark + "\nAAAA\n"), "AAAA\r\n");
  EXPECT_EQ(TOldGob::StripMarkLine("AAAA\r\nBBBB\r\n" + mark + "\r\n"), "AAAA\r\nBBBB\r\n" + mark + "\r\n");
  EXPECT_EQ(TOldGob::StripMarkLine(" " + mark + "\r\n"), " " + mark + "\r\n");
  EXPECT_EQ(TOldGob::StripMarkLine(QByteArray()), QByteArray());
}

struct TLineCase {
  const char* line;
  const char* name;
  QList<QPair<QString, QString>> attributes;
};

// A pair counts only once a comma ends it, so z=0 is lost without one; the same holds for the
// name. The key runs to the first "=" and the value to the next comma, which makes "y=a=b," the
// key y with the value a=b. An empty key is dropped and a repeated one kept.
TEST(OldForm, ParseLine) {
  const TLineCase cases[] = {
      {"TDPoint, x=1, y=2, z=0", "TDPoint", {{"x", "1"}, {"y", "2"}}},
      {"TDPoint, x=1, y=2, z=0,", "TDPoint", {{"x", "1"}, {"y", "2"}, {"z", "0"}}},
      {"  TDLine2P ,StarPoint = 0 ,EndPoint=1,", "TDLine2P", {{"StarPoint", "0"}, {"EndPoint", "1"}}},
      {"TDPoint", "", {}},
      {"TDPoint,", "TDPoint", {}},
      {"TDPoint, x=1, x=2, =3, y=a=b,", "TDPoint", {{"x", "1"}, {"x", "2"}, {"y", "a=b"}}},
      {"TDPoint, flag, x=1,", "TDPoint", {{"flag, x", "1"}}},  // the key runs to the "="
  };
  for (const TLineCase& c : cases) {
    TXmlDocument doc;
    // ParseLine renames the node it is given; the name Old shows that even a line without a comma
    // replaces it, with an empty name.
    TXmlNode node = doc.CreateRoot("Vexlor").AddChild("Old");
    TOldGob::ParseLine(QString::fromUtf8(c.line), node);
    EXPECT_EQ(node.Name(), c.name) << c.line;
    QList<QPair<QString, QString>> read;
    for (int i = 0; i < node.AttributeCount(); ++i) read.append({node.AttributeName(i), node.AttributeValue(i)});
    EXPECT_EQ(read, c.attributes) << c.line;
  }
}

TEST(OldForm, EveryPairOfALongLineIsRead) {
  QString line = "TDPoint,";
  for (int i = 0; i < 20000; ++i) line += QString(" k%1=%1,").arg(i);
  line += QString(2000, u',');
  TXmlDocument doc;
  TXmlNode node = doc.CreateRoot("Vexlor");
  TOldGob::ParseLine(line, node);
  EXPECT_EQ(node.AttributeCount(), 20000);
  EXPECT_EQ(node.AttributeByName("k19999"), "19999");
}

TEST(OldForm, FixtureGivesOneElementPerLine) {
  TXmlDocument xml;
  const TFormReadResult result = ReadDocumentFile(Fixture("old_form.vxl"), xml);
  ASSERT_TRUE(result);
  EXPECT_EQ(result.Form, TDocumentForm::OldText);
  const TXmlNode root = xml.Root();
  EXPECT_EQ(root.Name(), "Vexlor");
  EXPECT_EQ(root.AttributeByName("D2D3"), "3");  // first line "D2D3=3," is space mode
  const QList<TXmlNode> objects = root.Children();
  ASSERT_EQ(objects.size(), 3);  // the blank line makes none
  EXPECT_EQ(objects[0].Name(), "TDPoint");
  EXPECT_EQ(objects[0].AttributeByName("z"), "3");
  EXPECT_EQ(objects[1].AttributeByName("y"), "-1");
  EXPECT_FALSE(objects[1].HasAttribute("z"));  // that line ends without a comma
  EXPECT_EQ(objects[2].Name(), "TDLine2P");
  EXPECT_EQ(objects[2].AttributeByName("Text"), QString::fromUtf8("线段AB"));
  EXPECT_EQ(objects[2].AttributeByName("EndPoint"), "1");
}

// The key may stand anywhere in the first line, and the first one wins. That line gives only the
// mode, so one object remains under the root.
TEST(OldForm, ModeIsTheDigitOfTheKey) {
  const struct {
    const char* first;
    const char* mode;
  } cases[] = {{"D2D3=2", "2"}, {"D2D3=3,", "3"}, {"  D2D3=3  ", "3"}, {"xD2D3=2,", "2"}, {"D2D3=3 D2D3=2", "3"}};
  for (const auto& c : cases) {
    TXmlDocument xml;
    TOldGob::LoadTextFormat(QByteArray(c.first) + "\r\nTDPoint, x=1,\r\n", xml);
    EXPECT_EQ(xml.Root().AttributeByName("D2D3"), c.mode) << c.first;
    EXPECT_EQ(xml.Root().ChildCount(), 1);
  }
}

// The old form's key takes precedence over the XML declaration, so a first line with both counts
// as old text. With neither, the content is taken as packed, even where it looks like XML. Only
// the form is compared.
TEST(FormDetection, FirstLineDecides) {
  const struct {
    QByteArray content;
    TDocumentForm form;
  } cases[] = {
      {"D2D3=2\r\n", TDocumentForm::OldText},
      {"<?xml version=\"1.0\"?> D2D3=2\r\n<Vexlor/>", TDocumentForm::OldText},
      {"<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Vexlor D2D3=\"2\"/>\r\n", TDocumentForm::Xml},
      {"<Vexlor/>\r\n", TDocumentForm::Packed},
      {"<Vexlor/>\r\nD2D3=2\r\n", TDocumentForm::Packed},
      {CompressString("<Vexlor/>"), TDocumentForm::Packed},
  };
  for (const auto& c : cases) {
    TXmlDocument xml;
    EXPECT_EQ(ReadDocumentContent(c.content, xml).Form, c.form) << c.content.constData();
  }
}

// The plain file is hand-written in the readable layout; the packed ones hold the same text, one
// of them after the marker line.
TEST(FormDetection, EachFixtureFormOpensToTheSameDocument) {
  const QByteArray layout = ReadFixture("plain.vxl");
  const struct {
    const char* file;
    TDocumentForm form;
  } cases[] = {{"plain.vxl", TDocumentForm::Xml},
               {"packed.vxl", TDocumentForm::Packed},
               {"packed_marked.vxl", TDocumentForm::Packed}};
  // The one document is reused for all three reads, so each must replace what the last one left.
  TXmlDocument packed;
  for (const auto& c : cases) {
    const TFormReadResult result = ReadDocumentFile(Fixture(c.file), packed);
    ASSERT_TRUE(result) << c.file;
    EXPECT_EQ(result.Form, c.form) << c.file;
    EXPECT_EQ(packed.SaveToBytes(), layout) << c.file;
  }

  const QList<TXmlNode> objects = packed.Root().Children();
  ASSERT_EQ(objects.size(), 4);
  EXPECT_EQ(packed.Root().AttributeByName("d2d3"), "2");
  EXPECT_EQ(objects[1].AttributeByName("x"), "4");
  EXPECT_EQ(objects[2].AttributeByName("Text"), QString::fromUtf8("线段AB"));
  EXPECT_EQ(objects[3].Name(), "TDText");
  EXPECT_FALSE(objects[3].FindChild("DefinedProperties").IsNull());
}

TEST(FormDetection, FailuresSayWhy) {
  const QString dir = QString(VEXLOR_TEST_OUTPUT_DIR);
  // An empty path counts as missing, while a directory exists but cannot be read as a file.
  const struct {
    QString file;
    TFormFailure failure;
  } cases[] = {
      {Fixture("no_such_file.vxl"), TFormFailure::Missing},
      {QString(), TFormFailure::Missing},
      {dir, TFormFailure::Unreadable},
      {Fixture("empty.vxl"), TFormFailure::Empty},
      {Fixture("truncated.vxl"), TFormFailure::NotUnpacked},
      {Fixture("bad_stream.vxl"), TFormFailure::NotUnpacked},
      {Fixture("malformed.vxl"), TFormFailure::NotParsed},
  };
  for (const auto& c : cases) {
    TXmlDocument xml;
    // A root made beforehand shows that a failed read leaves the document empty, not with its
    // former content.
    xml.CreateRoot("Open");
    EXPECT_EQ(ReadDocumentFile(c.file, xml).Failure, c.failure) << c.file.toStdString();
    EXPECT_TRUE(xml.Root().IsNull());
  }
  TXmlDocument xml;
  EXPECT_EQ(ReadDocumentFile(Fixture("packed.vxl"), xml).Failure, TFormFailure::None);
}

// Both texts unpack without error and fail only as XML, one being empty and the other unclosed, so
// the reason is NotParsed and not NotUnpacked.
TEST(FormDetection, PackedTextThatIsNoDocument) {
  TXmlDocument xml;
  EXPECT_EQ(ReadDocumentContent(CompressString(QByteArray()), xml).Failure, TFormFailure::NotParsed);
  EXPECT_EQ(ReadDocumentContent(CompressString("<Vexlor>"), xml).Failure, TFormFailure::NotParsed);
}

TEST(FormDetection, Messages) {
  EXPECT_EQ(FormFailureMessage(TFormFailure::Missing, "a/b.vxl"), QString::fromUtf8("文件:\"a/b.vxl\"不存在"));
  EXPECT_EQ(FormFailureMessage(TFormFailure::None, "a"), QString());
  for (TFormFailure f : {TFormFailure::Unreadable, TFormFailure::Empty, TFormFailure::TooLarge,
                         TFormFailure::NotUnpacked, TFormFailure::NotParsed})
    EXPECT_TRUE(FormFailureMessage(f, "x.vxl").startsWith(QString::fromUtf8("文件:\"x.vxl\""))) << int(f);
}

}  // namespace

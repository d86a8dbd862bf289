#include "model/PackedForms.h"

#include "model/NumText.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <zlib.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int InflatePiece = 16384;

// Lines split at CR LF, CR or LF; a break at the very end starts no further line.
template <typename Text>
QList<Text> SplitLines(const Text& s) {
  QList<Text> lines;
  qsizetype start = 0;
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (s[i] != '\r' && s[i] != '\n') continue;
    lines.append(s.mid(start, i - start));
    if (s[i] == '\r' && i + 1 < n && s[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.append(s.mid(start));
  return lines;
}

QByteArray FirstLine(const QByteArray& s) {
  qsizetype end = 0;
  while (end < s.size() && s[end] != '\r' && s[end] != '\n') ++end;
  return s.left(end);
}

uint Code(char c) { return uchar(c); }
uint Code(QChar c) { return c.unicode(); }

// Without the characters up to and including the space at both ends.
template <typename Text>
Text Trim(const Text& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && Code(s[b]) <= ' ') ++b;
  while (e > b && Code(s[e - 1]) <= ' ') --e;
  return s.mid(b, e - b);
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
         c == '=';
}

// Position of the first "D2D3=2" or "D2D3=3", -1 when there is none.
qsizetype ModeKeyAt(const QByteArray& line) {
  const qsizetype two = line.indexOf("D2D3=2");
  const qsizetype three = line.indexOf("D2D3=3");
  if (two < 0) return three;
  if (three < 0) return two;
  return std::min(two, three);
}

TFormFailure ParseXmlBytes(const QByteArray& bytes, TXmlDocument& xml) {
  return xml.LoadFromBytes(bytes) ? TFormFailure::None : TFormFailure::NotParsed;
}

}  // namespace

QByteArray Base64Lines(const QByteArray& data, int lineLength, const QByteArray& separator, bool breakAfterLast) {
  const QByteArray base64 = data.toBase64();
  QByteArray r;
  r.reserve(base64.size() + (base64.size() / lineLength + 1) * separator.size());
  for (qsizetype i = 0; i < base64.size(); i += lineLength) {
    if (i > 0) r += separator;
    r += base64.mid(i, lineLength);
  }
  if (breakAfterLast && !base64.isEmpty() && base64.size() % lineLength == 0) r += separator;
  return r;
}

QByteArray DecodeBase64Skipping(const QByteArray& text) {
  QByteArray base64;
  base64.reserve(text.size());
  for (const char c : text)
    if (IsBase64Char(c)) base64 += c;
  return QByteArray::fromBase64(base64);
}

QByteArray CompressString(const QByteArray& s) {
  uLongf packedSize = compressBound(uLong(s.size()));
  QByteArray packed(qsizetype(packedSize), Qt::Uninitialized);
  const int rc = compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                           reinterpret_cast<const Bytef*>(s.constData()), uLong(s.size()), Z_DEFAULT_COMPRESSION);
  if (rc != Z_OK) return {};
  packed.truncate(qsizetype(packedSize));

  return Base64Lines(packed, Base64LineLength, "\r\n", true);
}

namespace {
// Inflates packed in pieces, handing each to Take (or only counting them when Take is empty); stops
// with TooLarge once more than MaxUnpackedBytes came out. Size := the bytes that came out.
TUnpackStatus Inflate(const QByteArray& packed, const std::function<void(const char*, qsizetype)>& Take,
                      qint64& Size) {
  Size = 0;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return TUnpackStatus::Damaged;
  const auto* next = reinterpret_cast<const Bytef*>(packed.constData());
  qsizetype left = packed.size();
  char piece[InflatePiece];
  int rc = Z_OK;
  TUnpackStatus status = TUnpackStatus::Ok;
  while (rc != Z_STREAM_END) {
    if (z.avail_in == 0 && left > 0) {
      const qsizetype take = std::min<qsizetype>(left, qsizetype(1) << 30);
      z.next_in = const_cast<Bytef*>(next);
      z.avail_in = uInt(take);
      next += take;
      left -= take;
    }
    z.next_out = reinterpret_cast<Bytef*>(piece);
    z.avail_out = sizeof piece;
    rc = inflate(&z, Z_NO_FLUSH);
    const qsizetype produced = qsizetype(sizeof piece - z.avail_out);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      status = TUnpackStatus::Damaged;  // corrupt data, or the input ends before the stream does
      break;
    }
    if (Size + produced > MaxUnpackedBytes) {
      status = TUnpackStatus::TooLarge;
      break;
    }
    Size += produced;
    if (Take) Take(piece, produced);
  }
  inflateEnd(&z);
  return status;
}
}  // namespace

// Two passes: the first only measures, so that the buffer is allocated once at its final size
// (grown by appending it would pass through about twice the cap) and a stream that inflates past
// the cap is refused without allocating anything.
TUnpackStatus DecompressString(const QByteArray& s, QByteArray& r) {
  r.clear();
  const QByteArray packed = DecodeBase64Skipping(s);
  qint64 size = 0;
  TUnpackStatus status = Inflate(packed, {}, size);
  if (status != TUnpackStatus::Ok) return status;
  r.reserve(qsizetype(size));
  status = Inflate(packed, [&r](const char* piece, qsizetype n) { r.append(piece, n); }, size);
  if (status != TUnpackStatus::Ok) r = QByteArray();
  return status;
}

bool TOldGob::IsTextFormat(const QByteArray& content) { return ModeKeyAt(Trim(FirstLine(content))) >= 0; }

bool TOldGob::IsXmlFormat(const QByteArray& content) { return Trim(FirstLine(content)).contains("?xml"); }

void TOldGob::LoadTextFormat(const QByteArray& content, TXmlDocument& xml) {
  TXmlNode root = xml.CreateRoot(QStringLiteral("Vexlor"));
  // The mode is the digit of the "D2D3=" key that the detection found.
  const QByteArray first = Trim(FirstLine(content));
  const qsizetype key = ModeKeyAt(first);
  if (key >= 0) root.SetAttribute(QStringLiteral("D2D3"), QString(QChar(first[key + 5])));
  const QList<QString> lines = SplitLines(FromCP936(content));
  for (qsizetype i = 1; i < lines.size(); ++i)
    if (!Trim(lines[i]).isEmpty()) ParseLine(lines[i], root.AddChild(QString()));
}

TFormFailure TOldGob::LoadPackedFile(const QByteArray& content, TXmlDocument& xml) {
  xml.Clear();
  QByteArray bytes;
  if (DecompressString(StripMarkLine(content), bytes) != TUnpackStatus::Ok) return TFormFailure::NotUnpacked;
  return ParseXmlBytes(bytes, xml);
}

void TOldGob::ParseLine(const QString& line, TXmlNode node) {
  const qsizetype comma = line.indexOf(u',');
  node.SetName(comma < 0 ? QString() : Trim(line.left(comma)));
  if (comma < 0) return;
  // The rest of the line from Pos on; the next "=" is remembered, so a long line is read in
  // linear time.
  qsizetype pos = comma + 1;
  qsizetype eq = line.indexOf(u'=', pos);
  while (line.indexOf(u',', pos) >= 0) {
    if (eq >= 0 && eq < pos) eq = line.indexOf(u'=', pos);
    QString key;
    if (eq >= 0) {
      key = Trim(line.mid(pos, eq - pos));
      pos = eq + 1;
    }
    const qsizetype end = line.indexOf(u',', pos);
    if (end < 0) break;  // the pair's value has no comma after it
    const QString value = Trim(line.mid(pos, end - pos));
    pos = end + 1;
    // A key that no attribute can carry is dropped; of repeated keys, reading finds the first.
    if (!key.isEmpty()) node.AppendAttribute(key, value);
  }
}

QByteArray TOldGob::StripMarkLine(const QByteArray& s) {
  QList<QByteArray> lines = SplitLines(s);
  if (!lines.isEmpty() && lines.first() == PackedMarkLine) lines.removeFirst();
  QByteArray r;
  r.reserve(s.size() + 2);
  for (const QByteArray& line : lines) {
    r += line;
    r += "\r\n";
  }
  return r;
}

TFormReadResult ReadDocumentContent(const QByteArray& content, TXmlDocument& xml) {
  xml.Clear();
  TFormReadResult result;
  if (content.isEmpty()) {
    result.Failure = TFormFailure::Empty;
    return result;
  }
  if (content.size() > MaxDocumentFileBytes) {
    result.Failure = TFormFailure::TooLarge;
    return result;
  }
  if (TOldGob::IsTextFormat(content)) {
    result.Form = TDocumentForm::OldText;
    TOldGob::LoadTextFormat(content, xml);
  } else if (TOldGob::IsXmlFormat(content)) {
    result.Form = TDocumentForm::Xml;
    result.Failure = ParseXmlBytes(content, xml);
  } else {
    result.Form = TDocumentForm::Packed;
    result.Failure = TOldGob::LoadPackedFile(content, xml);
  }
  return result;
}

TFormReadResult ReadDocumentFile(const QString& fileName, TXmlDocument& xml) {
  xml.Clear();
  TFormReadResult result;
  const QFileInfo info(fileName);
  if (fileName.isEmpty() || !info.exists()) {
    result.Failure = TFormFailure::Missing;
    return result;
  }
  QFile file(fileName);
  if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
    result.Failure = TFormFailure::Unreadable;
    return result;
  }
  // Read in pieces: QIODevice::read(n) reserves n bytes at once, whatever the file's size.
  QByteArray content;
  char piece[65536];
  qint64 n = 0;
  while (content.size() <= MaxDocumentFileBytes && (n = file.read(piece, sizeof piece)) > 0) content.append(piece, n);
  if (file.error() != QFileDevice::NoError) {
    result.Failure = TFormFailure::Unreadable;
    return result;
  }
  return ReadDocumentContent(content, xml);
}

QString FormFailureMessage(TFormFailure failure, const QString& fileName) {
  const QString file = QStringLiteral("文件:\"") + fileName + QStringLiteral("\"");
  switch (failure) {
    case TFormFailure::None: return {};
    case TFormFailure::Missing: return file + QStringLiteral("不存在");
    case TFormFailure::Unreadable: return file + QStringLiteral("无法读取");
    case TFormFailure::Empty: return file + QStringLiteral("是空文件");
    case TFormFailure::TooLarge: return file + QStringLiteral("太大，无法打开");
    case TFormFailure::NotUnpacked: return file + QStringLiteral("已损坏，无法解压");
    case TFormFailure::NotParsed: return file + QStringLiteral("不是有效的文档，无法读取");
  }
  return {};
}

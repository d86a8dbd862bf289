/*
 * Turns line lists and pictures into a byte record, kept as base64 text in a child element of an
 * XML node, and back. Writing encodes the value first, then replaces the child and breaks the text
 * to suit its depth; reading finds the child, decodes the base64 and parses the bytes front to
 * back. The parsers fill local values and hand them over only after the last check, so a failure
 * leaves the caller's output empty. A picture stays in its stored form throughout, and the length
 * in front of its file is interpreted only to check that form or to take the file out.
 */
#include "model/PropertyRecord.h"

#include "model/NumText.h"
#include "model/PackedForms.h"

#include <QtEndian>

namespace {

// Value type bytes of the record.
constexpr char ValueNull = 0;  // ends a list
constexpr char ValueList = 1;
constexpr char ValueString = 6;  // ASCII, one length byte
constexpr char ValueBinary = 10;
constexpr char ValueLongString = 12;  // ASCII, four length bytes
constexpr char ValueUtf8String = 20;

const QString DefinedPropertiesName = QStringLiteral("DefinedProperties");
const QByteArray StringsName = "Strings";
const QByteArray DataName = "Data";

// Graphic classes whose stored form is a length and then the file.
bool HasFileLength(const QString& className) {
  return className == u"TBitmap" || className == u"TJPEGImage";
}

void PutLength(QByteArray& out, quint32 n) {
  char bytes[4];
  qToLittleEndian(n, bytes);
  out.append(bytes, 4);
}

// The size goes into one byte, so a longer name would be stored modulo 256 and the reader would
// lose its place. Callers stay within 255: the fixed names, short lines, and class names cut to
// MaxClassNameLength.
void PutShortName(QByteArray& out, const QByteArray& name) {
  out += char(uchar(name.size()));
  out += name;
}

// Reads the record front to back; every read is checked against what remains.
class TRecordReader {
public:
  explicit TRecordReader(const QByteArray& data) : Data(data) {}

  qsizetype Remaining() const { return Data.size() - Pos; }

  bool Byte(uchar& b) {
    if (Remaining() < 1) return false;
    b = uchar(Data[Pos++]);
    return true;
  }
  bool Length(quint32& n) {
    if (Remaining() < 4) return false;
    n = qFromLittleEndian<quint32>(Data.constData() + Pos);
    Pos += 4;
    return true;
  }
  // n is 64 bits wide so that any four-byte length keeps its value and simply fails against
  // Remaining(). On failure neither Pos nor out changes.
  bool Bytes(qint64 n, QByteArray& out) {
    if (n < 0 || n > Remaining()) return false;
    out = Data.mid(Pos, qsizetype(n));
    Pos += qsizetype(n);
    return true;
  }
  bool ShortBytes(QByteArray& out) {
    uchar n = 0;
    return Byte(n) && Bytes(n, out);
  }
  // The property name, compared exactly.
  bool Name(const QByteArray& expected) {
    QByteArray name;
    return ShortBytes(name) && name == expected;
  }

private:
  // A reference, not a copy: the array must outlive the reader.
  const QByteArray& Data;
  qsizetype Pos = 0;
};

// Bytes below 0x80 read the same either way; a single higher byte sends the whole text through the
// code page.
QString AnsiText(const QByteArray& bytes) {
  for (const char c : bytes)
    if (uchar(c) >= 0x80) return FromCP936(bytes);
  return QString::fromLatin1(bytes);
}

bool IsAscii(const QString& s) {
  for (const QChar c : s)
    if (c.unicode() >= 0x80) return false;
  return true;
}

// Checks the stored form of a graphic of a known class against its own lengths.
bool StoredFormFits(const QString& className, const QByteArray& stored) {
  if (className == u"TIcon") return true;
  if (!HasFileLength(className) && className != u"TMetafile") return true;  // kept unread
  if (stored.size() < 4) return false;
  // The two lengths count differently. A 100-byte bitmap file is stored as 104 bytes with length
  // 100; a metafile of that size also takes 104 bytes, but its length is 104 because it includes
  // its own four bytes. Spare bytes after the counted ones are accepted.
  const qint64 n = qFromLittleEndian<quint32>(stored.constData());
  if (className == u"TMetafile") return n >= 4 && n <= stored.size();
  return n <= stored.size() - 4;
}

TXmlNode ReplaceDefinedProperties(TXmlNode owner) {
  if (TXmlNode old = owner.FindChild(DefinedPropertiesName)) owner.RemoveChild(old);
  return owner.AddChild(DefinedPropertiesName);
}

void WriteRecord(TXmlNode owner, const QByteArray& record) {
  TXmlNode node = ReplaceDefinedProperties(owner);
  // The child must already be in the tree, since its depth sets the indentation: depth 2 gives CR
  // LF and four spaces.
  const QByteArray separator = "\r\n" + QByteArray(2 * node.Depth(), ' ');
  node.SetText(QString::fromLatin1(Base64Lines(record, Base64LineLength, separator, false)));
}

// The record of Owner's element; false when there is none.
bool RecordOf(TXmlNode owner, QByteArray& record) {
  const TXmlNode node = owner.FindChild(DefinedPropertiesName);
  if (!node) return false;
  record = DecodeBase64Skipping(node.Text().toLatin1());
  return true;
}

}  // namespace

QByteArray TStoredPicture::FileBytes() const {
  // This check guarantees the four length bytes read below, and a metafile length of at least 4,
  // without which the unsigned subtraction would wrap.
  if (!StoredFormFits(ClassName, Stored)) return {};
  if (ClassName == u"TIcon") return Stored;
  if (HasFileLength(ClassName)) return Stored.mid(4, qFromLittleEndian<quint32>(Stored.constData()));
  if (ClassName == u"TMetafile") return Stored.mid(4, qFromLittleEndian<quint32>(Stored.constData()) - 4);
  return {};
}

TStoredPicture TStoredPicture::FromFile(const QString& className, const QByteArray& file) {
  TStoredPicture picture;
  picture.ClassName = className;
  if (HasFileLength(className)) {
    PutLength(picture.Stored, quint32(file.size()));
  } else if (className == u"TMetafile") {
    PutLength(picture.Stored, quint32(file.size() + 4));
  }
  picture.Stored += file;
  return picture;
}

QByteArray EncodeStringsRecord(const QStringList& lines) {
  QByteArray out;
  PutShortName(out, StringsName);
  out += ValueList;
  for (const QString& line : lines) {
    // The content picks the form: "ab" becomes 6, 2, 'a', 'b'; 256 ASCII characters need the
    // four-byte length; one character beyond ASCII makes the whole line UTF-8, however short.
    if (IsAscii(line)) {
      const QByteArray bytes = line.toLatin1();
      if (bytes.size() <= 255) {
        out += ValueString;
        PutShortName(out, bytes);
      } else {
        out += ValueLongString;
        PutLength(out, quint32(bytes.size()));
        out += bytes;
      }
    } else {
      const QByteArray bytes = line.toUtf8();
      out += ValueUtf8String;
      PutLength(out, quint32(bytes.size()));
      out += bytes;
    }
  }
  // No count is stored, so the reader depends on this byte to find the end.
  out += ValueNull;
  return out;
}

QByteArray EncodePictureRecord(const TStoredPicture& picture) {
  // Cut to the limit that DecodePictureRecord enforces, or the record could not be read back.
  const QByteArray className = picture.ClassName.toLatin1().left(TStoredPicture::MaxClassNameLength);
  QByteArray out;
  PutShortName(out, DataName);
  out += ValueBinary;
  // Covers everything after itself: "TBitmap" with 104 stored bytes gives 1 + 7 + 104 = 112.
  PutLength(out, quint32(1 + className.size() + picture.Stored.size()));
  PutShortName(out, className);
  out += picture.Stored;
  return out;
}

bool DecodeStringsRecord(const QByteArray& record, QStringList& lines) {
  lines.clear();
  TRecordReader in(record);
  uchar type = 0;
  if (!in.Name(StringsName) || !in.Byte(type) || type != ValueList) return false;
  QStringList read;
  while (true) {
    if (!in.Byte(type)) return false;  // the list has no end
    if (type == ValueNull) break;
    QByteArray bytes;
    quint32 n = 0;
    switch (type) {
      case ValueString:
        if (!in.ShortBytes(bytes)) return false;
        read.append(AnsiText(bytes));
        break;
      case ValueLongString:
        if (!in.Length(n) || !in.Bytes(n, bytes)) return false;
        read.append(AnsiText(bytes));
        break;
      case ValueUtf8String:
        if (!in.Length(n) || !in.Bytes(n, bytes)) return false;
        read.append(QString::fromUtf8(bytes));
        break;
      // The size of an unknown value cannot be told, so it cannot be skipped and the whole list is
      // refused.
      default: return false;
    }
  }
  lines = read;
  return true;
}

bool DecodePictureRecord(const QByteArray& record, TStoredPicture& picture) {
  picture = {};
  TRecordReader in(record);
  uchar type = 0;
  quint32 n = 0;
  QByteArray value;
  if (!in.Name(DataName) || !in.Byte(type) || type != ValueBinary || !in.Length(n) || !in.Bytes(n, value))
    return false;
  TRecordReader inner(value);
  QByteArray className;
  if (!inner.ShortBytes(className) || className.size() > TStoredPicture::MaxClassNameLength) return false;
  TStoredPicture read;
  read.ClassName = QString::fromLatin1(className);
  if (!inner.Bytes(inner.Remaining(), read.Stored)) return false;
  if (!StoredFormFits(read.ClassName, read.Stored)) return false;
  // Without a class name nothing tells how to interpret the bytes, so an empty picture keeps none.
  if (read.IsEmpty()) read.Stored.clear();
  picture = read;
  return true;
}

void WriteDefinedProperties(TXmlNode owner, const QStringList& lines) {
  if (!lines.isEmpty()) WriteRecord(owner, EncodeStringsRecord(lines));
}

void WriteDefinedProperties(TXmlNode owner, const TStoredPicture& picture) {
  if (!picture.IsEmpty()) WriteRecord(owner, EncodePictureRecord(picture));
}

bool ReadDefinedProperties(TXmlNode owner, QStringList& lines) {
  lines.clear();
  QByteArray record;
  return !RecordOf(owner, record) || DecodeStringsRecord(record, lines);
}

bool ReadDefinedProperties(TXmlNode owner, TStoredPicture& picture) {
  picture = {};
  QByteArray record;
  return !RecordOf(owner, record) || DecodePictureRecord(record, picture);
}

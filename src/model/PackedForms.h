// The forms a document file can take: packed (zlib, then base64 lines), plain XML, and the older
// line-per-object form; and the detection that turns a file into its XML document.
#pragma once

#include "model/Xml.h"

#include <QByteArray>
#include <QString>

// Line length of stored base64 text.
inline constexpr int Base64LineLength = 76;

// Base64 of Data broken into lines of LineLength characters: Separator after every full line
// but the last; after the last full one too when BreakAfterLast.
QByteArray Base64Lines(const QByteArray& data, int lineLength, const QByteArray& separator, bool breakAfterLast);
// The bytes of base64 text, skipping every character outside the alphabet (line breaks and
// spaces included).
QByteArray DecodeBase64Skipping(const QByteArray& text);

// Packed text of S: zlib at its default level, then base64 with CR LF after every 76 characters
// (after the last group too when the length is a multiple of 76).
QByteArray CompressString(const QByteArray& s);

enum class TUnpackStatus {
  Ok,
  Damaged,   // not base64 of a complete, intact zlib stream
  TooLarge,  // inflates to more than MaxUnpackedBytes
};

inline constexpr qint64 MaxUnpackedBytes = qint64(256) * 1024 * 1024;

// R := the bytes unpacked from the packed text S. Every character outside the base64 alphabet is
// skipped. On failure R is empty.
TUnpackStatus DecompressString(const QByteArray& s, QByteArray& r);

// The line a packed file may begin with; it is no part of the document.
inline constexpr char PackedMarkLine[] =
    "eJzFV99v21QUfkfif7D8BJuS2tc4kjxJrdZxFhbKtplP16q2+Q2uZJzHTl26S2QMRD6BSMVrE999";

enum class TDocumentForm { OldText, Xml, Packed };

enum class TFormFailure {
  None,
  Missing,      // no such file
  Unreadable,   // cannot be opened or read
  Empty,        // no bytes at all
  TooLarge,     // more than MaxDocumentFileBytes
  NotUnpacked,  // packed form that does not unpack
  NotParsed,    // the XML text is not a well-formed document with a root element
};

inline constexpr qint64 MaxDocumentFileBytes = qint64(256) * 1024 * 1024;

struct TFormReadResult {
  TFormFailure Failure = TFormFailure::None;
  TDocumentForm Form = TDocumentForm::Packed;  // meaningful once the content was read
  explicit operator bool() const { return Failure == TFormFailure::None; }
};

// Converter of the document forms; it keeps no state. Every operation that the file-based forms
// offer works on the file's content, which the caller reads once.
class TOldGob {
public:
  // The first line, trimmed, contains "D2D3=2" or "D2D3=3".
  static bool IsTextFormat(const QByteArray& content);
  // The first line, trimmed, contains "?xml".
  static bool IsXmlFormat(const QByteArray& content);
  // The older line form into Xml: root "Vexlor" with "D2D3" and one element per non-blank line.
  static void LoadTextFormat(const QByteArray& content, TXmlDocument& xml);
  // The packed form into Xml, the marker line dropped. Answers NotUnpacked or NotParsed on failure.
  static TFormFailure LoadPackedFile(const QByteArray& content, TXmlDocument& xml);
  // One line of the older form, "ClassName, key=value, key=value,", into Node.
  static void ParseLine(const QString& line, TXmlNode node);
  // S without its first line when that is the marker line; every line followed by CR LF.
  static QByteArray StripMarkLine(const QByteArray& s);
};

// Detects the form of the content (older line form first, then "?xml", else packed) and reads it
// into Xml. On failure Xml is left empty.
TFormReadResult ReadDocumentContent(const QByteArray& content, TXmlDocument& xml);
// Reads the file once, then as ReadDocumentContent.
TFormReadResult ReadDocumentFile(const QString& fileName, TXmlDocument& xml);

// The message box text for a failure to open FileName.
QString FormFailureMessage(TFormFailure failure, const QString& fileName);

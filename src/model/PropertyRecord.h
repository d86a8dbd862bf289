// The embedded objects of texts and pictures: one property record, base64 in the child element
// "DefinedProperties" of the object's element. The record is a length-prefixed property name,
// "Strings" (a line list) or "Data" (a picture), followed by its value; lengths are little-endian.
#pragma once

#include "model/Xml.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A picture as stored: the class name of its graphic and the graphic's stored form, kept byte for
// byte so that saving writes the record that was read.
struct TStoredPicture {
  static constexpr int MaxClassNameLength = 63;

  QString ClassName;  // "TBitmap", "TJPEGImage", "TIcon" or "TMetafile"; '' for no graphic
  QByteArray Stored;

  bool IsEmpty() const { return ClassName.isEmpty(); }
  // The BMP, JPEG, icon or metafile bytes inside the stored form; '' for an unknown class.
  QByteArray FileBytes() const;
  // The stored form of a graphic of that class made from its file bytes.
  static TStoredPicture FromFile(const QString& className, const QByteArray& file);
};

QByteArray EncodeStringsRecord(const QStringList& lines);
QByteArray EncodePictureRecord(const TStoredPicture& picture);
// Reading is bounded by the record: every length is checked against the bytes that remain. On
// failure the answer is false and the output is empty.
bool DecodeStringsRecord(const QByteArray& record, QStringList& lines);
bool DecodePictureRecord(const QByteArray& record, TStoredPicture& picture);

// The child "DefinedProperties" of Owner, replacing one that is there; written only when there is
// something to store (at least one line, a picture with a graphic). Its text is the record in
// base64, broken into lines of 76 characters by CR LF and the element's indentation.
void WriteDefinedProperties(TXmlNode owner, const QStringList& lines);
void WriteDefinedProperties(TXmlNode owner, const TStoredPicture& picture);
// Reads the child "DefinedProperties" of Owner. A missing element gives an empty result and true;
// a damaged record an empty result and false.
bool ReadDefinedProperties(TXmlNode owner, QStringList& lines);
bool ReadDefinedProperties(TXmlNode owner, TStoredPicture& picture);

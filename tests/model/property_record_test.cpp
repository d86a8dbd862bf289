/*
 * Checks two packed property records, a list of text lines and a picture, down to the byte, and
 * their storage as base64 text in a document's DefinedProperties element. A record opens with a
 * length-prefixed property name, Strings or Data, and a type byte; typed strings up to a zero
 * byte, or a sized block with class name and picture bytes, follow. The tests climb from the bare
 * encoders and decoders, through damaged input, to WriteDefinedProperties and
 * ReadDefinedProperties on XML nodes. Expected bytes are spelled out by hand, so an encoder and
 * decoder that drift together are still caught.
 */
#include "model/PackedForms.h"
#include "model/PropertyRecord.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// Gives the four bytes of n lowest first, as the records store lengths: 300 (0x12c) becomes 2c 01
// 00 00.
QByteArray Le32(quint32 n) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = char((n >> (8 * i)) & 0xff);
  return b;
}

TEST(StringsRecord, TypeBytesFollowTheCharacters) {
  // The literal is split before abc because a hex escape swallows following hex digits. The
  // explicit 15 (8 for the name, 1 for the list type, 5 for the string, 1 for the end) keeps the
  // closing zero, where a plain C string would stop.
  EXPECT_EQ(EncodeStringsRecord({"abc"}), QByteArray("\x07Strings\x01\x06\x03" "abc\x00", 15));
  // Chinese text: type 20 with the UTF-8 bytes.
  EXPECT_EQ(EncodeStringsRecord({QString::fromUtf8("线")}),
            QByteArray("\x07Strings\x01\x14", 10) + Le32(3) + Hex("e7babf") + QByteArray(1, '\0'));
  // ASCII longer than 255: type 12 with four length bytes.
  const QByteArray longLine(300, 'x');
  EXPECT_EQ(EncodeStringsRecord({QString::fromLatin1(longLine)}),
            QByteArray("\x07Strings\x01\x0c", 10) + Le32(300) + longLine + QByteArray(1, '\0'));
  // An empty list still has its name, list type and end byte; it is not an empty record, which the
  // decoder refuses.
  EXPECT_EQ(EncodeStringsRecord({}), QByteArray("\x07Strings\x01\x00", 10));
}

TEST(StringsRecord, RoundTrips) {
  // The lengths 255 and 256 sit on both sides of what one length byte can hold. A list with one
  // empty line must stay distinct from a list without lines, and the emoji needs a surrogate pair
  // in QString but four bytes in UTF-8.
  const QList<QStringList> lists = {
      {},
      {QString()},
      {QString(255, 'a'), QString(256, 'b')},
      {QString::fromUtf8("三角形ABC的中线"), "AB", QString::fromUtf8("😀")},
      QStringList(1000, "line"),
  };
  for (const QStringList& lines : lists) {
    // Starting from a stale line shows that decoding replaces the caller's list instead of
    // appending to it.
    QStringList read = {"stale"};
    ASSERT_TRUE(DecodeStringsRecord(EncodeStringsRecord(lines), read)) << lines.size();
    EXPECT_EQ(read, lines);
  }
}

TEST(StringsRecord, CodePageBytesInShortStrings) {
  QStringList read;
  // Type 6 has no encoding of its own: cf df is the character in code page 936 and is not valid
  // UTF-8, so the decoder has to go through the code page.
  ASSERT_TRUE(DecodeStringsRecord(QByteArray("\x07Strings\x01\x06\x02\xcf\xdf\x00", 14), read));
  EXPECT_EQ(read, QStringList{QString::fromUtf8("线")});
}

TEST(PictureRecord, StoredFormsOfTheFourClasses) {
  const QByteArray file = "BM\x10\x00fake bitmap";
  const TStoredPicture bitmap = TStoredPicture::FromFile("TBitmap", file);
  EXPECT_EQ(bitmap.Stored, Le32(quint32(file.size())) + file);
  EXPECT_EQ(bitmap.FileBytes(), file);
  EXPECT_EQ(TStoredPicture::FromFile("TJPEGImage", file).Stored, Le32(quint32(file.size())) + file);
  EXPECT_EQ(TStoredPicture::FromFile("TIcon", file).Stored, file);
  const TStoredPicture metafile = TStoredPicture::FromFile("TMetafile", file);
  // A metafile's length counts its own four bytes, unlike the bitmap's, so FileBytes has to allow
  // for them when it returns the file.
  EXPECT_EQ(metafile.Stored, Le32(quint32(file.size() + 4)) + file);
  EXPECT_EQ(metafile.FileBytes(), file);

  // The block length covers the class name's length byte, its 7 characters, the bitmap's own four
  // length bytes and the file. The literal breaks before Data because D is a hex digit.
  EXPECT_EQ(EncodePictureRecord(bitmap),
            QByteArray("\x04" "Data\x0a", 6) + Le32(quint32(1 + 7 + 4 + file.size())) + "\x07TBitmap" + Le32(quint32(file.size())) +
                file);
}

TEST(PictureRecord, RoundTripKeepsTheStoredBytes) {
  // Trailing bytes after a bitmap's file are no part of it but are written back as read.
  TStoredPicture picture;
  picture.ClassName = "TBitmap";
  picture.Stored = Le32(3) + "BMx" + "tail";
  // The empty metafile is the smallest valid one: its length field holds 4 and nothing follows.
  for (const TStoredPicture& p : {picture, TStoredPicture::FromFile("TIcon", "icon"),
                                  TStoredPicture::FromFile("TMetafile", QByteArray()),
                                  TStoredPicture::FromFile("TPngImage", "kept as it is")}) {
    const QByteArray record = EncodePictureRecord(p);
    TStoredPicture read;
    ASSERT_TRUE(DecodePictureRecord(record, read)) << p.ClassName.toStdString();
    EXPECT_EQ(read.ClassName, p.ClassName);
    EXPECT_EQ(read.Stored, p.Stored);
    EXPECT_EQ(EncodePictureRecord(read), record);
  }
  // A class outside the four has no known layout, so no file can be taken from it, though its
  // stored bytes survive the round trip above.
  EXPECT_EQ(TStoredPicture::FromFile("TPngImage", "x").FileBytes(), QByteArray());
}

// Every length is checked against what remains; a damaged record reads as nothing.
TEST(PropertyRecord, DamagedRecordsFail) {
  const QByteArray strings("\x07Strings\x01", 9);
  const QByteArray data("\x04" "Data\x0a", 6);
  // The huge lengths guard the bounds check itself: 0xfffffff0 turns negative as a signed 32-bit
  // number, and 0x7fffffff overflows one once a position is added. Comparing with the bytes left
  // avoids both.
  const QByteArray stringCases[] = {
      QByteArray(),
      QByteArray("\x07Strin", 6),
      QByteArray("\x07Strangs\x01\x00", 10),
      QByteArray("\x07Strings\x02\x00", 10),
      strings,                                                   // no end of list
      strings + QByteArray("\x06\x05" "abc", 5),                 // short length beyond the record
      strings + "\x0c" + Le32(0xfffffff0u) + "abc",              // over-long length
      strings + "\x14" + Le32(0x7fffffffu),                      // over-long length, no bytes
      strings + "\x0c" + Le32(2),                                // long string cut short
      strings + QByteArray("\x09\x00", 2),                       // a value type lists do not hold
  };
  for (const QByteArray& record : stringCases) {
    QStringList lines = {"stale"};
    EXPECT_FALSE(DecodeStringsRecord(record, lines)) << record.toHex().constData();
    EXPECT_TRUE(lines.isEmpty());
  }
  // From the 65-byte case on, the block length agrees with the bytes present, so only the inner
  // check can refuse the record. For example 12 is 1 + 7 + 4, a complete TBitmap name and length
  // field, but that field claims 1000 bytes.
  const QByteArray pictureCases[] = {
      QByteArray(),
      strings + QByteArray(1, '\0'),
      data.left(5) + "\x06" + Le32(4) + "abcd",
      data + Le32(0xffffffffu) + "\x07TBitmap",
      data + Le32(65) + QByteArray(1, char(64)) + QByteArray(64, 'T'),  // class name over 63
      data + Le32(5) + QByteArray("\x07TBi", 4) + "t",                     // name beyond the value
      data + Le32(12) + "\x07TBitmap" + Le32(1000),                       // bitmap length beyond
      data + Le32(11) + "\x07TBitmap" + "BMx",                            // no bitmap length
      data + Le32(14) + "\x09TMetafile" + Le32(3),                        // metafile length under 4
      data + Le32(14) + "\x09TMetafile" + Le32(5),                        // metafile length beyond
  };
  for (const QByteArray& record : pictureCases) {
    // Starts from a filled picture, since a failed read must clear it and not leave the previous
    // image in place.
    TStoredPicture picture = TStoredPicture::FromFile("TIcon", "stale");
    EXPECT_FALSE(DecodePictureRecord(record, picture)) << record.toHex().constData();
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_TRUE(picture.Stored.isEmpty());
  }
}

TEST(DefinedProperties, WrittenWithTheElementsIndentation) {
  TXmlDocument doc;
  TXmlNode root = doc.CreateRoot("Vexlor");
  TXmlNode text = root.AddChild("TDText");
  const QStringList lines = {QString(90, 'x')};
  WriteDefinedProperties(text, lines);
  WriteDefinedProperties(root.AddChild("TDText"), QStringList());
  WriteDefinedProperties(root.AddChild("TDImg"), TStoredPicture());

  // The record takes 9 + 2 + 90 + 1 = 102 bytes, which is 136 base64 characters: one full line of
  // 76 and a second of 60. The two size checks keep the expected text below valid, as it has
  // exactly one break.
  const QByteArray base64 = EncodeStringsRecord(lines).toBase64();
  ASSERT_GT(base64.size(), 76);
  ASSERT_LT(base64.size(), 152);
  const QByteArray expected = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n"
                              "<Vexlor>\r\n"
                              "  <TDText>\r\n"
                              "    <DefinedProperties>" +
                              base64.left(76) + "\r\n    " + base64.mid(76) +
                              "</DefinedProperties>\r\n"
                              "  </TDText>\r\n"
                              "  <TDText/>\r\n"
                              "  <TDImg/>\r\n"
                              "</Vexlor>\r\n";
  // The continuation line is indented like the DefinedProperties element itself. The empty list
  // and the empty picture add no child, so their elements close themselves.
  EXPECT_EQ(doc.SaveToBytes(), expected);

  // Saving again into the same element replaces the record.
  WriteDefinedProperties(text, QStringList{"new"});
  EXPECT_EQ(text.ChildCount(), 1);
  QStringList read;
  ASSERT_TRUE(ReadDefinedProperties(text, read));
  EXPECT_EQ(read, QStringList{"new"});
}

TEST(DefinedProperties, ReadThroughADocument) {
  TXmlDocument doc;
  TXmlNode root = doc.CreateRoot("Vexlor");
  // With its length field, name and header this makes a 525-byte record, or 700 base64 characters,
  // far more than one line of text holds.
  const TStoredPicture picture = TStoredPicture::FromFile("TJPEGImage", QByteArray(500, '\xff'));
  WriteDefinedProperties(root.AddChild("TDImg"), picture);
  root.AddChild("TDText");

  TXmlDocument again;
  ASSERT_TRUE(again.LoadFromBytes(doc.SaveToBytes()));
  TStoredPicture read;
  ASSERT_TRUE(ReadDefinedProperties(again.Root().FirstChild(), read));
  EXPECT_EQ(read.ClassName, "TJPEGImage");
  EXPECT_EQ(read.Stored, picture.Stored);

  // A missing element leaves the line list empty without a failure.
  QStringList lines = {"stale"};
  EXPECT_TRUE(ReadDefinedProperties(again.Root().FirstChild().NextSibling(), lines));
  EXPECT_TRUE(lines.isEmpty());
  // A picture record read as a line list is damaged for that reader.
  EXPECT_FALSE(ReadDefinedProperties(again.Root().FirstChild(), lines));
}

TEST(DefinedProperties, ReadersSkipWhiteSpace) {
  TXmlDocument doc;
  const QByteArray base64 = EncodeStringsRecord({"one", "two"}).toBase64();
  // The break after 9 characters falls inside a group of four, so white space must be dropped
  // before decoding, not line by line. The lower-case tag shows that the element is found whatever
  // its case.
  ASSERT_TRUE(doc.LoadFromBytes("<Vexlor><TDText><definedproperties>\n " + base64.left(9) + " \n\t" + base64.mid(9) +
                                "\n</definedproperties></TDText></Vexlor>"));
  QStringList lines;
  ASSERT_TRUE(ReadDefinedProperties(doc.Root().FirstChild(), lines));
  EXPECT_EQ(lines, (QStringList{"one", "two"}));

  ASSERT_TRUE(doc.LoadFromBytes("<Vexlor><TDText><DefinedProperties>" + base64.left(10) +
                                "</DefinedProperties></TDText></Vexlor>"));
  // Ten characters carry at most seven whole bytes, short of the nine before the first string. The
  // list still holds the two lines read above, so it also shows the clearing.
  EXPECT_FALSE(ReadDefinedProperties(doc.Root().FirstChild(), lines));
  EXPECT_TRUE(lines.isEmpty());
}

TEST(DefinedProperties, HandWrittenFixture) {
  QFile f(VEXLOR_TEST_FIXTURES "/forms/plain.vxl");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadFromBytes(f.readAll()));
  // Fetched before the copy is added, while the fixture's own text element is still the last child
  // of the root.
  const TXmlNode text = doc.Root().Children().last();
  QStringList lines;
  ASSERT_TRUE(ReadDefinedProperties(text, lines));
  EXPECT_EQ(lines, (QStringList{QString::fromUtf8("三角形ABC的中线"), "AB", QString(300, 'x')}));

  // Writing the lines back gives the fixture's bytes.
  TXmlNode copy = doc.Root().AddChild("TDText");
  // The copy stands directly under the root like the original, so wrapped lines get the same
  // indentation and the texts can be compared unstripped.
  WriteDefinedProperties(copy, lines);
  EXPECT_EQ(copy.FindChild("DefinedProperties").Text(), text.FindChild("DefinedProperties").Text());
}

}  // namespace

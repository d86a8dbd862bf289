// Support of the tests of the points, traces and lines: a page fixture, and the stored keys of one
// object (its element written into a document, an object of the same kind read back from the
// document's bytes).
#pragma once

#include "stand_ins.h"

#include "model/NumText.h"
#include "model/ShapeObj.h"
#include "model/Xml.h"

#include <gtest/gtest.h>

#include <memory>

// Made traces set the range start of every later parabola; later tests expect the initial one.
class KindPageFixture : public PageFixture {
protected:
  ~KindPageFixture() override { RangeStartDefault = InitialRangeStart; }
  const float InitialRangeStart = RangeStartDefault;
};

// The element Obj writes (alone in a document), as text.
inline QString WrittenElement(TShapeObj& Obj)
{
  TXmlDocument Doc;
  Doc.CreateRoot(QStringLiteral("Vexlor"));
  Obj.SaveToXml(Doc);
  Obj.XmlNode = TXmlNode();
  return FromCP936(Doc.SaveToBytes());
}

// A new object of T read from the first element of Bytes.
template <class T> std::unique_ptr<T> ReadElement(const QByteArray& Bytes)
{
  TXmlDocument Doc;
  EXPECT_TRUE(Doc.LoadFromBytes(Bytes));
  auto Obj = std::make_unique<T>();
  Obj->XmlNode = Doc.Root().FirstChild();
  Obj->LoadFromXml(Doc);
  Obj->XmlNode = TXmlNode();
  return Obj;
}

// Obj written and read back into a new object of T.
template <class T> std::unique_ptr<T> ReadBack(TShapeObj& Obj, QString* Element = nullptr)
{
  const QString Text = WrittenElement(Obj);
  if (Element)
    *Element = Text;
  return ReadElement<T>(ToCP936(Text));
}

// A document of the one element Xml (attributes and content as written in a file).
inline QByteArray DocumentOf(const char* Xml)
{
  return QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?><Vexlor>") + Xml + "</Vexlor>";
}

/*
 * Builds element trees in memory, saves them to bytes, loads bytes back and compares what comes
 * out. The document holds the root, and the node handles it gives out read and change the tree.
 * The round-trip tests load saved bytes into a second document and expect its own save to repeat
 * them, so a value lost on either side shows up. Other tests pin the exact bytes of the layout,
 * the rules of name lookup, the answers of a null handle and the status of a failed load.
 */
#include "model/Xml.h"

#include <gtest/gtest.h>

namespace {

// The length is taken up to the terminating zero, so an expected text cannot hold a zero byte.
QByteArray Bytes(const char* s) { return QByteArray(s); }

TEST(XmlDocument, WritesTheReadableLayoutByteForByte) {
  TXmlDocument doc;
  TXmlNode root = doc.CreateRoot("Vexlor");
  root.SetAttribute("D2D3", "2");
  TXmlNode point = root.AddChild("TDPoint");
  point.SetAttribute("Text", QString::fromUtf8("点A"));
  point.SetAttribute("x", "1");
  TXmlNode text = root.AddChild("TDText");
  text.SetAttribute("Text", "T");
  text.AddChild("Text").SetText(QString::fromUtf8("长文本 & <图形>"));
  root.AddChild("TDLine2P");

  // The expected text is in code page 936, where B5 E3 is the first character of "点A". The literal
  // is split before the A because a hex escape would take the A as one more digit. Each level is
  // indented by two spaces, lines end in CR LF, and an element that holds only text stays on one
  // line.
  const QByteArray expected = Bytes(
      "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n"
      "<Vexlor D2D3=\"2\">\r\n"
      "  <TDPoint Text=\"\xb5\xe3" "A\" x=\"1\"/>\r\n"
      "  <TDText Text=\"T\">\r\n"
      "    <Text>\xb3\xa4\xce\xc4\xb1\xbe &amp; &lt;\xcd\xbc\xd0\xce&gt;</Text>\r\n"
      "  </TDText>\r\n"
      "  <TDLine2P/>\r\n"
      "</Vexlor>\r\n");
  EXPECT_EQ(doc.SaveToBytes(), expected);
}

TEST(XmlDocument, EmptyDocumentsAndChildlessRoots) {
  TXmlDocument doc;
  EXPECT_TRUE(doc.Root().IsNull());
  // Without a root the declaration is still written, so these bytes are not empty, but loading
  // them would report NoRoot.
  EXPECT_EQ(doc.SaveToBytes(), Bytes("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n"));
  doc.CreateRoot("Vexlor");
  EXPECT_EQ(doc.SaveToBytes(), Bytes("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Vexlor/>\r\n"));
}

TEST(XmlDocument, ReadsCodePage936) {
  TXmlDocument doc;
  // Two bytes make each Chinese character and one byte each Latin letter. The literal is split
  // again so that the A is not read as part of the escape before it.
  ASSERT_TRUE(doc.LoadFromBytes(Bytes("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n"
                                      "<Vexlor><TDLine2P Text=\"\xcf\xdf\xb6\xce" "AB\"/></Vexlor>")));
  EXPECT_EQ(doc.Root().FirstChild().AttributeByName("Text"), QString::fromUtf8("线段AB"));
}

// Values that need escaping read back exactly and the second save gives the same bytes.
TEST(XmlDocument, ValuesRoundTrip) {
  // An XML reader turns raw tabs and line ends in an attribute into spaces and a raw CR LF in text
  // into a single LF, so these values survive only if the writer escapes them. The characters 1
  // and 31 are not allowed in XML 1.0 at all, yet they must come back too.
  const QStringList values = {
      QString(),
      QString::fromUtf8("引号\"和'撇号'"),
      "a & b < c > d",
      "tab\there\r\nline\rcr\nlf",
      "  leading and trailing  ",
      QString::fromUtf8("表情😀与€"),
      QString("control") + QChar(1) + QChar(31),
  };
  for (const QString& value : values) {
    TXmlDocument doc;
    TXmlNode root = doc.CreateRoot("Vexlor");
    TXmlNode child = root.AddChild("TDText");
    // The same value goes through an attribute and through element text, because the two are
    // normalised differently on reading: one path can lose a character that the other keeps.
    child.SetAttribute("Text", value);
    child.AddChild("Long").SetText(value);
    const QByteArray saved = doc.SaveToBytes();

    TXmlDocument again;
    ASSERT_TRUE(again.LoadFromBytes(saved)) << value.toStdString();
    const TXmlNode read = again.Root().FirstChild();
    EXPECT_EQ(read.AttributeByName("Text"), value) << value.toStdString();
    EXPECT_EQ(read.FindChild("Long").Text(), value) << value.toStdString();
    EXPECT_EQ(again.SaveToBytes(), saved) << value.toStdString();
  }
}

TEST(XmlDocument, TextBesideChildrenRoundTrips) {
  TXmlDocument doc;
  TXmlNode root = doc.CreateRoot("Vexlor");
  root.SetText("text");
  root.AddChild("A").AddChild("B");
  const QByteArray saved = doc.SaveToBytes();
  // The root has text of its own, so A follows it directly: a line break there would become part
  // of the text on reading. A has no text, so B gets its own indented line. The line break after A
  // is white space alone and does not come back as text.
  EXPECT_TRUE(saved.contains("<Vexlor>text<A>\r\n    <B/>\r\n  </A>\r\n</Vexlor>\r\n"));

  TXmlDocument again;
  ASSERT_TRUE(again.LoadFromBytes(saved));
  EXPECT_EQ(again.Root().Text(), "text");
  EXPECT_EQ(again.SaveToBytes(), saved);
}

TEST(XmlDocument, CharactersOutsideTheCodePageBecomeReferences) {
  TXmlDocument doc;
  // The emoji is a surrogate pair in the QString but must give one reference, U+1F600 being 128512
  // in decimal. The character before it exists in the code page and stays as two bytes.
  doc.CreateRoot("Vexlor").SetAttribute("Text", QString::fromUtf8("点😀"));
  EXPECT_TRUE(doc.SaveToBytes().contains("Text=\"\xb5\xe3&#128512;\""));
}

// Names from the older line form or from damaged bytes are written so that the text reads back.
TEST(XmlDocument, NamesThatXmlCannotHoldGetUnderscores) {
  TXmlDocument doc;
  TXmlNode root = doc.CreateRoot("Vexlor");
  // An empty name becomes a single underscore. In "flag, x" the comma and the space are replaced
  // one for one, giving "flag__x".
  root.AddChild("").SetAttribute("flag, x", "1");
  // A digit cannot start a name, so the 1 is replaced and not just prefixed: "1st" becomes "_st".
  // Later in a name digits, hyphens and dots are allowed, so the attribute name stays as it is.
  root.AddChild("1st").SetAttribute(QString::fromUtf8("点-1.b"), "2");
  root.AddChild(QString::fromUtf8("a😀"));
  EXPECT_TRUE(doc.SaveToBytes().endsWith("<Vexlor>\r\n"
                                         "  <_ flag__x=\"1\"/>\r\n"
                                         "  <_st \xb5\xe3-1.b=\"2\"/>\r\n"
                                         "  <a_/>\r\n"
                                         "</Vexlor>\r\n"));

  TXmlDocument damaged;
  // The two FF bytes are no valid character, yet the load succeeds. The name has to be settled by
  // the first save, so that loading and saving once more changes nothing.
  ASSERT_TRUE(damaged.LoadFromBytes("<Vexlor W\xff\xffidth=\"1\"/>"));
  const QByteArray saved = damaged.SaveToBytes();
  ASSERT_TRUE(doc.LoadFromBytes(saved)) << saved.constData();
  EXPECT_EQ(doc.SaveToBytes(), saved);
}

TEST(XmlNode, NamesMatchWithoutLetterCase) {
  TXmlDocument doc;
  TXmlNode root = doc.CreateRoot("Vexlor");
  root.SetAttribute("Width", "5");
  root.SetAttribute("Text", "a");
  root.AddChild("Text").SetText("long");

  EXPECT_EQ(root.AttributeByName("width"), "5");
  EXPECT_EQ(root.AttributeByName("WIDTH"), "5");
  EXPECT_TRUE(root.HasAttribute("tExT"));
  // The whole name has to match: neither a shorter nor a longer one finds "Width".
  EXPECT_FALSE(root.HasAttribute("Widt"));
  EXPECT_FALSE(root.HasAttribute("Width2"));
  EXPECT_EQ(root.FindChild("TEXT").Text(), "long");

  // Replacing keeps the first spelling and place.
  root.SetAttribute("WIDTH", "7");
  ASSERT_EQ(root.AttributeCount(), 2);
  EXPECT_EQ(root.AttributeName(0), "Width");
  EXPECT_EQ(root.AttributeValue(0), "7");
  EXPECT_EQ(root.AttributeName(1), "Text");
  // An index past the end answers an empty string.
  EXPECT_EQ(root.AttributeName(2), QString());

  root.AppendAttribute("width", "8");  // kept, but reading finds the first
  EXPECT_EQ(root.AttributeCount(), 3);
  EXPECT_EQ(root.AttributeByName("Width"), "7");
  TXmlDocument again;
  // Standard XML forbids a repeated attribute, but this reader accepts it and keeps both in order,
  // with the first still winning.
  ASSERT_TRUE(again.LoadFromBytes(doc.SaveToBytes()));
  EXPECT_EQ(again.Root().AttributeCount(), 3);
  EXPECT_EQ(again.Root().AttributeByName("width"), "7");
  // One call removes only the first match. With "7" gone the appended "8" becomes visible, and a
  // second call is needed to remove that.
  EXPECT_TRUE(root.RemoveAttribute("width"));
  EXPECT_EQ(root.AttributeByName("width"), "8");
  EXPECT_TRUE(root.RemoveAttribute("width"));

  // Unlike SetAttribute, AddAttribute leaves an existing value alone, and unlike AppendAttribute
  // it adds no second entry.
  root.AddAttribute("text", "ignored");
  EXPECT_EQ(root.AttributeByName("Text"), "a");
  EXPECT_TRUE(root.RemoveAttribute("TEXT"));
  EXPECT_FALSE(root.RemoveAttribute("Text"));
  EXPECT_EQ(root.AttributeCount(), 0);
}

TEST(XmlNode, ChildrenInOrderAndTheirPlaceInTheTree) {
  TXmlDocument doc;
  TXmlNode root = doc.CreateRoot("Vexlor");
  root.SetText("ignored by the element walk");
  const TXmlNode a = root.AddChild("TDPoint");
  TXmlNode b = root.AddChild("TDLine2P");
  const TXmlNode c = root.AddChild("TDPoint");
  const TXmlNode inner = b.AddChild("DefinedProperties");

  EXPECT_EQ(root.ChildCount(), 3);
  // The root's text is not counted or listed as a child.
  EXPECT_EQ(root.Children(), (QList<TXmlNode>{a, b, c}));
  EXPECT_EQ(root.FirstChild(), a);
  EXPECT_EQ(a.NextSibling(), b);
  EXPECT_TRUE(c.NextSibling().IsNull());
  EXPECT_EQ(inner.Parent(), b);
  EXPECT_TRUE(root.Parent().IsNull());
  // Depth counts the steps up to the root: 0 for the root, 1 for b and 2 for inner.
  EXPECT_EQ(root.Depth(), 0);
  EXPECT_EQ(inner.Depth(), 2);

  root.RemoveChild(inner);  // not a child of the root: nothing happens
  EXPECT_EQ(b.ChildCount(), 1);
  root.RemoveChild(b);
  EXPECT_EQ(root.Children(), (QList<TXmlNode>{a, c}));

  // Clear empties the root of children and text, but the handle to it stays usable.
  root.Clear();
  EXPECT_EQ(root.ChildCount(), 0);
  EXPECT_EQ(root.Text(), QString());
}

TEST(XmlNode, NullHandleAnswersEmpty) {
  // A default handle refers to no node. Writing through it does nothing, reading gives empty
  // values, and the depth of -1 tells it from a root, which has 0.
  TXmlNode none;
  EXPECT_TRUE(none.IsNull());
  none.SetAttribute("a", "b");
  none.SetText("x");
  EXPECT_TRUE(none.AddChild("c").IsNull());
  EXPECT_EQ(none.AttributeByName("a"), QString());
  EXPECT_EQ(none.Text(), QString());
  EXPECT_EQ(none.ChildCount(), 0);
  EXPECT_EQ(none.Depth(), -1);
}

TEST(XmlDocument, TextOnlyInWhiteSpaceIsKept) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadFromBytes("<Vexlor>\r\n  <Text> </Text>\r\n  <A/>\r\n</Vexlor>\r\n"));
  // A single space is the whole content of this element, so it counts as text. The white space
  // between the root's children is only indentation and is dropped.
  EXPECT_EQ(doc.Root().FindChild("Text").Text(), " ");
  EXPECT_EQ(doc.Root().Text(), QString());
  EXPECT_EQ(doc.Root().ChildCount(), 2);
}

TEST(XmlDocument, BrokenInputFailsAndLeavesNoRoot) {
  // NoRoot means the input held no element at all, even if it held text. Once an element has
  // begun, an unclosed tag, a wrong end tag, an open quote, a second root or a reference without
  // digits is Malformed.
  const struct {
    const char* text;
    TXmlStatus status;
  } cases[] = {
      {"", TXmlStatus::NoRoot},
      {"<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n", TXmlStatus::NoRoot},
      {"just text", TXmlStatus::NoRoot},
      {"<Vexlor>", TXmlStatus::Malformed},
      {"<Vexlor><TDPoint></Vexlor>", TXmlStatus::Malformed},
      {"<Vexlor a=\"1></Vexlor>", TXmlStatus::Malformed},
      {"<Vexlor/><Second/>", TXmlStatus::Malformed},
      {"<Vexlor>&#;</Vexlor", TXmlStatus::Malformed},
  };
  for (const auto& c : cases) {
    TXmlDocument doc;
    // The old root is there so that the null root below shows that a failed load discards the
    // previous tree.
    doc.CreateRoot("Old");
    const TXmlLoadResult result = doc.LoadFromBytes(c.text);
    EXPECT_FALSE(result) << c.text;
    EXPECT_EQ(result.Status, c.status) << c.text;
    EXPECT_TRUE(doc.Root().IsNull()) << c.text;
  }
}

TEST(XmlDocument, NestingIsBounded) {
  // Both loops include depth itself, so nested(2) writes three elements, the innermost at depth 2
  // when the root is at 0.
  const auto nested = [](int depth) {
    QByteArray s;
    for (int i = 0; i <= depth; ++i) s += "<a>";
    for (int i = 0; i <= depth; ++i) s += "</a>";
    return s;
  };
  TXmlDocument doc;
  EXPECT_TRUE(doc.LoadFromBytes(nested(TXmlDocument::MaxDepth)));
  EXPECT_EQ(doc.LoadFromBytes(nested(TXmlDocument::MaxDepth + 1)).Status, TXmlStatus::TooDeep);
  EXPECT_TRUE(doc.Root().IsNull());
  // Input far beyond the limit must end with the same status and not exhaust the stack.
  EXPECT_EQ(doc.LoadFromBytes(nested(100000)).Status, TXmlStatus::TooDeep);
}

}  // namespace

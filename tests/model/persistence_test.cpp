// Attribute persistence: stored forms, defaults left out, long texts in child elements,
// references by index, reference lists and the document error of a bad whole number.
#include "stand_ins.h"

#include "model/NumText.h"

#include <cmath>
#include <limits>

namespace {
// Flattens the attributes to "name=value" in stored order, so one comparison checks values, order
// and the absence of further keys.
QStringList Attributes(TXmlNode Node)
{
  QStringList List;
  for (int I = 0; I < Node.AttributeCount(); ++I)
    List.append(Node.AttributeName(I) + '=' + Node.AttributeValue(I));
  return List;
}

// An element of its own in Doc, bound to Obj, for the write routines.
TXmlNode Bind(TXmlDocument& Doc, TShapeObj& Obj)
{
  // The root is made on the first call and shared by later ones, while each call adds a new
  // element "E". The node returned refers to that same element, so tests can edit it and read it
  // back through Obj.
  if (!Doc.Root())
    Doc.CreateRoot("Vexlor");
  Obj.XmlNode = Doc.Root().AddChild("E");
  return Obj.XmlNode;
}

// The element of Obj after writing it to bytes and reading them back.
TXmlNode ThroughBytes(const TXmlDocument& Doc, TXmlDocument& Reread)
{
  // The caller supplies Reread so that the document outlives the node returned. The first child of
  // the root is taken, so the object under test must be the first one written.
  EXPECT_TRUE(Reread.LoadFromBytes(Doc.SaveToBytes()));
  return Reread.Root().FirstChild();
}
}  // namespace

class PersistenceTest : public PageFixture {};

TEST(DTypeTest, StoredFormsOfBooleansAndStyles)
{
  EXPECT_EQ(TDType::BoolToText(true), "是");
  EXPECT_EQ(TDType::BoolToText(false), "否");
  const struct {
    const char* Text;
    bool Read;
  } Bools[] = {{"是", true}, {"否", false}, {"false", false}, {"False", true}, {"0", true}, {"x", true}};
  for (const auto& Case : Bools) {
    // Each text is read with both defaults to show that the default plays no part once there is
    // any text. Just "否" and lower-case "false" mean false; even "0" and "False" read as true.
    EXPECT_EQ(TDType::TextToBool(QString::fromUtf8(Case.Text), false), Case.Read) << Case.Text;
    EXPECT_EQ(TDType::TextToBool(QString::fromUtf8(Case.Text), true), Case.Read) << Case.Text;
  }
  EXPECT_TRUE(TDType::TextToBool("", true));
  EXPECT_FALSE(TDType::TextToBool("", false));

  EXPECT_EQ(TDType::PenStyleToText(psSolid), "psSolid");
  EXPECT_EQ(TDType::PenStyleToText(psDash), "psDash");
  EXPECT_EQ(TDType::PenStyleToText(psDot), "psDot");
  // A value outside the three styles is written as "实线", which the table below reads back as
  // psSolid.
  EXPECT_EQ(TDType::PenStyleToText(TPenStyle(4)), "实线");
  const struct {
    const char* Text;
    // Reading is wider than writing: "虚线" is accepted as psDot, and anything unknown becomes
    // psSolid. Case matters, so "psdash" is unknown.
    TPenStyle Read;
  } Pens[] = {{"psSolid", psSolid}, {"psDash", psDash}, {"psDot", psDot}, {"虚线", psDot}, {"实线", psSolid}, {"", psSolid},
              {"psdash", psSolid}};
  for (const auto& Case : Pens)
    EXPECT_EQ(TDType::TextToPenStyle(QString::fromUtf8(Case.Text)), Case.Read) << Case.Text;

  EXPECT_EQ(TDType::BrushStyleToText(bsFilled), "充满");
  EXPECT_EQ(TDType::BrushStyleToText(bsNone), "无填充");
  EXPECT_EQ(TDType::BrushStyleToText(bsHatched), "斜线");
  EXPECT_EQ(TDType::BrushStyleToText(bsGrid), "网格");
  // An undefined style is written as filled, and an unknown name such as "bsClear" is read as
  // filled, so both directions fall back to the same style.
  EXPECT_EQ(TDType::BrushStyleToText(TBrushStyle(3)), "充满");
  const struct {
    const char* Text;
    TBrushStyle Read;
  } Brushes[] = {{"充满", bsFilled}, {"无填充", bsNone}, {"斜线", bsHatched}, {"网格", bsGrid}, {"bsClear", bsFilled}};
  for (const auto& Case : Brushes)
    EXPECT_EQ(TDType::TextToBrushStyle(QString::fromUtf8(Case.Text)), Case.Read) << Case.Text;
}

TEST_F(PersistenceTest, DefaultTable)
{
  const struct {
    const char* Key;
    const char* Default;
  } Rows[] = {{"D2D3", "2"},          {"AutoSize", "是"},          {"PointSize", "2"},        {"PenColor", "0"},
              {"BrushStyle", "充满"}, {"FontColor", "0"},          {"FontSize", "24"},        {"PenStyle", "psSolid"},
              {"PenWidth", "2"},      {"FontName", "Times New Roman"}, {"Visible", "是"},       {"ShowText", "是"},
              {"ShowTrace", "是"},    {"LineType", "线段"},        {"ImageIndex", "-1"},      {"DrawCross", "无"},
              {"CenterAng", "360"},   {"Shape", "弓形"},           {"StarAng", "0"},          {"ShowPic", "否"},
              {"ShowSelectedMark", "是"}, {"JiaoDianPosition", "在x轴"}, {"GridXY", "是"},     {"GridXZ", "否"},
              {"GridYZ", "否"},       {"FVisible", ""},            {"Text", ""},              {"fontsize", ""}};
  for (const auto& Row : Rows)
    EXPECT_EQ(Page.GetDefault(Row.Key, nullptr), QString::fromUtf8(Row.Default)) << Row.Key;
  // LastDefault holds the latest answer. The last row asked for was "fontsize", so it is empty
  // until "CenterAng" sets it to "360".
  EXPECT_EQ(Page.TypeHelper.LastDefault, "");
  EXPECT_EQ(Page.GetDefault("CenterAng", nullptr), "360");
  EXPECT_EQ(Page.TypeHelper.LastDefault, "360");
}

TEST_F(PersistenceTest, BrushColorDefaultDependsOnTheClass)
{
  StandInAxe Axe;
  StandInText Panel;  // a TDPanel subclass
  StandInLine2P Line;  // a TDLine subclass
  StandInCircle Circle;
  T3DObj Plain;
  // 16777215 is 0xFFFFFF, white, and 8421504 is 0x808080, grey. A fill is left out of the document
  // when it equals this default, so the class decides which colour counts as usual.
  EXPECT_EQ(Page.GetDefault("BrushColor", &Axe), "16777215");
  EXPECT_EQ(Page.GetDefault("BrushColor", &Panel), "16777215");
  EXPECT_EQ(Page.GetDefault("BrushColor", &Line), "16777215");
  EXPECT_EQ(Page.GetDefault("BrushColor", &Circle), "8421504");
  EXPECT_EQ(Page.GetDefault("BrushColor", &Plain), "8421504");
  EXPECT_EQ(Page.GetDefault("brushcolor", &Axe), "");
}

TEST_F(PersistenceTest, AFreshObjectWritesOnlyWhatDiffersFromTheDefaults)
{
  TXmlDocument Doc;
  Doc.CreateRoot("Vexlor");
  T3DObj Obj;
  Obj.SaveToXml(Doc);
  EXPECT_EQ(Obj.XmlNode.Name(), "T3DObj");
  EXPECT_EQ(Obj.XmlNode.Parent(), Doc.Root());
  // White fill against the grey default of objects that are no line, panel or axis.
  EXPECT_EQ(Attributes(Obj.XmlNode), QStringList{"BrushColor=16777215"});

  StandInLine2P Line;
  // A new line is white as well, but white is the default for lines, so its element stays without
  // attributes.
  Line.SaveToXml(Doc);
  EXPECT_EQ(Line.XmlNode.Name(), "TDLine2P");
  EXPECT_EQ(Attributes(Line.XmlNode), QStringList{});
}

TEST_F(PersistenceTest, CommonKeysRoundTripInTheirOrder)
{
  TXmlDocument Doc;
  Doc.CreateRoot("Vexlor");
  T3DObj Obj;
  // Each field below gets a value unlike its default, since a field at its default would leave no
  // key to compare.
  Obj.Text = "P";
  Obj.Visible = false;
  Obj.ShowText = false;
  Obj.ShowSelectedMark = false;
  Obj.BrushColor = 0;  // black fill
  Obj.BrushStyle = bsHatched;
  // Alpha is stored with two decimals, so 0.456 becomes 0.46 and that is what comes back after
  // loading.
  Obj.Alpha = 0.456f;
  Obj.PenStyle = psDash;
  Obj.PenColor = -16777201;  // a negative colour value
  Obj.PenWidth = 0.5f;
  Obj.FontName = "黑体";
  Obj.FontSize = 30;
  Obj.FontColor = 255;
  Obj.Z = -1.25f;
  Obj.SaveToXml(Doc);
  // The list is compared as a whole, so the order of the keys is part of the check. Visible is
  // stored under the key "FVisible".
  EXPECT_EQ(Attributes(Obj.XmlNode),
            (QStringList{"Text=P", "FVisible=否", "ShowText=否", "ShowSelectedMark=否", "BrushColor=0", "BrushStyle=斜线",
                         "Alpha=" + FloatToStr(0.46f), "PenStyle=psDash", "PenColor=-16777201", "PenWidth=0.5",
                         "FontName=黑体", "FontSize=30", "FontColor=255", "z=-1.25"}));

  TXmlDocument Reread;
  T3DObj Back;
  Back.XmlNode = ThroughBytes(Doc, Reread);
  Back.LoadFromXml(Reread);
  EXPECT_EQ(Back.Text, "P");
  EXPECT_FALSE(Back.Visible);
  EXPECT_FALSE(Back.ShowText);
  EXPECT_FALSE(Back.ShowSelectedMark);
  EXPECT_EQ(Back.BrushColor, 0);
  EXPECT_EQ(Back.BrushStyle, bsHatched);
  EXPECT_FLOAT_EQ(Back.Alpha, 0.46f);
  EXPECT_EQ(Back.PenStyle, psDash);
  EXPECT_EQ(Back.PenColor, -16777201);
  EXPECT_EQ(Back.PenWidth, 0.5f);
  EXPECT_EQ(Back.FontName, "黑体");
  EXPECT_EQ(Back.FontSize, 30);
  EXPECT_EQ(Back.FontColor, 255);
  EXPECT_EQ(Back.Z, -1.25f);
}

TEST_F(PersistenceTest, AbsentCommonKeysReadAsTheirDefaults)
{
  TXmlDocument Doc;
  StandInPoint Obj;
  Bind(Doc, Obj);
  // These values differ from the defaults, so the checks fail if loading leaves a field alone when
  // its key is missing.
  Obj.Visible = false;
  Obj.FontSize = 7;
  Obj.PenWidth = 9;
  Obj.BrushColor = 1;
  Obj.LoadFromXml(Doc);
  EXPECT_TRUE(Obj.Visible);
  EXPECT_EQ(Obj.FontSize, 24);
  EXPECT_EQ(Obj.PenWidth, 2.0f);
  EXPECT_EQ(Obj.BrushColor, 8421504);  // the table's grey
  EXPECT_EQ(Obj.FontName, "Times New Roman");
  EXPECT_EQ(Obj.PenStyle, psSolid);
  // Alpha has no default other than 0, so a missing key gives 0.
  EXPECT_EQ(Obj.Alpha, 0.0f);
  EXPECT_TRUE(Obj.Text.isEmpty());
}

TEST_F(PersistenceTest, CurvesOtherThanCirclesKeepNoFillKeys)
{
  TXmlDocument Doc;
  Doc.CreateRoot("Vexlor");
  StandInTrace Curve;
  StandInCircle Circle;
  // Both objects get the same fill, so the difference in their elements comes from the class
  // alone: the circle stores it and the other curve drops it.
  for (TShapeObj* Obj : {static_cast<TShapeObj*>(&Curve), static_cast<TShapeObj*>(&Circle)}) {
    Obj->BrushColor = 0x0000FF;
    Obj->BrushStyle = bsGrid;
    Obj->SaveToXml(Doc);
  }
  EXPECT_EQ(Attributes(Curve.XmlNode), QStringList{});
  EXPECT_EQ(Attributes(Circle.XmlNode), (QStringList{"BrushColor=255", "BrushStyle=网格"}));

  // The key is put in by hand to show that the curve skips it on reading too. BrushColor keeps the
  // 7 set before loading, while the circle's 7 is replaced by the stored 255.
  Curve.XmlNode.SetAttribute("BrushColor", "255");
  Curve.BrushColor = 7;
  Curve.LoadFromXml(Doc);
  EXPECT_EQ(Curve.BrushColor, 7);  // not read either
  Circle.BrushColor = 7;
  Circle.LoadFromXml(Doc);
  EXPECT_EQ(Circle.BrushColor, 255);
  EXPECT_EQ(Circle.BrushStyle, bsGrid);
}

TEST_F(PersistenceTest, TextsBeyondOneHundredBytesGoIntoAChildElement)
{
  // A Chinese character takes two bytes in code page 936, so fifty of them fill exactly 100 bytes.
  // The limit counts bytes, not characters.
  const QString Fifty = QString(50, QChar(u'中'));
  const struct {
    QString Text;
    bool Child;
  } Cases[] = {{Fifty, false}, {Fifty + "a", true}, {QString(100, 'x'), false}, {QString(101, 'x'), true},
               {QString(49, QChar(u'中')) + "ab", false}};
  for (const auto& Case : Cases) {
    // Guards the cases themselves: they lie right at the limit, 100 bytes for an attribute and 101
    // for a child element. For example, 49 * 2 + 2 = 100 still fits.
    ASSERT_EQ(CP936Length(Case.Text), Case.Child ? 101 : 100);
    TXmlDocument Doc;
    T3DObj Obj;
    Doc.CreateRoot("Vexlor");
    Obj.Text = Case.Text;
    Obj.SaveToXml(Doc);
    EXPECT_EQ(Obj.XmlNode.HasAttribute("Text"), !Case.Child);
    // For a short text there is no such child, and the null node then gives an empty text.
    EXPECT_EQ(Obj.XmlNode.FindChild("Text").Text(), Case.Child ? Case.Text : QString());

    TXmlDocument Reread;
    T3DObj Back;
    Back.XmlNode = ThroughBytes(Doc, Reread);
    Back.LoadFromXml(Reread);
    EXPECT_EQ(Back.Text, Case.Text);
  }
}

TEST_F(PersistenceTest, RewritingAKeyMovesItBetweenAttributeAndChild)
{
  TXmlDocument Doc;
  T3DObj Obj;
  TXmlNode Node = Bind(Doc, Obj);
  Obj.WriteText("Formula", QString(120, 'x'));
  // The short text goes into an attribute, and the child left by the 120-byte text has to go, or
  // the element would hold two values for one key.
  Obj.WriteText("Formula", "short");
  EXPECT_TRUE(Node.FindChild("Formula").IsNull());
  EXPECT_EQ(Obj.ReadText("Formula"), "short");
  Obj.WriteText("Formula", QString(120, 'y'));
  // Reading tries the attribute first, so an old "short" left here would hide the long text in the
  // child.
  EXPECT_FALSE(Node.HasAttribute("Formula"));
  EXPECT_EQ(Obj.ReadText("Formula"), QString(120, 'y'));
}

TEST_F(PersistenceTest, ReadTextTriesAttributeThenChildThenDefault)
{
  TXmlDocument Doc;
  T3DObj Obj;
  TXmlNode Node = Bind(Doc, Obj);
  Node.AddChild("CenterAng").SetText("90");
  EXPECT_EQ(Obj.ReadText("CenterAng"), "90");
  Node.SetAttribute("CenterAng", "");
  EXPECT_EQ(Obj.ReadText("CenterAng"), "90");  // an empty attribute counts as none
  Node.SetAttribute("CenterAng", "45");
  EXPECT_EQ(Obj.ReadText("centerang"), "45");  // names match without regard to case
  // Neither an attribute nor a child exists for this key, so the value comes from the table of
  // defaults.
  EXPECT_EQ(Obj.ReadText("StarAng"), "0");
  Node.SetAttribute("Width", "12");
  EXPECT_EQ(Obj.ReadInteger("width"), 12);
}

TEST_F(PersistenceTest, BooleansWrittenOnlyWhenUnlikeTheirDefault)
{
  TXmlDocument Doc;
  T3DObj Obj;
  TXmlNode Node = Bind(Doc, Obj);
  Obj.WriteBool("FVisible", false, true);
  EXPECT_EQ(Node.AttributeByName("FVisible"), "否");
  Obj.WriteBool("Flag", true, true);
  EXPECT_FALSE(Node.HasAttribute("Flag"));
  // Without a table row an absent key reads as the caller's default.
  EXPECT_TRUE(Obj.ReadBool("Flag", true));
  EXPECT_FALSE(Obj.ReadBool("Flag", false));
  // With one, the table comes first.
  EXPECT_TRUE(Obj.ReadBool("GridXY", false));
  EXPECT_FALSE(Obj.ReadBool("GridXZ", true));
  // True against a false default is "是", and a table default of "是" leaves it out.
  Obj.WriteBool("ShowTrace", true, false);
  EXPECT_FALSE(Node.HasAttribute("ShowTrace"));
  // Leaving the key out loses nothing: the table's "是" wins over the caller's false, and the value
  // reads as true again.
  EXPECT_TRUE(Obj.ReadBool("ShowTrace", false));
}

TEST_F(PersistenceTest, NumbersAndVectors)
{
  TXmlDocument Doc;
  T3DObj Obj;
  TXmlNode Node = Bind(Doc, Obj);
  Obj.WriteFloat("F", 0.1f);
  // The float is widened to double before it is printed, so the digits show the nearest float to
  // 0.1 and not 0.1 itself.
  EXPECT_EQ(Node.AttributeByName("F"), "0.100000001490116");
  // Zero and values that are not finite leave no attribute, as the list of attributes below shows.
  Obj.WriteFloat("Zero", 0);
  Obj.WriteFloat("NaN", std::numeric_limits<float>::quiet_NaN());
  Obj.WriteFloat("Inf", std::numeric_limits<float>::infinity());
  Obj.WriteInteger("I0", 0);
  Obj.WriteInteger("I", -5);
  // WriteIntDef leaves out the table's default for the key, 24 and -1 here, whereas WriteInteger
  // leaves out 0.
  Obj.WriteIntDef("FontSize", 24);
  Obj.WriteIntDef("ImageIndex", -1);
  Obj.WriteIntDef("Ref", 0);  // no default: a reference is always written
  EXPECT_EQ(Attributes(Node), (QStringList{"F=0.100000001490116", "I=-5", "Ref=0"}));

  EXPECT_FLOAT_EQ(Obj.ReadFloat("F", 3), 0.1f);
  // Zero was not written, so the reader gets its own default of 3. A reader that must get zero
  // back has to pass 0 as its default.
  EXPECT_EQ(Obj.ReadFloat("Zero", 3), 3.0f);
  EXPECT_EQ(Obj.ReadFloat("PenWidth", 3), 2.0f);  // the table's "2" comes first
  EXPECT_EQ(Obj.ReadInteger("I0"), 0);
  EXPECT_EQ(Obj.ReadIntDef("I0", 8), 8);
  EXPECT_EQ(Obj.ReadIntDef("ImageIndex", 8), -1);
  // A key that is present but no finite number reads as 0, not as the caller's 3, and nothing is
  // thrown. "1,5" fails because of the decimal comma, "1e999" because it is too large.
  for (const char* Bad : {"abc", "1,5", "1e999", "nan", "inf"}) {
    Node.SetAttribute("G", Bad);
    EXPECT_EQ(Obj.ReadFloat("G", 3), 0.0f) << Bad;
  }

  const TVector4f V = {1.5f, 0, -2, 0.25f};
  Obj.WriteVector3("P", V);
  Obj.WriteVector4("Q", V);
  EXPECT_EQ(Node.AttributeByName("P_x"), "1.5");
  EXPECT_FALSE(Node.HasAttribute("P_y"));
  EXPECT_FALSE(Node.HasAttribute("P_a"));
  EXPECT_EQ(Node.AttributeByName("Q_a"), "0.25");
  // The nines show which components are touched. y was zero and so not stored, and reads as the
  // default 7; ReadVector3 leaves the fourth component at 9.
  TVector4f P = {9, 9, 9, 9}, Q = {9, 9, 9, 9};
  Obj.ReadVector3("P", P, 7, 7, 7);
  Obj.ReadVector4("Q", Q, 7, 7, 7);
  EXPECT_EQ(P, (TVector4f{1.5f, 7, -2, 9}));
  EXPECT_EQ(Q, (TVector4f{1.5f, 7, -2, 0.25f}));
}

TEST_F(PersistenceTest, AWholeNumberKeyThatIsNoNumberStopsTheLoad)
{
  TXmlDocument Doc;
  T3DObj Obj;
  TXmlNode Node = Bind(Doc, Obj);
  // Strict reading: no fraction, exponent, trailing space or hexadecimal form, and no value beyond
  // the range of an int. The three readers share this rule.
  for (const char* Bad : {"x", "12.5", "1e3", "99999999999", "3 ", "0x10"}) {
    Node.SetAttribute("N", Bad);
    EXPECT_THROW(Obj.ReadInteger("N"), EDocumentError) << Bad;
    EXPECT_THROW(Obj.ReadIntDef("N", 1), EDocumentError) << Bad;
    EXPECT_THROW(Obj.ReadRef("N"), EDocumentError) << Bad;
  }
  Node.SetAttribute("FontSize", "big");
  // The error thrown inside LoadFromXml must reach the caller and name the key and the text that
  // failed, so a message can point to the spot.
  try {
    Obj.LoadFromXml(Doc);
    ADD_FAILURE() << "no error";
  } catch (const EDocumentError& Error) {
    EXPECT_EQ(Error.Key, "FontSize");
    EXPECT_EQ(Error.Value, "big");
  }
  Node.SetAttribute("N", "-42");
  EXPECT_EQ(Obj.ReadInteger("N"), -42);
}

TEST_F(PersistenceTest, ReferencesResolveWithIndexBase)
{
  QList<TShapeObj*> Objects;
  // The points take the indexes 0 to 5 and the line added next takes 6, which the checks on
  // classes below rely on.
  for (int I = 0; I < 6; ++I)
    Objects.append(Add<StandInPoint>(QString("P%1").arg(I)));
  Add<StandInLine2P>("l");
  TXmlDocument Doc;
  T3DObj Obj;
  TXmlNode Node = Bind(Doc, Obj);
  Node.SetAttribute("R", "0");
  EXPECT_EQ(Obj.ReadRef("R"), Objects[0]);
  // IndexBase is added to the stored index: 0 + 5 gives the sixth object. With "2" the sum is 7,
  // past the last index 6, so the result is null and no error.
  Page.IndexBase = 5;
  EXPECT_EQ(Obj.ReadRef("R"), Objects[5]);
  Node.SetAttribute("R", "2");
  EXPECT_EQ(Obj.ReadRef("R"), nullptr);  // 7 lies outside
  Page.IndexBase = 0;
  Node.SetAttribute("R", "-1");
  EXPECT_EQ(Obj.ReadRef("R"), nullptr);
  Node.SetAttribute("R", "");
  EXPECT_EQ(Obj.ReadRef("R"), nullptr);
  Node.SetAttribute("R", "2147483647");
  Page.IndexBase = 3;
  EXPECT_EQ(Obj.ReadRef("R"), nullptr);  // no overflow into the list
  Page.IndexBase = 0;

  // Checked for the class the reader expects.
  Node.SetAttribute("R", "6");
  // Index 6 exists but is no point, so the typed reader returns null instead of a wrong cast. The
  // same object passes as StandInLine, so derived classes are accepted.
  EXPECT_EQ(Obj.ReadRefAs<StandInPoint>("R"), nullptr);
  EXPECT_NE(Obj.ReadRefAs<StandInLine>("R"), nullptr);
  Node.SetAttribute("R", "1");
  EXPECT_EQ(Obj.ReadRefAs<StandInPoint>("R"), Objects[1]);
}

TEST_F(PersistenceTest, LoadedElementsKeepReferencesOnTheirElements)
{
  StandInPoint* A = Add<StandInPoint>("A");
  StandInPoint* B = Add<StandInPoint>("B");
  // The document's second element made no object.
  Page.LoadedElements = {A, nullptr, B};
  TXmlDocument Doc;
  T3DObj Obj;
  TXmlNode Node = Bind(Doc, Obj);
  Node.SetAttribute("R", "2");
  EXPECT_EQ(Obj.ReadRef("R"), B);
  Node.SetAttribute("R", "1");
  EXPECT_EQ(Obj.ReadRef("R"), nullptr);
  QList<TShapeObj*> List;
  QString Names;
  Page.IndexTextToList("0-1-2-", List, Names);
  // Element 1 has no object and is skipped, so the list gets shorter instead of holding a null.
  EXPECT_EQ(List, (QList<TShapeObj*>{A, B}));
  Page.LoadedElements.clear();
}

TEST_F(PersistenceTest, ReferenceListsAsIndexText)
{
  QList<TShapeObj*> Objects;
  for (int I = 0; I < 5; ++I)
    Objects.append(Add<StandInPoint>(QString("P%1").arg(I)));
  QList<TShapeObj*> List;
  QString Names;
  // Each index is ended by "-". 12 lies beyond the five objects and is dropped silently, so only
  // P3 remains.
  Page.IndexTextToList("12-3-", List, Names);
  EXPECT_EQ(List, QList<TShapeObj*>{Objects[3]});
  EXPECT_EQ(Names, "P3");
  Page.IndexTextToList("4-0-2-7", List, Names);  // text after the last "-" is ignored
  // The list keeps the order of the text, not that of the page, and the names are joined without a
  // separator.
  EXPECT_EQ(List, (QList<TShapeObj*>{Objects[4], Objects[0], Objects[2]}));
  EXPECT_EQ(Names, "P4P0P2");
  // List and Names still hold the results of the call before; empty text must clear both.
  Page.IndexTextToList("", List, Names);
  EXPECT_TRUE(List.isEmpty());
  EXPECT_TRUE(Names.isEmpty());
  // An item that is no whole number throws, and so does an empty one, as between the two dashes of
  // "3--4-" or before a lone "-". An index out of range, by contrast, is just skipped.
  for (const char* Bad : {"3--4-", "x-", "1-2.5-", "-"})
    EXPECT_THROW(Page.IndexTextToList(Bad, List, Names), EDocumentError) << Bad;

  Page.IndexBase = 2;
  Page.IndexTextToList("0-2-", List, Names);
  // The base applies to each item: 0 + 2 and 2 + 2 give the objects 2 and 4.
  EXPECT_EQ(List, (QList<TShapeObj*>{Objects[2], Objects[4]}));
  Page.IndexBase = 0;

  Add<StandInLine>("l");
  QList<StandInPoint*> Points;
  // Index 5 is the line just added, so it is left out of the points and its name out of Names as
  // well.
  Page.IndexTextToListAs<StandInPoint>("5-1-", Points, Names);
  EXPECT_EQ(Points, QList<StandInPoint*>{static_cast<StandInPoint*>(Objects[1])});
  EXPECT_EQ(Names, "P1");

  StandInPoint Outside;
  // An object that is not on the page has no index and is skipped. The last index is followed by
  // "-" too, which IndexTextToList needs, as it ignores text after the last one.
  EXPECT_EQ(Page.ListToIndexText({Objects[3], &Outside, Objects[0]}, "-"), "3-0-");
  EXPECT_EQ(Page.ListToIndexText({}, "-"), "");
}

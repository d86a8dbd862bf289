// Documents: the XML text of a page, the element names, the two-pass loader and merging, the
// forms a file can take, refused and damaged documents, and the save commands.
#include "stand_ins.h"

#include "model/Document.h"
#include "model/History.h"
#include "model/NumText.h"
#include "model/PackedForms.h"
#include "model/kinds/formulas.h"
#include "model/kinds/lines.h"
#include "model/kinds/panels.h"
#include "model/kinds/points.h"
#include "scene/Scene.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>
#include <limits>

namespace {

// The macro has to expand to a string literal, since it is joined to "/documents/" at compile
// time. Tests also compare Page.FileName with the string made here, so it must be passed to the
// loader unchanged.
QString Fixture(const QString& Name)
{
  return QStringLiteral(VEXLOR_TEST_FIXTURES "/documents/") + Name;
}

// A file that can't be opened and an empty file both give an empty array. A test that compares
// contents therefore needs another check that the file was written.
QByteArray ReadFile(const QString& Name)
{
  QFile File(Name);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it. A failure there leaves this helper only, and the
// calling test goes on. The bytes are on disk on return, as the destructor of File closes it.
void WriteFile(const QString& Name, const QByteArray& Bytes)
{
  QFile File(Name);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write(Bytes);
}

// The document's text of the page as it is now.
QByteArray Text(TPage& Page)
{
  // The bytes are in code page 936. Tests compare them directly for equality and decode them with
  // FromCP936 where they look for words or want a readable failure.
  return Page.BuildXml()->SaveToBytes();
}

// Class names in page order, so that one list comparison checks the kinds, their number and their
// positions together.
QStringList ClassNames(const TPage& Page)
{
  QStringList Names;
  for (const TShapeObj* Obj : Page.Objects())
    Names.append(Obj->ClassName());
  return Names;
}

// Builds a document with CR LF after each line, the last one included. That is how a page is
// written, so the result can be compared with Text byte for byte.
QByteArray Lines(std::initializer_list<const char*> List)
{
  QByteArray Bytes;
  for (const char* Line : List)
    Bytes += QByteArray(Line) + "\r\n";
  return Bytes;
}

// Turns a directory read-only for this process, also when it runs as root (immutable flag);
// answers false when neither works here.
bool MakeUnwritable(const QString& Dir, bool Unwritable)
{
  const QByteArray Path = QFile::encodeName(Dir);
  // 0555 keeps reading and searching allowed, so the directory can still be opened below and the
  // files in it can still be read. Root isn't held back by these bits, hence the flag that
  // follows.
  chmod(Path.constData(), Unwritable ? 0555 : 0755);
  const int Fd = open(Path.constData(), O_RDONLY | O_DIRECTORY);
  if (Fd >= 0) {
    int Flags = 0;
    // The flags are read first and one bit is changed, so that the directory's other flags
    // survive. On a file system without such flags the call fails and only the mode bits count.
    if (ioctl(Fd, FS_IOC_GETFLAGS, &Flags) == 0) {
      Flags = Unwritable ? (Flags | FS_IMMUTABLE_FL) : (Flags & ~FS_IMMUTABLE_FL);
      ioctl(Fd, FS_IOC_SETFLAGS, &Flags);
    }
    close(Fd);
  }
  if (!Unwritable)
    return true;
  // Neither the chmod nor the ioctl result is relied on. Creating a file is the operation the
  // caller wants to see fail, so that is what decides the answer.
  QFile Probe(Dir + QStringLiteral("/probe"));
  const bool Writable = Probe.open(QIODevice::WriteOnly);
  if (Writable)
    Probe.remove();
  return !Writable;
}

// Joins the page and services of PageFixture with a history, a temporary folder and loading
// helpers. Two of the helpers bypass the file layer: Load hands parsed XML straight to the page,
// and AddObj builds objects without any document.
class DocumentTest : public PageFixture {
protected:
  // Made traces set the range start of every later parabola; later tests expect the initial one.
  ~DocumentTest() override { RangeStartDefault = InitialRangeStart; }

  // Initialised while the fixture is constructed, before the test body can make a trace, so it
  // holds the value that the destructor has to put back.
  const float InitialRangeStart = RangeStartDefault;
  // Steps are recorded as the manual clock moves on. Two objects added before one Advance(0.5)
  // give one step, while an Advance after each gives two.
  THistory History;
  // A new folder for each test, removed with its contents when the fixture goes.
  QTemporaryDir Dir;

  // Only forms the name. Nothing is created, so it also serves for files that must be missing.
  QString Path(const QString& Name) const { return Dir.filePath(Name); }

  // The object goes to the page, and the pointer is returned just for setting more fields. After a
  // replacing load, fetch objects again through Obj or Page.Item.
  T3DObj* AddObj(const QString& Name, float Z = 0)
  {
    auto* Obj = Make<T3DObj>(Name);
    Obj->Z = Z;
    Page.AddObject(Obj);
    return Obj;
  }

  T3DObj* Obj(int I) const { return dynamic_cast<T3DObj*>(Page.Item(I)); }

  // Loads Text into the page as a replacing document (after clearing it).
  TDocumentLoad Load(const QByteArray& Text, bool Replace = true)
  {
    // EXPECT_TRUE is used because ASSERT_TRUE can't stand in a function that returns a value. A
    // text that fails to parse is therefore reported, and the load still runs.
    TXmlDocument Xml;
    EXPECT_TRUE(Xml.LoadFromBytes(Text));
    if (Replace)
      Page.ClearAll();
    return Page.LoadFromXml(Xml, Replace);
  }

  // The texts in the order they were asked, so comparing the list also checks how many there were.
  // The log isn't cleared here; a test with several loads clears Services.AskedMessages itself.
  QStringList Messages() const
  {
    QStringList Texts;
    for (const auto& Asked : Services.AskedMessages)
      Texts.append(Asked.Text);
    return Texts;
  }
};

}  // namespace

// ---- The XML text

TEST_F(DocumentTest, TheTextOfAPlaneDocumentWithAnUntouchedView)
{
  // Mode 2 is written as an attribute, unlike mode 3. The view is left alone, which shows what
  // root attributes an untouched view gives.
  Page.D2D3 = 2;
  // The float nearest to 0.1, widened to double and written with 15 significant digits, gives the
  // 0.100000001490116 expected below.
  T3DObj* A = AddObj(QStringLiteral("点A"), 0.1f);
  AddObj(QString(51, QChar(0x6587)))->Visible = false;  // 102 bytes: a child element
  // Only this object gets a PenColor attribute; the second one keeps the default and has none.
  // BrushColor is untouched in both and still written.
  A->PenColor = 255;
  // The literals are UTF-8 in this source and are converted to the document's code page, so that
  // the comparison is between the bytes a file would hold.
  const QByteArray Expected = ToCP936(QString::fromUtf8(Lines({
      R"(<?xml version="1.0" encoding="GB2312"?>)",
      R"(<Vexlor D2D3="2" Jin_Direction_z="1" Jin_Up_y="1" Wei_Direction_z="1" Wei_Up_y="1" xyzView_x="-10" xyzView_y="-6" xyzView_z="-10">)",
      R"(  <T3DObj Text="点A" BrushColor="16777215" PenColor="255" z="0.100000001490116"/>)",
      R"(  <T3DObj FVisible="否" BrushColor="16777215">)",
      "    <Text>文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文文</Text>",
      R"(  </T3DObj>)",
      R"(</Vexlor>)",
  })));
  EXPECT_EQ(FromCP936(Text(Page)), FromCP936(Expected));  // readable when it fails
  EXPECT_EQ(Text(Page), Expected);
}

TEST_F(DocumentTest, ASpaceDocumentWritesNoModeAndTheShownAxes)
{
  Page.D2D3 = 3;
  Services.GLDummyXYZ->Visible = true;
  Services.GLCamera1->FocalLength = 640;
  // Negative zero has to come out as "0", not "-0", and it may not be left out as an empty value,
  // because a missing xyzView_x reads as -10.
  Page.XyzView = {-0.0f, -6, 2.5f, 0};
  TXmlDocument Xml;
  Page.SaveToXml(Xml);
  const TXmlNode Root = Xml.Root();
  EXPECT_EQ(Root.Name(), "Vexlor");
  // A root without D2D3 reads as mode 3, so leaving the attribute out loses nothing.
  EXPECT_FALSE(Root.HasAttribute("D2D3"));
  EXPECT_EQ(Root.AttributeByName("FocalLength"), "640");
  EXPECT_EQ(Root.AttributeByName("AxisVisible"), "1");
  EXPECT_EQ(Root.AttributeByName("xyzView_x"), "0");  // read as -10 when absent
  EXPECT_EQ(Root.AttributeByName("xyzView_y"), "-6");
  EXPECT_EQ(Root.AttributeByName("xyzView_z"), "2.5");
  // The order of the attributes is part of the text: the focal length comes first and the axes
  // flag last.
  EXPECT_EQ(Root.AttributeName(0), "FocalLength");
  EXPECT_EQ(Root.AttributeName(Root.AttributeCount() - 1), "AxisVisible");
}

TEST_F(DocumentTest, ValuesThatAreNotFiniteAreNeverWritten)
{
  // One bad value of each sort: a NaN in the camera, an infinity in the view and a negative
  // infinity in an object. Each must lose its whole attribute, as a bare "nan" or "inf" would be
  // no number for a reader.
  Services.GLCamera1->FocalLength = std::numeric_limits<float>::quiet_NaN();
  Page.XyzView = {std::numeric_limits<float>::infinity(), -6, -10, 0};
  AddObj("A", -std::numeric_limits<float>::infinity());
  const QString Written = FromCP936(Text(Page));
  EXPECT_FALSE(Written.contains("FocalLength"));
  EXPECT_FALSE(Written.contains("xyzView_x"));
  EXPECT_FALSE(Written.contains(" z="));
  EXPECT_FALSE(Written.contains("INF"));
  EXPECT_FALSE(Written.contains("NAN"));
}

TEST_F(DocumentTest, RootDefaultsOfADocumentWithoutViewKeys)
{
  // Everything the root can set is first moved away from its default. A loader that merely skipped
  // missing attributes would leave these values standing and fail below.
  Page.D2D3 = 2;
  Page.XyzView = {1, 2, 3, 4};
  Services.GLDummyXYZ->Visible = true;
  Services.GLCamera1->FocalLength = 90;
  ASSERT_TRUE(Load(Lines({"<Vexlor>", "<T3DObj/>", "</Vexlor>"})));
  EXPECT_EQ(Page.D2D3, 3);
  EXPECT_EQ(Page.XyzView, (TVector4f{-10, -6, -10, 0}));
  EXPECT_FALSE(Services.GLDummyXYZ->Visible);
  EXPECT_EQ(Services.GLCamera1->FocalLength, 500);
  // The grid follows the mode: X and Z in space, X and Y in the plane. It is set by the load,
  // without a separate call to switch modes.
  EXPECT_EQ(Services.GLXYZGrid1->Parts, unsigned(gpX | gpZ));
  EXPECT_EQ(Page.Count(), 1);

  ASSERT_TRUE(Load(Lines({R"(<Vexlor D2D3="2" AxisVisible="1"/>)"})));
  EXPECT_EQ(Page.D2D3, 2);
  EXPECT_TRUE(Services.GLDummyXYZ->Visible);
  EXPECT_EQ(Services.GLXYZGrid1->Parts, unsigned(gpX | gpY));
  // Only the two modes exist, and only 1 shows the axes.
  ASSERT_TRUE(Load(Lines({R"(<Vexlor D2D3="7" AxisVisible="2"/>)"})));
  EXPECT_EQ(Page.D2D3, 3);
  EXPECT_FALSE(Services.GLDummyXYZ->Visible);
}

TEST_F(DocumentTest, TheViewRoundTrips)
{
  Page.D2D3 = 3;
  Services.GLDummyJin->SetTurnAngle(35);
  Services.GLDummyWei->SetPitchAngle(-20);
  Services.GLCamera1->FocalLength = 812.5f;
  Services.GLDummyXYZ->Visible = true;
  // The zero catches a writer that treats 0 as "not set": the plane would then come back at its
  // default of -6.
  Page.XyzView = {-7, 0, -9.25f, 0};  // a plane at 0 too
  AddObj("A", 2);
  const QByteArray First = Text(Page);
  const TVector4f Direction = Services.GLDummyJin->Direction();

  // The view is put back to other values before the load, so that the checks below can't pass on
  // what was left over from the setup.
  Services.GLDummyJin->SetDirection(0, 0, 1);
  Services.GLDummyJin->SetUp(0, 1, 0);
  Services.GLDummyWei->SetDirection(0, 0, 1);
  Services.GLDummyWei->SetUp(0, 1, 0);
  Services.GLCamera1->FocalLength = 500;
  Services.GLDummyXYZ->Visible = false;
  Page.D2D3 = 2;
  Page.XyzView = {-10, -6, -10, 0};

  ASSERT_TRUE(Load(First));
  EXPECT_EQ(Page.D2D3, 3);
  EXPECT_EQ(Services.GLCamera1->FocalLength, 812.5f);
  EXPECT_TRUE(Services.GLDummyXYZ->Visible);
  EXPECT_EQ(Page.XyzView, (TVector4f{-7, 0, -9.25f, 0}));
  // The direction goes through decimal text, so it is compared with a tolerance. The pitch of
  // GLDummyWei has no check of its own; the equal text at the end covers it.
  EXPECT_NEAR(Services.GLDummyJin->Direction().X, Direction.X, 1e-6);
  EXPECT_NEAR(Services.GLDummyJin->Direction().Z, Direction.Z, 1e-6);
  EXPECT_EQ(Text(Page), First);
}

TEST_F(DocumentTest, RootValuesThatAreNotFiniteReadAsTheirDefaults)
{
  // The load succeeds without a message: a number that can't be used costs its own value, not the
  // document.
  ASSERT_TRUE(Page.LoadFromFile(Fixture("not_finite.vxl"), true));
  EXPECT_EQ(Services.GLCamera1->FocalLength, 500);
  EXPECT_EQ(Page.XyzView, (TVector4f{-10, -6, -10, 0}));
  EXPECT_EQ(Obj(0)->Z, 0);  // an object's number that is no number reads as 0
  EXPECT_TRUE(Services.AskedMessages.isEmpty());
  // A focal length the view cannot project with is the default too.
  ASSERT_TRUE(Load(Lines({R"(<Vexlor FocalLength="-3"/>)"})));
  EXPECT_EQ(Services.GLCamera1->FocalLength, 500);
}

// ---- Element names

TEST_F(DocumentTest, TheElementNames)
{
  // The size of the set equals the size of the list, which proves that no name occurs twice. The
  // checks at single positions pin the order of the table.
  const QStringList& Names = Documents::ElementNames();
  ASSERT_EQ(Names.size(), 105);
  EXPECT_EQ(Names.first(), "TDTrace");
  EXPECT_EQ(Names.at(8), "TDOrderList");
  EXPECT_EQ(Names.at(11), "T3DObj");
  EXPECT_EQ(Names.last(), "TDFace20");
  EXPECT_EQ(QSet<QString>(Names.begin(), Names.end()).size(), 105);

  // Two element names stand for a class of another name, as TDButton does for TDButtonValue. An
  // empty class means the name gives no object; a difference in case or a trailing space is enough
  // for that.
  const struct {
    const char* Element;
    const char* Class;
  } Cases[] = {{"TDText", "TDText"},        {"TDButton", "TDButtonValue"}, {"TD2CurvePanel", "TDPanelFormu"},
               {"TDButtonValue", "TDButtonValue"}, {"TDOrderList", ""},      {"tdtext", ""},
               {"TDText ", ""},           {"StandInShape", ""},          {"TShapeObj", ""}};
  for (const auto& Case : Cases)
    EXPECT_EQ(Documents::ClassOfElement(Case.Element), Case.Class) << Case.Element;
}

TEST_F(DocumentTest, TheFactoryMakesRegisteredKindsOnly)
{
  // An object from the factory is on no page yet and belongs to the caller, hence the unique_ptr.
  std::unique_ptr<TShapeObj> Made(Page.CreateObjectByClassName("T3DObj"));
  ASSERT_TRUE(Made);
  EXPECT_TRUE(Made->IsClass(&T3DObj::ClassInfo));
  Made.reset(Page.CreateObjectByClassName("TDText"));
  ASSERT_TRUE(Made);
  EXPECT_TRUE(Made->IsClass(&TDText::ClassInfo));
  for (const char* Name : {"TDOrderList", "tdtext", "StandInShape", "TShapeObj", ""})
    EXPECT_EQ(Page.CreateObjectByClassName(Name), nullptr) << Name;
  // Every name makes an object of its class, or none while the kind is not written.
  for (const QString& Name : Documents::ElementNames()) {
    std::unique_ptr<TShapeObj> Obj(Page.CreateObjectByClassName(Name));
    if (Obj)
      EXPECT_EQ(Obj->ClassName(), Documents::ClassOfElement(Name));
    else
      EXPECT_TRUE(Name == "TDOrderList" || !ShapeClasses::Find(Documents::ClassOfElement(Name))) << Name.toStdString();
  }
}

// ---- Round trips

TEST_F(DocumentTest, EveryKindThatExistsRoundTrips)
{
  // Segments between points come from a document; every kind that needs no other object is made.
  ASSERT_TRUE(Page.LoadFromFile(Fixture("plain.vxl"), true));
  // Collects the names of all that is put on the page, starting with the objects of the fixture
  // file, to be compared later with what the page really holds.
  QStringList Made = ClassNames(Page);
  for (const QString& Name : Documents::ElementNames()) {
    TShapeObj* Obj = Page.CreateObjectByClassName(Name);
    if (!Obj)
      continue;
    // Kinds that need other objects are covered with them.
    if (!Obj->ParentsExist()) {
      // This object was never given to the page, so it has to be deleted here.
      delete Obj;
      continue;
    }
    Obj->Text = QStringLiteral("对象") + Name;
    Page.AddObject(Obj);
    Made.append(Name);
  }
  for (const char* Kind : {"T3DObj", "TDText", "TDPoint", "TDLine2P"})
    EXPECT_TRUE(Made.contains(Kind)) << Kind;
  // Names and calculated values are brought up to date before the first text is taken. Otherwise
  // the load, which settles them itself, could give a different text.
  Page.RefreshAll();
  Page.RecalcAll();
  // Controllers were placed at the front; a load keeps the order of the document.
  const QStringList Order = ClassNames(Page);
  // Compared as sets, since adding an object may put it at the front and so the page's order isn't
  // the order in which Made was filled.
  EXPECT_EQ(QSet<QString>(Order.begin(), Order.end()), QSet<QString>(Made.begin(), Made.end()));
  const QByteArray First = Text(Page);
  ASSERT_TRUE(Load(First));
  EXPECT_EQ(ClassNames(Page), Order);
  EXPECT_EQ(Text(Page), First);
  EXPECT_TRUE(Services.AskedMessages.isEmpty());
}

TEST_F(DocumentTest, CommonKeysRoundTrip)
{
  // A gets values that differ from the defaults, while B keeps its own. The last two checks use B
  // to show that A's font doesn't spill over to the next object.
  T3DObj* A = AddObj("A", -2.5f);
  AddObj("B");
  A->Visible = false;
  A->ShowText = false;
  A->ShowSelectedMark = false;
  A->BrushColor = clBlack;  // black differs from the table's grey, so it is written
  A->BrushStyle = bsGrid;
  // Three decimals on purpose: 0.456 is rounded to two when written, so 0.46 comes back.
  A->Alpha = 0.456f;
  A->PenStyle = psDash;
  // A negative colour, to see that the sign survives the text.
  A->PenColor = -16777201;
  A->PenWidth = 0.5f;
  A->FontName = QStringLiteral("黑体");
  A->FontSize = 30;
  A->FontColor = 0x123456;
  ASSERT_TRUE(Load(Text(Page)));
  ASSERT_EQ(Page.Count(), 2);
  const T3DObj* R = Obj(0);
  EXPECT_EQ(R->Text, "A");
  EXPECT_EQ(R->Z, -2.5f);
  EXPECT_FALSE(R->Visible);
  EXPECT_FALSE(R->ShowText);
  EXPECT_FALSE(R->ShowSelectedMark);
  EXPECT_EQ(R->BrushColor, clBlack);
  EXPECT_EQ(R->BrushStyle, bsGrid);
  EXPECT_FLOAT_EQ(R->Alpha, 0.46f);  // two decimals
  EXPECT_EQ(R->PenStyle, psDash);
  EXPECT_EQ(R->PenColor, -16777201);
  EXPECT_EQ(R->PenWidth, 0.5f);
  EXPECT_EQ(R->FontName, QStringLiteral("黑体"));
  EXPECT_EQ(R->FontSize, 30);
  EXPECT_EQ(R->FontColor, 0x123456);
  EXPECT_EQ(Obj(1)->FontName, "Times New Roman");
  EXPECT_EQ(Obj(1)->FontSize, 24);
}

// ---- The loader

TEST_F(DocumentTest, MergingAppendsAndKeepsTheView)
{
  // The page's mode, focal length and view differ from the root attributes of the merged text, so
  // any attribute that was applied by mistake would show.
  Page.D2D3 = 2;
  Services.GLCamera1->FocalLength = 321;
  Page.FileName = Path("open.vxl");
  for (const char* Name : {"1", "2", "3", "4", "5"})
    AddObj(Name);
  const QByteArray Merged = Lines({R"(<Vexlor D2D3="3" FocalLength="900" xyzView_x="5">)", R"(<T3DObj Text="a" z="1"/>)",
                                   R"(<T3DObj Text="b" z="2"/>)", R"(<T3DObj Text="c" z="3"/>)", "</Vexlor>"});
  ASSERT_TRUE(Load(Merged, false));
  EXPECT_EQ(PageNames(Page), (QStringList{"1", "2", "3", "4", "5", "a", "b", "c"}));
  // Index must equal the position for old and new objects alike: 0 to 4 were there before, 5 to 7
  // are the merged ones.
  for (int I = 0; I < Page.Count(); ++I)
    EXPECT_EQ(Page.Item(I)->Index, I);
  EXPECT_EQ(Obj(7)->Z, 3);
  EXPECT_EQ(Page.D2D3, 2);
  EXPECT_EQ(Services.GLCamera1->FocalLength, 321);
  EXPECT_EQ(Page.XyzView.X, -10);
  // The load's working state is reset at the end: no offset, no list of elements and no loading
  // mark may reach the next load.
  EXPECT_EQ(Page.IndexBase, 0);
  EXPECT_FALSE(Page.Loading);
  EXPECT_TRUE(Page.LoadedElements.isEmpty());
}

TEST_F(DocumentTest, UnknownElementsGiveAMessageEachAndAreSkipped)
{
  // The load still counts as successful. The two equal messages show that one is given for each
  // element and that they aren't joined into one.
  ASSERT_TRUE(Page.LoadFromFile(Fixture("unknown_elements.vxl"), true));
  EXPECT_EQ(PageNames(Page), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(Messages(), (QStringList{Documents::UnknownElementMessage, Documents::UnknownElementMessage}));
  // The selection-order list is no object and no unknown element.
  Services.AskedMessages.clear();
  const TDocumentLoad Result = Load(Lines({"<Vexlor>", "<TDOrderList/>", R"(<T3DObj Text="A"/>)", "</Vexlor>"}));
  EXPECT_EQ(Result.UnknownElements, 0);
  EXPECT_EQ(PageNames(Page), QStringList{"A"});
  EXPECT_TRUE(Services.AskedMessages.isEmpty());
}

TEST_F(DocumentTest, ADocumentWithoutRootLoadsNothing)
{
  // A new TXmlDocument has no root. Loading it is a success that adds nothing, and the object
  // already on the page stays.
  AddObj("A");
  TXmlDocument Xml;
  EXPECT_TRUE(Page.LoadFromXml(Xml, false));
  EXPECT_EQ(PageNames(Page), QStringList{"A"});
  EXPECT_FALSE(Page.Loading);
}

TEST_F(DocumentTest, ReferencesAreDocumentPositions)
{
  // The line stands before both of its points, so its references can't be resolved while it is
  // being created. This is what the second pass of the loader is for.
  ASSERT_TRUE(Page.LoadFromFile(Fixture("references.vxl"), true));
  ASSERT_EQ(ClassNames(Page), (QStringList{"TDLine2P", "TDPoint", "TDPoint"}));
  const auto* L = static_cast<const TDLine2P*>(Page.Item(0));
  EXPECT_EQ(L->StarPoint, Page.Item(1));  // after the element that was skipped
  EXPECT_EQ(L->EndPoint, Page.Item(2));   // the last one, after the selection-order list
  EXPECT_EQ(Messages(), QStringList{Documents::UnknownElementMessage});
}

TEST_F(DocumentTest, MergedReferencesNameTheMergedObjects)
{
  for (const char* Name : {"1", "2", "3", "4", "5"})
    AddObj(Name);
  // The references 0 and 1 count from the start of the merged text. With five objects on the page
  // they must lead to positions 5 and 6, not to the old objects "1" and "2".
  ASSERT_TRUE(Load(Lines({"<Vexlor>", R"(<TDPoint Text="P" x="1"/>)", R"(<TDPoint Text="Q" x="2"/>)",
                          R"(<TDLine2P Text="PQ" StarPoint="0" EndPoint="1"/>)", "</Vexlor>"}),
                   false));
  ASSERT_EQ(PageNames(Page), (QStringList{"1", "2", "3", "4", "5", "P", "Q", "PQ"}));
  const auto* L = static_cast<const TDLine2P*>(Page.Item(7));
  EXPECT_EQ(L->StarPoint, Page.Item(5));
  EXPECT_EQ(L->EndPoint, Page.Item(6));
  EXPECT_EQ(Page.Item(7)->Index, 7);
}

TEST_F(DocumentTest, ReferencesThatNameNothingUsableReadAsNil)
{
  ASSERT_TRUE(Page.LoadFromFile(Fixture("bad_references.vxl"), true));
  // The lines without both points cannot stand: they are freed, and the message says how many.
  // (A segment takes its name from its points.)
  ASSERT_EQ(PageNames(Page), (QStringList{"A", "AB", "B"}));
  const auto* Fine = static_cast<const TDLine2P*>(Page.Item(1));
  EXPECT_EQ(Fine->StarPoint, Page.Item(0));
  EXPECT_EQ(Fine->EndPoint, Page.Item(2));
  for (int I = 0; I < Page.Count(); ++I) {
    EXPECT_TRUE(Page.Item(I)->ParentsExist());
    EXPECT_EQ(Page.Item(I)->Index, I);
  }
  // One message for all the dropped lines together, with their number in it, here 3. The file
  // holds references that fail, but no message comes for each one.
  ASSERT_EQ(Services.AskedMessages.size(), 1);
  EXPECT_TRUE(Services.AskedMessages.first().Text.contains("3"));
  // What was read saves and reads back as it is.
  const QByteArray Saved = Text(Page);
  ASSERT_TRUE(Load(Saved));
  EXPECT_EQ(Text(Page), Saved);
}

// ---- Files

TEST_F(DocumentTest, EachFormOpensToTheSameObjects)
{
  for (const char* Name : {"plain.vxl", "packed.vxl", "packed_marked.vxl", "old_form.vxl"}) {
    SCOPED_TRACE(Name);
    const bool Old = QByteArray(Name) == "old_form.vxl";
    // Set back before each file, since the earlier forms leave 800 here and the old form is
    // expected to end at 500.
    Services.GLCamera1->FocalLength = 500;
    ASSERT_TRUE(Page.LoadFromFile(Fixture(Name), true));
    EXPECT_TRUE(Services.AskedMessages.isEmpty());
    EXPECT_EQ(Page.FileName, Fixture(Name));
    EXPECT_TRUE(Page.Opened);
    EXPECT_FALSE(Page.Modified);
    EXPECT_EQ(Page.D2D3, 2);
    EXPECT_EQ(Services.GLCamera1->FocalLength, Old ? 500 : 800);
    EXPECT_EQ(Page.XyzView.X, Old ? -10 : -8);
    QStringList Expected = {"T3DObj", "TDText", "TDCaculate", "TDPoint", "TDPoint", "TDLine2P"};
    // The old form has no text object. What follows moves up by one: the calculation stands at 1
    // instead of 2, the points at 2 and 3, and the line at 4.
    if (Old)
      Expected.removeAt(1);
    ASSERT_EQ(ClassNames(Page), Expected);
    EXPECT_EQ(Page.Item(0)->Text, QStringLiteral("物体"));
    EXPECT_EQ(Obj(0)->Z, 1.5f);
    if (!Old) {
      const auto* T = static_cast<const TDText*>(Page.Item(1));
      EXPECT_EQ(T->Text, QStringLiteral("文本1"));
      EXPECT_EQ(T->Lines, (QStringList{QStringLiteral("三角形ABC"), "AB=BC"}));
      EXPECT_EQ(T->Left, 30);
    }
    const int Calculation = Old ? 1 : 2;
    const auto* C = static_cast<const TDCaculate*>(Page.Item(Calculation));
    EXPECT_EQ(C->VarName, "s");
    EXPECT_EQ(C->Formu, "1+2");
    EXPECT_EQ(C->Top, 80);
    // The calculation must also be entered in the page's list of measures, and no entry of the
    // file opened before may remain there.
    EXPECT_EQ(Page.MeasureList, QList<TShapeObj*>{Page.Item(Calculation)});
    const auto* A = static_cast<const TDPoint*>(Page.Item(Calculation + 1));
    EXPECT_EQ(A->Text, "A");
    EXPECT_EQ(A->Position, VectorMake(1, 2, 0));
    const auto* L = static_cast<const TDLine2P*>(Page.Item(Calculation + 3));
    EXPECT_EQ(L->StarPoint, A);
    EXPECT_EQ(L->EndPoint, Page.Item(Calculation + 2));
  }
}

TEST_F(DocumentTest, OpeningAnOldFormFileAfterAPackedOneShowsOnlyItsObjects)
{
  ASSERT_TRUE(Page.LoadFromFile(Fixture("packed.vxl"), true));
  ASSERT_TRUE(Page.LoadFromFile(Fixture("old_form.vxl"), true));
  EXPECT_EQ(ClassNames(Page), (QStringList{"T3DObj", "TDCaculate", "TDPoint", "TDPoint", "TDLine2P"}));
  // Both files hold a calculation, so a list that wasn't emptied with the page would have two
  // entries, one of them for an object of the earlier document.
  EXPECT_EQ(Page.MeasureList.size(), 1);
}

TEST_F(DocumentTest, ASavedFileIsPackedLinesAndOpensAgain)
{
  AddObj(QStringLiteral("甲"), 4);
  Page.Modified = true;
  const QString Name = Path("saved.vxl");
  ASSERT_TRUE(Page.SaveToFile(Name));
  EXPECT_FALSE(Page.Modified);
  EXPECT_EQ(Services.RecentFiles.first(), Name);
  const QByteArray Stored = ReadFile(Name);
  EXPECT_TRUE(Stored.endsWith("\r\n"));
  // Splitting at the line feed leaves the carriage return on the line, so the limit of 77 is 76
  // characters of packed text and one CR. The piece after the last line feed is empty.
  for (const QByteArray& Line : Stored.split('\n'))
    EXPECT_LE(Line.size(), 77);
  QByteArray Unpacked;
  // Unpacking the file by hand shows that it holds just the page's text, independently of the
  // loader that is tried next.
  ASSERT_EQ(DecompressString(Stored, Unpacked), TUnpackStatus::Ok);
  EXPECT_EQ(Unpacked, Text(Page));

  const QByteArray Before = Text(Page);
  Page.ClearAll();
  ASSERT_TRUE(Page.LoadFromFile(Name, true));
  EXPECT_EQ(Text(Page), Before);
  EXPECT_EQ(Page.FileName, Name);
  // The caption is written while the page is still closed; the main window's RefreshCaption follows.
  EXPECT_EQ(Services.Caption, Page.Title);
}

// What a refused file leaves: the document, its file name, its state and the history as they were.
TEST_F(DocumentTest, FilesThatCannotBeOpenedChangeNothing)
{
  const QString Huge = Path("huge.vxl");
  {
    QByteArray Bytes = "<?xml version=\"1.0\"?>\r\n<Vexlor>\r\n";
    // The loop runs to MaxElements inclusive and so writes one element more than is allowed, the
    // smallest document that must be refused.
    for (int I = 0; I <= Documents::MaxElements; ++I)
      Bytes += "<T3DObj/>";
    WriteFile(Huge, Bytes + "</Vexlor>\r\n");
  }
  WriteFile(Path("empty.vxl"), QByteArray());
  const struct {
    QString File;
    const char* Says;
    bool ReplaceOnly;  // a merge ignores the root attributes
  } Cases[] = {
      {Path("missing.vxl"), "不存在", false},
      {Path("empty.vxl"), "是空文件", false},
      {Dir.path(), "无法读取", false},
      {Fixture("truncated_base64.vxl"), "无法解压", false},
      {Fixture("bad_zlib.vxl"), "无法解压", false},
      {Fixture("malformed_xml.vxl"), "不是有效的文档", false},
      {Fixture("bad_root.vxl"), "已损坏，无法打开", true},
      {Huge, "包含的对象太多", false},
  };
  AddObj("A", 1);
  AddObj("B", 2);
  Page.FileName = Path("open.vxl");
  // Lets the history record the two objects as one step, so that a step added or lost by a refused
  // file would be seen.
  Services.ManualClock().Advance(0.5);
  ASSERT_EQ(History.Count(), 1);
  const QByteArray Before = Text(Page);
  // Each file is tried as a replacement and as a merge. The replacement is the harder case, since
  // the page may be cleared only after the file has proved usable.
  for (const bool Replace : {true, false})
    for (const auto& Case : Cases) {
      if (Case.ReplaceOnly && !Replace)
        continue;
      SCOPED_TRACE(Case.File.toStdString());
      Services.AskedMessages.clear();
      EXPECT_FALSE(Page.LoadFromFile(Case.File, Replace));
      ASSERT_EQ(Services.AskedMessages.size(), 1);
      // The message has to name the file as well as the reason, so that the user can tell which
      // one was refused.
      EXPECT_TRUE(Services.AskedMessages.first().Text.contains(Case.File));
      EXPECT_TRUE(Services.AskedMessages.first().Text.contains(QString::fromUtf8(Case.Says)))
          << Services.AskedMessages.first().Text.toStdString();
      // The whole text is compared, so a change to any written property of the objects or the view
      // would be found, not just a change in their number.
      EXPECT_EQ(Text(Page), Before);
      EXPECT_EQ(Page.FileName, Path("open.vxl"));
      EXPECT_TRUE(Page.Modified);
      EXPECT_EQ(History.Count(), 1);
    }
}

TEST_F(DocumentTest, AKeyThatStopsTheLoadLeavesAConsistentPageWithoutTheOldName)
{
  AddObj("old");
  Page.FileName = Path("old.vxl");
  EXPECT_FALSE(Page.LoadFromFile(Fixture("bad_key.vxl"), true));
  // A is read, B up to the key, C keeps what its constructor gave.
  EXPECT_EQ(PageNames(Page), (QStringList{"A", "B", ""}));
  EXPECT_EQ(Obj(0)->Z, 1);
  // The page no longer holds what the old file holds. Keeping the name would let a plain save
  // overwrite that file with half a document.
  EXPECT_TRUE(Page.FileName.isEmpty());
  EXPECT_TRUE(Page.Modified);
  EXPECT_FALSE(Page.Loading);
  EXPECT_TRUE(Page.LoadedElements.isEmpty());
  ASSERT_EQ(Services.AskedMessages.size(), 1);
  EXPECT_TRUE(Services.AskedMessages.first().Text.contains(QStringLiteral("只读入了一部分")));
  // The next save asks for a name instead of writing over the previous file.
  EXPECT_FALSE(Page.Save());
  EXPECT_EQ(Services.SaveDialogRequests.size(), 1);
}

TEST_F(DocumentTest, TheObjectThatStopsTheLoadHoldsWhatReopeningGives)
{
  // The point's Alpha is read as 0 before the bad key; the step that makes it 0.9 comes after it.
  const QByteArray Broken = Lines({"<?xml version=\"1.0\" encoding=\"GB2312\"?>", "<Vexlor D2D3=\"2\">",
                                   "  <TDPoint Text=\"A\" x=\"3\" PointSize=\"/0\"/>", "  <TDPoint Text=\"B\"/>",
                                   "</Vexlor>"});
  // The value "/0" of PointSize stops the load. Text and x come before it and are kept, as the
  // checks of the name and of x = 3 show.
  EXPECT_FALSE(Load(Broken));
  EXPECT_EQ(PageNames(Page), (QStringList{"A", ""}));  // B is not read
  const auto* A = static_cast<const TDPoint*>(Page.Item(0));
  EXPECT_FLOAT_EQ(A->Alpha, 0.9f);
  EXPECT_FLOAT_EQ(A->Position.X, 3);
  const QByteArray Saved = Text(Page);
  // The saved text must be stable: if the half-read object held a state that no load produces,
  // reopening it would change the text.
  ASSERT_TRUE(Load(Saved));
  EXPECT_EQ(Text(Page), Saved);
}

TEST_F(DocumentTest, CalculationsAreSettledWhenTheLoadEnds)
{
  // p uses q, which stands after it, and r uses p: a single pass would leave p at 1 and r at 1.
  const QByteArray Document = Lines({"<?xml version=\"1.0\" encoding=\"GB2312\"?>", "<Vexlor>",
                                     "  <TDCaculate VarName=\"r\" Formu=\"p*2\"/>",
                                     "  <TDCaculate VarName=\"p\" Formu=\"q+1\"/>",
                                     "  <TDCaculate VarName=\"q\" Formu=\"1+2\"/>", "</Vexlor>"});
  ASSERT_TRUE(Load(Document));
  // From the end of the chain: q = 1+2 = 3, p = 3+1 = 4, r = 4*2 = 8. The objects stand in the
  // reverse order, so the result may not depend on their positions.
  EXPECT_EQ(static_cast<const TDCaculate*>(Page.Item(0))->DisplayText, "r=8");
  EXPECT_EQ(static_cast<const TDCaculate*>(Page.Item(1))->DisplayText, "p=4");
  const QByteArray Loaded = Text(Page);
  // One more pass may change nothing, which shows that the values had settled when the load ended.
  Page.RefreshAll();
  Page.RecalcAll();
  EXPECT_EQ(Text(Page), Loaded);
}

TEST_F(DocumentTest, AMergeThatStopsAddsNothing)
{
  AddObj("A");
  AddObj("B");
  Page.FileName = Path("open.vxl");
  Services.ManualClock().Advance(0.5);
  const QByteArray Before = Text(Page);
  // The same file, when it replaces the page, leaves three objects. In a merge those already
  // created have to be taken off again, because the page still belongs to the open file.
  EXPECT_FALSE(Page.LoadFromFile(Fixture("bad_key.vxl"), false));
  EXPECT_EQ(Text(Page), Before);
  EXPECT_EQ(Page.FileName, Path("open.vxl"));
  EXPECT_EQ(History.Count(), 1);
  ASSERT_EQ(Services.AskedMessages.size(), 1);
  EXPECT_TRUE(Services.AskedMessages.first().Text.contains(QStringLiteral("没有插入任何对象")));
}

TEST_F(DocumentTest, MergingAFileKeepsTheFileNameAndRestartsTheHistory)
{
  AddObj("A");
  Page.FileName = Path("open.vxl");
  Services.ManualClock().Advance(0.5);
  AddObj("B");
  Services.ManualClock().Advance(0.5);
  ASSERT_EQ(History.Count(), 2);
  ASSERT_TRUE(Page.LoadFromFile(Fixture("old_form.vxl"), false));
  EXPECT_EQ(ClassNames(Page), (QStringList{"T3DObj", "T3DObj", "T3DObj", "TDCaculate", "TDPoint", "TDPoint", "TDLine2P"}));
  const auto* L = static_cast<const TDLine2P*>(Page.Item(6));
  // The old form puts its points at 2 and 3. Two objects were on the page before, so they are now
  // at 4 and 5, and the line at 6.
  EXPECT_EQ(L->StarPoint, Page.Item(4));
  EXPECT_EQ(L->EndPoint, Page.Item(5));
  EXPECT_EQ(Page.FileName, Path("open.vxl"));
  EXPECT_EQ(History.Count(), 1);
  // The one step left is the merged page, so undo can't go back to the state before the merge.
  EXPECT_EQ(History.At(0), Text(Page));
}

TEST_F(DocumentTest, AMergedFileMarksThePageModifiedAndAnOpenedOneNot)
{
  ASSERT_TRUE(Page.LoadFromFile(Fixture("plain.vxl"), true));
  EXPECT_FALSE(Page.Modified);
  ASSERT_TRUE(Page.LoadFromFile(Fixture("old_form.vxl"), false));
  // Closing now asks whether to save the merged objects.
  EXPECT_TRUE(Page.Modified);
}

TEST_F(DocumentTest, StringsLoadWithoutTouchingFileNameStateOrHistory)
{
  Page.FileName = Path("open.vxl");
  Page.Modified = false;
  Services.Caption = "caption";
  const QByteArray Plain = ReadFile(Fixture("plain.vxl"));
  // The second argument chooses replacing or merging, the third says whether the bytes are packed.
  // The same document is merged once in each form, which gives every object twice.
  ASSERT_TRUE(Page.LoadFromString(CompressString(Plain), false, true));
  ASSERT_TRUE(Page.LoadFromString(Plain, false, false));
  const QStringList Once = {"T3DObj", "TDText", "TDCaculate", "TDPoint", "TDPoint", "TDLine2P"};
  EXPECT_EQ(ClassNames(Page), Once + Once);
  // Each copy has six objects and the starting point is the fourth of them, so the line of the
  // second copy at 11 must lead to 6+3 = 9, not to the point at 3.
  EXPECT_EQ(static_cast<const TDLine2P*>(Page.Item(11))->StarPoint, Page.Item(9));
  EXPECT_EQ(Page.FileName, Path("open.vxl"));
  EXPECT_EQ(Services.Caption, "caption");
  EXPECT_EQ(History.Count(), 0);
  EXPECT_TRUE(Page.Modified);  // the objects were added

  const QByteArray Before = Text(Page);
  for (const QByteArray& Broken : {ReadFile(Fixture("truncated_base64.vxl")), ReadFile(Fixture("bad_zlib.vxl")),
                                   QByteArray("not packed at all")}) {
    Services.AskedMessages.clear();
    EXPECT_FALSE(Page.LoadFromString(Broken, false, true));
    EXPECT_EQ(Services.AskedMessages.size(), 1);
    EXPECT_EQ(Text(Page), Before);
  }
  // A replacing load this time: the text is parsed before the page is cleared, so a malformed one
  // leaves the page whole.
  EXPECT_FALSE(Page.LoadFromString(ReadFile(Fixture("malformed_xml.vxl")), true, false));
  EXPECT_EQ(Text(Page), Before);
}

// ---- Saving

TEST(SuggestedFileNameTest, IsOneBareSafeName)
{
  // Separators and control characters each become one underscore, then dots and spaces at the ends
  // go. So "../../etc/passwd" turns into ".._.._etc_passwd" and then "_.._etc_passwd". When
  // nothing is left, the name for an untitled document is used.
  const struct {
    QString Title;
    QString Name;
  } Cases[] = {
      {QStringLiteral("三角形的内角和"), QStringLiteral("三角形的内角和")},
      {"", QStringLiteral("未命名")},
      {"../../etc/passwd", "_.._etc_passwd"},
      {"/abs/path", "_abs_path"},
      {"C:\\Windows\\x", "C__Windows_x"},
      {"a<b>c:d\"e|f?g*h", "a_b_c_d_e_f_g_h"},
      {"line\r\nbreak\t", "line__break_"},
      {"..", QStringLiteral("未命名")},
      {" . ", QStringLiteral("未命名")},
      {"name.", "name"},
      {QString(100, QChar(0x5F62)), QString(80, QChar(0x5F62))},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(Documents::SuggestedFileName(Case.Title), Case.Name) << Case.Title.toStdString();
  // A character outside the basic plane is never cut in half.
  const QString Emoji = QString(79, u'x') + QString::fromUcs4(U"\U0001F600");
  // 79 letters and a surrogate pair make 81 UTF-16 units. Cutting at the limit of 80 would keep
  // half of the pair, so the result stops at 79.
  EXPECT_EQ(Documents::SuggestedFileName(Emoji), QString(79, u'x'));
}

TEST_F(DocumentTest, SaveOffersTheFirstTextOrUntitled)
{
  EXPECT_FALSE(Page.Save());
  auto* T = new TDText(40, 40, QString());
  // Only the first line is offered, cleaned in the same way as any title: the slashes become
  // underscores and the leading dots go, which leaves "_圆_周".
  T->Lines = QStringList{"../圆/周", "second"};
  Page.AddObject(T);
  Page.RefreshAll();
  EXPECT_FALSE(Page.Save());
  // An empty first line counts as no text, so the untitled name is offered again.
  T->Lines = QStringList{QString()};
  Page.RefreshAll();
  EXPECT_FALSE(Page.Save());
  EXPECT_EQ(Services.SaveDialogRequests,
            (QList<QString>{QStringLiteral("未命名"), QStringLiteral("_圆_周"), QStringLiteral("未命名")}));
  EXPECT_TRUE(Page.FileName.isEmpty());
}

TEST_F(DocumentTest, TheFirstSaveThroughTheDialogRestartsTheHistory)
{
  AddObj("A");
  Services.ManualClock().Advance(0.5);
  AddObj("B");
  Services.ManualClock().Advance(0.5);
  ASSERT_EQ(History.Count(), 2);
  const QString Name = Path("first.vxl");
  // Queues the answer of the next save dialog. With an empty queue the dialog behaves as if the
  // user had cancelled it.
  Services.ScriptedSaveFileNames.enqueue(Name);
  ASSERT_TRUE(Page.Save());
  EXPECT_EQ(Page.FileName, Name);
  // The caption is made of the title, the mode and the file's name without its folder.
  EXPECT_EQ(Services.Caption, Page.Title + QStringLiteral("[二维]-first.vxl"));
  EXPECT_EQ(History.Count(), 1);
  // A second save writes to the file without asking and keeps the history.
  AddObj("C");
  Services.ManualClock().Advance(0.5);
  ASSERT_TRUE(Page.Save());
  EXPECT_EQ(Services.SaveDialogRequests.size(), 1);
  // The first save left one step and the object C added the second. Saving again under a known
  // name restarts nothing.
  EXPECT_EQ(History.Count(), 2);
}

TEST_F(DocumentTest, SaveAsOffersTheFileNameAndCancelChangesNothing)
{
  // A page without a file name is offered the untitled name, and the cancelled dialog leaves the
  // name empty.
  EXPECT_FALSE(Page.SaveAs());
  EXPECT_TRUE(Page.FileName.isEmpty());
  Page.FileName = Path("a.vxl");
  EXPECT_FALSE(Page.SaveAs());
  EXPECT_EQ(Page.FileName, Path("a.vxl"));
  Services.ScriptedSaveFileNames.enqueue(Path("b.vxl"));
  ASSERT_TRUE(Page.SaveAs());
  EXPECT_EQ(Page.FileName, Path("b.vxl"));
  EXPECT_TRUE(QFile::exists(Path("b.vxl")));
  // The third offer is still a.vxl: it is the name before the dialog that is offered, and the
  // cancelled attempt in between changed nothing.
  EXPECT_EQ(Services.SaveDialogRequests, (QList<QString>{QStringLiteral("未命名"), Path("a.vxl"), Path("a.vxl")}));
}

TEST_F(DocumentTest, AFailedSaveSaysSoAndChangesNothing)
{
  AddObj("A");
  const QString Caption = Services.Caption;
  // The folders don't exist and saving doesn't create them, so the write fails on every system,
  // whatever rights the test runs with.
  const QString Nowhere = Path("no/such/folder/x.vxl");
  EXPECT_FALSE(Page.SaveToFile(Nowhere));
  ASSERT_EQ(Services.AskedMessages.size(), 1);
  EXPECT_TRUE(Services.AskedMessages.first().Text.contains(QStringLiteral("无法保存")));
  EXPECT_TRUE(Page.Modified);
  EXPECT_EQ(Services.Caption, Caption);
  // A file that was never written may not enter the list of recent files, where it could only lead
  // to a failed opening.
  EXPECT_TRUE(Services.RecentFiles.isEmpty());
  // Through the dialog, the name of a file that was not written is not kept.
  Services.ScriptedSaveFileNames.enqueue(Nowhere);
  EXPECT_FALSE(Page.Save());
  EXPECT_TRUE(Page.FileName.isEmpty());
  // The same with a name already set: a failed save under a new name must leave the page tied to
  // its old file.
  Page.FileName = Path("kept.vxl");
  Services.ScriptedSaveFileNames.enqueue(Nowhere);
  EXPECT_FALSE(Page.SaveAs());
  EXPECT_EQ(Page.FileName, Path("kept.vxl"));
}

TEST_F(DocumentTest, AFailedSaveLeavesTheOldFileWhole)
{
  const QString Folder = Path("locked");
  ASSERT_TRUE(QDir().mkpath(Folder));
  const QString Name = Folder + QStringLiteral("/doc.vxl");
  AddObj("A", 1);
  // This first save has to work, so that there is an old file which the second one could damage.
  ASSERT_TRUE(Page.SaveToFile(Name));
  const QByteArray Old = ReadFile(Name);
  AddObj("B", 2);
  if (!MakeUnwritable(Folder, true)) {
    // The change may have worked in part, so the folder is made writable again before skipping;
    // otherwise it couldn't be cleaned up.
    MakeUnwritable(Folder, false);
    GTEST_SKIP() << "no way to make a folder read-only here";
  }
  // The result is kept and the folder unlocked before anything is checked. A locked folder doesn't
  // stop writing into a file that already exists, so this save fails only if it has to create a
  // new file beside the old one.
  const bool Saved = Page.SaveToFile(Name);
  MakeUnwritable(Folder, false);
  EXPECT_FALSE(Saved);
  EXPECT_EQ(ReadFile(Name), Old);
  EXPECT_TRUE(Page.Modified);
}

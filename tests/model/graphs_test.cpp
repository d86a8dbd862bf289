// Graphs bound to a coordinate system: binding by selection, deletion with the system, the range
// texts and other keys, the fixed function graphs' parameters and names, the power function's
// exponent text and the line of given slope.
#include "model/kinds/graphs.h"

#include "stand_ins.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GraphsTest : public PageFixture {
protected:
  // The origin of a coordinate system and its x axis, both in the page.
  void MakeSystem()
  {
    Axe = static_cast<TDAxe*>(Page.AddObject(new TDAxe()));
    X = static_cast<TD3X*>(Page.AddObject(TD3X::CreateForAxe<TD3X>(Axe)));
  }
  void Delete(TShapeObj* Obj)
  {
    Page.DeselectAll();
    Obj->SetSelected(true);
    Page.DeleteSelected();
  }
  // Writes Obj alone and reads the element back into a new object of its class.
  template <class T> T* RoundTrip(T* Obj, TXmlDocument& Doc)
  {
    Doc.CreateRoot(QStringLiteral("Vexlor"));
    Obj->SaveToXml(Doc);
    auto* Loaded = static_cast<T*>(ShapeClasses::Find(Obj->ClassName())->Create());
    Loaded->XmlNode = Doc.Root().FirstChild();
    Loaded->LoadFromXml(Doc);
    return Loaded;
  }

  TDAxe* Axe = nullptr;
  TD3X* X = nullptr;
};

TEST_F(GraphsTest, GraphWithoutSelectedSystemIsFreeAndSurvivesItsDeletion)
{
  MakeSystem();
  auto* Graph = static_cast<TD2Trace*>(Page.AddObject(new TD2Trace()));
  EXPECT_EQ(Graph->Axe, nullptr);
  EXPECT_FALSE(Graph->BindAxe());
  Delete(Axe);
  EXPECT_TRUE(Page.Has(Graph));
}

TEST_F(GraphsTest, GraphBindsTheSelectedSystemAndGoesWithIt)
{
  MakeSystem();
  Axe->SetSelected(true);
  auto* Graph = static_cast<TD2Trace*>(Page.AddObject(new TDSin()));
  EXPECT_EQ(Graph->Axe, Axe);
  Delete(Axe);
  EXPECT_FALSE(Page.Has(Graph));
}

TEST_F(GraphsTest, SelectedAxisBindsItsSystem)
{
  MakeSystem();
  X->SetSelected(true);
  auto* Graph = static_cast<TD2Trace*>(Page.AddObject(new TDExpLine()));
  EXPECT_EQ(Graph->Axe, Axe);
  EXPECT_TRUE(Graph->ParentsExist());
}

TEST_F(GraphsTest, RangeTextsAndSystemRoundTrip)
{
  MakeSystem();
  Axe->SetSelected(true);
  auto* Graph = static_cast<TD2Trace*>(Page.AddObject(new TD2Trace()));
  Graph->xMinS = QStringLiteral("-10");
  Graph->xMaxS = QStringLiteral("10");
  Graph->ShowArea = true;
  Graph->AreaN = 50;
  TXmlDocument Doc;
  TD2Trace* Loaded = RoundTrip(Graph, Doc);
  const TXmlNode Element = Doc.Root().FirstChild();
  EXPECT_EQ(Element.AttributeByName(QStringLiteral("Axe")), QStringLiteral("0"));
  EXPECT_EQ(Loaded->xMinS, QStringLiteral("-10"));
  EXPECT_EQ(Loaded->xMaxS, QStringLiteral("10"));
  EXPECT_TRUE(Loaded->ShowArea);
  EXPECT_EQ(Loaded->AreaN, 50);
  EXPECT_EQ(Loaded->Axe, Axe);
  delete Loaded;

  // Without a system in the page no "Axe" is written. AreaN 0 is written and reads back; -1 is
  // the value of a document without the key.
  Graph->Axe = nullptr;
  Graph->AreaN = 0;
  TXmlDocument Free;
  Loaded = RoundTrip(Graph, Free);
  EXPECT_FALSE(Free.Root().FirstChild().HasAttribute(QStringLiteral("Axe")));
  EXPECT_EQ(Loaded->Axe, nullptr);
  EXPECT_EQ(Loaded->AreaN, 0);
  delete Loaded;
  Graph->AreaN = -1;
  TXmlDocument Plain;
  Loaded = RoundTrip(Graph, Plain);
  EXPECT_FALSE(Plain.Root().FirstChild().HasAttribute(QStringLiteral("AreaN")));
  EXPECT_EQ(Loaded->AreaN, -1);
  delete Loaded;
}

TEST_F(GraphsTest, StoredAxeMustBeACoordinateSystem)
{
  MakeSystem();
  TXmlDocument Doc;
  ASSERT_TRUE(Doc.LoadFromBytes(QByteArray("<Vexlor><TDSin Axe=\"1\" A=\"2\" w=\"3\" x0=\"30\"/></Vexlor>")));
  auto* Graph = new TDSin();
  Graph->XmlNode = Doc.Root().FirstChild();
  Graph->LoadFromXml(Doc);
  EXPECT_EQ(Graph->Axe, nullptr);  // index 1 is the x axis, not a system
  EXPECT_FLOAT_EQ(Graph->A, 2);
  EXPECT_FLOAT_EQ(Graph->w, 3);
  EXPECT_FLOAT_EQ(Graph->x0, 30);
  delete Graph;
}

TEST_F(GraphsTest, FixedGraphsNamesAndDefaults)
{
  const struct {
    TShapeClass const* Class;
    const char* Name;
  } Cases[] = {{&TDExpLine::ClassInfo, "指数函数1"}, {&TDLogLine::ClassInfo, "对数函数1"},
               {&TDMiExpLine::ClassInfo, "幂函数1"},  {&TDSin::ClassInfo, "正弦曲线1"},
               {&TDCos::ClassInfo, "余弦曲线1"},      {&TDTan::ClassInfo, "正切曲线1"},
               {&TDCtg::ClassInfo, "余切曲线1"},      {&TD2LineK::ClassInfo, "直线"}};
  for (const auto& C : Cases) {
    TShapeObj* Obj = ShapeClasses::Find(C.Class->ClassName())->Create();
    ASSERT_TRUE(Obj) << C.Name;
    EXPECT_EQ(Obj->Text, QString::fromUtf8(C.Name));
    Page.AddObject(Obj);
  }
  // The next of a kind takes the next number.
  EXPECT_EQ(Page.AddObject(TDTriAngFun::CreateWithParams<TDSin>(1, 1, 0))->Text, QStringLiteral("正弦曲线2"));
  auto* Exp = static_cast<TDExp*>(Page.FindNthOfClass(&TDExpLine::ClassInfo, 1));
  EXPECT_FLOAT_EQ(Exp->a, 1);
  EXPECT_FLOAT_EQ(static_cast<TDExp*>(Page.AddObject(TDExp::CreateWithBase<TDExpLine>(2)))->a, 2);
  auto* Sin = static_cast<TDSin*>(Page.FindNthOfClass(&TDSin::ClassInfo, 1));
  EXPECT_FLOAT_EQ(Sin->A, 1);
  EXPECT_FLOAT_EQ(Sin->w, 1);
  EXPECT_FLOAT_EQ(Sin->x0, 0);
  // The graphs draw nothing of their own.
  Page.RecalcAll();
  Page.RefreshAll();
  EXPECT_TRUE(Exp->Samples.isEmpty());
}

TEST_F(GraphsTest, TrigonometricParametersAreAssigned)
{
  auto* From = TDTriAngFun::CreateWithParams<TDCos>(2, 0.5f, 45);
  auto* To = new TDCos();
  To->Assign(*From);
  EXPECT_FLOAT_EQ(To->A, 2);
  EXPECT_FLOAT_EQ(To->w, 0.5f);
  EXPECT_FLOAT_EQ(To->x0, 45);
  delete From;
  delete To;
}

// The exponent text comes from documents: a part that is not a number leaves a as it is.
TEST_F(GraphsTest, PowerExponentText)
{
  const struct {
    const char* S;
    float A;
  } Cases[] = {{"1/3", 1.0f / 3}, {"/2", 0.5f}, {"3", 7}, {"2/", 2}, {"-1/4", -0.25f},
               {"x/2", 7},        {"1/y", 7},   {"1/0", 7}, {"", 7}, {"1/2/3", 7}};
  for (const auto& C : Cases) {
    auto* Graph = TDExp::CreateWithBase<TDMiExpLine>(7);
    Graph->S = QString::fromUtf8(C.S);
    EXPECT_NO_THROW(Graph->UpdateLines()) << C.S;
    EXPECT_EQ(Graph->a, C.A) << C.S;
    delete Graph;
  }
}

TEST_F(GraphsTest, PowerKeysRoundTrip)
{
  auto* Graph = TDExp::CreateWithBase<TDMiExpLine>(0.5f);
  Graph->S = QStringLiteral("1/2");
  TXmlDocument Doc;
  TDMiExpLine* Loaded = RoundTrip(Graph, Doc);
  EXPECT_EQ(Loaded->S, QStringLiteral("1/2"));
  EXPECT_FLOAT_EQ(Loaded->a, 0.5f);
  delete Loaded;
  delete Graph;
}

TEST_F(GraphsTest, LineOfGivenSlopeEnds)
{
  auto* Flat = static_cast<TD2LineK*>(Page.AddObject(TD2LineK::CreateWithSlope(0, 1, 0.5f)));
  auto* Steep = static_cast<TD2LineK*>(Page.AddObject(TD2LineK::CreateWithSlope(0, 1, 2)));
  Page.RecalcAll();
  EXPECT_EQ(Flat->LineType, LineTypes::Segment);
  EXPECT_FLOAT_EQ(Flat->Point1.X, 0);
  EXPECT_FLOAT_EQ(Flat->Point1.Y, 1);
  EXPECT_FLOAT_EQ(Flat->Point2.X, 5);
  EXPECT_FLOAT_EQ(Flat->Point2.Y, 3.5f);
  // |k| >= 1: both ends at y = yMin = yMax = 0, a line without direction that stays finite.
  EXPECT_FLOAT_EQ(Steep->Point1.Y, 0);
  EXPECT_FLOAT_EQ(Steep->Point2.Y, 0);
  EXPECT_FLOAT_EQ(Steep->Point1.X, -0.5f);
  EXPECT_TRUE(IsFinitePoint(Steep->UnitDirection()));

  TXmlDocument Doc;
  TD2LineK* Loaded = RoundTrip(Flat, Doc);
  EXPECT_FLOAT_EQ(Loaded->k, 0.5f);
  EXPECT_FLOAT_EQ(Loaded->x0, 0);
  EXPECT_FLOAT_EQ(Loaded->y0, 1);
  delete Loaded;
}

}  // namespace

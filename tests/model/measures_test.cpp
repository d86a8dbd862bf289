// The measurement base: read-outs, defaults, keys, the page's measurement list and name space.
#include "fixed_measure.h"

#include "model/kinds/formulas.h"
#include "scene/Scene.h"

#include <numbers>

namespace {

using MeasureTest = MeasurePageFixture;

// One read-out: the value and the settings that shape its text, with the exact text expected.
struct TReadOutCase {
  float Value;
  int Digit;
  const char* Unit;
  bool ShowVarName;
  const char* Expected;
};

}  // namespace

TEST_F(MeasureTest, ReadOutRoundsHalvesToEvenWithoutTrailingZeros)
{
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -1.25 with one decimal gives
  // -1.2. The degree unit also converts from radians, so pi / 3 reads 60. The 400 decimals are cut
  // to what is meaningful, 15 digits in all.
  const TReadOutCase Cases[] = {
      {2.5f, 0, "", true, "m=2"},
      {3.5f, 0, "", true, "m=4"},
      {2.5f, 2, "", true, "m=2.5"},
      {3, 2, "", true, "m=3"},
      {1.005f, 2, "", true, "m=1"},  // the single 1.005 lies below the half
      {-0.001f, 2, "", true, "m=0"},  // no "-0"
      {-1.25f, 1, "", false, "-1.2"},
      {std::numbers::pi_v<float> / 3, 2, "°", true, "m=60°"},
      {std::numbers::pi_v<float> / 3, 2, "°", false, "60°"},
      {1e12f, 2, "", true, "m=999999995904"},
      {1234.5678f, 400, "", true, "m=1234.56774902344"},  // more decimals than a double holds
  };
  // A single measurement serves all the cases, so each row sets every field and nothing carries
  // over from the row before.
  FixedMeasure* M = Measure("m", 0);
  for (const TReadOutCase& Case : Cases) {
    M->Value = Case.Value;
    M->Digit = Case.Digit;
    M->Unit = Case.Unit;
    M->ShowVarName = Case.ShowVarName;
    M->Recalc();
    EXPECT_EQ(M->DisplayText, Case.Expected) << Case.Value << " with " << Case.Digit << " decimals";
    EXPECT_EQ(M->HudText->Text, M->DisplayText);
  }
}

TEST_F(MeasureTest, AnAngleNamedAfterItsPointsReadsInDegrees)
{
  FixedMeasure* M = Measure("∠ABC", std::numbers::pi_v<float> / 3);
  M->Unit = "°";
  Page.RecalcAll();
  EXPECT_EQ(M->DisplayText, "∠ABC=60°");
}

// Created by class name through the registry. The read-out 5 does not come from LastValue, which
// is set to 3 beforehand and is 0 after the recalculation.
TEST_F(MeasureTest, TheBaseClassReadsFive)
{
  auto* M = static_cast<TDMeasure*>(ShapeClasses::Find(u"TDMeasure")->Create());
  Page.AddObject(M);
  M->VarName = "m";
  M->LastValue = 3;
  M->Recalc();
  EXPECT_EQ(M->DisplayText, "m=5");
  EXPECT_EQ(M->LastValue, 0);
}

TEST_F(MeasureTest, Defaults)
{
  FixedMeasure* M = Measure("m", 1);
  EXPECT_EQ(M->Left, 20);
  EXPECT_EQ(M->Align, "left");
  EXPECT_EQ(M->FontName, "Times New Roman");
  EXPECT_EQ(M->FontSize, 24);
  EXPECT_EQ(M->ImageIndex, -1);
  EXPECT_EQ(M->Digit, 2);
  EXPECT_TRUE(M->ShowVarName);
  EXPECT_TRUE(M->Unit.isEmpty());
  EXPECT_EQ(M->HudText->BitmapFont, Services.FontRoman);
  EXPECT_EQ(M->HudText->Position.X, M->Left);
  EXPECT_EQ(M->HudText->Position.Y, M->Top);
}

// Digit and ShowVarName are given values unlike their defaults, since defaults are not written.
// Unit is not saved at all, so the loaded object has none although the saved one shows degrees.
TEST_F(MeasureTest, KeysRoundTrip)
{
  FixedMeasure* M = Measure("d1", 1);
  M->Digit = 0;
  M->ShowVarName = false;
  M->Unit = "°";
  TXmlDocument Xml;
  Xml.CreateRoot("Vexlor");
  M->SaveToXml(Xml);
  EXPECT_EQ(M->XmlNode.AttributeByName("ShowVarName"), "否");
  EXPECT_EQ(M->XmlNode.AttributeByName("VarName"), "d1");
  EXPECT_EQ(M->XmlNode.AttributeByName("Digit"), "0");
  EXPECT_FALSE(M->XmlNode.HasAttribute("Unit"));

  FixedMeasure Loaded;
  // The second object reads straight from the element the first one wrote, without passing through
  // file bytes.
  Loaded.XmlNode = M->XmlNode;
  Loaded.LoadFromXml(Xml);
  EXPECT_EQ(Loaded.VarName, "d1");
  EXPECT_EQ(Loaded.Digit, 0);
  EXPECT_FALSE(Loaded.ShowVarName);
  EXPECT_TRUE(Loaded.Unit.isEmpty());
}

TEST_F(MeasureTest, AbsentKeysReadAsTheDefaults)
{
  TXmlDocument Xml;
  TXmlNode Element = Xml.CreateRoot("Vexlor").AddChild("TDMeasure");
  FixedMeasure Loaded;
  // Set to something other than the default first: loading must put back 2 for the absent key, not
  // leave the old value.
  Loaded.Digit = 5;
  Loaded.XmlNode = Element;
  Loaded.LoadFromXml(Xml);
  EXPECT_EQ(Loaded.Digit, 2);
  EXPECT_TRUE(Loaded.ShowVarName);
  EXPECT_TRUE(Loaded.VarName.isEmpty());

  // And the defaults are left out when saving.
  TXmlDocument Out;
  Out.CreateRoot("Vexlor");
  Loaded.SaveToXml(Out);
  EXPECT_FALSE(Loaded.XmlNode.HasAttribute("Digit"));
  EXPECT_FALSE(Loaded.XmlNode.HasAttribute("ShowVarName"));
  EXPECT_FALSE(Loaded.XmlNode.HasAttribute("VarName"));
}

// A formula counts as a measurement, so it takes its place in the list and its name is reserved
// too. With d and d1 in use, the next free name from d is d2.
TEST_F(MeasureTest, MeasurementsShareOneNameSpace)
{
  Measure("d", 1);
  Page.AddObject(new TDCaculate("d1", "2"));
  EXPECT_EQ(Page.MeasureList.size(), 2);
  EXPECT_TRUE(Page.MeasureNameExists("d1"));
  EXPECT_EQ(Page.IndexOfMeasureName("d1"), 1);
  EXPECT_EQ(Page.NewMeasureName("d", "a1a2a3"), "d2");
  // Object names are another name space.
  EXPECT_EQ(Page.IndexOfName("d"), -1);
}

// Deleting through the selection must also free the name, because formulas look measurements up by
// name.
TEST_F(MeasureTest, DeletedMeasurementsLeaveTheList)
{
  FixedMeasure* A = Measure("a", 1);
  Measure("b", 2);
  A->SetSelected(true);
  Page.DeleteSelected();
  ASSERT_EQ(Page.MeasureList.size(), 1);
  EXPECT_EQ(Page.MeasureList.first()->MeasureVarName(), "b");
  float Value = 0;
  // The call returns true even for a formula with an unknown name and gives 0 as the value, so the
  // result alone does not reveal the error. With b at 2, b+1 still works and gives 3.
  ASSERT_TRUE(TDCaculate::EvaluateText("a+b", Value));
  EXPECT_EQ(Value, 0);  // a is no name any more: a syntax error
  ASSERT_TRUE(TDCaculate::EvaluateText("b+1", Value));
  EXPECT_EQ(Value, 3);
}

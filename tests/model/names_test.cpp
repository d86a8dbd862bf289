// Names from the generators and the window caption.
#include "stand_ins.h"

#include "model/Names.h"

class NamesTest : public PageFixture {
protected:
  void Named(const QStringList& Names)
  {
    for (const QString& Name : Names)
      Add<StandInPoint>(Name);
  }
  void Measured(const QStringList& VarNames)
  {
    for (const QString& Name : VarNames)
      Add<StandInMeasure>("m")->VarName = Name;
  }
};

TEST_F(NamesTest, CapitalLetters)
{
  EXPECT_EQ(Page.NewName("A", "ABC"), "A");
  EXPECT_EQ(Page.NewName("A", ""), "A");  // the default style
  Named({"A", "B", "D"});
  EXPECT_EQ(Page.NewName("A", "ABC"), "C");
  // The search starts at the base.
  EXPECT_EQ(Page.NewName("E", "ABC"), "E");
  Named({"E", "F"});
  EXPECT_EQ(Page.NewName("E", "ABC"), "G");
}

TEST_F(NamesTest, EveryCapitalTakenGoesOnWithNumbers)
{
  for (QChar Letter : Names::Capitals)
    Named({QString(Letter)});
  EXPECT_EQ(Page.NewName("A", "ABC"), "A1");
  Named({"A1"});
  EXPECT_EQ(Page.NewName("A", "ABC"), "A2");
  // From "Y" only Y and Z are tried.
  EXPECT_EQ(Page.NewName("Y", "ABC"), "Y1");
}

TEST_F(NamesTest, SmallLettersNumberedAndPrimed)
{
  EXPECT_EQ(Page.NewName("l", "abc"), "l");
  // A text on a curve is known by its label as well.
  Add<StandInTextOnTrace>("t")->Label = "l";
  EXPECT_EQ(Page.IndexOfName("l"), 0);
  EXPECT_EQ(Page.NewName("l", "abc"), "m");
  Add<StandInPanel>("p")->Label = "m";  // only texts on curves count by label
  EXPECT_EQ(Page.NewName("l", "abc"), "m");
  Named({"z"});
  EXPECT_EQ(Page.NewName("z", "abc"), "z1");

  // The numbered style never gives the bare base.
  EXPECT_EQ(Page.NewName("文本", "A1A2A3"), "文本1");
  Named({"文本1", "文本2", "文本"});
  EXPECT_EQ(Page.NewName("文本", "A1A2A3"), "文本3");

  EXPECT_EQ(Page.NewName("f", "A/"), "f");
  Named({"f", "f'"});
  EXPECT_EQ(Page.NewName("f", "A/"), "f''");

  EXPECT_EQ(Page.NewName("A", "xyz"), "");
}

TEST_F(NamesTest, BaseOutsideTheAlphabetIsNumbered)
{
  EXPECT_EQ(Page.NewName("7", "ABC"), "71");
  EXPECT_EQ(Page.NewName("AB", "ABC"), "AB1");
  EXPECT_EQ(Page.NewName("a", "ABC"), "a1");
  EXPECT_EQ(Page.NewMeasureName("Q", "abc"), "Q");
}

TEST_F(NamesTest, AngleNames)
{
  const QStringList Expected = {"α", "β", "γ", "θ", "φ", "α1", "α2"};
  for (const QString& Name : Expected) {
    const QString Given = Page.NewMeasureName("", "角");
    EXPECT_EQ(Given, Name);
    Measured({Given});
  }
  // ω is never given, also when it is the first free letter.
  Page.ClearAll();
  Measured({"φ"});
  EXPECT_EQ(Page.NewMeasureName("φ", "角"), "φ1");
  EXPECT_EQ(Page.NewMeasureName("θ", "角"), "θ");
  EXPECT_EQ(Page.NewMeasureName("ω", "角"), "ω");
}

TEST_F(NamesTest, NumberedAndLetteredMeasureNames)
{
  EXPECT_EQ(Page.NewMeasureName("d", "a1a2a3"), "d");
  Measured({"d"});
  EXPECT_EQ(Page.NewMeasureName("d", "a1a2a3"), "d1");
  Measured({"d1"});
  EXPECT_EQ(Page.NewMeasureName("d", "a1a2a3"), "d2");
  EXPECT_EQ(Page.NewMeasureName("kAB", "a1a2a3"), "kAB");

  EXPECT_EQ(Page.NewMeasureName("l", "abc"), "l");
  EXPECT_EQ(Page.NewMeasureName("l", ""), "l");
  Measured({"l", "m"});
  EXPECT_EQ(Page.NewMeasureName("l", "abc"), "n");
  EXPECT_EQ(Page.NewMeasureName("l", "ABC"), "");
}

TEST_F(NamesTest, ObjectAndMeasurementNamesAreSeparate)
{
  Named({"a"});
  EXPECT_EQ(Page.NewMeasureName("a", "abc"), "a");
  EXPECT_EQ(Page.IndexOfMeasureName("a"), -1);
  EXPECT_FALSE(Page.MeasureNameExists("a"));
  Page.ClearAll();
  Measured({"a"});
  EXPECT_EQ(Page.NewName("a", "abc"), "a");  // the measurement object itself is named "m"
  EXPECT_EQ(Page.IndexOfMeasureName("a"), 0);
  EXPECT_TRUE(Page.MeasureNameExists("a"));
  EXPECT_EQ(Page.IndexOfName("m"), 0);
  EXPECT_EQ(Page.IndexOfName("a"), -1);
}

TEST_F(NamesTest, Captions)
{
  const QString Title = Page.Title;
  Page.NewDocument();
  EXPECT_EQ(Services.Caption, Title + "[二维]-画板文件1.vxl");
  Page.RefreshCaption();
  EXPECT_EQ(Services.Caption, Title + "[二维]-文件1.vxl");
  Page.D2D3 = 3;
  Page.FileName = "/home/teacher/例子/圆.vxl";
  Page.UpdateCaption();
  EXPECT_EQ(Services.Caption, Title + "[三维]-圆.vxl");
  Page.RefreshCaption();
  EXPECT_EQ(Services.Caption, Title + "[三维]-圆.vxl");
  Page.Opened = false;
  Page.UpdateCaption();
  EXPECT_EQ(Services.Caption, Title);
  Page.RefreshCaption();  // shows the mode whether open or not
  EXPECT_EQ(Services.Caption, Title + "[三维]-圆.vxl");
}

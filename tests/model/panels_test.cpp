// Screen panels and texts: placement one below the other, hit tests, measured boxes, the HUD
// texts they own, and their keys with the embedded line list.
#include "fixed_measure.h"

#include "model/NumText.h"
#include "model/kinds/panels.h"
#include "scene/Scene.h"

namespace {

// Shared helpers for putting panels on the page; each test starts from its own fixture object, so
// the placement tests can count on an empty page.
class PanelTest : public PageFixture {
protected:
  template <class T = TDPanel> T* AddPanel()
  {
    // The raw pointer goes to Page and no test deletes it. By the time this returns the panel
    // already has its automatic Top, 30 for the first one.
    auto* P = new T();
    Page.AddObject(P);
    return P;
  }
  // A panel with a fixed box.
  TDPanel* Box(int Left, int Top, int Width, int Height)
  {
    // Added first and moved afterwards, so the values given here replace the automatic placement.
    // Width and Height are plain fields: they hold until UpdateAppearance or Recalc measures the
    // text again.
    TDPanel* P = AddPanel();
    P->SetLeft(Left);
    P->SetTop(Top);
    P->Width = Width;
    P->Height = Height;
    return P;
  }
};

// Two opposite corners of a selection rectangle and whether it should catch the panel. The test
// swaps the corners itself, so a row needs to list just one order.
struct THitCase {
  int X1, Y1, X2, Y2;
  bool Hit;
};

}  // namespace

TEST_F(PanelTest, NewPanelsGoBelowTheLowestNearTheLeftEdge)
{
  TDPanel* First = AddPanel();
  EXPECT_EQ(First->Top, 30);
  TDPanel* Second = AddPanel();
  // The next Top is the Top of the lowest panel plus its height: 30 + 37 = 67, and then 67 + 37 =
  // 104 for the third.
  EXPECT_EQ(Second->Top, 30 + 37);
  // Every panel kind counts, measurements and texts included.
  auto* M = AddPanel<FixedMeasure>();
  EXPECT_EQ(M->Top, 30 + 2 * 37);
  // The height is read when the next panel is placed, so changing it now moves the following text
  // to 104 + 50 = 154.
  M->Height = 50;
  auto* T = AddPanel<TDText>();
  EXPECT_EQ(T->Top, 30 + 2 * 37 + 50);
  // A panel further right than 200 pushes nothing down.
  T->SetLeft(201);
  // Had this panel counted, the next Top would lie below 500. Since it is skipped, the measurement
  // at 104 with height 50 is the lowest again, which gives 154.
  T->SetTop(500);
  EXPECT_EQ(AddPanel()->Top, 30 + 2 * 37 + 50);
}

TEST_F(PanelTest, NextFreeTopTakesTheLaterOfTwoPanelsAtTheSameTop)
{
  Box(20, 100, 50, 40);
  // A Left of exactly 200 still counts, while the panel at 250 below does not, although it is much
  // lower.
  Box(200, 100, 50, 10);
  Box(250, 400, 50, 10);
  Box(20, 20, 50, 10);  // above the first row: never counted
  // Two panels share Top 100, and the one added later decides: 100 + 10 = 110, not 100 + 40 = 140
  // from the taller first one.
  EXPECT_EQ(AddPanel()->Top, 110);
}

TEST_F(PanelTest, NextFreeTopOfAnEmptyPageAndOfAClassWithoutObjects)
{
  // P is not added to the page, so it does not count itself and merely gives access to
  // NextFreeTop.
  TDPanel P;
  EXPECT_EQ(P.NextFreeTop(&TDPanel::ClassInfo), 30);
  Box(20, 100, 50, 40);
  EXPECT_EQ(P.NextFreeTop(&TDPanel::ClassInfo), 140);
  // The class passed in filters the panels. The box is a plain TDPanel and no TDText, so the
  // search finds nothing and falls back to 30, while the line above gives 100 + 40 = 140.
  EXPECT_EQ(P.NextFreeTop(&TDText::ClassInfo), 30);
}

TEST_F(PanelTest, SetLeftSetsTheAlignment)
{
  TDPanel* P = AddPanel();
  EXPECT_EQ(P->Align, "left");
  // Align follows Left: exactly 20 means "left", and one pixel more clears it. Going back to 20
  // restores it, so no earlier state is kept.
  P->SetLeft(21);
  EXPECT_EQ(P->Align, "");
  P->SetLeft(20);
  EXPECT_EQ(P->Align, "left");
}

TEST_F(PanelTest, HitTestIsStrictlyInside)
{
  TDPanel* P = Box(100, 50, 80, 30);
  // The box spans 100 to 180 across and 50 to 80 down. These two points are the outermost whole
  // pixels inside it; the loop below takes one point on each of the four edges, and none of them
  // hits.
  EXPECT_EQ(P->HitTest(101, 51), P);
  EXPECT_EQ(P->HitTest(179, 79), P);
  for (const QPoint& Border : {QPoint(100, 60), QPoint(180, 60), QPoint(140, 50), QPoint(140, 80)})
    EXPECT_EQ(P->HitTest(Border.x(), Border.y()), nullptr) << Border.x() << ", " << Border.y();
  EXPECT_EQ(Page.PanelAt(140, 60), P);
  P->Shown = false;
  EXPECT_EQ(P->HitTest(140, 60), nullptr);
  EXPECT_EQ(P->HitTestRect(0, 0, 500, 500), nullptr);
  // Shown is restored before Visible is cleared, so the second pair of checks proves that Visible
  // alone is enough to block both hit tests.
  P->Shown = true;
  P->SetVisible(false);
  EXPECT_EQ(P->HitTest(140, 60), nullptr);
  EXPECT_EQ(P->HitTestRect(0, 0, 500, 500), nullptr);
}

TEST_F(PanelTest, RubberBandInEitherDirection)
{
  TDPanel* P = Box(100, 50, 80, 30);  // bottom-right corner (180, 80)
  // The rows fit one rule: a corner of one rectangle must lie strictly inside the other. For
  // 170,70 to 200,100 that is the panel corner (180, 80); for the small rectangle within the panel
  // it is its own corners.
  const THitCase Cases[] = {
      {90, 40, 200, 100, true},   // around the whole panel
      {170, 70, 200, 100, true},  // only the bottom-right corner
      {181, 81, 200, 100, false},
      {90, 40, 110, 60, true},    // only the top-left corner
      {120, 55, 130, 65, true},   // inside the panel
      {50, 60, 250, 70, false},   // a stripe across with no corner inside: no hit
      {0, 0, 100, 50, false},     // touching the top-left corner only
      {300, 300, 400, 400, false},
  };
  for (const THitCase& C : Cases) {
    EXPECT_EQ(P->HitTestRect(C.X1, C.Y1, C.X2, C.Y2) == P, C.Hit) << C.X1 << "," << C.Y1 << " " << C.X2 << "," << C.Y2;
    // A drag may start at any corner, so HitTestRect has to order the coordinates itself. Without
    // that, a rectangle from (200, 100) back to (90, 40) would have its left edge right of its
    // right edge.
    EXPECT_EQ(P->HitTestRect(C.X2, C.Y2, C.X1, C.Y1) == P, C.Hit) << "reversed";
    EXPECT_EQ(P->HitTestRect(C.X1, C.Y2, C.X2, C.Y1) == P, C.Hit) << "other diagonal";
  }
}

TEST_F(PanelTest, OwnsAHudTextUnderTheModelRoot)
{
  // The root may already have children, so the test compares with the earlier count instead of a
  // fixed number.
  const int Before = Services.GLDummy3D->Count();
  TDPanel* P = AddPanel();
  ASSERT_NE(P->HudText, nullptr);
  EXPECT_EQ(P->HudText->Parent(), Services.GLDummy3D);
  EXPECT_EQ(P->HudText->TagObject, P);
  EXPECT_FALSE(P->HudText->Pickable);
  // The font is still the SONG one although FontName is already "楷体": the name is turned into a
  // bitmap font when the appearance is updated, not when the panel is added.
  EXPECT_EQ(P->HudText->BitmapFont, Services.FontTextSONG);
  EXPECT_EQ(P->HudText->Layout, TGLTextLayout::tlTop);
  EXPECT_EQ(P->FontName, "楷体");
  EXPECT_EQ(P->FontSize, 24);
  EXPECT_EQ(P->Height, 37);
  EXPECT_EQ(P->ImageIndex, 0);
  EXPECT_TRUE(P->Shown);
  EXPECT_EQ(Services.GLDummy3D->Count(), Before + 1);
  P->SetSelected(true);
  // Deleting the panel must take its HUD text along, or the root would keep a child whose
  // TagObject points to a deleted panel. P is not used after this line.
  Page.DeleteSelected();
  EXPECT_EQ(Services.GLDummy3D->Count(), Before);
}

TEST_F(PanelTest, AppearanceMeasuresTheBoxFromTheFont)
{
  TDPanel* P = AddPanel();
  P->DisplayText = "长度 AB";
  P->SetLeft(40);
  P->SetTop(90);
  P->FontSize = 48;
  P->FontColor = 0x0000FF;  // red
  // Recalc carries the fields over to the HUD text and measures the box, so nothing set above
  // shows in the HUD text before this call.
  P->Recalc();
  const TGLHUDText* H = P->HudText;
  EXPECT_EQ(H->Text, "长度 AB");
  EXPECT_EQ(H->BitmapFont, Services.FontTextKAI);
  EXPECT_EQ(H->Position.X, 40);
  // The HUD text sits 3 above the panel's Top: 90 - 3 = 87. X is taken over unchanged.
  EXPECT_EQ(H->Position.Y, 87);
  // Size 32 stands for scale 1, so 48 gives 48 / 32 = 1.5. The same factor enters the measured
  // width and height below.
  EXPECT_FLOAT_EQ(H->Scale.X, 1.5f);
  // Red is in the lowest byte of the colour, so 0x0000FF gives 1 in X and 0 in Z.
  EXPECT_FLOAT_EQ(H->ModulateColor.X, 1);
  EXPECT_FLOAT_EQ(H->ModulateColor.Z, 0);
  EXPECT_EQ(P->Width, RoundToInt(Services.FontTextKAI->TextWidth("长度 AB") * 1.5));
  EXPECT_EQ(P->Height, RoundToInt(Services.FontTextKAI->CharHeight() * 1.5));
  EXPECT_GT(P->Width, 0);

  P->SetVisible(false);
  P->UpdateAppearance();
  EXPECT_FALSE(H->Visible);
}

TEST_F(PanelTest, FontByName)
{
  TDPanel* P = AddPanel();
  P->DisplayText = "x";
  const std::pair<QString, TGLBitmapFont*> Cases[] = {
      {"黑体", Services.FontTextHEI},     {"楷体", Services.FontTextKAI}, {"Times New Roman", Services.FontRoman},
      {"Symbol", Services.FontSymbol}, {"宋体", Services.FontTextSONG}, {"", Services.FontTextSONG},
      {"Arial", Services.FontTextSONG},
  };
  for (const auto& [Name, Font] : Cases) {
    // Each round starts from another font, so a name that falls back to SONG has to change the
    // font actively. Otherwise the empty name and "Arial" would pass merely because the row before
    // had left SONG in place.
    P->FontName = "黑体";
    P->UpdateAppearance();
    P->FontName = Name;
    P->UpdateAppearance();
    EXPECT_EQ(P->HudText->BitmapFont, Font) << Name.toStdString();
    EXPECT_FLOAT_EQ(P->FontWidthFactor(), Font == Services.FontRoman ? 1.3f : 1.0f);
  }
}

TEST_F(PanelTest, RomanTextIsMeasuredWider)
{
  TDPanel* P = AddPanel();
  P->DisplayText = "AB=12.5";
  P->FontName = "Times New Roman";
  // Size 32 makes the scale 1, which leaves the roman width factor 1.3 as the only thing that can
  // widen the box.
  P->FontSize = 32;
  P->UpdateAppearance();
  EXPECT_EQ(P->Width, RoundToInt(1.3f * Services.FontRoman->TextWidth("AB=12.5")));
}

TEST_F(PanelTest, AMeasurementPanelIsTwiceAsWide)
{
  TDPanel* P = AddPanel();
  auto* M = AddPanel<FixedMeasure>();
  for (TDPanel* Panel : {P, static_cast<TDPanel*>(M)}) {
    Panel->DisplayText = "AB=3";
    Panel->FontName = "Times New Roman";
    Panel->UpdateAppearance();
  }
  // Without this check two unmeasured boxes would pass too, since 0 equals 2 * 0.
  EXPECT_GT(P->Width, 0);
  EXPECT_EQ(M->Width, 2 * P->Width);
  EXPECT_EQ(M->Height, P->Height);
}

TEST_F(PanelTest, TextCreatedAtAPlace)
{
  auto* T = static_cast<TDText*>(Page.AddObject(new TDText(300, 120, "标题")));
  EXPECT_EQ(T->Left, 300);
  EXPECT_EQ(T->Align, "");
  EXPECT_EQ(T->Top, 120);
  EXPECT_EQ(T->DisplayText, "标题");
  EXPECT_EQ(T->ImageIndex, -1);
  // Text is an automatic name with a running number, separate from the caption in DisplayText; the
  // second text therefore gets "文本2".
  EXPECT_EQ(T->Text, "文本1");
  EXPECT_TRUE(T->Lines.isEmpty());
  auto* Next = static_cast<TDText*>(Page.AddObject(new TDText(20, 200, "")));
  EXPECT_EQ(Next->Text, "文本2");
  EXPECT_EQ(Next->Align, "left");
  // The title is the caption of the first text; the second one, whose caption is empty, does not
  // replace it.
  EXPECT_EQ(Page.GetTitleText(), "标题");
}

TEST_F(PanelTest, TextOfThreeLines)
{
  auto* T = static_cast<TDText*>(Page.AddObject(new TDText(50, 100, "")));
  T->FontName = "黑体";
  T->FontSize = 40;
  T->Lines = QStringList{"第一行", "a much longer second line", "三"};
  T->Recalc();
  const TGLBitmapFont* Font = Services.FontTextHEI;
  const double Size = 40 / 32.0;
  // The first line becomes DisplayText and is drawn by the text's own HUD text. Just the second
  // and third lines need HUD texts of their own, made as its children.
  EXPECT_EQ(T->DisplayText, "第一行");
  EXPECT_EQ(T->HudText->Position.Y, 97);
  EXPECT_EQ(T->Height, RoundToInt(3 * Font->CharHeight() * Size));
  // The widest line sets the width, here the second one; the height counts all three lines at
  // scale 40 / 32 = 1.25.
  EXPECT_EQ(T->Width, RoundToInt(Font->TextWidth("a much longer second line") * Size));
  ASSERT_EQ(T->HudText->Count(), 2);
  for (int I = 1; I <= 2; ++I) {
    const auto* Line = T->HudText->Child(I - 1)->As<TGLHUDText>();
    ASSERT_NE(Line, nullptr);
    EXPECT_EQ(Line->Text, T->Lines.at(I));
    EXPECT_EQ(Line->BitmapFont, Font);
    EXPECT_FLOAT_EQ(Line->Position.X, 50);
    EXPECT_FLOAT_EQ(Line->Position.Y, 100 + I * Font->CharHeight() * Size);
    EXPECT_FLOAT_EQ(Line->Scale.Y, Size);
    EXPECT_EQ(Line->TagObject, T);
    EXPECT_FALSE(Line->Pickable);
  }

  // The extra lines are made again at each update.
  T->Lines.removeLast();
  T->UpdateAppearance();
  EXPECT_EQ(T->HudText->Count(), 1);
  T->Lines.clear();
  T->UpdateAppearance();
  EXPECT_EQ(T->HudText->Count(), 0);
  EXPECT_EQ(T->DisplayText, "");
  EXPECT_EQ(T->Height, 0);
}

TEST_F(PanelTest, PanelKeysRoundTrip)
{
  TDPanel* P = AddPanel();
  P->Text = "面板";
  P->DisplayText = "说明文字";
  P->SetLeft(250);
  P->SetTop(77);
  P->ImageIndex = 3;
  P->FontName = "黑体";
  P->FontSize = 30;
  P->FontColor = 255;
  // The box has to be measured before saving, because Width and Height are stored as they stand.
  P->UpdateAppearance();
  TXmlDocument Xml;
  Xml.CreateRoot("Vexlor");
  P->SaveToXml(Xml);
  const TXmlNode E = P->XmlNode;
  EXPECT_EQ(E.Name(), "TDPanel");
  EXPECT_EQ(E.AttributeByName("left"), "250");
  EXPECT_EQ(E.AttributeByName("top"), "77");
  // Left 250 has cleared Align, and an empty value is not written.
  EXPECT_FALSE(E.HasAttribute("Align"));
  EXPECT_EQ(E.AttributeByName("Width"), QString::number(P->Width));
  EXPECT_EQ(E.AttributeByName("Height"), QString::number(P->Height));
  EXPECT_EQ(E.AttributeByName("ImageIndex"), "3");
  EXPECT_EQ(E.AttributeByName("DisplayText"), "说明文字");

  TDPanel Loaded;
  // LoadFromXml reads from the element in XmlNode, so it must be set first. No update follows
  // here, so Width and Height below come from the keys alone.
  Loaded.XmlNode = E;
  Loaded.LoadFromXml(Xml);
  EXPECT_EQ(Loaded.Text, "面板");
  EXPECT_EQ(Loaded.DisplayText, "说明文字");
  EXPECT_EQ(Loaded.Left, 250);
  EXPECT_EQ(Loaded.Top, 77);
  EXPECT_EQ(Loaded.Align, "");
  EXPECT_EQ(Loaded.Width, P->Width);
  EXPECT_EQ(Loaded.Height, P->Height);
  EXPECT_EQ(Loaded.ImageIndex, 3);
  EXPECT_EQ(Loaded.FontName, "黑体");
  EXPECT_EQ(Loaded.FontSize, 30);
  EXPECT_EQ(Loaded.FontColor, 255);
}

TEST_F(PanelTest, PanelKeysOfAnEmptyElement)
{
  TXmlDocument Xml;
  TDPanel Loaded;
  Loaded.XmlNode = Xml.CreateRoot("Vexlor").AddChild("TDPanel");
  Loaded.LoadFromXml(Xml);
  // A missing whole number reads as -1 here, and font size and name come from the table of
  // defaults. A loaded panel therefore differs from a new one, which has "楷体" and ImageIndex 0.
  EXPECT_EQ(Loaded.Left, -1);
  EXPECT_EQ(Loaded.Top, -1);
  EXPECT_EQ(Loaded.Width, -1);
  EXPECT_EQ(Loaded.Height, -1);
  EXPECT_EQ(Loaded.ImageIndex, -1);
  EXPECT_EQ(Loaded.FontSize, 24);
  EXPECT_EQ(Loaded.FontName, "Times New Roman");
}

TEST_F(PanelTest, AlignIsReadLast)
{
  TXmlDocument Xml;
  TXmlNode E = Xml.CreateRoot("Vexlor").AddChild("TDPanel");
  E.SetAttribute("left", "20");
  // Setting Left to 20 makes Align "left", so "center" survives only if its key is applied after
  // the left key.
  E.SetAttribute("Align", "center");
  TDPanel Loaded;
  Loaded.XmlNode = E;
  Loaded.LoadFromXml(Xml);
  EXPECT_EQ(Loaded.Left, 20);
  EXPECT_EQ(Loaded.Align, "center");
}

TEST_F(PanelTest, TextLinesRoundTripAsTheEmbeddedList)
{
  auto* T = static_cast<TDText*>(Page.AddObject(new TDText(20, 60, "")));
  // The empty last line is there on purpose: it must survive the round trip and still count as a
  // line, which gives two extra HUD texts at the end.
  T->Lines = QStringList{"三角形的内角和", "A+B+C=180", ""};
  T->UpdateAppearance();
  TXmlDocument Xml;
  Xml.CreateRoot("Vexlor");
  T->SaveToXml(Xml);
  EXPECT_EQ(T->XmlNode.AttributeByName("Align"), "left");
  ASSERT_FALSE(T->XmlNode.FindChild("DefinedProperties").IsNull());

  // Through the bytes of the document, as a file holds it.
  TXmlDocument Read;
  ASSERT_TRUE(Read.LoadFromBytes(Xml.SaveToBytes()));
  // The object is made through the class registry by its element name, and it is filled before it
  // joins the page. It keeps its stored name "文本1" when added, although another text has that
  // name.
  auto* Loaded = static_cast<TDText*>(ShapeClasses::Find(u"TDText")->Create());
  Loaded->XmlNode = Read.Root().FirstChild();
  Loaded->LoadFromXml(Read);
  Page.AddObject(Loaded);
  EXPECT_EQ(Loaded->Lines, T->Lines);
  EXPECT_EQ(Loaded->Text, "文本1");
  Loaded->UpdateAppearance();
  EXPECT_EQ(Loaded->DisplayText, "三角形的内角和");
  EXPECT_EQ(Loaded->Width, T->Width);
  EXPECT_EQ(Loaded->Height, T->Height);
  EXPECT_EQ(Loaded->HudText->Count(), 2);
}

TEST_F(PanelTest, TextWithoutLinesStoresNoList)
{
  auto* T = static_cast<TDText*>(Page.AddObject(new TDText(20, 60, "")));
  TXmlDocument Xml;
  Xml.CreateRoot("Vexlor");
  T->SaveToXml(Xml);
  EXPECT_TRUE(T->XmlNode.FindChild("DefinedProperties").IsNull());
  TDText Loaded;
  // An old line is put in first, so the test shows that a missing list clears Lines instead of
  // leaving them alone.
  Loaded.Lines = QStringList{"old"};
  Loaded.XmlNode = T->XmlNode;
  Loaded.LoadFromXml(Xml);
  EXPECT_TRUE(Loaded.Lines.isEmpty());
}

TEST_F(PanelTest, ADamagedListReadsAsNoLines)
{
  TXmlDocument Xml;
  TXmlNode E = Xml.CreateRoot("Vexlor").AddChild("TDText");
  // The content is proper Base64, so the trouble lies in the bytes it holds. Loading carries on
  // with no lines and throws nothing, unlike a bad whole number.
  E.AddChild("DefinedProperties").SetText(QString::fromLatin1(QByteArray("\x07Strings\x01\x06\x09short").toBase64()));
  TDText Loaded;
  Loaded.XmlNode = E;
  Loaded.LoadFromXml(Xml);
  EXPECT_TRUE(Loaded.Lines.isEmpty());
  Loaded.UpdateAppearance();
  EXPECT_EQ(Loaded.DisplayText, "");
}

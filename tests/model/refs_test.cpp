// References between objects: a kind declared in this file only (it registers itself and loads by
// its element name), what the declarations derive (reading with class checks, writing, the
// deletion cascade, clearing), held objects of the window, and nodes owned once.
#include "model/Document.h"
#include "model/HeadlessServices.h"
#include "model/Page.h"
#include "model/kinds/lines.h"
#include "model/kinds/points.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every kind of reference, in one kind no document of the program names.
class TDRefProbe : public TShapeObj {
  VEXLOR_SHAPE_CLASS(TDRefProbe)
  explicit TDRefProbe(const TShapeClass& Exact = ClassInfo) : TShapeObj(Exact) {}
  TRef<TDPoint> Parent{this, "Parent", TRefLoss::DeletesHolder};
  TRef<TDPoint> Bound{this, "Bound", TRefLoss::DeletesHolderWhenSet};
  TRef<TDLine> Optional{this, "Optional", TRefLoss::Clears, TRefNil::WrittenAsMinusOne};
  TRefList<TDPoint> Corners{this, "Corners"};
  int Losses = 0;
  void ReferenceLost(const TRefBase&) override { ++Losses; }
};
VEXLOR_REGISTER_SHAPE_CLASS(TDRefProbe, TShapeObj);

class RefsTest : public testing::Test {
protected:
  RefsTest() { CurrentPage = &Page; }
  ~RefsTest() override
  {
    Page.ClearAll();
    CurrentPage = nullptr;
  }
  bool Load(const QString& Body)
  {
    Page.ClearAll();
    return Page.LoadFromString(("<Vexlor>" + Body + "</Vexlor>").toUtf8(), true, false);
  }
  TDRefProbe* Probe() const
  {
    for (TShapeObj* Obj : Page.Objects())
      if (Obj->IsClass(&TDRefProbe::ClassInfo))
        return static_cast<TDRefProbe*>(Obj);
    return nullptr;
  }
  void Delete(TShapeObj* Obj)
  {
    Page.DeselectAll();
    Obj->SetSelected(true);
    Page.DeleteSelected();
  }
  QByteArray Saved() { return Page.BuildXml()->SaveToBytes(); }

  THeadlessServices Services;
  TPage Page;
};

const QString ThreePointsAndALine = QStringLiteral(
    R"(<TDPoint Text="A"/><TDPoint Text="B"/><TDPoint Text="C"/><TDLine2P StarPoint="0" EndPoint="1"/>)");

TEST_F(RefsTest, AKindOfItsOwnFileLoadsByElementNameAndRoundTrips)
{
  EXPECT_EQ(Documents::ClassOfElement(QStringLiteral("TDRefProbe")), QStringLiteral("TDRefProbe"));
  ASSERT_TRUE(Load(ThreePointsAndALine + R"(<TDRefProbe Parent="0" Optional="3" Corners="0-2-1-"/>)"));
  TDRefProbe* P = Probe();
  ASSERT_TRUE(P);
  EXPECT_EQ(P->Parent, Page.Item(0));
  EXPECT_EQ(P->Bound, nullptr);
  EXPECT_EQ(P->Optional, Page.Item(3));
  EXPECT_EQ(P->Corners, (QList<TDPoint*>{P->Parent, static_cast<TDPoint*>(Page.Item(2)), static_cast<TDPoint*>(Page.Item(1))}));

  const QByteArray First = Saved();
  EXPECT_TRUE(First.contains(R"(Parent="0")")) << First.toStdString();
  EXPECT_TRUE(First.contains(R"(Optional="3")"));
  EXPECT_TRUE(First.contains(R"(Corners="0-2-1-")"));
  EXPECT_FALSE(First.contains("Bound"));
  Page.ClearAll();
  ASSERT_TRUE(Page.LoadFromString(First, true, false));
  EXPECT_EQ(Saved().toStdString(), First.toStdString());
}

TEST_F(RefsTest, StoredReferencesAreClassChecked)
{
  // Parent names the line: a wrong class reads as nil, and a parent that is nil cannot stand.
  ASSERT_TRUE(Load(ThreePointsAndALine + R"(<TDRefProbe Parent="3"/>)"));
  EXPECT_EQ(Probe(), nullptr);
  // Optional names a point and Corners a line and an index outside the page: both read as nothing.
  ASSERT_TRUE(Load(ThreePointsAndALine + R"(<TDRefProbe Parent="1" Optional="0" Corners="3-9-2-"/>)"));
  ASSERT_TRUE(Probe());
  EXPECT_EQ(Probe()->Optional, nullptr);
  ASSERT_EQ(Probe()->Corners.size(), 1);
  EXPECT_EQ(Probe()->Corners.at(0), Page.Item(2));
  EXPECT_TRUE(Saved().contains(R"(Optional="-1")"));
  // A key that is no whole number stops the load as any bad value does.
  EXPECT_FALSE(Load(ThreePointsAndALine + R"(<TDRefProbe Parent="x"/>)"));
}

TEST_F(RefsTest, LossesCascadeClearOrShortenAsDeclared)
{
  ASSERT_TRUE(Load(ThreePointsAndALine + R"(<TDRefProbe Parent="0" Optional="3" Corners="1-2-1-"/>)"));
  TDRefProbe* P = Probe();
  P->Bound = static_cast<TDPoint*>(Page.Item(2));

  // The line goes (with nothing else): the optional reference is cleared, the probe stays.
  Delete(P->Optional);
  ASSERT_EQ(Probe(), P);
  EXPECT_EQ(P->Optional, nullptr);
  EXPECT_EQ(P->Losses, 1);
  // B goes: both of its entries leave the list (and the segment AB goes with it).
  Delete(Page.Item(1));
  ASSERT_EQ(Probe(), P);
  EXPECT_EQ(P->Corners.size(), 1);
  EXPECT_EQ(P->Corners.at(0)->Text, QStringLiteral("C"));
  // C goes: Bound had named it, so the probe goes too.
  Delete(P->Bound);
  EXPECT_EQ(Probe(), nullptr);

  // A Bound that is nil keeps the probe; the parent going takes it.
  ASSERT_TRUE(Load(ThreePointsAndALine + R"(<TDRefProbe Parent="0"/>)"));
  Delete(Page.Item(2));
  ASSERT_TRUE(Probe());
  Delete(Probe()->Parent);
  EXPECT_EQ(Probe(), nullptr);
}

TEST_F(RefsTest, SettingAReferenceAgainAfterALossRestoresTheHolder)
{
  ASSERT_TRUE(Load(ThreePointsAndALine + R"(<TDRefProbe Parent="0"/>)"));
  TDRefProbe* P = Probe();
  {
    auto Outside = std::make_unique<TDPoint>();
    P->Bound = Outside.get();
    EXPECT_FALSE(P->ParentsExist());  // an object outside the page
  }
  EXPECT_EQ(P->Bound, nullptr);
  EXPECT_FALSE(P->ParentsExist());  // it named an object that went
  P->Bound = static_cast<TDPoint*>(Page.Item(1));
  EXPECT_TRUE(P->ParentsExist());
}

// Every kind the program reads, freed while the window and the page hold it, leaves no held
// reference behind; and the scene may go before the page.
TEST_F(RefsTest, EveryKindFreedWhileHeldLeavesNothingBehind)
{
  for (const QString& Name : Documents::ElementNames()) {
    std::unique_ptr<TShapeObj> Made(Page.CreateObjectByClassName(Name));
    if (!Made)
      continue;
    TShapeObj* Obj = Page.AddObject(Made.release());
    TDPoint* Other = static_cast<TDPoint*>(Page.AddObject(new TDPoint()));
    TRef<TShapeObj> Held;
    Held = Obj;
    Services.SelectedByClick.append(Obj);
    Page.MarkedAxis = Obj;
    Page.MarkedCenter = Obj;
    Other->CopyLink = Obj;
    Delete(Obj);
    EXPECT_EQ(Held, nullptr) << Name.toStdString();
    EXPECT_TRUE(Services.SelectedByClick.isEmpty()) << Name.toStdString();
    EXPECT_EQ(Page.MarkedAxis, nullptr);
    EXPECT_EQ(Page.MarkedCenter, nullptr);
    EXPECT_EQ(Other->CopyLink, nullptr);
    Page.ClearAll();
  }
}

TEST(OwnedNodes, TheSceneMayGoBeforeThePage)
{
  auto Services = std::make_unique<THeadlessServices>();
  auto Page = std::make_unique<TPage>();
  CurrentPage = Page.get();
  int Made = 0;
  for (const QString& Name : Documents::ElementNames())
    if (TShapeObj* Obj = Page->CreateObjectByClassName(Name)) {
      Page->AddObject(Obj);
      ++Made;
    }
  ASSERT_GT(Made, 30);
  Page->RecalcAll();
  Page->RefreshAll();
  Services.reset();  // the scene tree goes first: the objects' own nodes are only detached
  Page->ClearAll();
  CurrentPage = nullptr;
}

}  // namespace

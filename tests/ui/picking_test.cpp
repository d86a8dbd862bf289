// Picking by class priorities, hover and click selection in the real window, on small scenes of
// real points and lines and stand-ins for solids, plane faces, pictures and text panels.
#include "tools_support.h"

#include "model/kinds/lines.h"
#include "model/kinds/panels.h"
#include "model/kinds/points.h"
#include "scene/Scene.h"

#include <functional>

namespace {

// An object of a kind that is not part of the program here: one tagged scene node under the 3D
// root, made by Make; counts its refreshes.
class StandInBody : public TShapeObj {
  VEXLOR_SHAPE_CLASS(StandInBody)
  explicit StandInBody(const TShapeClass& Exact = ClassInfo) : TShapeObj(Exact) {}
  // The body owns its node. One made without Make() has a null Node, and deleting null does
  // nothing.
  ~StandInBody() override { delete Node; }
  TGLBaseSceneObject* Node = nullptr;
  // Tests set this back to zero just before the step whose refreshes they want to see.
  int Refreshes = 0;
  void UpdateAppearance() override { ++Refreshes; }
  // Call it once for each body: a second call would overwrite Node, and the destructor would then
  // delete only the newer node. CurrentPage must already exist, as the node goes under its 3D
  // root.
  template <class TNode> TNode* Make()
  {
    auto* N = CurrentPage->Root3D()->AddNewChild<TNode>();
    // The tag leads from the scene node back to its object.
    N->TagObject = this;
    Node = N;
    return N;
  }
};
const TShapeClass StandInBody::ClassInfo{"StandInBody", &TShapeObj::ClassInfo, nullptr};

class StandInSolid : public StandInBody {
  VEXLOR_SHAPE_CLASS(StandInSolid)
  StandInSolid() : StandInBody(ClassInfo) {}
};
// Apart from their C++ names, the solid and the face differ only in the class name given here, so
// a different pick for the two can only come from that name.
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInSolid, "TDSolid", StandInBody);

class StandInFace : public StandInBody {
  VEXLOR_SHAPE_CLASS(StandInFace)
  StandInFace() : StandInBody(ClassInfo) {}
};
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInFace, "TDPlaneDrawer", StandInBody);

// A picture: a panel whose box is set by hand.
class StandInImg : public TDPanel {
  VEXLOR_SHAPE_CLASS(StandInImg)
  StandInImg() : TDPanel(ClassInfo) {}
  // The empty override keeps a refresh from working out a box of its own in place of the one
  // Panel() has set.
  void UpdateAppearance() override {}
};
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInImg, "TDImg", TDPanel);

// A text panel, also with its box set by hand.
class StandInText : public TDPanel {
  VEXLOR_SHAPE_CLASS(StandInText)
  StandInText() : TDPanel(ClassInfo) {}
  void UpdateAppearance() override {}
};
VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInText, "TDText", TDPanel);

// The names of the scene, by the role each object plays.
struct TScene {
  // A row of the table fills only the roles it needs; the others stay null.
  TShapeObj* Point = nullptr;
  TShapeObj* Line = nullptr;
  TShapeObj* Solid = nullptr;
  TShapeObj* Face = nullptr;
  TShapeObj* Picture = nullptr;
  TShapeObj* Text = nullptr;
};

}  // namespace

class PickingTest : public BoardToolsTest {
protected:
  TScene Scene;

  TDPoint* Point(float X, float Y, float Z)
  {
    auto* P = TDPoint::CreateAtVector(VectorMake(X, Y, Z));
    CurrentPage->AddObject(P);
    return P;
  }
  TDLine2P* Line(TDPoint* A, TDPoint* B)
  {
    return static_cast<TDLine2P*>(CurrentPage->AddObject(TDLine2P::CreateFromPoints(A, B)));
  }
  // A cube of side 2 round the origin, its near face at z = Z + 1.
  StandInSolid* Solid(float Z)
  {
    auto* S = new StandInSolid();
    TGLCube* Cube = S->Make<TGLCube>();
    Cube->CubeWidth = Cube->CubeHeight = Cube->CubeDepth = 2;
    // The cube reaches 1 to each side of Z: Solid(3) fills z = 2 to 4, wholly in front of a point
    // at z = 0.
    Cube->Position = PointMake(0, 0, Z);
    CurrentPage->AddObject(S);
    return S;
  }
  // A face of 4 x 4 round the origin at depth Z.
  StandInFace* Face(float Z)
  {
    auto* F = new StandInFace();
    TGLPlane* Plane = F->Make<TGLPlane>();
    Plane->Width = Plane->Height = 4;
    Plane->Position = PointMake(0, 0, Z);
    CurrentPage->AddObject(F);
    return F;
  }
  // A panel's box of 60 x 40 pixels round the pixel At.
  template <class TPanelKind> TPanelKind* Panel(QPoint At)
  {
    auto* P = new TPanelKind();
    // At becomes the middle of the box: for At = (200, 150) the box starts at (170, 130) and is 60
    // x 40.
    P->Left = At.x() - 30;
    P->Top = At.y() - 20;
    P->Width = 60;
    P->Height = 40;
    CurrentPage->AddObject(P);
    return P;
  }
  // Recalculation comes first, so that the refresh works from current positions. The builders
  // above do not call it, so a test that needs it does so after building its scene.
  void Refresh()
  {
    CurrentPage->RecalcAll();
    CurrentPage->RefreshAll();
  }
};

// Every row: a scene round the origin, the expected winner at the origin's pixel.
TEST_F(PickingTest, ClassPrioritiesDecideWhatIsPickedAndHovered)
{
  using TBuild = std::function<void(TScene&)>;
  struct TCase {
    const char* Name;
    TBuild Build;
    // A pointer to a member, because the objects do not exist yet when the table is written; it is
    // applied to Scene once Build has run.
    TShapeObj* TScene::*Winner;  // nullptr: nothing
  };
  // The lambda runs at once, since the window has to be open before a pixel can be asked for. The
  // same pixel then serves every row.
  const QPoint Origin = [this] {
    Open();
    return PixelOf(VectorMake(0, 0, 0));
  }();
  // Taken together the rows fix one order, from strongest to weakest: point, text panel, line,
  // solid, face, picture. Distance from the viewer does not change it between classes.
  const TCase Cases[] = {
      {"a point on a line", [this](TScene& S) {
         S.Point = Point(0, 0, 0);
         S.Line = Line(Point(-3, 0, 0), Point(3, 0, 0));
       }, &TScene::Point},
      {"a line nearer than a point on it", [this](TScene& S) {
         S.Point = Point(0, 0, 0);
         S.Line = Line(Point(-3, 0, 2), Point(3, 0, 2));
       }, &TScene::Point},
      {"a solid in front of a point", [this](TScene& S) {
         S.Point = Point(0, 0, 0);
         S.Solid = Solid(3);
       }, &TScene::Point},
      {"a face in front of a line", [this](TScene& S) {
         S.Line = Line(Point(-3, 0, 0), Point(3, 0, 0));
         S.Face = Face(2);
       }, &TScene::Line},
      {"a solid in front of a line", [this](TScene& S) {
         S.Line = Line(Point(-3, 0, 0), Point(3, 0, 0));
         S.Solid = Solid(3);
       }, &TScene::Line},
      {"a face in front of a solid", [this](TScene& S) {
         // The solid ends at z = 1 and the face lies at z = 4, clearly nearer, and still the solid
         // wins.
         S.Solid = Solid(0);
         S.Face = Face(4);
       }, &TScene::Solid},
      {"a face alone", [this](TScene& S) { S.Face = Face(0); }, &TScene::Face},
      {"a picture over empty board", [this](TScene& S) {
         // The pixel is worked out when the row is built, which puts the middle of the panel
         // exactly where the pick is made.
         S.Picture = Panel<StandInImg>(PixelOf(VectorMake(0, 0, 0)));
       }, &TScene::Picture},
      {"a picture over a line", [this](TScene& S) {
         S.Line = Line(Point(-3, 0, 0), Point(3, 0, 0));
         S.Picture = Panel<StandInImg>(PixelOf(VectorMake(0, 0, 0)));
       }, &TScene::Line},
      {"a picture over a face", [this](TScene& S) {
         S.Face = Face(0);
         S.Picture = Panel<StandInImg>(PixelOf(VectorMake(0, 0, 0)));
       }, &TScene::Face},
      {"a text panel over a line", [this](TScene& S) {
         S.Line = Line(Point(-3, 0, 0), Point(3, 0, 0));
         S.Text = Panel<StandInText>(PixelOf(VectorMake(0, 0, 0)));
       }, &TScene::Text},
      {"a text panel over a point", [this](TScene& S) {
         S.Point = Point(0, 0, 0);
         S.Text = Panel<StandInText>(PixelOf(VectorMake(0, 0, 0)));
       }, &TScene::Point},
      {"a line away from the mouse", [this](TScene& S) {
         // The line runs at y = 2 and misses the origin, so this row checks that nothing at all is
         // picked.
         S.Line = Line(Point(-3, 2, 0), Point(3, 2, 0));
       }, nullptr},
  };
  TMainForm& W = *Window;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    CurrentPage->ClearAll();
    // The pointers still name the objects of the row before; a role this row does not fill has to
    // read null.
    Scene = TScene();
    Case.Build(Scene);
    Refresh();
    TShapeObj* Expected = Case.Winner ? Scene.*Case.Winner : nullptr;
    // A row whose Build forgot its winner would otherwise quietly expect that nothing is picked.
    ASSERT_TRUE(!Case.Winner || Expected);

    QList<bool> PickableBefore;
    // A std::function, because the lambda has to call itself by name. It notes a node before its
    // children, so two walks over an unchanged tree give lists that can be compared place by
    // place. It always appends to PickableBefore.
    std::function<void(TGLBaseSceneObject*)> Snapshot = [&](TGLBaseSceneObject* Node) {
      PickableBefore.append(Node->Pickable);
      for (TGLBaseSceneObject* Child : Node->Children())
        Snapshot(Child);
    };
    Snapshot(W.GLScene1.Objects());
    // The Shown flags of the panels are noted in page order, to be compared after the pick in the
    // same way.
    QList<bool> ShownBefore;
    for (TShapeObj* Obj : CurrentPage->Objects())
      if (Obj->InheritsFrom(u"TDPanel"))
        ShownBefore.append(static_cast<TDPanel*>(Obj)->Shown);

    EXPECT_EQ(W.PickObjectAt(Origin.x(), Origin.y()), Expected);

    // Every class is pickable again afterwards, as it was.
    QList<bool> PickableAfter = std::exchange(PickableBefore, {});
    // Snapshot can only write to PickableBefore, so the old list was parked in PickableAfter and
    // the swap below puts both under their right names.
    Snapshot(W.GLScene1.Objects());
    std::swap(PickableAfter, PickableBefore);
    EXPECT_EQ(PickableAfter, PickableBefore);
    QList<bool> ShownAfter;
    for (TShapeObj* Obj : CurrentPage->Objects())
      if (Obj->InheritsFrom(u"TDPanel"))
        ShownAfter.append(static_cast<TDPanel*>(Obj)->Shown);
    EXPECT_EQ(ShownAfter, ShownBefore);

    // Hover finds the same object and highlights it alone.
    Hover(Origin);
    // When nothing is expected, Expected is null and no object equals it, so the loop below then
    // demands that none is highlighted.
    EXPECT_EQ(W.HoverObject, Expected);
    for (TShapeObj* Obj : CurrentPage->Objects())
      EXPECT_EQ(Obj->Highlighted, Obj == Expected) << Obj->ClassName().toStdString();
    EXPECT_EQ(W.Board()->cursor().shape(), Expected ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The corner of the board is away from every scene here. Leaving the object has to undo the
    // highlight, and the next row then clears the page with no hover object left over.
    Hover(QPoint(1, 1));
    EXPECT_EQ(W.HoverObject, nullptr);
    for (TShapeObj* Obj : CurrentPage->Objects())
      EXPECT_FALSE(Obj->Highlighted);
  }
}

TEST_F(PickingTest, APanelThatIsNotShownStaysOutOfPicking)
{
  Open();
  auto* Text = Panel<StandInText>(PixelOf(VectorMake(0, 0, 0)));
  Text->Shown = false;
  const QPoint At = PixelOf(VectorMake(0, 0, 0));
  EXPECT_EQ(Window->PickObjectAt(At.x(), At.y()), nullptr);
  // The pick must leave the flag as it found it: turning every panel on afterwards would make this
  // one appear.
  EXPECT_FALSE(Text->Shown);
}

// One selection click, by tool, Ctrl and whether the object is already in the click list.
TEST_F(PickingTest, ClickSelectByToolCtrlAndClickList)
{
  struct TCase {
    const char* Name;
    const char* Tool;
    bool Ctrl;
    // The click is passed on as null, as on empty board. AlreadyClicked instead puts B in the list
    // and selects it beforehand.
    bool ClickNothing;
    bool AlreadyClicked;
    // Expected: the click list as names of the scene ("A" the earlier selected, "B" the clicked).
    QStringList List;
    bool ASelected, BSelected;
    // Measured on A, the object selected earlier, not on the one clicked.
    bool Refreshed;
  };
  // Only the select tool adds B. With another tool a click on B counts like one on empty board: it
  // clears the list, or with Ctrl leaves A alone in it.
  const TCase Cases[] = {
      {"select tool adds", "SelectBtn", false, false, false, {"A", "B"}, true, true, true},
      {"select tool with Ctrl adds", "SelectBtn", true, false, false, {"A", "B"}, true, true, true},
      {"select tool on a clicked object", "SelectBtn", false, false, true, {"A", "B"}, true, true, false},
      {"empty board clears", "SelectBtn", false, true, false, {}, false, false, true},
      {"empty board with Ctrl keeps", "SelectBtn", true, true, false, {"A"}, true, false, true},
      {"another tool clears", "PointBtn", false, false, false, {}, false, false, true},
      {"another tool with Ctrl keeps", "PointBtn", true, false, false, {"A"}, true, false, true},
  };
  TMainForm& W = Open();
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    CurrentPage->ClearAll();
    // These solids have no scene node: ClickSelect is handed its object directly, so nothing has
    // to be found by a pick.
    auto* A = new StandInSolid();
    auto* B = new StandInSolid();
    CurrentPage->AddObject(A);
    CurrentPage->AddObject(B);
    // The click list and the Selected flag are separate states, so both are set by hand to agree.
    W.SelectedByClick = {A};
    A->SetSelected(true);
    if (Case.AlreadyClicked) {
      W.SelectedByClick.append(B);
      B->SetSelected(true);
    }
    SetButtonDown(W, Case.Tool, true);
    // Set to zero only after the selecting and the tool change above, so that just the refreshes
    // made by ClickSelect count.
    A->Refreshes = 0;
    // This is already the value expected at the end, so the check below fails if ClickSelect turns
    // it round.
    W.NewlySelected = !Case.AlreadyClicked;
    W.ClickSelect(Case.ClickNothing ? nullptr : B, Case.Ctrl ? Qt::ControlModifier : Qt::NoModifier);
    QStringList List;
    for (TShapeObj* Obj : W.SelectedByClick)
      List.append(Obj == A ? "A" : "B");
    EXPECT_EQ(List, Case.List);
    EXPECT_EQ(A->Selected, Case.ASelected);
    EXPECT_EQ(B->Selected, Case.BSelected);
    EXPECT_EQ(A->Refreshes > 0, Case.Refreshed);
    if (!Case.ClickNothing && std::string(Case.Tool) == "SelectBtn") {
      EXPECT_EQ(W.NewlySelected, !Case.AlreadyClicked);
    }
  }
}

TEST_F(PickingTest, APressOnEmptyBoardClearsTheSelectionUnlessCtrlIsHeld)
{
  TMainForm& W = Open();
  TDPoint* A = Point(0, 0, 0);
  Refresh();
  SetButtonDown(W, "SelectBtn", true);
  Click(PixelOf(A->Position));
  EXPECT_TRUE(A->Selected);
  EXPECT_EQ(W.SelectedByClick, QList<TShapeObj*>{A});
  Hover(QPoint(3, 3));
  // Press and release are sent one by one, so the state can be checked while the button is still
  // down: the press counts as empty, yet Ctrl keeps A selected.
  SendMouse(QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_TRUE(EmptyPress);
  EXPECT_TRUE(A->Selected);
  SendMouse(QEvent::MouseButtonRelease, QPoint(3, 3), Qt::LeftButton, Qt::ControlModifier);
  // The same place without Ctrl clears both the Selected flag and the click list.
  Click(QPoint(3, 3));
  EXPECT_FALSE(A->Selected);
  EXPECT_TRUE(W.SelectedByClick.isEmpty());
}

TEST_F(PickingTest, SelectAllSelectsEveryObjectAndKeepsTheClickList)
{
  TMainForm& W = Open();
  TDPoint* A = Point(0, 0, 0);
  TDPoint* B = Point(1, 0, 0);
  TDLine2P* AB = Line(A, B);
  Refresh();
  W.Action("PopSelectAllN")->trigger();
  EXPECT_TRUE(A->Selected && B->Selected && AB->Selected);
  // The list was empty before, and selecting everything must not put the objects into it.
  EXPECT_TRUE(W.SelectedByClick.isEmpty());
  // The order runs from the last object added to the first: the line, then B, then A.
  EXPECT_EQ(CurrentPage->SelectionOrder.Items, (std::vector<int>{AB->Index, B->Index, A->Index}));
}

// The document page: ordering of controllers, animations and variables, the deletion cascade and
// its notice, lookups, the selection order, passes, projections and the lifecycle.
#include "stand_ins.h"

#include "scene/Scene.h"

#include <algorithm>

class PageTest : public PageFixture {
protected:
  // An animation or variable of a controller.
  template <class T> T* Bound(const QString& Name, TShapeObj* Controller)
  {
    // The controller must be set before AddObject, which chooses the place from it; set
    // afterwards, the object would be appended as one without a controller.
    T* Obj = Make<T>(Name);
    Obj->Controller = Controller;
    return static_cast<T*>(Page.AddObject(Obj));
  }
};

// The expected lists follow from two rules. A new controller goes to the index controllers +
// counted animations, and a variable or a motion animation goes right behind its controller, after
// the items the controller shows. Colour and visibility animations are appended, like a plain
// point.
TEST_F(PageTest, ControllersAnimationsAndVariablesTakeTheirPlaces)
{
  Add<StandInPoint>("A");
  StandInCtrl* C1 = Add<StandInCtrl>("C1");
  EXPECT_EQ(PageNames(Page), (QStringList{"C1", "A"}));
  Bound<StandInRotate>("R1", C1);
  EXPECT_EQ(PageNames(Page), (QStringList{"C1", "R1", "A"}));
  // Without a refresh between them the second animation of a controller goes before the first.
  Bound<StandInTraceAnimation>("T1", C1);
  EXPECT_EQ(PageNames(Page), (QStringList{"C1", "T1", "R1", "A"}));
  // A new controller goes after the controllers and the counted animations.
  StandInCtrl* C2 = Add<StandInCtrl>("C2");
  // One controller and two counted animations, R1 and T1, put C2 at index 1 + 2 = 3.
  EXPECT_EQ(PageNames(Page), (QStringList{"C1", "T1", "R1", "C2", "A"}));
  Bound<StandInMove>("M1", C2);
  EXPECT_EQ(PageNames(Page), (QStringList{"C1", "T1", "R1", "C2", "M1", "A"}));
  // Move animations are not counted for a new controller.
  Add<StandInCtrl>("C3");
  // Two controllers and two counted animations give index 4. M1 stood there and moves back, since
  // it adds nothing to the sum.
  EXPECT_EQ(PageNames(Page), (QStringList{"C1", "T1", "R1", "C2", "C3", "M1", "A"}));
  Bound<StandInRotateCube>("Q1", C2);
  EXPECT_EQ(PageNames(Page), (QStringList{"C1", "T1", "R1", "C2", "Q1", "C3", "M1", "A"}));
  // Colour and visibility animations go to the end.
  Bound<StandInColorAnimation>("K1", C1);
  Bound<StandInVisibleAnimation>("V1", C1);
  EXPECT_EQ(PageNames(Page), (QStringList{"C1", "T1", "R1", "C2", "Q1", "C3", "M1", "A", "K1", "V1"}));
  // A variable follows its controller and the items the controller shows.
  C1->ShownItems = 2;
  Bound<StandInVar>("a", C1);
  // C1 is at 0 and shows 2 items, so the variable lands at 0 + 1 + 2 = 3.
  EXPECT_EQ(PageNames(Page), (QStringList{"C1", "T1", "R1", "a", "C2", "Q1", "C3", "M1", "A", "K1", "V1"}));
  // Inserting in the middle shifts what follows, so the stored indexes must be renumbered to match
  // the positions.
  for (int I = 0; I < Page.Count(); ++I)
    EXPECT_EQ(Page.Item(I)->Index, I);
}

TEST_F(PageTest, AnimationsWithoutAControllerInThePageAppend)
{
  Add<StandInPoint>("A");
  Bound<StandInRotate>("R0", nullptr);
  StandInCtrl Outside;
  Bound<StandInVar>("v", &Outside);
  // The rotation counts for a new controller, wherever it stands.
  StandInCtrl* C = Add<StandInCtrl>("C");
  // No controllers and one counted animation, R0, give index 1, although R0 belongs to no
  // controller.
  EXPECT_EQ(PageNames(Page), (QStringList{"A", "C", "R0", "v"}));
  // A position beyond the end appends.
  C->ShownItems = 50;
  // With C at index 1 the place would be 1 + 1 + 50 = 52 in a list of four, so M goes to the end.
  Bound<StandInMove>("M", C);
  EXPECT_EQ(PageNames(Page), (QStringList{"A", "C", "R0", "v", "M"}));
}

TEST_F(PageTest, ALoadOnlyAppendsAndArmsNoTimer)
{
  // This history reports that it records, so Loading is the only thing left to keep the timer off.
  struct Recording : TUndoLink {
    bool IsRecording() const override { return true; }
    void ClearSnapshots() override {}
  } History;
  UndoLink = &History;
  Page.Loading = true;
  Add<StandInPoint>("A");
  Add<StandInCtrl>("C");
  Add<StandInMeasure>("m");
  // C stays behind A: while loading, the order of the calls is kept and the controller rule is not
  // applied.
  EXPECT_EQ(PageNames(Page), (QStringList{"A", "C", "m"}));
  EXPECT_EQ(Page.MeasureList.size(), 1);  // filled while loading too
  EXPECT_TRUE(Page.Modified);
  EXPECT_FALSE(Services.BackupTimer->Enabled());
  Page.Loading = false;
  Add<StandInPoint>("B");
  EXPECT_TRUE(Services.BackupTimer->Enabled());
  // UndoLink points at the local History and must be cleared before that goes out of scope.
  UndoLink = nullptr;
}

TEST_F(PageTest, TheUndoTimerStartsOnlyWhileTheHistoryRecords)
{
  struct Paused : TUndoLink {
    bool IsRecording() const override { return false; }
    void ClearSnapshots() override {}
  } History;
  Add<StandInPoint>("A");
  EXPECT_FALSE(Services.BackupTimer->Enabled());  // no history
  UndoLink = &History;
  Add<StandInPoint>("B");
  EXPECT_FALSE(Services.BackupTimer->Enabled());
  UndoLink = nullptr;
}

TEST_F(PageTest, MeasurementsAreListedInTheOrderAdded)
{
  StandInCtrl* C = Add<StandInCtrl>("C");
  StandInMeasure* M = Add<StandInMeasure>("m");
  StandInVar* V = Bound<StandInVar>("v", C);
  Add<StandInPoint>("A");
  // In the page v stands before m, right behind its controller, while this list keeps the order of
  // the AddObject calls.
  EXPECT_EQ(Page.MeasureList, (QList<TShapeObj*>{M, V}));
  EXPECT_EQ(Page.MeasureAt<StandInMeasure>(1), V);
}

namespace {
// A point P with a line on P and Q, a point X on the line and a measurement of X, made in the
// given order while loading (so any order stands in the list).
struct Cascade {
  StandInPoint* P;
  StandInPoint* Q;
  StandInLine2P* L;
  StandInPointOnLine* X;
  StandInMeasure* M;
};
}  // namespace

// Deletes P from each possible arrangement of the five objects. The dependants form the chain L,
// X, M, and in an order such as M, X, L, P, Q a single forward pass would meet each one while its
// parent is still present. The result must be Q alone whatever the order.
TEST_F(PageTest, DeletingAPointRemovesItsDependantsWhateverTheOrder)
{
  // next_permutation reports the end when it wraps round to ascending order, so only a sorted
  // start visits all 5! = 120 arrangements.
  std::vector<int> Order = {0, 1, 2, 3, 4};
  int Permutations = 0;
  do {
    Cascade F{Make<StandInPoint>("P"), Make<StandInPoint>("Q"), Make<StandInLine2P>("L"), Make<StandInPointOnLine>("X"),
              Make<StandInMeasure>("M")};
    F.L->Parents = {F.P, F.Q};
    F.X->Parents = {F.L};
    F.M->Parents = {F.X};
    TShapeObj* Objects[] = {F.P, F.Q, F.L, F.X, F.M};
    Page.Loading = true;
    for (int I : Order)
      Page.AddObject(Objects[I]);
    Page.Loading = false;
    F.P->SetSelected(true);
    Page.DeleteSelected();
    ASSERT_EQ(PageNames(Page), QStringList{"Q"}) << "order " << Order[0] << Order[1] << Order[2] << Order[3] << Order[4];
    EXPECT_EQ(F.Q->Index, 0);
    EXPECT_TRUE(Page.MeasureList.isEmpty());
    EXPECT_EQ(Page.SelectionOrder.Count(), 0);
    Page.ClearAll();
    ++Permutations;
  } while (std::next_permutation(Order.begin(), Order.end()));
  EXPECT_EQ(Permutations, 120);
}

TEST_F(PageTest, OneNoticePerRemovalAndThePageDropsItsOwnReferences)
{
  struct Observer : TPageObserver {
    QList<QSet<const TShapeObj*>> Notices;
    void ObjectsRemoved(TPage&, const QSet<const TShapeObj*>& Removed) override { Notices.append(Removed); }
  } Watcher;
  Page.AddObserver(&Watcher);
  StandInPoint* P = Add<StandInPoint>("P");
  StandInPoint* Q = Add<StandInPoint>("Q");
  StandInLine2P* L = Add<StandInLine2P>("L");
  L->Parents = {P, Q};
  StandInPoint* R = Add<StandInPoint>("R");
  // Both copy links lead to objects that will go: P directly, and L as its dependant. Of the two
  // marks only the axis does, which shows that a mark on a remaining object is left alone.
  Q->CopyLink = P;
  R->CopyLink = L;
  Page.MarkedAxis = L;
  Page.MarkedCenter = R;

  Page.DeleteOrphans();  // nothing to delete: no notice
  EXPECT_TRUE(Watcher.Notices.isEmpty());

  P->SetSelected(true);
  Page.DeleteSelected();
  ASSERT_EQ(Watcher.Notices.size(), 1);
  // The selected point and its dependent line come in one set, not in one notice each. The
  // pointers serve only for comparison here.
  EXPECT_EQ(Watcher.Notices[0], (QSet<const TShapeObj*>{P, L}));
  EXPECT_EQ(Page.MarkedAxis, nullptr);
  EXPECT_EQ(Page.MarkedCenter, R);
  EXPECT_EQ(Q->CopyLink, nullptr);
  EXPECT_EQ(R->CopyLink, nullptr);

  Page.ClearAll();
  ASSERT_EQ(Watcher.Notices.size(), 2);
  EXPECT_EQ(Watcher.Notices[1], (QSet<const TShapeObj*>{Q, R}));
  EXPECT_EQ(Page.MarkedCenter, nullptr);
  // The observer is a local object, so it has to be taken off the page before the test ends; the
  // later ClearAll shows that it is no longer told.
  Page.RemoveObserver(&Watcher);
  Add<StandInPoint>("S");
  Page.ClearAll();
  EXPECT_EQ(Watcher.Notices.size(), 2);
}

TEST_F(PageTest, DeleteOrphansKeepsTheSelectionOnTheObjectsThatStay)
{
  StandInPoint* P = Add<StandInPoint>("P");
  StandInLine2P* L = Add<StandInLine2P>("L");
  StandInPoint* A = Add<StandInPoint>("A");
  StandInPoint* B = Add<StandInPoint>("B");
  L->Parents = {P};
  // Selected against the page order, so that a selection rebuilt from the list would come out as
  // A, B and fail.
  B->SetSelected(true);
  A->SetSelected(true);
  // P goes by another road (a kind's own deletion); the cascade takes L.
  StandInPoint Gone;
  // Gone is not in the page, which makes P an orphan and then L through P. With both removed, B
  // moves from index 3 to 1 and A from 2 to 0; the selection order holds indexes and has to
  // follow.
  P->Parents = {&Gone};
  Page.DeleteOrphans();
  EXPECT_EQ(PageNames(Page), (QStringList{"A", "B"}));
  EXPECT_EQ(Page.SelectedOfClass(&StandInPoint::ClassInfo, 1), B);
  EXPECT_EQ(Page.SelectedOfClass(&StandInPoint::ClassInfo, 2), A);
}

TEST_F(PageTest, ClearAllEmptiesEverything)
{
  StandInPoint* A = Add<StandInPoint>("A");
  Add<StandInMeasure>("m");
  A->SetSelected(true);
  Services.SelectedByClick.append(A);
  // Adding the objects has raised Modified already; it is lowered so that the later check sees
  // what ClearAll itself does.
  Page.Modified = false;
  Page.ClearAll();
  EXPECT_EQ(Page.Count(), 0);
  EXPECT_TRUE(Page.MeasureList.isEmpty());
  EXPECT_EQ(Page.SelectionOrder.Count(), 0);
  EXPECT_TRUE(Services.SelectedByClick.isEmpty());
  EXPECT_TRUE(Page.Modified);
  EXPECT_FALSE(Page.Has(A));
}

TEST_F(PageTest, PurgeListKeepsTheOrderOfWhatIsInThePage)
{
  StandInPoint* A = Add<StandInPoint>("A");
  StandInPoint* B = Add<StandInPoint>("B");
  StandInPoint Outside;
  // Objects outside the page and null entries are dropped, while repeats of a page object stay:
  // the five entries become B, A, B.
  QList<TShapeObj*> List = {B, &Outside, A, nullptr, B};
  Page.PurgeList(List);
  EXPECT_EQ(List, (QList<TShapeObj*>{B, A, B}));
}

TEST_F(PageTest, Lookups)
{
  StandInPoint* A = Add<StandInPoint>("A");
  StandInPointOnLine* B = Add<StandInPointOnLine>("B");
  StandInLine2P* L = Add<StandInLine2P>("A");
  StandInPoint* C = Add<StandInPoint>("C");
  // Numbers start at 1 and derived classes count, so the point on a line is the second point. 0 or
  // a number past the last gives null.
  EXPECT_EQ(Page.FindNthOfClass(&StandInPoint::ClassInfo, 1), A);
  EXPECT_EQ(Page.FindNthOfClass(&StandInPoint::ClassInfo, 2), B);
  EXPECT_EQ(Page.FindNthOfClass(&StandInPoint::ClassInfo, 3), C);
  EXPECT_EQ(Page.FindNthOfClass(&StandInPoint::ClassInfo, 4), nullptr);
  EXPECT_EQ(Page.FindNthOfClass(&StandInCircle::ClassInfo, 1), nullptr);
  EXPECT_EQ(Page.FindNthOfClass(&StandInPoint::ClassInfo, 0), nullptr);
  EXPECT_EQ(Page.FindByClassAndName(&StandInLine2P::ClassInfo, "A"), L);
  EXPECT_EQ(Page.FindByClassAndName(&StandInPoint::ClassInfo, "B"), nullptr);  // exactly the class
  EXPECT_EQ(Page.FindByClassAndName(&StandInLine::ClassInfo, "A"), nullptr);
  EXPECT_EQ(Page.CountOfClass(&StandInPoint::ClassInfo), 3);
  EXPECT_EQ(Page.CountOfClass(&StandInShape::ClassInfo), 4);
  EXPECT_EQ(Page.LastOfClass(&StandInPoint::ClassInfo), C);
  EXPECT_EQ(Page.LastOfClass(&StandInLine::ClassInfo), nullptr);
  EXPECT_EQ(Page.Contains(B), B);
  StandInPoint Outside;
  EXPECT_EQ(Page.Contains(&Outside), nullptr);
  EXPECT_EQ(Page.Contains(nullptr), nullptr);
  EXPECT_TRUE(Page.Has(L));
  EXPECT_FALSE(Page.Has(&Outside));
  EXPECT_TRUE(A->IsInPage(L));
  EXPECT_FALSE(A->IsInPage(&Outside));
}

TEST_F(PageTest, PanelAtAndTitleText)
{
  StandInPoint* P = Add<StandInPoint>("P");
  P->HitBox = QRect(0, 0, 100, 100);  // no panel: never asked
  StandInPanel* Panel = Add<StandInPanel>("panel");
  Panel->HitBox = QRect(10, 10, 50, 20);
  StandInText* Text = Add<StandInText>("text");
  Text->HitBox = QRect(0, 0, 30, 30);
  Text->Label = "Title";
  // At (15, 15) the boxes of the panel and the text overlap, and the panel, added first, is
  // returned. At (90, 90) only the point's box is hit, which leaves null.
  EXPECT_EQ(Page.PanelAt(15, 15), Panel);
  EXPECT_EQ(Page.PanelAt(5, 5), Text);
  EXPECT_EQ(Page.PanelAt(90, 90), nullptr);
  EXPECT_EQ(Page.GetTitleText(), "Title");
  Page.ClearAll();
  Add<StandInPanel>("panel")->Label = "not a text";
  EXPECT_EQ(Page.GetTitleText(), "");
}

TEST_F(PageTest, FindReflection)
{
  StandInPoint* P = Add<StandInPoint>("P");
  StandInPoint* Q = Add<StandInPoint>("Q");
  StandInLine2P* Mirror = Add<StandInLine2P>("m");
  Mirror->Parents = {P, Q};
  StandInPoint* S = Add<StandInPoint>("S");
  // The mirror is its own image, and so is P, one of its parents. S is neither, so nothing is
  // found until a reflection with both this source and this mirror exists.
  EXPECT_EQ(Page.FindReflection(Mirror, Mirror), Mirror);
  EXPECT_EQ(Page.FindReflection(P, Mirror), P);  // a point of the mirror line is its own image
  EXPECT_EQ(Page.FindReflection(S, Mirror), nullptr);
  StandInPointReflect* Image = Add<StandInPointReflect>("S'");
  Image->Source = S;
  Image->Mirror = Mirror;
  EXPECT_EQ(Page.FindReflection(S, Mirror), Image);
  EXPECT_EQ(Page.FindReflection(S, Q), nullptr);
  // Only an image made in the page's current mode.
  Page.D2D3 = 3;
  // The image was made while the page was in mode 2, so it does not match once the mode is 3.
  EXPECT_EQ(Page.FindReflection(S, Mirror), nullptr);
}

TEST_F(PageTest, SelectedOfClassFollowsTheOrderOfSelection)
{
  StandInPoint* A = Add<StandInPoint>("A");
  StandInLine2P* L = Add<StandInLine2P>("L");
  StandInPoint* B = Add<StandInPoint>("B");
  StandInPoint* C = Add<StandInPoint>("C");
  // Selected in the order C, L, A, against the list order A, L, B, C, so that an answer taken from
  // the list would differ.
  C->SetSelected(true);
  L->SetSelected(true);
  A->SetSelected(true);
  EXPECT_EQ(Page.SelectedOfClass(&StandInPoint::ClassInfo, 1), C);
  EXPECT_EQ(Page.SelectedOfClass(&StandInPoint::ClassInfo, 2), A);
  EXPECT_EQ(Page.SelectedOfClass(&StandInPoint::ClassInfo, 3), nullptr);
  EXPECT_EQ(Page.SelectedOfClass(&StandInLine::ClassInfo, 1), L);
  EXPECT_EQ(Page.SelectedOfClass(nullptr, 2), L);
  EXPECT_EQ(Page.SelectedCount(&StandInPoint::ClassInfo), 2);
  EXPECT_EQ(Page.SelectedCount(nullptr), 3);
  EXPECT_EQ(Page.SelectedByClassName("TDPoint", 2), A);
  EXPECT_EQ(Page.SelectedByClassName("TDLine", 1), nullptr);  // exact class name
  EXPECT_EQ(Page.SelectedByClassName("TDLine2P", 1), L);

  // A controller goes to the front: the selection order follows its objects.
  Add<StandInCtrl>("Ctrl");
  EXPECT_EQ(Page.SelectedOfClass(&StandInPoint::ClassInfo, 1), C);
  EXPECT_EQ(Page.SelectedOfClass(&StandInPoint::ClassInfo, 2), A);
  EXPECT_EQ(Page.SelectedOfClass(&StandInLine::ClassInfo, 1), L);
  B->SetSelected(true);
  EXPECT_EQ(Page.SelectedOfClass(&StandInPoint::ClassInfo, 3), B);
  // The controller at index 0 moved the other objects up by one, turning the selection 3, 1, 0
  // into 4, 2, 1. B, now at 3, was added last.
  EXPECT_EQ(Page.SelectionOrder.Items, (std::vector<int>{4, 2, 1, 3}));
}

TEST_F(PageTest, SelectAllAndDeselectAll)
{
  StandInPoint* A = Add<StandInPoint>("A");
  StandInLine* L = Add<StandInLine>("L");
  StandInPoint* B = Add<StandInPoint>("B");
  Page.SelectAll(&StandInPoint::ClassInfo);
  EXPECT_TRUE(A->Selected);
  EXPECT_FALSE(L->Selected);
  EXPECT_EQ(Page.SelectionOrder.Items, (std::vector<int>{2, 0}));  // from the end of the list
  Page.SelectAll(nullptr);
  EXPECT_TRUE(L->Selected);
  Page.DeselectAll();
  EXPECT_FALSE(A->Selected || L->Selected || B->Selected);
  EXPECT_EQ(Page.SelectionOrder.Count(), 0);
}

TEST_F(PageTest, SelectInRectPassesHitObjectsToClickSelect)
{
  // ClickSelect only notes its calls here, so the test sees exactly which objects and modifiers
  // SelectInRect hands over.
  struct Recording : THeadlessServices {
    QList<QPair<TShapeObj*, Qt::KeyboardModifiers>> Clicks;
    void ClickSelect(TShapeObj* Obj, Qt::KeyboardModifiers Shift) override { Clicks.append({Obj, Shift}); }
  };
  Recording Window;  // the main window of this test
  TPage Local;
  CurrentPage = &Local;
  auto* A = static_cast<StandInPanel*>(Local.AddObject(Make<StandInPanel>("A")));
  auto* B = static_cast<StandInPanel*>(Local.AddObject(Make<StandInPanel>("B")));
  auto* C = static_cast<StandInPanel*>(Local.AddObject(Make<StandInPanel>("C")));
  A->HitBox = QRect(0, 0, 10, 10);
  B->HitBox = QRect(500, 500, 10, 10);
  C->HitBox = QRect(40, 40, 10, 10);
  // A starts outside the rectangle and is still taken, so partial cover is enough; B lies far
  // away.
  Local.SelectInRect(5, 5, 45, 45, Qt::ShiftModifier);
  ASSERT_EQ(Window.Clicks.size(), 2);
  EXPECT_EQ(Window.Clicks[0].first, A);
  EXPECT_EQ(Window.Clicks[1].first, C);
  EXPECT_EQ(Window.Clicks[0].second, Qt::ShiftModifier);
  Local.ClearAll();
  // Local and Window end with this test, so both pointers are set back to the fixture's own page
  // and services.
  CurrentPage = &Page;
  MainForm = &Services;
}

TEST_F(PageTest, PassesRunInListOrder)
{
  StandInPoint* A = Add<StandInPoint>("A");
  StandInLine* L = Add<StandInLine>("L");
  Page.RecalcAll();
  Page.RecalcClass(&StandInLine::ClassInfo);
  Page.RefreshAll();
  // RecalcAll reaches both objects and RecalcClass only the line, hence 1 for A and 1 + 1 = 2 for
  // L.
  EXPECT_EQ(A->Recalcs, 1);
  EXPECT_EQ(L->Recalcs, 2);
  EXPECT_EQ(A->Refreshes, 1);
  EXPECT_EQ(L->Refreshes, 1);
}

TEST_F(PageTest, ClearCopyLinksClearsOnlyPoints)
{
  StandInPoint* A = Add<StandInPoint>("A");
  StandInPointOnLine* B = Add<StandInPointOnLine>("B");
  StandInLine* L = Add<StandInLine>("L");
  A->CopyLink = B;
  B->CopyLink = A;
  L->CopyLink = A;
  // B is cleared too, since a class derived from the point counts as one; the line keeps its link.
  Page.ClearCopyLinks();
  EXPECT_EQ(A->CopyLink, nullptr);
  EXPECT_EQ(B->CopyLink, nullptr);
  EXPECT_EQ(L->CopyLink, A);
}

namespace {
// A line that adds its end points to the three-view projection.
class ProjectedLine : public StandInLine {
  VEXLOR_SHAPE_CLASS(ProjectedLine)
  explicit ProjectedLine(const TShapeClass& Exact = ClassInfo) : StandInLine(Exact) {}
  TVector4f P1, P2;
  // The page calls this while updating its projections; the line only hands over its ends, and the
  // page works out the three views.
  void AddToProjections() override { Page->AddLineProjection(P1, P2); }
};
VEXLOR_DEFINE_SHAPE_CLASS_AS(ProjectedLine, "ProjectedLine", StandInLine);

QList<TAffineVector> NodesOf(const TGLLines* Lines)
{
  QList<TAffineVector> Nodes;
  for (const TGLLinesNode& Node : Lines->Nodes())
    Nodes.append(Node.AsAffineVector());
  return Nodes;
}
}  // namespace

TEST_F(PageTest, ThreeViewProjection)
{
  ProjectedLine* Line = Add<ProjectedLine>("l");
  Line->P1 = PointMake(1, 2, 3);
  Line->P2 = PointMake(4, 5, 6);
  ProjectedLine* Hidden = Add<ProjectedLine>("h");
  // Were a hidden object projected, its own two points would appear as extra nodes in the lists
  // below.
  Hidden->Visible = false;
  Page.D2D3 = 3;
  Page.UpdateProjections();  // the projection group is hidden: nothing
  EXPECT_EQ(Services.ProjectLinesX->NodeCount(), 0);

  Services.GLDummyPrj->Visible = true;
  // A left-over trace that RecalcAll has to remove, which shows that the projections are made anew
  // as part of it.
  Services.GLDummyPrjTrace->AddNewChild<TGLLines>();
  Page.RecalcAll();
  EXPECT_EQ(Services.GLDummyPrjTrace->Count(), 0);
  // Each view replaces one coordinate by that of XyzView, which starts at (-10, -6, -10): the
  // point (1, 2, 3) becomes (-10, 2, 3), (1, -6, 3) and (1, 2, -10).
  EXPECT_EQ(NodesOf(Services.ProjectLinesX), (QList<TAffineVector>{{-10, 2, 3}, {-10, 5, 6}}));
  EXPECT_EQ(NodesOf(Services.ProjectLinesY), (QList<TAffineVector>{{1, -6, 3}, {4, -6, 6}}));
  EXPECT_EQ(NodesOf(Services.ProjectLinesZ), (QList<TAffineVector>{{1, 2, -10}, {4, 5, -10}}));

  // In plane mode the line sets are emptied and nothing is drawn.
  Page.D2D3 = 2;
  Page.UpdateProjections();
  EXPECT_EQ(Services.ProjectLinesX->NodeCount(), 0);
  EXPECT_EQ(Services.ProjectLinesY->NodeCount(), 0);
  EXPECT_EQ(Services.ProjectLinesZ->NodeCount(), 0);
}

TEST_F(PageTest, TraceProjectionFlattensThreeCopies)
{
  TGLLines Piece;
  Piece.AntiAliased = true;
  Piece.UseNodeColorForLines = true;
  Piece.Material.PolygonMode = TPolygonMode::pmLines;
  Piece.AddNode(1, 2, 3);
  Piece.AddNode(4, 5, 6);
  Page.XyzView = {-7, -8, -9, 0};
  // The 3 is the line width of the copies. XyzView differs in each coordinate here, so a mix-up of
  // axes would show.
  Page.AddTraceProjection(Piece, 3);
  ASSERT_EQ(Services.GLDummyPrjTrace->Count(), 3);
  // Windows colour values keep red in the lowest byte, so the X, Y and Z copies are red, green and
  // blue.
  const TColor Colors[3] = {0x0000FF, 0x008000, 0xFF0000};
  const QList<TAffineVector> Expected[3] = {{{-7, 2, 3}, {-7, 5, 6}}, {{1, -8, 3}, {4, -8, 6}}, {{1, 2, -9}, {4, 5, -9}}};
  for (int Axis = 0; Axis < 3; ++Axis) {
    const TGLLines* Copy = Services.GLDummyPrjTrace->Child(Axis)->As<TGLLines>();
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(NodesOf(Copy), Expected[Axis]);
    EXPECT_EQ(Copy->LineColor, ColorFromWin(Colors[Axis]));
    EXPECT_EQ(Copy->LineWidth, 3.0f);
    EXPECT_TRUE(Copy->AntiAliased);
    EXPECT_TRUE(Copy->UseNodeColorForLines);
    EXPECT_EQ(Copy->Material.PolygonMode, TPolygonMode::pmLines);
    EXPECT_EQ(Copy->NodesAspect, TLineNodesAspect::lnaInvisible);
    EXPECT_FLOAT_EQ(Copy->NodeSize, 0.2f);
    EXPECT_FALSE(Copy->Pickable);
  }
}

TEST_F(PageTest, SceneAccessAndOffsetAwayFromCamera)
{
  EXPECT_EQ(Page.Root3D(), Services.GLDummy3D);
  EXPECT_EQ(Page.RootJin(), Services.GLDummyJin);
  EXPECT_EQ(Page.Viewer, &Services.GLSceneViewer1);
  EXPECT_EQ(Page.Scene, &Services.GLScene1);
  TGLPolygon* Polygon = Page.NewPolygon();
  ASSERT_NE(Polygon, nullptr);
  EXPECT_EQ(Polygon->Parent(), Services.GLDummy3D);
  EXPECT_EQ(Polygon->Material.BlendingMode, TBlendingMode::bmTransparency);
  EXPECT_EQ(Polygon->Material.FaceCulling, TFaceCulling::fcNoCull);
  delete Polygon;

  // The camera looks at the board from +z: moving away from it goes down z.
  const TVector4f Cam = Services.GLCamera1->AbsolutePosition();
  TAffineVector R;
  // The point shares the camera's X and Y, so the way from camera to point is (0, 0, -1), and half
  // a unit along it ends at z = -0.5. The default distance used below is 0.1.
  Page.OffsetAwayFromCamera({Cam.X, Cam.Y, 0}, Services.GLDummy3D, 0.5f, R);
  EXPECT_NEAR(R.X, Cam.X, 1e-5f);
  EXPECT_NEAR(R.Y, Cam.Y, 1e-5f);
  EXPECT_NEAR(R.Z, -0.5f, 1e-5f);
  TVector4f R4;
  Page.OffsetAwayFromCameraDefault({Cam.X, Cam.Y, 0, 1}, Services.GLDummy3D, R4);
  EXPECT_NEAR(R4.Z, -0.1f, 1e-5f);
  EXPECT_EQ(R4.W, 1.0f);
  // Through a turned frame: the camera's place is taken in that frame.
  Services.GLDummyJin->SetTurnAngle(90);
  const TAffineVector Local = Services.GLDummy3D->AbsoluteToLocal(Cam).Affine();
  const TAffineVector Pos = {1, 1, 1};
  Page.OffsetAwayFromCamera(Pos, Services.GLDummy3D, 2, R);
  // The expected way is worked out separately: from the camera's place in the turned frame to Pos,
  // made one unit long and then taken twice.
  const TAffineVector Away = VectorNormalize(Pos - Local);
  EXPECT_NEAR(R.X, Pos.X + 2 * Away.X, 1e-4f);
  EXPECT_NEAR(R.Z, Pos.Z + 2 * Away.Z, 1e-4f);
}

TEST_F(PageTest, ModifiedAndTheLifecycle)
{
  EXPECT_TRUE(Page.Opened);
  EXPECT_FALSE(Page.Modified);
  EXPECT_EQ(Page.D2D3, 2);
  EXPECT_EQ(Page.XyzView, (TVector4f{-10, -6, -10, 0}));
  EXPECT_EQ(Page.OpenXml.Root().Name(), "Vexlor");
  EXPECT_EQ(Page.MergeXml.Root().Name(), "Vexlor");
  EXPECT_EQ(Page.Title, "Vexlor " + TMainServices::GetExeVersion());

  StandInPoint* A = Add<StandInPoint>("A");
  EXPECT_TRUE(Page.Modified);
  Page.FileName = "/somewhere/old.vxl";
  Page.Close();
  EXPECT_FALSE(Page.Opened);
  // ClearAll raises Modified, so Close has to leave it lowered after emptying the page.
  EXPECT_FALSE(Page.Modified);
  EXPECT_EQ(Page.Count(), 0);
  // A later open that fails must not let Save overwrite the closed document's file.
  EXPECT_TRUE(Page.FileName.isEmpty());
  EXPECT_EQ(Services.Caption, Page.Title);
  (void)A;

  struct Counting : TUndoLink {
    int Clears = 0;
    bool IsRecording() const override { return true; }
    void ClearSnapshots() override { ++Clears; }
  } History;
  UndoLink = &History;
  Add<StandInPoint>("B");
  Page.FileName = "x.vxl";
  Page.NewDocument();
  EXPECT_TRUE(Page.Opened);
  EXPECT_FALSE(Page.Modified);
  EXPECT_TRUE(Page.FileName.isEmpty());
  // Undo steps of the former document do not fit the new one, so the snapshots are dropped, and
  // only once.
  EXPECT_EQ(History.Clears, 1);
  EXPECT_EQ(Services.Caption, Page.Title + "[二维]-画板文件1.vxl");
  UndoLink = nullptr;
  Page.Modified = false;
  // Nothing is selected at this point, yet the call still marks the page as modified.
  Page.DeleteSelected();
  EXPECT_TRUE(Page.Modified);
}

TEST_F(PageTest, AskSave)
{
  // Unmodified: Yes at once, no question.
  EXPECT_EQ(Page.AskSave(), TMessageAnswer::Yes);
  EXPECT_TRUE(Services.AskedMessages.isEmpty());

  Page.Modified = true;
  // Each question takes the next answer from this queue, so its order matches the three calls
  // below.
  for (TMessageAnswer Answer : {TMessageAnswer::No, TMessageAnswer::Cancel, TMessageAnswer::Yes})
    Services.ScriptedAnswers.enqueue(Answer);
  EXPECT_EQ(Page.AskSave(), TMessageAnswer::No);
  EXPECT_EQ(Page.AskSave(), TMessageAnswer::Cancel);
  // Yes with a save that does not happen (the save dialog is cancelled) is Cancel.
  EXPECT_EQ(Page.AskSave(), TMessageAnswer::Cancel);
  ASSERT_EQ(Services.AskedMessages.size(), 3);
  EXPECT_EQ(Services.AskedMessages[0].Text, "是否保存当前项目？");
  EXPECT_EQ(Services.AskedMessages[0].Caption, "保存项目");
  EXPECT_EQ(Services.AskedMessages[0].Buttons, TMessageButtons::YesNoCancel);
}

TEST(OrderListTest, DistinctIndexesInOrder)
{
  TDOrderList List;
  List.AddIndex(3);
  List.AddIndex(1);
  // A repeat is ignored and keeps its first position, so the list stays 3, 1.
  List.AddIndex(3);
  EXPECT_EQ(List.Count(), 2);
  EXPECT_EQ(List.GetIndex(0), 3);
  EXPECT_EQ(List.GetIndex(1), 1);
  // Positions outside 0 to Count - 1 give -1 instead of reading past the list.
  EXPECT_EQ(List.GetIndex(2), -1);
  EXPECT_EQ(List.GetIndex(-1), -1);
  List.RemoveIndex(7);
  List.RemoveIndex(3);
  EXPECT_EQ(List.Items, std::vector<int>{1});
  List.Clear();
  EXPECT_EQ(List.Count(), 0);
}

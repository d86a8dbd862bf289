// Undo history: one snapshot half a second after additions, whole documents restored by undo and
// redo, the menu items it enables, and where it starts again.
#include "stand_ins.h"

#include "model/History.h"
#include "model/kinds/lines.h"
#include "model/kinds/points.h"

namespace {

class HistoryTest : public PageFixture {
protected:
  // A member, so it is constructed after the PageFixture base that supplies Page and Services, and
  // destroyed before it.
  THistory History;

  // Runs with History already constructed, so each test begins with an empty document and no
  // snapshots.
  HistoryTest() { Page.NewDocument(); }

  T3DObj* Add3D(const QString& Name, float Z = 0)
  {
    auto* Obj = Make<T3DObj>(Name);
    Obj->Z = Z;
    Page.AddObject(Obj);
    return Obj;
  }
  // Moves the manual clock instead of sleeping, which lets the tests stop a millisecond short of
  // the half second.
  void Wait(double Seconds) { Services.ManualClock().Advance(Seconds); }
  bool UndoEnabled() const { return Services.ID_EDIT_Undo.Enabled; }
  bool RedoEnabled() const { return Services.ID_EDIT_REDO.Enabled; }
  // One snapshot per name list: the objects added, then half a second.
  void Snapshots(std::initializer_list<const char*> Names)
  {
    for (const char* Name : Names) {
      // Snapshots hold the whole page, not the last change: after A and B the second one contains
      // both.
      Add3D(Name);
      Wait(0.5);
    }
  }
};

}  // namespace

TEST_F(HistoryTest, AddWaitUndoRedo)
{
  EXPECT_FALSE(UndoEnabled());
  EXPECT_FALSE(RedoEnabled());
  Add3D("A", 7);
  EXPECT_TRUE(Services.BackupTimer->Enabled());
  // Together with the next wait this pins the delay at 0.5 s from both sides.
  Wait(0.499);
  EXPECT_EQ(History.Count(), 0);
  Wait(0.001);
  EXPECT_EQ(History.Count(), 1);
  EXPECT_EQ(History.Position, 0);
  EXPECT_TRUE(UndoEnabled());
  EXPECT_FALSE(Services.BackupTimer->Enabled());

  // Position is the index of the snapshot shown; -1 stands for the empty page before the first one
  // and can be reached in a document that was not opened from a file.
  ASSERT_TRUE(History.Step(-1));
  EXPECT_EQ(Page.Count(), 0);
  EXPECT_EQ(History.Position, -1);
  EXPECT_FALSE(UndoEnabled());
  EXPECT_TRUE(RedoEnabled());

  ASSERT_TRUE(History.Step(+1));
  ASSERT_EQ(PageNames(Page), QStringList{"A"});
  EXPECT_EQ(static_cast<T3DObj*>(Page.Item(0))->Z, 7);
  EXPECT_EQ(History.Position, 0);
  EXPECT_FALSE(RedoEnabled());
  EXPECT_FALSE(UndoEnabled());  // undo is enabled above the first snapshot only
  // Reloading adds objects too, so recording has to be on again afterwards without a new snapshot
  // pending.
  EXPECT_TRUE(History.Recording);
  EXPECT_FALSE(Services.BackupTimer->Enabled());  // the reload took no snapshot
}

TEST_F(HistoryTest, AdditionsWithinHalfASecondMakeOneSnapshot)
{
  Add3D("A");
  Wait(0.2);
  Add3D("B");
  Wait(0.2);
  Add3D("C");
  Wait(0.1);
  // The additions come at 0, 0.2 and 0.4 s and the snapshot at 0.5 s, so later additions do not
  // restart the delay; otherwise it would be due at 0.9 s.
  ASSERT_EQ(History.Count(), 1);
  Wait(1);
  EXPECT_EQ(History.Count(), 1);
  ASSERT_TRUE(History.Step(-1));
  ASSERT_TRUE(History.Step(+1));
  EXPECT_EQ(PageNames(Page), (QStringList{"A", "B", "C"}));
}

TEST_F(HistoryTest, ASnapshotAfterUndoGoesAfterThePositionAndTheLaterOnesStay)
{
  Snapshots({"A", "B", "C"});
  ASSERT_EQ(History.Position, 2);
  History.Step(-1);
  History.Step(-1);
  EXPECT_EQ(History.Position, 0);
  EXPECT_EQ(PageNames(Page), QStringList{"A"});
  // The history was A, AB, ABC with the position at 0. The new snapshot AD is inserted at index 1,
  // giving A, AD, AB, ABC, so the redo below leads to AB, a page without D.
  Snapshots({"D"});
  EXPECT_EQ(History.Count(), 4);
  EXPECT_EQ(History.Position, 1);
  History.Step(+1);
  EXPECT_EQ(PageNames(Page), (QStringList{"A", "B"}));
  History.Step(+1);
  EXPECT_EQ(PageNames(Page), (QStringList{"A", "B", "C"}));
  EXPECT_FALSE(RedoEnabled());
}

TEST_F(HistoryTest, StepsStopAtBothEnds)
{
  Snapshots({"A"});
  static_cast<T3DObj*>(Page.Item(0))->Z = 9;  // a change without a snapshot
  // There is nothing later to go to, yet the step still reloads the current snapshot, which
  // discards the change to Z.
  History.Step(+1);
  EXPECT_EQ(History.Position, 0);
  EXPECT_EQ(static_cast<T3DObj*>(Page.Item(0))->Z, 0);  // the last snapshot again
  History.Step(-1);
  History.Step(-1);
  EXPECT_EQ(History.Position, -1);
  EXPECT_EQ(Page.Count(), 0);
}

TEST_F(HistoryTest, ClearDisablesBothAndTheNextSnapshotEnablesUndo)
{
  Snapshots({"A", "B"});
  // Leaves position 0 of two snapshots, so redo is enabled and Clear has something to switch off.
  History.Step(-1);
  ASSERT_TRUE(RedoEnabled());
  History.Clear();
  EXPECT_EQ(History.Count(), 0);
  EXPECT_EQ(History.Position, 0);  // Clear leaves the position
  EXPECT_FALSE(UndoEnabled());
  EXPECT_FALSE(RedoEnabled());
  History.Snapshot();
  EXPECT_TRUE(UndoEnabled());
  EXPECT_EQ(History.Count(), 1);
}

TEST_F(HistoryTest, StepOnAnEmptyHistoryLeavesThePage)
{
  Add3D("A");
  // Adds B to the page beside A, as the names at the end show.
  Page.LoadFromString("<Vexlor><T3DObj Text=\"B\"/></Vexlor>", false, false);
  History.Clear();
  // True although there is nothing to restore: an empty history is not a failure and must not
  // empty the page.
  EXPECT_TRUE(History.Step(-1));
  EXPECT_TRUE(History.Step(+1));
  EXPECT_EQ(PageNames(Page), (QStringList{"A", "B"}));
}

TEST_F(HistoryTest, UndoAfterOpeningReturnsToTheOpenedDocument)
{
  ASSERT_TRUE(Page.LoadFromFile(QStringLiteral(VEXLOR_TEST_FIXTURES "/documents/plain.vxl"), true));
  const QStringList Opened = PageNames(Page);
  // Opening records the document itself as snapshot 0, so undo has a floor and position -1 is out
  // of reach here.
  EXPECT_EQ(History.Count(), 1);
  EXPECT_FALSE(UndoEnabled());
  Snapshots({"P"});
  EXPECT_TRUE(UndoEnabled());
  History.Step(-1);
  EXPECT_EQ(PageNames(Page), Opened);
  EXPECT_FALSE(UndoEnabled());
  EXPECT_TRUE(RedoEnabled());
  // Never further back than the opened document.
  History.Step(-1);
  EXPECT_EQ(History.Position, 0);
  EXPECT_EQ(PageNames(Page), Opened);
  History.Step(+1);
  EXPECT_EQ(PageNames(Page), Opened + QStringList{"P"});
  // The file name stays; the page is left modified.
  EXPECT_EQ(Page.FileName, QStringLiteral(VEXLOR_TEST_FIXTURES "/documents/plain.vxl"));
  EXPECT_TRUE(Page.Modified);
}

TEST_F(HistoryTest, OpeningDropsASnapshotStillPending)
{
  Add3D("A");
  ASSERT_TRUE(Services.BackupTimer->Enabled());
  ASSERT_TRUE(Page.LoadFromFile(QStringLiteral(VEXLOR_TEST_FIXTURES "/documents/plain.vxl"), true));
  // Long enough for A's snapshot to have come due; the count of 1 is the opened document's own.
  Wait(1);
  EXPECT_EQ(History.Count(), 1);
}

TEST_F(HistoryTest, UndoRestoresTheViewSettings)
{
  Page.D2D3 = 3;
  Page.XyzView = {-4, -5, -6, 0};
  Snapshots({"A"});
  // Changed before B is added, so the two snapshots hold different views and each step must bring
  // back its own.
  Page.D2D3 = 2;
  Page.XyzView = {-10, -6, -10, 0};
  Snapshots({"B"});
  History.Step(-1);
  EXPECT_EQ(Page.D2D3, 3);
  EXPECT_EQ(Page.XyzView, (TVector4f{-4, -5, -6, 0}));
  History.Step(+1);
  EXPECT_EQ(Page.D2D3, 2);
}

TEST_F(HistoryTest, DirectSnapshotsNeedNoTimer)
{
  Add3D("A");
  // Stops the pending snapshot, so the one counted below comes from the direct call.
  Services.BackupTimer->SetEnabled(false);
  History.Snapshot();
  EXPECT_EQ(History.Count(), 1);
  EXPECT_TRUE(UndoEnabled());
  // A snapshot is the page's own XML, byte for byte, so whatever saving leaves out, undo cannot
  // restore.
  EXPECT_EQ(History.At(0), Page.BuildXml()->SaveToBytes());
}

TEST_F(HistoryTest, UndoRestoresObjectsWithTheirReferences)
{
  auto* A = Page.AddObject(TDPoint::CreateAt("A", 1, 0, 0, ""));
  auto* B = Page.AddObject(TDPoint::CreateAt("B", 0, 1, 0, ""));
  Page.AddObject(TDLine2P::CreateFromPoints(static_cast<TDPoint*>(A), static_cast<TDPoint*>(B)));
  // One wait after three additions, so the points and their line share the first snapshot.
  Wait(0.5);
  Page.AddObject(TDPoint::CreateAt("C", 2, 2, 0, ""));
  Wait(0.5);
  ASSERT_EQ(History.Count(), 2);
  History.Step(-1);
  ASSERT_EQ(PageNames(Page), (QStringList{"A", "B", "AB"}));
  const auto* L = static_cast<const TDLine2P*>(Page.Item(2));
  // Compared with the page's present items, not with A and B, which predate the reload: the
  // restored line must refer to the restored points.
  EXPECT_EQ(L->StarPoint, Page.Item(0));
  EXPECT_EQ(L->EndPoint, Page.Item(1));
  EXPECT_EQ(static_cast<const TDPoint*>(Page.Item(1))->Position, VectorMake(0, 1, 0));
}

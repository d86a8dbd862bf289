// The frame every command runs in: a refusal tells its message and leaves the page and the history
// alone; additions reach the page in order, get the closing passes and make one undo step.
#include "command_fixture.h"

class CommandRunnerTest : public CommandFixture {};

TEST_F(CommandRunnerTest, ARefusalTellsItsMessageAndChangesNothing)
{
  TDPoint* A = AddPoint(0, 0);
  Ready();
  Select({A});
  const QList<TShapeObj*> Added = RunCommand(Page, Services, TClosing::Recalc, [](TCommandRun& Run) {
    if (!Run.HasSelected<TDPoint>(2))
      return Run.Tell(QStringLiteral("请选中两个以上的点"));
    Run.Add(TDLine2P::CreateFromPoints(Run.Selected<TDPoint>(1), Run.Selected<TDPoint>(2)));
  });
  EXPECT_TRUE(Added.isEmpty());
  ExpectRefused(QStringLiteral("请选中两个以上的点"));
}

TEST_F(CommandRunnerTest, AdditionsGetTheirPassesAndOneUndoStep)
{
  TDPoint* A = AddPoint(1, 2);
  TDPoint* B = AddPoint(4, 6);
  TDPoint* C = AddPoint(-3, 0);
  Ready();
  Select({B, C, A});
  // The selection helpers read in selection order; the input box answers its default when cancelled.
  QString Asked;
  const QList<TShapeObj*> Added = RunCommand(
      Page, Services, TClosing::RefreshRecalc,
      [&](TCommandRun& Run) {
        EXPECT_EQ(Run.AllSelected<TDPoint>(), (QList<TDPoint*>{B, C, A}));
        EXPECT_EQ(Run.SelectionInOrder(), (QList<TShapeObj*>{B, C, A}));
        Asked = Run.AskText(QStringLiteral("等分点"), QStringLiteral("请输入等分数：  "), QStringLiteral("4"));
        Run.Add(TDLine2P::CreateFromPoints(Run.Selected<TDPoint>(1), Run.Selected<TDPoint>(2)));
        Run.Add(TDLine2P::CreateFromPoints(Run.Selected<TDPoint>(2), Run.Selected<TDPoint>(3)));
      },
      [](const QString&, const QString&, const QString&) { return std::optional<QString>(); });
  EXPECT_EQ(Asked, "4");
  ASSERT_EQ(Added.size(), 2);
  EXPECT_EQ(Added, (QList<TShapeObj*>{Page.Item(3), Page.Item(4)}));
  auto* First = static_cast<TDLine2P*>(Added[0]);
  EXPECT_EQ(First->StarPoint.get(), B);
  EXPECT_EQ(First->EndPoint.get(), C);
  // The passes placed the line's ends and named it.
  EXPECT_FLOAT_EQ(First->Point1.X, 4);
  EXPECT_FLOAT_EQ(First->Point2.X, -3);
  EXPECT_TRUE(Told().isEmpty());
  EXPECT_EQ(NewSteps(), 1);
  // The selection stays as it was.
  EXPECT_EQ(Page.SelectedCount(nullptr), 3);
}

TEST_F(CommandRunnerTest, TheClickListGivesTheObjectsOfAClassStillInThePage)
{
  TDPoint* A = AddPoint(0, 0);
  TDPoint* B = AddPoint(2, 0);
  TDPoint* C = AddPoint(0, 2);
  TDLine2P* L = AddLine(A, B);
  Ready();
  Click({C, L, A, B});
  Select({B});
  Page.DeleteSelected();  // B and the line built on it
  TCommandRun Run(Page, Services);
  EXPECT_EQ(Run.Clicked<TDPoint>(), (QList<TDPoint*>{C, A}));
  EXPECT_TRUE(Run.Clicked<TDLine>().isEmpty());
}

// The formula curve dialog in the real window: opened from the menu, a formula typed into its
// box, OK, and the curve drawn on the board; a double click on the curve opens it again on that
// curve; "计算" opens it in calculation mode.
#include "tools_support.h"

#include "model/kinds/curves.h"
#include "model/kinds/formulas.h"
#include "ui/dialogs/CurveDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class CurveDialogWindowTest : public BoardToolsTest {
protected:
  ~CurveDialogWindowTest() override
  {
    if (TCustom_2DCurveForm* Form = TCustom_2DCurveForm::Current())
      Form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The dialog shown by the last command, once it is visible.
  TCustom_2DCurveForm* Shown()
  {
    QApplication::processEvents();
    TCustom_2DCurveForm* Form = TCustom_2DCurveForm::Current();
    return Form && Form->isVisible() ? Form : nullptr;
  }
  // The pixels near the curve y = x^2 at x = 1 .. 1.5 that are drawn (not white).
  int InkOnParabola(const QImage& Image)
  {
    int Inked = 0;
    for (float X = 1; X <= 1.5f; X += 0.1f)
      Inked += CountInked(Image, QRect(PixelOf(VectorMake(X, X * X, 0)) - QPoint(2, 2), QSize(5, 5)));
    return Inked;
  }
};

TEST_F(CurveDialogWindowTest, AFormulaTypedInTheDialogFromTheMenuIsDrawnOnTheBoard)
{
  TMainForm& W = OpenBoard();
  W.Board()->update();
  const QImage Before = Frame();
  EXPECT_EQ(InkOnParabola(Before), 0);

  QAction* Item = W.Action("ID_CURVE_D2");
  ASSERT_TRUE(Item->isEnabled());
  ASSERT_TRUE(ChooseMenuItem(W, W.Menu("AxesMenu"), Item));
  TCustom_2DCurveForm* Form = Shown();
  ASSERT_NE(Form, nullptr);
  EXPECT_EQ(Form->windowTitle(), "自定义曲线");
  EXPECT_TRUE(Form->Panely->isVisible());
  EXPECT_FALSE(Form->PanelVarName->isVisible());
  EXPECT_EQ(Form->Edit(TCurveBox::SelfVar)->text(), "-5<x<5");
  QTest::keyClicks(Form->Edit(TCurveBox::Y), QStringLiteral("x^2"));
  QTest::mouseClick(Form->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
  EXPECT_FALSE(Form->isVisible());

  const QList<TD2Curve*> Curves = ObjectsOf<TD2Curve>(*CurrentPage);
  ASSERT_EQ(Curves.size(), 1);
  EXPECT_EQ(Curves.first()->Expression, "x^2");
  W.Board()->update();
  const QImage After = Frame();
  Save(After, "curve_dialog_parabola.png");
  EXPECT_GT(InkOnParabola(After), 10);

  // A double click on the curve opens the dialog on it; OK writes the new formula.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ClickToolButton(W.ToolButton("SelectBtn"));
  const QPoint On = PixelOf(VectorMake(1.2f, 1.44f, 0));
  Click(On);
  ASSERT_EQ(W.CurrentObject.get(), Curves.first());
  QMouseEvent Double(QEvent::MouseButtonDblClick, QPointF(On), W.Board()->mapToGlobal(QPointF(On)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(W.Board(), &Double);
  Release(On);
  TCustom_2DCurveForm* Editing = Shown();
  ASSERT_NE(Editing, nullptr);
  EXPECT_EQ(Editing->Curve().Edited.get(), Curves.first());
  QLineEdit* Y = Editing->Edit(TCurveBox::Y);
  EXPECT_EQ(Y->text(), "x^2");
  Y->selectAll();
  QTest::keyClicks(Y, QStringLiteral("x+1"));
  QTest::mouseClick(Editing->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
  EXPECT_EQ(Curves.first()->Expression, "x+1");
  EXPECT_EQ(ObjectsOf<TD2Curve>(*CurrentPage).size(), 1);
}

TEST_F(CurveDialogWindowTest, TheCalculationItemOpensTheDialogInCalculationMode)
{
  TMainForm& W = OpenBoard();
  ASSERT_TRUE(ChooseMenuItem(W, W.Menu("VariableMenu"), W.Action("N71")));
  TCustom_2DCurveForm* Form = Shown();
  ASSERT_NE(Form, nullptr);
  EXPECT_EQ(Form->windowTitle(), "计算");
  EXPECT_TRUE(Form->PanelVarName->isVisible());
  EXPECT_FALSE(Form->PanelSelfVar->isVisible());
  EXPECT_FALSE(Form->Panely->isVisible());
  EXPECT_FALSE(Form->FunTypeN->isVisible());
  EXPECT_EQ(Form->focusWidget(), Form->Edit(TCurveBox::VarName));
  QTest::keyClicks(Form->Edit(TCurveBox::VarName), QStringLiteral("s"));
  QTest::keyClicks(Form->Edit(TCurveBox::Formu), QStringLiteral("2*3"));
  QTest::mouseClick(Form->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
  const QList<TDCaculate*> Made = ObjectsOf<TDCaculate>(*CurrentPage);
  ASSERT_EQ(Made.size(), 1);
  EXPECT_EQ(Made.first()->DisplayText, "s=2*3=6");
}

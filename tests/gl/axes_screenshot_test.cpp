// A coordinate system drawn by the board renderer: the x axis with its ticks, value labels and
// arrowhead, and the pi fractions of the radian type, read back by pixels. The camera looks 3
// units right of the origin, so the positive end of the x axis is in the picture.
#include "board_fixture.h"

#include "model/Page.h"
#include "model/kinds/axes.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float PiF = std::numbers::pi_v<float>;

class AxesScreenshotTest : public BoardTest {
protected:
  void SetUp() override
  {
    CurrentPage = &Page;
    BoardTest::SetUp();
    Services.GLCamera1->Position.X = 3;
  }
  void TearDown() override
  {
    Page.ClearAll();
    CurrentPage = nullptr;
    BoardTest::TearDown();
  }

  // The coordinate-system command with both tick commands, then a refresh and a recalculation.
  void MakeSystem(const QString& Type)
  {
    Axe = static_cast<TDAxe*>(Page.AddObject(new TDAxe()));
    X = static_cast<TD3X*>(Page.AddObject(TD3X::CreateForAxe<TD3X>(Axe)));
    Page.AddObject(TD3X::CreateForAxe<TD3Y>(Axe));
    Page.AddObject(TD3X::CreateForAxe<TD3Z>(Axe));
    Axe->AxeType = Type;
    Axe->BuildPolarGrid();
    TD3X::ToggleTicks(Page);
    TD3X::ToggleTickValues(Page);
    Page.RefreshAll();
    Page.RecalcAll();
  }

  QPoint PixelAt(float At) const { return PixelOf({At, 0, 0}); }

  // The window box of a label as drawn at its anchor.
  QRect BoxOf(const TGLAbsoluteHUDText& Label) const
  {
    const TAffineVector S = Buffer().WorldToScreen(Label.AbsolutePosition().Affine());
    return Label.TextRectAt(QPointF(S.X, Buffer().Height() - S.Y)).toAlignedRect();
  }

  const TGLAbsoluteHUDText* FindLabel(const QString& Text, int Tag, float At) const
  {
    for (const TGLAbsoluteHUDText* Label : X->Labels)
      if (Label->Text == Text && Label->Tag == Tag && std::abs(Label->Position.X - At) < 1e-4f)
        return Label;
    return nullptr;
  }

  TPage Page;
  TDAxe* Axe = nullptr;
  TD3X* X = nullptr;
};

int CountDark(const QImage& Image, const QRect& Rect)
{
  return CountNear(Image, Rect, Qt::black, 150);
}

bool IsRed(QRgb C)
{
  return qRed(C) > 180 && qGreen(C) < 110 && qBlue(C) < 110;
}

// A red pixel in the column of At within Rows of its row.
bool RedNear(const QImage& Image, QPoint At, int Rows)
{
  for (int D = -Rows; D <= Rows; ++D)
    if (IsRed(Image.pixel(At.x(), At.y() + D)))
      return true;
  return false;
}

TEST_F(AxesScreenshotTest, AnAxisWithTicksLabelsAndHead)
{
  MakeSystem(AxeTypes::Numeric);
  const QImage Image = Render();
  Save(Image, "axes_numeric.png");

  // The red axis line between the ticks, nothing well above it.
  for (float At : {-1.25f, 0.75f, 3.25f, 5.75f})
    EXPECT_TRUE(RedNear(Image, PixelAt(At), 1)) << At;
  EXPECT_EQ(CountInked(Image, QRect(PixelOf({3.25f, 0.5f, 0}), QSize(3, 3))), 0);

  // A whole tick reaches 6 pixels above the axis, a half tick only 3.
  const QPoint Whole = PixelAt(2), Half = PixelAt(2.5f);
  EXPECT_GT(CountDark(Image, QRect(Whole.x() - 1, Whole.y() - 5, 3, 2)), 0);
  EXPECT_EQ(CountDark(Image, QRect(Half.x() - 1, Half.y() - 5, 3, 2)), 0);
  EXPECT_GT(CountDark(Image, QRect(Half.x() - 1, Half.y() - 3, 3, 2)), 0);

  // The label "2" hangs below its tick: glyph pixels in its box, none between two labels.
  const TGLAbsoluteHUDText* Two = FindLabel(QStringLiteral("2"), 0, 2);
  ASSERT_TRUE(Two);
  const QRect Box = BoxOf(*Two);
  EXPECT_GE(Box.top(), Whole.y());
  EXPECT_LE(std::abs(Box.center().x() - Whole.x()), 2);
  EXPECT_GT(CountDark(Image, Box), 6);
  EXPECT_EQ(CountDark(Image, QRect(Half.x() - 3, Box.top() + 5, 6, Box.height() - 5)), 0);
  // The last label stands at 6; none at 7, past the end.
  EXPECT_TRUE(FindLabel(QStringLiteral("6"), 0, 6));
  EXPECT_EQ(CountDark(Image, BoxOf(*Two).translated(PixelAt(7) - Whole)), 0);

  // The arrowhead: a lit red cone whose apex is the end of the axis, wider than the line.
  const QPoint Head = PixelAt(6.7f - 0.28f);
  EXPECT_TRUE(RedNear(Image, Head + QPoint(0, -2), 0));
  EXPECT_TRUE(RedNear(Image, Head + QPoint(0, 2), 0));
  EXPECT_FALSE(RedNear(Image, PixelAt(5.75f) + QPoint(0, -2), 0));
  EXPECT_EQ(CountInked(Image, QRect(PixelAt(6.7f) + QPoint(3, -4), QSize(4, 9))), 0);
}

TEST_F(AxesScreenshotTest, PiFractionsUnderTheXAxis)
{
  MakeSystem(AxeTypes::Radian);
  const QImage Image = Render();
  Save(Image, "axes_radian.png");

  // pi/2: the main part "p", drawn as pi and underlined as a fraction bar, and the denominator 2
  // below it.
  const TGLAbsoluteHUDText* HalfPi = FindLabel(QStringLiteral("p"), 10, PiF / 2);
  ASSERT_TRUE(HalfPi);
  const TGLAbsoluteHUDText* Denominator = nullptr;
  for (const TGLAbsoluteHUDText* Label : X->Labels)
    if (Label->Parent() == HalfPi && Label->Tag == 2)
      Denominator = Label;
  ASSERT_TRUE(Denominator);
  const QRect Top = BoxOf(*HalfPi), Bottom = BoxOf(*Denominator);
  EXPECT_GT(Bottom.center().y(), Top.center().y());
  EXPECT_GT(CountDark(Image, Top), 6);
  EXPECT_GT(CountDark(Image, Bottom), 4);
  int LongestRun = 0;
  for (int Y = Top.center().y(); Y <= Top.bottom(); ++Y) {
    int Run = 0;
    for (int PX = Top.left(); PX <= Top.right(); ++PX) {
      Run = qGray(Image.pixel(PX, Y)) < 100 ? Run + 1 : 0;
      LongestRun = std::max(LongestRun, Run);
    }
  }
  EXPECT_GE(LongestRun, Top.width() / 2);

  // pi: a whole multiple, not underlined and 7 pixels lower than the fraction.
  const TGLAbsoluteHUDText* WholePi = FindLabel(QStringLiteral("p"), 1, PiF);
  ASSERT_TRUE(WholePi);
  const QRect PiBox = BoxOf(*WholePi);
  EXPECT_NEAR(PiBox.top() - Top.top(), 7, 1);
  EXPECT_GT(CountDark(Image, PiBox), 6);

  // Nothing below the axis between pi/2 and pi.
  const QPoint Between = PixelAt(3 * PiF / 4);
  EXPECT_EQ(CountDark(Image, QRect(Between.x() - 4, Top.top() + 5, 8, Top.height())), 0);
}

}  // namespace

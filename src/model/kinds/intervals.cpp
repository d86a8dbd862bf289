/*
 * Draws the solution set of an inequality over a number line, as a bar with a dot or ring at each
 * bounded end, and writes it as text in a panel. UpdateAppearance does the main work for both
 * Recalc and DragSize: it evaluates the end formulas, rebuilds the bar, places the dots and
 * refreshes the panel. It must set EndsEvaluated before it calls GetValueText, which uses the flag
 * to choose between numbers and formula text. Documents keep the formulas, not the evaluated ends.
 */
#include "model/kinds/intervals.h"

#include "model/NumText.h"
#include "model/Page.h"
#include "model/Services.h"
#include "model/geometry/NumberLine.h"
#include "model/kinds/formulas.h"
#include "model/kinds/points.h"

#include <cmath>
#include <random>

VEXLOR_REGISTER_SHAPE_CLASS(TDInEqu, TShapeObj);

// Gives 0 to 5, both included, from a generator seeded once on first use. As a std::function it
// can be replaced, for instance by one that returns a fixed step.
std::function<int()> IntervalHeightStep = [] {
  static std::mt19937 Generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, 5)(Generator);
};

namespace {
constexpr float DotRadius = 0.07f;
// Smaller than the dot, so a white hole leaves a ring 0.07 - 0.04 = 0.03 wide in the pen colour.
constexpr float HoleRadius = 0.04f;
constexpr int DotSlices = 60;

TGLDisk* ShapeDot(TGLDisk* Dot, float Radius)
{
  Dot->OuterRadius = Radius;
  Dot->Slices = DotSlices;
  Dot->Loops = 1;
  Dot->SetDirection(0, 0, 1);
  return Dot;
}
}  // namespace

TDInEqu::TDInEqu(const TShapeClass& Exact) : TShapeObj(Exact)
{
  TGLDummyCube* Root = Page ? Page->Root3D() : nullptr;
  MarkLines = NewSceneNode<TGLLines>(Root);
  MarkLines->AntiAliased = true;
  MarkLines->LineWidth = 2;
  MarkLines->NodeSize = 0.1f;
  MarkLines->NodesAspect = TLineNodesAspect::lnaInvisible;
  MarkLines->TagObject = this;
  LeftDisk = ShapeDot(NewSceneNode<TGLDisk>(Root), DotRadius);
  RightDisk = ShapeDot(NewSceneNode<TGLDisk>(Root), DotRadius);
  // The holes are children of the disks and take their position from them, so UpdateAppearance
  // moves only the disks.
  LeftHole = ShapeDot(LeftDisk->AddNewChild<TGLDisk>(), HoleRadius);
  RightHole = ShapeDot(RightDisk->AddNewChild<TGLDisk>(), HoleRadius);
  SetMaterialColor(LeftHole, clWhite, 1);
  SetMaterialColor(RightHole, clWhite, 1);
  // An empty function counts as step 0. Heights run from 0.8 to 1.3: step 3 gives 0.8 + 0.3 = 1.1.
  const int R = IntervalHeightStep ? IntervalHeightStep() : 0;
  HeightValue = 0.8f + R / 10.0f;
  FontSize = 24;
  if (Page)
    Text = Page->NewName(QStringLiteral("区间图形标记"), QStringLiteral("A1A2A3"));
}

TDInEqu::~TDInEqu()
{
}

void TDInEqu::DragSize(int X, int Y)
{
  if (!MainForm)
    return;
  // Screen y grows downwards, so the change is subtracted: dragging up 10 pixels gives -10 and
  // raises the bar.
  HeightValue -= PixelsToModel(static_cast<float>(Y - MainForm->LastDragY));
  // The open side follows the pointer: rightwards lengthens a bar that runs right and shortens one
  // that runs left. With two bounded ends the width is not dragged.
  const float D = PixelsToModel(static_cast<float>(X - MainForm->LastDragX));
  if (RightInfinite)
    WidthValue += D;
  else if (LeftInfinite)
    WidthValue -= D;
  // At the minimum width LastDragX stays put, so the pointer must come back past that place before
  // the bar grows again.
  if (WidthValue >= MinWidth)
    MainForm->LastDragX = X;
  else
    WidthValue = MinWidth;
  MainForm->LastDragY = Y;
  UpdateAppearance();
}

void TDInEqu::Recalc()
{
  // The ends are evaluated as part of drawing, so there is nothing to compute separately.
  UpdateAppearance();
}

bool TDInEqu::EvaluateEnd(const QString& Formula, float& Value) const
{
  // Works on a local so that Value changes only on success; an infinite or NaN result counts as a
  // failure.
  float V = 0;
  if (!TDCaculate::EvaluateText(Formula, V, Page) || !std::isfinite(V))
    return false;
  Value = V;
  return true;
}

QString TDInEqu::GetValueText() const
{
  // An end that did not evaluate shows its formula text, never a value it no longer has.
  const bool Values = ShowAsValue && EndsEvaluated;
  const QString A = Values ? FloatToStrRounded(X1, 2) : x1Str;
  const QString B = Values ? FloatToStrRounded(X2, 2) : x2Str;
  if (IntervalNotation) {
    // With formulas 1 and 3, closed left and open right, this gives "[1,3)"; without a right
    // bound, "[1,∞)". Any sign other than Closed gives a round bracket.
    const QString Left = LeftInfinite ? QStringLiteral("(-∞,") : (InEquL == InEquSigns::Closed ? "[" : "(") + A + ",";
    const QString Right = RightInfinite ? QStringLiteral("∞)") : B + (InEquR == InEquSigns::Closed ? "]" : ")");
    return Left + Right;
  }
  if (LeftInfinite && RightInfinite)
    return QStringLiteral("x∈R");
  // The signs are stored as text and joined in directly: 1, "<", "<" and 3 give "1<x<3", and
  // without a left bound "x<3".
  QString S = LeftInfinite ? QStringLiteral("x") : A + InEquL + "x";
  if (!RightInfinite)
    S += InEquR + B;
  return S;
}

void TDInEqu::ShowMark(bool Shown)
{
  MarkLines->Visible = Shown;
  LeftDisk->Visible = Shown && !LeftInfinite;
  RightDisk->Visible = Shown && !RightInfinite;
}

void TDInEqu::UpdateAppearance()
{
  // Nodes add up, so the old bar must go before a new one is built; a set that is not drawn is
  // left with none.
  MarkLines->ClearNodes();
  EndsEvaluated = true;
  bool Drawn = false;
  if (!(LeftInfinite && RightInfinite)) {
    // Only the ends the set needs are evaluated: an unbounded side's formula is not used. An end
    // that fails leaves its value as it was and the mark undrawn.
    EndsEvaluated = (LeftInfinite || EvaluateEnd(x1Str, X1)) && (RightInfinite || EvaluateEnd(x2Str, X2));
    // Ends that cross bound no number (5≤x<3 is empty): nothing is drawn, the text stays.
    const bool Empty = !LeftInfinite && !RightInfinite && X1 > X2;
    // A set that cannot be drawn is marked as not existing, yet the panel below is still
    // refreshed.
    Drawn = EndsEvaluated && !Empty;
    SetExist(Drawn);
    if (Drawn)
      for (const Geometry::TVec3& Node : Geometry::IntervalBar(X1, X2, LeftInfinite, RightInfinite, HeightValue,
                                                                WidthValue, MarkDepth))
        MarkLines->AddNode(Node.ToAffine());
  } else {
    // The whole number line has no bar. It exists with Drawn still false, so only its text
    // appears.
    SetExist(true);
  }
  ShowMark(Visible && Drawn);

  const TVector4f Pen = ColorFromWin(static_cast<unsigned>(PenColor), 1);
  MarkLines->LineColor = Pen;
  MarkLines->NodeColor = Pen;
  SetMaterialColor(LeftDisk, PenColor, 1);
  SetMaterialColor(RightDisk, PenColor, 1);
  // An unbounded side's disk is placed too, from whatever value it last had; ShowMark has already
  // hidden it.
  LeftDisk->Position = PointMake(X1, 0, MarkDepth);
  RightDisk->Position = PointMake(X2, 0, MarkDepth);
  LeftHole->Visible = InEquL != InEquSigns::Closed;
  RightHole->Visible = InEquR != InEquSigns::Closed;
  MarkLines->NodesAspect = Selected ? TLineNodesAspect::lnaCube : TLineNodesAspect::lnaInvisible;

  // The panel is written to only while it is still in the page.
  if (DispPanel && IsInPage(DispPanel)) {
    DispPanel->FontColor = PenColor;
    DispPanel->DisplayText = GetValueText();
    DispPanel->FontName = IntervalNotation ? QStringLiteral("楷体") : QStringLiteral("Times New Roman");
    DispPanel->UpdateAppearance();
  }
}

void TDInEqu::LoadFromXml(TXmlDocument& Xml)
{
  // X1 and X2 are not read: the next UpdateAppearance evaluates them again from the texts.
  TShapeObj::LoadFromXml(Xml);
  x1Str = ReadText(QStringLiteral("x1Str"));
  x2Str = ReadText(QStringLiteral("x2Str"));
  InEquL = ReadText(QStringLiteral("InEquL"));
  InEquR = ReadText(QStringLiteral("InEquR"));
  LeftInfinite = ReadBool(QStringLiteral("LeftInfinite"), false);
  RightInfinite = ReadBool(QStringLiteral("RightInfinite"), false);
  HeightValue = ReadFloat(QStringLiteral("HeightValue"), 0);
  WidthValue = ReadFloat(QStringLiteral("WidthValue"), 0);
  ShowAsValue = ReadBool(QStringLiteral("ShowAsValue"), false);
  IntervalNotation = ReadBool(QStringLiteral("IntervalNotation"), false);
}

void TDInEqu::SaveToXml(TXmlDocument& Xml)
{
  TShapeObj::SaveToXml(Xml);
  if (!x1Str.isEmpty())
    WriteText(QStringLiteral("x1Str"), x1Str);
  if (!x2Str.isEmpty())
    WriteText(QStringLiteral("x2Str"), x2Str);
  if (!InEquL.isEmpty())
    WriteText(QStringLiteral("InEquL"), InEquL);
  if (!InEquR.isEmpty())
    WriteText(QStringLiteral("InEquR"), InEquR);
  WriteBool(QStringLiteral("LeftInfinite"), LeftInfinite, false);
  WriteBool(QStringLiteral("RightInfinite"), RightInfinite, false);
  WriteFloat(QStringLiteral("HeightValue"), HeightValue, 0);
  WriteFloat(QStringLiteral("widthValue"), WidthValue, 0);
  WriteBool(QStringLiteral("ShowAsValue"), ShowAsValue, false);
  // Kept, so that neither a reload nor an undo (which reloads a snapshot) turns the text back
  // to an inequality; documents without the key read as before.
  WriteBool(QStringLiteral("IntervalNotation"), IntervalNotation, false);
}

/*
 * Turns a list of sampled points into drawn curves, split into pieces where the samples break off.
 * Samples is the source, and W 1 on a sample marks the start of a piece. UpdateLines fills the
 * main lines from it, then hands their nodes to the duplicate lines and the selection tubes.
 * UpdateStyle colours the nodes it finds, so it belongs after UpdateLines. ShowPieces and
 * ShowPipes derive visibility from the state flags, and NearestSampleOnScreen leads from a pixel
 * back to a sample.
 */
#include "model/kinds/traces.h"

#include "model/Services.h"
#include "scene/Scene.h"

#include <cmath>
#include <cstdlib>

VEXLOR_REGISTER_SHAPE_CLASS(TDTrace, TShapeObj);

TDTrace::TDTrace(const TShapeClass& Exact) : TShapeObj(Exact)
{
  RangeStartDefault = -5;
  xMax = 5;
  PenColor = clBlack;
  SampleCount = 10000;
  SingleColor = true;
  // The main lines hang under a different root from the copies and tubes, so the same node
  // coordinates are read in two frames. SampleToScene uses this one.
  PieceLines = NewSceneNode<TGLDummyCube>(Page ? Page->RootJin() : nullptr);
  CopyLines = NewSceneNode<TGLDummyCube>(Page ? Page->Root3D() : nullptr);
  SelectionPipes = NewSceneNode<TGLDummyCube>(Page ? Page->Root3D() : nullptr);
  DrawTail = false;
  Changed = true;
}

TDTrace::~TDTrace()
{
}

// ---- Pieces

TGLLines* TDTrace::TakePiece(int I)
{
  while (PieceCount() <= I) {
    TGLLines* Main = PieceLines->AddNewChild<TGLLines>();
    Main->AntiAliased = true;
    // A colour of its own until the next style update.
    Main->LineColor = ColorMake(std::rand() % 255 / 255.0f, std::rand() % 255 / 255.0f, std::rand() % 255 / 255.0f);
    Main->LineWidth = 2;
    Main->NodesAspect = TLineNodesAspect::lnaInvisible;
    Main->NodeSize = 0.2f;
    Main->TagObject = this;
    Main->SplineMode = TLineSplineMode::lsmLines;
    MainPieces.push_back(Main);

    TGLLines* Copy = CopyLines->AddNewChild<TGLLines>();
    Copy->AntiAliased = true;
    Copy->LineColor = ColorFromWin(static_cast<unsigned>(PenColor));
    Copy->LineWidth = 2;
    Copy->LinePattern = CopyPattern;
    Copy->NodesAspect = TLineNodesAspect::lnaInvisible;
    Copy->TagObject = this;
    Copy->SplineMode = TLineSplineMode::lsmLines;
    CopyPieces.push_back(Copy);

    TGLPipe* Tube = SelectionPipes->AddNewChild<TGLPipe>();
    Tube->Material.BlendingMode = TBlendingMode::bmTransparency;
    Tube->Material.FrontProperties.Specular = ColorMake(1, 0, 0);
    Tube->Material.FrontProperties.Diffuse = ColorMake(1, 0, 0, HighlightAlpha);
    Tube->Material.BackEqualsFront();
    Tube->Radius = PenWidth / 40;
    Tube->Visible = true;
    Tube->TagObject = this;
    Pipes.push_back(Tube);
  }
  return MainPieces.at(I);
}

// Only the nodes go; the pieces stay in the scene for reuse. When a new run needs fewer pieces,
// the surplus ones are simply left empty.
void TDTrace::ClearNodes(bool FromPieces, bool FromCopies, bool FromPipes)
{
  for (int I = 0; I < PieceCount(); ++I) {
    if (FromPieces)
      MainPieces.at(I)->ClearNodes();
    if (FromCopies)
      CopyPieces.at(I)->ClearNodes();
    if (FromPipes)
      Pipes.at(I)->ClearNodes();
  }
}

void TDTrace::UpdateLines()
{
  BuildPieces();
  SyncCopiesAndPipes();
}

// Flags 1, 0, 0, 1, 0 give two pieces, of 3 and 2 nodes. The first sample opens piece 0 whatever
// its flag, so Current is set before it is used. Without samples all pieces end up empty.
void TDTrace::BuildPieces()
{
  ClearNodes(true, true, true);
  int J = 0;
  TGLLines* Current = nullptr;
  for (int I = 0; I < Samples.size(); ++I) {
    const TVector4f& S = Samples.at(I);
    if (I == 0)
      Current = TakePiece(0);
    else if (S.W == 1)
      Current = TakePiece(++J);
    Current->AddNode(S.X, S.Y, S.Z);
  }
}

void TDTrace::SyncCopiesAndPipes()
{
  ClearNodes(false, true, true);
  // Tubes newly added by TakePiece start out red; this gives them the current selection or hover
  // colour.
  ShowPipes();
  for (int I = 0; I < PieceCount(); ++I) {
    CopyPieces.at(I)->AssignNodes(*MainPieces.at(I));
    Pipes.at(I)->AssignNodes(*MainPieces.at(I));
  }
}

// ---- Style

void TDTrace::UpdateStyle()
{
  const TVector4f Start = ColorFromWin(static_cast<unsigned>(PenColor), 1);
  const TVector4f End = ColorFromWin(static_cast<unsigned>(EndPenColor), 1);
  // Any pen style other than dot and dash is drawn solid.
  const unsigned short Pattern = PenStyle == psDot ? DotPattern : PenStyle == psDash ? DashPattern : SolidPattern;
  for (int I = 0; I < PieceCount(); ++I) {
    TGLLines* Main = MainPieces.at(I);
    TGLLines* Copy = CopyPieces.at(I);
    TGLPipe* Tube = Pipes.at(I);
    Main->Position = Copy->Position = Tube->Position = PointMake(0, 0, 0);
    Main->LineWidth = PenWidth;
    Copy->LineWidth = PenWidth * 0.8f;
    Tube->Radius = PixelsToModel(PenWidth * 1.2f);
    Main->LinePattern = Pattern;
    Main->UseNodeColorForLines = Copy->UseNodeColorForLines = !SingleColor;
    if (SingleColor) {
      Main->LineColor = Copy->LineColor = Start;
      continue;
    }
    // A piece of one node takes the start colour (no 0 / 0).
    const int N = Main->NodeCount();
    // The gradient runs over each piece separately. With 5 nodes, node 2 gets 2 / 4 = 0.5, halfway
    // between the colours; the first node has Start and the last End.
    for (int J = 0; J < N; ++J) {
      TVector4f C = Start;
      if (N > 1)
        TMainServices::LerpVector4(Start, End, static_cast<float>(J) / static_cast<float>(N - 1), C);
      Main->SetNodeColor(J, C);
      // The copy can have fewer nodes when the main line was changed without a SyncCopiesAndPipes.
      if (J < Copy->NodeCount())
        Copy->SetNodeColor(J, C);
    }
  }
}

// ---- Samples

void TDTrace::AppendSample(float X, float Y, float Z)
{
  // W 0 joins the sample to the one before it.
  Samples.append(VectorMake(X, Y, Z, 0));
}

void TDTrace::AppendVector(const TVector4f& V)
{
  // V.W is not passed on: a homogeneous point carries 1 there, which would start a new piece at
  // this sample.
  Samples.append(VectorMake(V.X, V.Y, V.Z, 0));
}

// Prev and PenUp are the caller's state between calls. PenUp should be true for the first sample,
// since Prev means nothing yet and is then not looked at.
void TDTrace::AddSample(TAffineVector& Prev, bool& PenUp, float X, float Y, float Z, float MaxJump)
{
  // A limit of 0 asks for half the window height: a window from -10 to 10 gives 10.
  if (MaxJump == 0)
    MaxJump = std::fabs(SampleWindowHigh - SampleWindowLow) / 2;
  const float Margin = PixelsToModel(50);
  // Comparisons with NaN are false, so the range tests alone would let one through. Only Y is held
  // to the window, with 50 pixels of slack. A rejected sample leaves Prev alone and makes the next
  // accepted one start a piece.
  if (Y > SampleWindowHigh + Margin || Y <= SampleWindowLow - Margin || !std::isfinite(X) || !std::isfinite(Y) ||
      !std::isfinite(Z)) {
    PenUp = true;
    return;
  }
  const TAffineVector P = AffineVectorMake(X, Y, Z);
  // A distance equal to MaxJump also breaks the curve. With a limit of 10, a step from (0, -8, 0)
  // to (0.1, 8, 0) is about 16 long, so no line is drawn across it.
  const bool Starts = PenUp || !(VectorDistance(Prev, P) < MaxJump);
  Samples.append(VectorMake(P, Starts ? 1 : 0));
  Prev = P;
  PenUp = false;
}

// The tolerance is per axis and does not chain: 0, 0.008 and 0.016 match neighbour to neighbour,
// but the first and last do not match.
bool TDTrace::SamePoint(const TVector4f& A, const TVector4f& B)
{
  return std::fabs(A.X - B.X) < 0.01f && std::fabs(A.Y - B.Y) < 0.01f && std::fabs(A.Z - B.Z) < 0.01f;
}

// ---- Trail

bool TDTrace::ViewButtonHeld()
{
  if (!MainForm)
    return false;
  const TMainServices& M = *MainForm;
  return M.ZoomInBtn.Down || M.ZoomOutBtn.Down || M.TurnUpBtn.Down || M.TurnDownBtn.Down || M.TurnLeftBtn.Down ||
         M.TurnRightBtn.Down;
}

void TDTrace::CreateTail()
{
  TailLines = NewSceneNode<TGLLines>(Page ? Page->RootJin() : nullptr);
  TailLines->AntiAliased = true;
  TailLines->LineColor = ColorMake(1, 0, 0);
  TailLines->LineWidth = PenWidth;
  TailLines->UseNodeColorForLines = true;
  TailLines->NodesAspect = TLineNodesAspect::lnaInvisible;
  TailLines->NodeSize = 0.2f;
  TailLines->Pickable = false;
  TailLines->SplineMode = TLineSplineMode::lsmSegments;
}

void TDTrace::ExtendTail()
{
  // The tail is made on first need and kept. While a view button is down, its creation is put off
  // to a later call.
  if (DrawTail && !TailLines && !ViewButtonHeld())
    CreateTail();
}

// ---- State

void TDTrace::ShowPieces()
{
  PieceLines->Visible = Visible && Exist;
  CopyLines->Visible = Visible && Exist;
}

void TDTrace::ShowPipes()
{
  SelectionPipes->Visible = (Selected || Highlighted) && Visible && Exist;
  if (!SelectionPipes->Visible)
    return;
  // Selection wins over hover when both are set. Hidden tubes skip this, so their colour is set
  // again whenever they are shown.
  const TVector4f& C = Selected ? SelectionColour : HoverColour;
  for (TGLPipe* Tube : Pipes) {
    Tube->Visible = true;
    Tube->Material.FrontProperties.Diffuse = ColorMake(C.X, C.Y, C.Z, HighlightAlpha);
    Tube->Material.BackEqualsFront();
  }
}

void TDTrace::SetExist(bool Value)
{
  // The base has to store the value first, because both Show methods read the field. The other
  // setters rely on the same order.
  TShapeObj::SetExist(Value);
  ShowPieces();
  ShowPipes();
}

void TDTrace::SetVisible(bool Value)
{
  TShapeObj::SetVisible(Value);
  ShowPieces();
  ShowPipes();
}

void TDTrace::SetHighlight(bool Value)
{
  TShapeObj::SetHighlight(Value);
  ShowPipes();
}

void TDTrace::SetPenColor(TColor Value)
{
  TShapeObj::SetPenColor(Value);
  const TVector4f C = ColorFromWin(static_cast<unsigned>(Value));
  // The copies keep their old colour until UpdateStyle runs.
  for (TGLLines* Main : MainPieces)
    Main->LineColor = C;
}

void TDTrace::SetSelected(bool Value)
{
  TShapeObj::SetSelected(Value);
  // Besides ending the hover state, this call is what runs ShowPipes with the new Selected.
  SetHighlight(false);
}

// ---- Passes

void TDTrace::Recalc()
{
  UpdateStyle();
}

void TDTrace::UpdateAppearance()
{
  TShapeObj::UpdateAppearance();
  ShowPieces();
  ShowPipes();
  UpdateStyle();
}

void TDTrace::AddToProjections()
{
  // Only the first piece is projected, and front() needs at least one to exist.
  if (Page && PieceCount() > 0)
    Page->AddTraceProjection(*MainPieces.front(), PenWidth);
}

// ---- Keys

void TDTrace::LoadFromXml(TXmlDocument& Xml)
{
  TShapeObj::LoadFromXml(Xml);
  SingleColor = ReadBool(QStringLiteral("SingleColor"), true);
  EndPenColor = ReadInteger(QStringLiteral("EndPenColor"));
  DrawTail = ReadBool(QStringLiteral("DrawTail"), false);
  PointCount = ReadInteger(QStringLiteral("PointCount"));
  PointCountAuto = ReadBool(QStringLiteral("PointCountAuto"), true);
}

void TDTrace::SaveToXml(TXmlDocument& Xml)
{
  TShapeObj::SaveToXml(Xml);
  WriteBool(QStringLiteral("SingleColor"), SingleColor, true);
  WriteInteger(QStringLiteral("EndPenColor"), EndPenColor);
  WriteBool(QStringLiteral("DrawTail"), DrawTail, false);
  WriteInteger(QStringLiteral("PointCount"), PointCount);
  WriteBool(QStringLiteral("PointCountAuto"), PointCountAuto, true);
}

// ---- Samples on the screen

TVector4f TDTrace::SampleToScene(const TVector4f& P) const
{
  // The point is rebuilt from X, Y and Z so that the piece-start flag in W does not enter the
  // transformation.
  return PieceLines->LocalToAbsolute(PointMake(P.X, P.Y, P.Z));
}

int TDTrace::NearestSampleOnScreen(int X, int Y, TAffineVector* Pixel) const
{
  if (!Buffer)
    return -1;
  // Screen Y counts from the bottom, the incoming Y from the top: in a buffer 600 high, Y 100
  // becomes 500. Pixel is turned back the same way at the end.
  const double Up = Buffer->Height() - Y;
  int Best = -1;
  // This is in squared pixels, so a sample more than about 316,000 pixels away is never chosen. A
  // NaN distance fails the comparison as well and is skipped.
  double BestD2 = 1e11;
  TAffineVector BestScreen{};
  for (int I = 0; I < Samples.size(); ++I) {
    const TAffineVector Screen = Buffer->WorldToScreen(SampleToScene(Samples.at(I)).Affine());
    const double DX = X - double(Screen.X), DY = Up - double(Screen.Y);
    const double D2 = DX * DX + DY * DY;
    if (D2 < BestD2) {  // the first of equally near samples wins
      BestD2 = D2;
      Best = I;
      BestScreen = Screen;
    }
  }
  // Pixel is left untouched when the result is -1.
  if (Pixel && Best >= 0)
    *Pixel = {BestScreen.X, float(Buffer->Height() - double(BestScreen.Y)), 0};
  return Best;
}

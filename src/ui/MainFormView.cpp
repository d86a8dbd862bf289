// View and projection: plane and space mode, zoom reset, the pixel scale, screen to model
// conversions with grid snapping, the grid commands and the View menu.
#include "ui/MainForm.h"

#include "model/geometry/Intersections.h"
#include "ui/MenuTables.h"
#include "ui/XyzViewSetForm.h"

#include <QAction>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace {

// value rounded to a multiple of step, halves to the even multiple; a step of 0 or less leaves it.
float SnapValue(float value, float step)
{
  // Dividing first turns the problem into rounding to a whole number. With a step of 0.5, both
  // 0.75 (1.5 steps) and 1.25 (2.5 steps) become 2 steps, so both give 1.0.
  return step > 0 ? std::nearbyint(value / step) * step : value;
}

}  // namespace

void TMainForm::WireViewCommands()
{
  WireCommand(QStringLiteral("ConvertD2D3Btn"), [this] { ConvertD2D3BtnClick(); });
  // The View and board-menu items switch the mode as the button does.
  for (const char* Name : {"ID_VIEW_D2D3", "PopD2D3N"})
    WireCommand(QString::fromLatin1(Name), [this] {
      // The handler reads the button and does not flip it, so the state has to change before the
      // call. A click on the button itself arrives with the check mark already changed.
      SetDown(QStringLiteral("ConvertD2D3Btn"), !IsDown(QStringLiteral("ConvertD2D3Btn")));
      ConvertD2D3BtnClick();
    });
  WireCommand(QStringLiteral("UnZoomBtn"), [this] { UnZoomBtnClick(); });
  WireCommand(QStringLiteral("GridShowN"), [this] { GridShowNClick(); });
  WireCommand(QStringLiteral("GridAlignN"), [this] { GridAlignNClick(); });
  WireCommand(QStringLiteral("GridNoShowN"), [this] { GridNoShowNClick(); });
  WireCommand(QStringLiteral("ID_VIEW_FULLSCREEN"), [this] { ID_VIEW_FULLSCREENClick(); });
  WireCommand(QStringLiteral("ID_VIEW_STATUS"), [this] { ID_VIEW_STATUSClick(); });
  WireCommand(QStringLiteral("ID_VIEW_TOOL"), [] {});  // the item flips its check mark only
  WireCommand(QStringLiteral("N165"), [this] { N165Click(); });
  WireCommand(QStringLiteral("N178"), [this] { N178Click(); });
  WireCommand(QStringLiteral("noUseSkinN"), [this] { noUseSkinNClick(); });
}

// Sets camera, grid and buttons for the mode but does not recalculate the page; both callers here
// run RecalcAll afterwards. Without ResetOrientation the two dummy nodes keep their rotation,
// while the camera still goes back to its start.
void TMainForm::SetDimension(int D, bool ResetOrientation)
{
  SetDown(QStringLiteral("ConvertD2D3Btn"), D == 3);
  if (CurrentPage)
    CurrentPage->D2D3 = D;
  if (D == 3) {
    // The grid lies in the plane that ScreenToModel meets with the mouse ray: y = 0 in space, z =
    // 0 in the plane. Change the two together, or points land off the visible grid.
    GLXYZGrid1->Parts = gpX | gpZ;
    GLCamera1->CameraStyle = TGLCameraStyle::csPerspective;
  } else {
    GLXYZGrid1->Parts = gpX | gpY;
    GLCamera1->CameraStyle = TGLCameraStyle::csInfinitePerspective;
  }
  GLCamera1->Position = PointMake(0, 0, 70);
  GLCamera1->SetDirection(0, 0, -1);
  GLCamera1->SetUp(0, 1, 0);
  if (ResetOrientation) {
    if (D == 3) {
      // Each direction is perpendicular to its up vector (-0.37 * 0.93 + 0.93 * 0.37 = 0). The
      // pair tilts the scene by about 22 degrees and turns it by about 30.
      GLDummyWei->SetDirection(0, -0.37f, 0.93f);
      GLDummyWei->SetUp(0, 0.93f, 0.37f);
      GLDummyJin->SetDirection(-0.5f, 0, 0.87f);
      GLDummyJin->SetUp(0, 1, 0);
    } else {
      for (TGLDummyCube* Node : {GLDummyWei, GLDummyJin}) {
        Node->SetDirection(0, 0, 1);
        Node->SetUp(0, 1, 0);
      }
    }
  }
  GLPipeZ->Visible = D == 3;
  EnsureToolSelected();
  // The three exceptions hold settings that outlast a mode change; the other buttons of this bar
  // are released. A new button that must stay down has to be added to the names here.
  for (QAction* Button : ToolBarMain->actions()) {
    const QString Name = Button->objectName();
    if (Name != QLatin1String("GridBtn") && Name != QLatin1String("ConvertD2D3Btn") &&
        Name != QLatin1String("HandleViewBtn"))
      Button->setChecked(false);
  }
  UpdateControls(nullptr);
}

void TMainForm::ConvertD2D3BtnClick()
{
  int D = IsDown(QStringLiteral("ConvertD2D3Btn")) ? 3 : 2;
  if (CurrentPage)
    CurrentPage->D2D3 = D;
  if (D == 2) {
    GLXYZGrid1->Position = PointMake(0, 0, 0);
    SetDown(QStringLiteral("HandleViewBtn"), false);
  }
  float ZEnd = D == 3 ? 10.0f : 0.0f;
  // Nodes 4 and 5 are the two ends on the z axis: 10 and -10 in space, both at the origin in the
  // plane, where the line shrinks to nothing.
  GLLinesXYZ->SetNode(4, AffineVectorMake(0, 0, ZEnd));
  GLLinesXYZ->SetNode(5, AffineVectorMake(0, 0, -ZEnd));
  SetDimension(D, true);
  if (CurrentPage)
    CurrentPage->RecalcAll();
}

void TMainForm::UnZoomBtnClick()
{
  SetDown(QStringLiteral("ZoomInBtn"), false);
  SetDown(QStringLiteral("ZoomOutBtn"), false);
  GLCamera1->FocalLength = 500;
  // Goes through SetDimension to put camera and rotation back without changing the mode; with no
  // page open, plane mode is taken.
  SetDimension(CurrentPage ? CurrentPage->D2D3 : 2, true);
  Board()->update();
  // Runs only after focal length and camera position have their final values, and before the page
  // is recalculated.
  UpdatePixelScale();
  if (CurrentPage)
    CurrentPage->RecalcAll();
}

void TMainForm::UpdatePixelScale()
{
  TMainServices::UpdatePixelScale();
  if (CurrentPage)
    CurrentPage->RefreshAll();
}

// Meets the ray through the pixel with a plane given in the grid's own coordinates and returns V
// in those coordinates too. On false, when the ray meets no single point of the plane, V is left
// as it was.
bool TMainForm::ScreenToPlane(int X, int Y, const TVector4f& PlanePoint, const TVector4f& PlaneNormal, bool Snap,
                              TVector4f& V)
{
  // The conversions are worked out from the camera and the nodes as they are now, so no repaint
  // is needed to make them current.
  const TGLSceneBuffer& Buffer = GLSceneViewer1.Buffer;
  TVector4f Start = GLCamera1->AbsolutePosition();
  TVector4f Ray = VectorNormalize(
      Buffer.ScreenToVector(AffineVectorMake(float(X), float(Buffer.Height() - Y), 0)));
  // The point is carried over with PointMake and the normal with VectorMake, so the grid's
  // position shifts the point but not the normal.
  TVector4f Point = GLXYZGrid1->LocalToAbsolute(PointMake(PlanePoint.Affine()));
  TVector4f Normal = GLXYZGrid1->LocalToAbsolute(VectorMake(PlaneNormal.Affine()));
  const std::optional<Geometry::TVec3> Meet = Geometry::LinePlane({Start, Ray}, {Point, Normal});
  if (!Meet)
    return false;
  TVector4f Hit = Meet->ToVector4f(1);
  V = GLXYZGrid1->AbsoluteToLocal(Hit);
  // On the plane exactly, without the rounding of the two frame changes.
  float Off = VectorDot(V - PlanePoint, PlaneNormal) / VectorDot(PlaneNormal, PlaneNormal);
  // Off is divided by the normal's squared length, so the normal need not have length 1. For the
  // plane z = 0 this takes away exactly V.Z.
  V = V - PlaneNormal * Off;
  V.W = 1;
  if (Snap)
    SnapToGrid(V);
  return true;
}

void TMainForm::SnapToGrid(TVector4f& V) const
{
  V.X = SnapValue(V.X, GLXYZGrid1->XSamplingScale.Step);
  V.Y = SnapValue(V.Y, GLXYZGrid1->YSamplingScale.Step);
  V.Z = SnapValue(V.Z, GLXYZGrid1->ZSamplingScale.Step);
  V.W = 1;
}

bool TMainForm::ScreenToModel(int X, int Y, bool Snap, TVector4f& V)
{
  if (!CurrentPage)
    return false;
  if (CurrentPage->D2D3 == 2)
    return ScreenToPlane(X, Y, PointMake(0, 0, 0), VectorMake(0, 0, 1), Snap, V);
  if (CurrentPage->D2D3 == 3)
    return ScreenToPlane(X, Y, PointMake(0, 0, 0), VectorMake(0, 1, 0), Snap, V);
  return false;
}

// Without snapping, or when the ray misses the plane, SX and SY stay the given pixel. V is in grid
// coordinates, so it goes to world coordinates before it is projected.
void TMainForm::SnapScreenPoint(int X, int Y, bool Snap, int& SX, int& SY)
{
  SX = X;
  SY = Y;
  TVector4f V;
  if (Snap && ScreenToModel(X, Y, true, V))
    ModelToScreen(GLXYZGrid1->LocalToAbsolute(V), SX, SY);
}

void TMainForm::SetGrid(bool Shown, bool Snap, int ImageIndex)
{
  GLXYZGrid1->Visible = Shown;
  GridSnap = Snap;
  Action(QStringLiteral("GridBtn"))->setIcon(ImageList32().value(ImageIndex));
  Board()->update();
}

bool TMainForm::IsFullScreenView() const { return windowFlags() & Qt::FramelessWindowHint; }

void TMainForm::ID_VIEW_FULLSCREENClick()
{
  // Changing the frame hides the window; it is shown again maximised.
  setWindowFlag(Qt::FramelessWindowHint, IsDown(QStringLiteral("ID_VIEW_FULLSCREEN")));
  showMaximized();
}

void TMainForm::ID_VIEW_STATUSClick() { StatusBar1->setVisible(IsDown(QStringLiteral("ID_VIEW_STATUS"))); }

void TMainForm::N165Click()
{
  // The trace node copies the new value instead of flipping its own, so the two cannot get out of
  // step.
  GLDummyPrj->Visible = !GLDummyPrj->Visible;
  GLDummyPrjTrace->Visible = GLDummyPrj->Visible;
  if (CurrentPage)
    CurrentPage->RecalcAll();
  Board()->update();
}

void TMainForm::N178Click()
{
  auto* Form = new TxyzViewSetForm(this);
  // The window is not modal and frees itself when closed, so no pointer to it is kept; each click
  // creates another one.
  Form->setAttribute(Qt::WA_DeleteOnClose);
  Form->show();
}

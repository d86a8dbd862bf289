/*
 * Builds the fonts, timers and scene graph of the main view and converts between model coordinates
 * and pixels. The constructor makes the fonts first, because the axis labels use them, and then
 * the scene from the root down, each parent before its children. Point conversions project through
 * the viewer's buffer and flip Y, while the view's edges are worked out from the camera position
 * and PixelScale, which UpdatePixelScale measures from the projection. The message box answers at
 * once without asking.
 */
#include "model/Services.h"

#include "model/ShapeObj.h"

#include "version.h"

#include <cmath>
#include <limits>

// Not owned; the destructor of the object it names resets it.
TMainServices* MainForm = nullptr;
float RangeStartDefault = 10.0f;
float CircleLineTestScale = 50.0f;

float CurrentPixelScale()
{
  // Without a main object the reference scale is used, so this can be called before one exists or
  // after it is gone.
  return MainForm ? MainForm->PixelScale : ReferencePixelScale;
}

namespace {

TGLLines* AddLines(TGLBaseSceneObject* parent, const TVector4f& color, float width)
{
  TGLLines* lines = parent->AddNewChild<TGLLines>();
  lines->LineColor = color;
  lines->LineWidth = width;
  return lines;
}

// A world axis from -6 to 6 along direction, with its cone and label at +6.
TGLPipe* AddWorldAxis(TGLBaseSceneObject* parent, const TAffineVector& direction, const TVector4f& color,
                      const QString& letter, TGLBitmapFont* font, TGLCone*& cone, TGLAbsoluteHUDText*& label)
{
  TGLPipe* pipe = parent->AddNewChild<TGLPipe>();
  pipe->Radius = 0.02f;
  pipe->AddNode(direction * -6);
  pipe->AddNode(direction * 6);
  pipe->Material.FrontProperties.Diffuse = color;
  pipe->Material.BackEqualsFront();

  cone = pipe->AddNewChild<TGLCone>();
  cone->BottomRadius = 0.07f;
  cone->Height = 0.3f;
  cone->Position = PointMake(direction * 6);
  // The cone's length follows its up vector, so this points it outward along the axis; the label's
  // offset below relies on the same frame.
  cone->SetUp(VectorMake(direction));
  // Must follow the setting of the pipe's colour, which the cone takes over here.
  cone->Material = pipe->Material;

  label = cone->AddNewChild<TGLAbsoluteHUDText>();
  label->Pickable = false;
  label->BitmapFont = font;
  label->Text = letter;
  label->ModulateColor = ColorMake(0, 0, 0);
  label->Layout = TGLTextLayout::tlBottom;
  label->Position = PointMake(0, cone->Height, 0);  // just beyond the apex, in the cone's frame
  return pipe;
}

// Rounds half to even and keeps the result representable.
int RoundToPixel(float value)
{
  // Converting an infinity or NaN to int is undefined, and clamp would let NaN through.
  if (!std::isfinite(value))
    return 0;
  // Half the int range, 1073741823, so that the sum or difference of two results still fits an
  // int. The clamp works in double because float cannot hold this limit exactly.
  constexpr double limit = std::numeric_limits<int>::max() / 2;
  return static_cast<int>(std::clamp(static_cast<double>(std::nearbyint(value)), -limit, limit));
}

}  // namespace

// A null clock selects the real one. The clock is made before the body runs because the cadencer
// and the timer are built on it.
TMainServices::TMainServices(std::unique_ptr<TClock> clock)
    : ClockSource(clock ? std::move(clock) : std::make_unique<TRealClock>())
{
  InstallFontSubstitutes();
  const TVector4f black = ColorMake(0, 0, 0), blue = ColorMake(0, 0, 1), white = ColorMake(1, 1, 1);
  // OwnedFonts takes each font over; the named members are plain pointers, valid only as long as
  // that list keeps them.
  auto font = [this](TGLBitmapFont* f) {
    OwnedFonts.emplace_back(f);
    return f;
  };
  FontTextSONG = font(new TGLBitmapFont("FontTextSONG", QStringLiteral("宋体"), TFontCharset::fcsGB2312, black, -43, fsBold));
  FontTextKAI = font(new TGLBitmapFont("FontTextKAI", QStringLiteral("楷体"), TFontCharset::fcsGB2312, black, -43, fsBold));
  FontTextHEI = font(new TGLBitmapFont("FontTextHEI", QStringLiteral("黑体"), TFontCharset::fcsGB2312, black, -43, fsBold));
  FontRoman = font(new TGLBitmapFont("FontRoman", "Times New Roman", TFontCharset::fcsAnsi, blue, -43, fsItalic, -10));
  FontRomanBig = font(new TGLBitmapFont("FontRomanBig", "Times New Roman", TFontCharset::fcsAnsi, blue, -56, 0, -10));
  FontNormal = font(new TGLBitmapFont("FontNormal", "Times New Roman", TFontCharset::fcsAnsi, black, -43, 0, 0,
                                      TTextureFilter::tfNearest));
  FontAxeNumber = font(new TGLBitmapFont("FontAxeNumber", "Times New Roman", TFontCharset::fcsDefault, white, -43));
  FontSymbol = font(new TGLBitmapFont("FontSymbol", "Symbol", TFontCharset::fcsSymbol, white, -43, fsItalic, -16));
  FontSymbolUnderline = font(new TGLBitmapFont("FontSymbolUnderline", "Symbol", TFontCharset::fcsSymbol, black, -43,
                                               fsItalic | fsUnderline, -16));

  OwnedMaterialLibrary = std::make_unique<TGLMaterialLibrary>();
  GLMaterialLibrary1 = OwnedMaterialLibrary.get();
  OwnedCadencer = std::make_unique<TGLCadencer>(*ClockSource);
  GLCadencer1 = OwnedCadencer.get();
  OwnedBackupTimer = std::make_unique<TTimer>(*ClockSource);
  BackupTimer = OwnedBackupTimer.get();
  BackupTimer->Interval = 500;

  TGLBaseSceneObject* root = GLScene1.Objects();
  GLDirectOpenGL1 = root->AddNewChild<TGLDirectOpenGL>();

  // The camera's pose and style are the view's (plane mode until the page says otherwise).
  GLCamera1 = root->AddNewChild<TGLCamera>();
  GLCamera1->DepthOfView = 300;
  GLCamera1->NearPlaneBias = 0.2f;
  GLCamera1->FocalLength = 500;
  GLCamera1->CameraStyle = TGLCameraStyle::csInfinitePerspective;
  GLCamera1->Position = PointMake(0, 0, 70);
  GLCamera1->SetDirection(0, 0, -1);
  GLCamera1->SetUp(0, 1, 0);
  GLSceneViewer1.SetCamera(GLCamera1);

  // A child of the camera, so this light moves with the view; the second one hangs from the root
  // and stays put in the world.
  GLLightSource1 = GLCamera1->AddNewChild<TGLLightSource>();
  GLLightSource1->LightStyle = TLightStyle::lsParallel;
  GLLightSource1->Position = PointMake(0, 1, 0);
  GLLightSource1->Ambient = ColorMake(0.3f, 0.3f, 0.3f);
  GLLightSource1->Diffuse = ColorMake(0.95f, 0.95f, 0.95f);

  GLLightSource2 = root->AddNewChild<TGLLightSource>();
  GLLightSource2->LightStyle = TLightStyle::lsParallel;
  GLLightSource2->Position = PointMake(0, 0, 30);
  GLLightSource2->Ambient = ColorMake(0.1f, 0.1f, 0.1f);
  GLLightSource2->Diffuse = ColorMake(0.7f, 0.7f, 0.7f);
  GLLightSource2->Specular = ColorMake(0.85f, 0.85f, 0.85f);

  GLDummyWei = root->AddNewChild<TGLDummyCube>();
  // What follows in the scene hangs below these two nested cubes, so turning either one turns the
  // model's contents but not the camera or the lights.
  GLDummyJin = GLDummyWei->AddNewChild<TGLDummyCube>();

  GLDummyPrj = GLDummyJin->AddNewChild<TGLDummyCube>();
  GLDummyPrj->Visible = false;
  ProjectLinesX = AddLines(GLDummyPrj, ColorMake(1, 0, 0), 2);
  ProjectLinesY = AddLines(GLDummyPrj, ColorMake(0.196f, 0.8f, 0.196f), 2);
  ProjectLinesZ = AddLines(GLDummyPrj, ColorMake(0, 0, 1), 2);
  for (TGLLines* lines : {ProjectLinesX, ProjectLinesY, ProjectLinesZ}) {
    lines->SplineMode = TLineSplineMode::lsmSegments;
    lines->NodesAspect = TLineNodesAspect::lnaCube;
    lines->NodeSize = 0.1f;
  }
  GLDummyPrjTrace = GLDummyJin->AddNewChild<TGLDummyCube>();
  GLDummyPrjTrace->Visible = false;

  GLDummy3D = GLDummyJin->AddNewChild<TGLDummyCube>();

  GLLinesPublic = AddLines(GLDummy3D, black, 2);
  GLLinesPublic->Pickable = false;
  GLLinesPublic->AntiAliased = true;
  GLLinesPublic->LinePattern = 255;
  GLLinesPublic->NodesAspect = TLineNodesAspect::lnaInvisible;

  GLXYZGrid1 = GLDummy3D->AddNewChild<TGLXYZGrid>();
  GLXYZGrid1->Visible = false;
  GLXYZGrid1->Pickable = false;
  GLXYZGrid1->AntiAliased = true;
  GLXYZGrid1->LineWidth = 0.5f;
  GLXYZGrid1->LineColor = ColorMake(0.89f, 0.47f, 0.2f);
  GLXYZGrid1->Parts = gpX | gpZ;
  // The same extent, -10 to 10, as the axis lines added below; change both together.
  for (TGLSamplingScale* scale : {&GLXYZGrid1->XSamplingScale, &GLXYZGrid1->YSamplingScale, &GLXYZGrid1->ZSamplingScale})
    *scale = {-10, 10, 1};

  // Part of the grid's display: not pickable, like the grid itself.
  GLLinesXYZ = AddLines(GLXYZGrid1, black, 2);
  GLLinesXYZ->Pickable = false;
  // In segment mode the nodes are taken in pairs, so the six nodes below draw three separate axes
  // rather than one path. Their order therefore matters, and both nodes of a pair carry the colour
  // of their axis.
  GLLinesXYZ->SplineMode = TLineSplineMode::lsmSegments;
  GLLinesXYZ->UseNodeColorForLines = true;
  const TVector4f red = ColorMake(1, 0, 0), green = ColorMake(0, 0.5f, 0);
  GLLinesXYZ->AddNode({-10, 0, 0}, red);
  GLLinesXYZ->AddNode({10, 0, 0}, red);
  GLLinesXYZ->AddNode({0, -10, 0}, green);
  GLLinesXYZ->AddNode({0, 10, 0}, green);
  GLLinesXYZ->AddNode({0, 0, -10}, blue);
  GLLinesXYZ->AddNode({0, 0, 10}, blue);

  GLDummyXYZ = GLDummy3D->AddNewChild<TGLDummyCube>();
  GLDummyXYZ->Visible = false;
  // The same colours as the grid's axis lines, so x, y and z look alike in both displays.
  GLPipeX = AddWorldAxis(GLDummyXYZ, {1, 0, 0}, red, "x", FontRoman, GLConeX, GLLabelX);
  GLPipeY = AddWorldAxis(GLDummyXYZ, {0, 1, 0}, green, "y", FontRoman, GLConeY, GLLabelY);
  GLPipeZ = AddWorldAxis(GLDummyXYZ, {0, 0, 1}, blue, "z", FontRoman, GLConeZ, GLLabelZ);
}

TMainServices::~TMainServices()
{
  // Another instance may have been installed meanwhile; only a pointer to this one is cleared.
  if (MainForm == this)
    MainForm = nullptr;
}

bool TMainServices::IsViewMoving() const
{
  // A held button is the whole test: a camera moved in some other way does not count.
  for (const TViewButton* button :
       {&ZoomInBtn, &ZoomOutBtn, &HandleViewBtn, &TurnDownBtn, &TurnLeftBtn, &TurnRightBtn, &TurnUpBtn})
    if (button->Down)
      return true;
  return false;
}

void TMainServices::ModelToScreen(const TVector4f& p, int& x, int& y) const
{
  TAffineVector s = GLSceneViewer1.Buffer.WorldToScreen(p.Affine());
  x = RoundToPixel(s.X);
  // The buffer counts Y from the bottom and the result from the top: in a viewer 600 high, 150
  // becomes 450.
  y = RoundToPixel(GLSceneViewer1.Height() - s.Y);
}

void TMainServices::ModelToScreenVector(const TVector4f& p, TVector4f& s) const
{
  TAffineVector screen;
  AffineModelToScreen(p.Affine(), screen);
  s = VectorMake(screen, 0);
}

void TMainServices::AffineModelToScreen(const TAffineVector& p, TAffineVector& s) const
{
  TAffineVector screen = GLSceneViewer1.Buffer.WorldToScreen(p);
  // Fractions of a pixel are kept here, unlike in ModelToScreen, and the depth is dropped.
  s = {screen.X, GLSceneViewer1.Height() - screen.Y, 0};
}

float TMainServices::ViewLeft() const
{
  // Pixels divided by pixels per unit give the visible width in model units: 800 pixels at scale
  // 40 are 20 units, so a camera at X 3 has its left edge at -7. The four edges hold for a camera
  // looking straight at the plane and need a PixelScale that is not zero.
  return GLCamera1->Position.X - (GLSceneViewer1.Width() / PixelScale) / 2;
}

float TMainServices::ViewRight() const
{
  return GLCamera1->Position.X + (GLSceneViewer1.Width() / PixelScale) / 2;
}

float TMainServices::ViewBottom() const
{
  return GLCamera1->Position.Y - (GLSceneViewer1.Height() / PixelScale) / 2;
}

float TMainServices::ViewTop() const
{
  // Model Y grows upward, so the top edge is the larger value, opposite to screen rows.
  return GLCamera1->Position.Y + (GLSceneViewer1.Height() / PixelScale) / 2;
}

void TMainServices::LerpVector3(const TAffineVector& a, const TAffineVector& b, float t, TAffineVector& r)
{
  r = VectorLerp(a, b, t);
}

void TMainServices::LerpVector4(const TVector4f& a, const TVector4f& b, float t, TVector4f& r)
{
  r = VectorLerp(a, b, t);
}

void TMainServices::UpdatePixelScale()
{
  const TGLSceneBuffer& buffer = GLSceneViewer1.Buffer;
  TAffineVector origin = buffer.WorldToScreen(TAffineVector{0, 0, 0});
  TAffineVector unit = buffer.WorldToScreen(TAffineVector{1, 0, 0});
  // The length in pixels of one model unit along X, taken at the origin: images at (400, 300) and
  // (440, 300) give 40. The distance also works when the axis appears slanted, but it shrinks as
  // the axis turns away from the viewer.
  PixelScale = std::hypot(unit.X - origin.X, unit.Y - origin.Y);
  // Zero means not yet measured, so the first nonzero scale is kept for good and later calls leave
  // it alone.
  if (InitialPixelScale == 0)
    InitialPixelScale = PixelScale;
}

QString TMainServices::GetExeVersion()
{
  // Each arg() fills the lowest-numbered marker still left, so the calls must stay in this order.
  return QStringLiteral("%1.%2.%3.%4")
      .arg(VEXLOR_VERSION_MAJOR)
      .arg(VEXLOR_VERSION_MINOR)
      .arg(VEXLOR_VERSION_PATCH)
      .arg(VEXLOR_VERSION_TWEAK);
}

void TMainServices::AddRecentFile(const QString& fileName)
{
  // Removing first keeps a name from appearing twice and moves a known one to the front: adding c
  // to a, b, c gives c, a, b.
  RecentFiles.removeAll(fileName);
  RecentFiles.prepend(fileName);
}

QString TMainServices::ExecuteSaveDialog(const QString&)
{
  return QString();
}

TMessageAnswer TMainServices::MessageBox(const QString&, const QString&, TMessageButtons buttons)
{
  // Picks the answer that commits to least: Cancel where it is offered, otherwise No, and OK only
  // when there is no other button.
  switch (buttons) {
  case TMessageButtons::OKCancel:
  case TMessageButtons::YesNoCancel:
    return TMessageAnswer::Cancel;
  case TMessageButtons::YesNo:
    return TMessageAnswer::No;
  case TMessageButtons::OK:
    break;
  }
  return TMessageAnswer::OK;
}

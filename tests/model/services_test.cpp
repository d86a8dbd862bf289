// The main window services on their headless form.
#include "model/HeadlessServices.h"

#include "version.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The globals' values at program start, before any test has made a trace (which writes -5).
const float StartRangeStartDefault = RangeStartDefault;
const float StartCircleLineTestScale = CircleLineTestScale;

// The inner block ends the instance's life early, so the null check after it sees what the
// destructor leaves behind. The last two checks read the start-up copies, so they hold whatever
// other tests have done to the globals.
TEST(ServicesTest, TheHeadlessInstanceIsTheMainFormWhileItLives)
{
  {
    THeadlessServices services;
    EXPECT_EQ(MainForm, &services);
    EXPECT_EQ(services.GLSceneViewer1.Width(), 800);
    EXPECT_EQ(services.GLSceneViewer1.Height(), 600);
  }
  EXPECT_EQ(MainForm, nullptr);
  EXPECT_EQ(StartRangeStartDefault, 10.0f);
  EXPECT_EQ(StartCircleLineTestScale, 50.0f);
}

TEST(ServicesTest, TheSceneTreeHasItsNodesUnderTheirParents)
{
  THeadlessServices s;
  TGLBaseSceneObject* root = s.GLScene1.Objects();
  // One row per node: the name serves only as the failure message, while Node and Parent are
  // compared by address.
  struct Case {
    const char* Name;
    TGLBaseSceneObject* Node;
    TGLBaseSceneObject* Parent;
    bool Visible;
  };
  // Visible is the node's own flag, not whether it ends up on the screen. GLLinesXYZ is true
  // although its parent GLXYZGrid1 is false, so showing the parent is enough to bring both up.
  const Case cases[] = {
      {"GLDirectOpenGL1", s.GLDirectOpenGL1, root, true},
      {"GLCamera1", s.GLCamera1, root, true},
      {"camera light", s.GLLightSource1, s.GLCamera1, true},
      {"second light", s.GLLightSource2, root, true},
      {"GLDummyWei", s.GLDummyWei, root, true},
      {"GLDummyJin", s.GLDummyJin, s.GLDummyWei, true},
      {"GLDummyPrj", s.GLDummyPrj, s.GLDummyJin, false},
      {"ProjectLinesX", s.ProjectLinesX, s.GLDummyPrj, true},
      {"ProjectLinesY", s.ProjectLinesY, s.GLDummyPrj, true},
      {"ProjectLinesZ", s.ProjectLinesZ, s.GLDummyPrj, true},
      {"GLDummyPrjTrace", s.GLDummyPrjTrace, s.GLDummyJin, false},
      {"GLDummy3D", s.GLDummy3D, s.GLDummyJin, true},
      {"GLLinesPublic", s.GLLinesPublic, s.GLDummy3D, true},
      {"GLXYZGrid1", s.GLXYZGrid1, s.GLDummy3D, false},
      {"GLLinesXYZ", s.GLLinesXYZ, s.GLXYZGrid1, true},
      {"GLDummyXYZ", s.GLDummyXYZ, s.GLDummy3D, false},
      {"GLPipeX", s.GLPipeX, s.GLDummyXYZ, true},
      {"GLPipeY", s.GLPipeY, s.GLDummyXYZ, true},
      {"GLPipeZ", s.GLPipeZ, s.GLDummyXYZ, true},
      {"GLConeZ", s.GLConeZ, s.GLPipeZ, true},
      {"GLLabelZ", s.GLLabelZ, s.GLConeZ, true},
  };
  for (const Case& c : cases) {
    // An assertion, because the next lines go through the pointer. A missing node ends the test
    // here with its name instead of a crash.
    ASSERT_NE(c.Node, nullptr) << c.Name;
    EXPECT_EQ(c.Node->Parent(), c.Parent) << c.Name;
    EXPECT_EQ(c.Node->Visible, c.Visible) << c.Name;
  }
  EXPECT_EQ(s.GLSceneViewer1.Camera(), s.GLCamera1);
}

// Whole numbers are compared exactly. Decimals such as 0.2 have no exact float form, so those
// scalars use the comparison that allows a few rounding steps.
TEST(ServicesTest, NodesAreSetUpAsTheBoardNeedsThem)
{
  THeadlessServices s;
  EXPECT_EQ(s.GLCamera1->DepthOfView, 300);
  EXPECT_FLOAT_EQ(s.GLCamera1->NearPlaneBias, 0.2f);
  EXPECT_EQ(s.GLCamera1->FocalLength, 500);
  EXPECT_EQ(s.GLLightSource1->LightStyle, TLightStyle::lsParallel);
  EXPECT_EQ(s.GLLightSource1->Position, PointMake(0, 1, 0));
  EXPECT_FLOAT_EQ(s.GLLightSource1->Diffuse.X, 0.95f);
  EXPECT_EQ(s.GLLightSource2->Position, PointMake(0, 0, 30));
  EXPECT_FLOAT_EQ(s.GLLightSource2->Specular.Y, 0.85f);

  for (TGLLines* lines : {s.ProjectLinesX, s.ProjectLinesY, s.ProjectLinesZ}) {
    EXPECT_EQ(lines->LineWidth, 2);
    EXPECT_EQ(lines->SplineMode, TLineSplineMode::lsmSegments);
    EXPECT_EQ(lines->NodesAspect, TLineNodesAspect::lnaCube);
    EXPECT_FLOAT_EQ(lines->NodeSize, 0.1f);
  }
  EXPECT_EQ(s.ProjectLinesY->LineColor, ColorMake(0.196f, 0.8f, 0.196f));

  EXPECT_FALSE(s.GLLinesPublic->Pickable);
  EXPECT_TRUE(s.GLLinesPublic->AntiAliased);
  EXPECT_EQ(s.GLLinesPublic->LinePattern, 255);
  EXPECT_EQ(s.GLLinesPublic->LineColor, ColorMake(0, 0, 0));

  EXPECT_FALSE(s.GLXYZGrid1->Pickable);
  EXPECT_TRUE(s.GLXYZGrid1->AntiAliased);
  EXPECT_FLOAT_EQ(s.GLXYZGrid1->LineWidth, 0.5f);
  EXPECT_EQ(s.GLXYZGrid1->LineColor, ColorMake(0.89f, 0.47f, 0.2f));
  // Parts is a set of bits, and equality also proves that no further direction is switched on.
  EXPECT_EQ(s.GLXYZGrid1->Parts, gpX | gpZ);
  // The braces copy the three scales, which is enough for reading them. From -10 to 10 in steps of
  // 1 gives 21 positions on an axis.
  for (const TGLSamplingScale& scale :
       {s.GLXYZGrid1->XSamplingScale, s.GLXYZGrid1->YSamplingScale, s.GLXYZGrid1->ZSamplingScale}) {
    EXPECT_EQ(scale.Min, -10);
    EXPECT_EQ(scale.Max, 10);
    EXPECT_EQ(scale.Step, 1);
  }

  // Must stop the test on failure, since nodes up to index 5 are read below. In segments mode the
  // nodes are taken in pairs, so six nodes make three separate lines: 0-1, 2-3 and 4-5. One end
  // and one colour are checked from each pair.
  ASSERT_EQ(s.GLLinesXYZ->NodeCount(), 6);
  EXPECT_EQ(s.GLLinesXYZ->SplineMode, TLineSplineMode::lsmSegments);
  EXPECT_TRUE(s.GLLinesXYZ->UseNodeColorForLines);
  EXPECT_EQ(s.GLLinesXYZ->Node(0).AsAffineVector(), (TAffineVector{-10, 0, 0}));
  EXPECT_EQ(s.GLLinesXYZ->Node(3).AsAffineVector(), (TAffineVector{0, 10, 0}));
  EXPECT_EQ(s.GLLinesXYZ->Node(5).AsAffineVector(), (TAffineVector{0, 0, 10}));
  EXPECT_EQ(s.GLLinesXYZ->Node(1).Color, ColorMake(1, 0, 0));
  EXPECT_EQ(s.GLLinesXYZ->Node(2).Color, ColorMake(0, 0.5f, 0));
  EXPECT_EQ(s.GLLinesXYZ->Node(4).Color, ColorMake(0, 0, 1));

  // What differs between the three axes. End is the positive tip, from which the pipe's other end
  // and the cone's place follow.
  struct Axis {
    TGLPipe* Pipe;
    TGLCone* Cone;
    TGLAbsoluteHUDText* Label;
    TAffineVector End;
    const char* Letter;
  };
  for (const Axis& a : {Axis{s.GLPipeX, s.GLConeX, s.GLLabelX, {6, 0, 0}, "x"},
                        Axis{s.GLPipeY, s.GLConeY, s.GLLabelY, {0, 6, 0}, "y"},
                        Axis{s.GLPipeZ, s.GLConeZ, s.GLLabelZ, {0, 0, 6}, "z"}}) {
    EXPECT_FLOAT_EQ(a.Pipe->Radius, 0.02f);
    ASSERT_EQ(a.Pipe->NodeCount(), 2);
    // The pipe runs through the origin: for x, from (-6, 0, 0) to (6, 0, 0).
    EXPECT_EQ(a.Pipe->Node(0).AsAffineVector(), a.End * -1);
    EXPECT_EQ(a.Pipe->Node(1).AsAffineVector(), a.End);
    EXPECT_FLOAT_EQ(a.Cone->BottomRadius, 0.07f);
    EXPECT_FLOAT_EQ(a.Cone->Height, 0.3f);
    EXPECT_EQ(a.Cone->Position.Affine(), a.End);
    // With a unit Up vector the dot product is 6 times the cosine of the angle to the axis. It
    // reaches 6 only if the cone points outwards along its axis; a reversed cone would give -6 and
    // one lying across it 0.
    EXPECT_NEAR(VectorDot(a.Cone->Up().Affine(), a.End), 6, 1e-5);
    EXPECT_FALSE(a.Label->Pickable);
    EXPECT_EQ(a.Label->Text, a.Letter);
  }
  EXPECT_EQ(s.GLPipeZ->Material.FrontProperties.Diffuse, ColorMake(0, 0, 1));

  // The cadencer and the backup timer both start switched off, so nothing runs until they are
  // enabled explicitly.
  EXPECT_FALSE(s.GLCadencer1->Enabled());
  EXPECT_EQ(s.BackupTimer->Interval, 500);
  EXPECT_FALSE(s.BackupTimer->Enabled());
  EXPECT_EQ(s.GLMaterialLibrary1->Count(), 0);
  EXPECT_EQ(s.PixelScale, 54);
  // Stays 0 until the first UpdatePixelScale, whereas PixelScale already has a usable preset
  // before any update.
  EXPECT_EQ(s.InitialPixelScale, 0);
}

TEST(ServicesTest, TheNineBitmapFonts)
{
  THeadlessServices s;
  // The expected look of one font. Style is a set of bits in which 0 means plain, so bold, italic
  // and underline can be combined in one number.
  struct Case {
    TGLBitmapFont* Font;
    const char* Face;
    TFontCharset Charset;
    TVector4f Color;
    int Height;
    unsigned Style;
    int HSpace;
  };
  const TVector4f black = ColorMake(0, 0, 0), blue = ColorMake(0, 0, 1), white = ColorMake(1, 1, 1);
  const Case cases[] = {
      {s.FontTextSONG, "宋体", TFontCharset::fcsGB2312, black, -43, fsBold, 0},
      {s.FontTextKAI, "楷体", TFontCharset::fcsGB2312, black, -43, fsBold, 0},
      {s.FontTextHEI, "黑体", TFontCharset::fcsGB2312, black, -43, fsBold, 0},
      {s.FontRoman, "Times New Roman", TFontCharset::fcsAnsi, blue, -43, fsItalic, -10},
      {s.FontRomanBig, "Times New Roman", TFontCharset::fcsAnsi, blue, -56, 0, -10},
      {s.FontNormal, "Times New Roman", TFontCharset::fcsAnsi, black, -43, 0, 0},
      {s.FontAxeNumber, "Times New Roman", TFontCharset::fcsDefault, white, -43, 0, 0},
      {s.FontSymbol, "Symbol", TFontCharset::fcsSymbol, white, -43, fsItalic, -16},
      {s.FontSymbolUnderline, "Symbol", TFontCharset::fcsSymbol, black, -43, fsItalic | fsUnderline, -16},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.Font, nullptr);
    // Placed after the null check because it reads the font's name. Each failure in this pass of
    // the loop then tells which font it concerns.
    SCOPED_TRACE(c.Font->Name.toStdString());
    EXPECT_EQ(c.Font->FaceName, QString::fromUtf8(c.Face));
    EXPECT_EQ(c.Font->Charset, c.Charset);
    EXPECT_EQ(c.Font->Color, c.Color);
    EXPECT_EQ(c.Font->Height, c.Height);
    EXPECT_EQ(c.Font->Style, c.Style);
    EXPECT_EQ(c.Font->HSpace, c.HSpace);
    // The sample mixes two Chinese characters with a Latin letter, and every font, the Symbol ones
    // included, must give it some width. Only the sign is checked, not a number of pixels.
    EXPECT_GT(c.Font->TextWidth(QString::fromUtf8("平面A")), 0);
    EXPECT_GT(c.Font->CharHeight(), 0);
  }
  EXPECT_EQ(s.FontNormal->MagFilter, TTextureFilter::tfNearest);
}

TEST(ServicesTest, TheReferenceZoomGivesPixelScale54)
{
  THeadlessServices s;
  // Replaces the preset 54 by the scale worked out from the camera, which is close to it but not
  // equal.
  s.UpdatePixelScale();
  EXPECT_NEAR(s.PixelScale, 53.99, 0.01);
  EXPECT_EQ(s.InitialPixelScale, s.PixelScale);
  // Kept in a local because the second update overwrites PixelScale.
  float first = s.PixelScale;
  s.GLCamera1->FocalLength = 1000;
  s.UpdatePixelScale();
  // The scale grows in proportion to the focal length: twice 500 gives twice 53.99, within
  // rounding.
  EXPECT_NEAR(s.PixelScale, 107.99, 0.02);
  EXPECT_EQ(s.InitialPixelScale, first);  // keeps its first value
}

TEST(ServicesTest, AModelPointGoesToTheScreenAndBackAlongTheViewRay)
{
  THeadlessServices s;
  // The space view: both rotation nodes turned.
  s.GLDummyWei->SetDirection(0, -0.37f, 0.93f);
  // Direction and Up have to be perpendicular, and they are: -0.37 * 0.93 + 0.93 * 0.37 = 0.
  s.GLDummyWei->SetUp(0, 0.93f, 0.37f);
  s.GLDummyJin->SetDirection(-0.5f, 0, 0.87f);
  s.GLDummyJin->SetUp(0, 1, 0);
  // In perspective every view ray starts at the camera's position, which the distance check below
  // relies on when it takes the eye as the ray's origin.
  s.GLCamera1->CameraStyle = TGLCameraStyle::csPerspective;
  // Two of the points lie on the ground plane y = 0 and go through both checks. The middle one, at
  // height 1, goes only through the ray check.
  for (TVector4f model : {PointMake(0, 0, 0), PointMake(2, 1, -3), PointMake(-4, 0, 5)}) {
    TVector4f scene = s.GLDummyJin->LocalToAbsolute(model);
    TVector4f screen;
    s.ModelToScreenVector(scene, screen);
    EXPECT_EQ(screen.Z, 0);
    // The view ray through the window pixel (X, H - Y) from the camera.
    TVector4f ray = s.GLSceneViewer1.Buffer.ScreenToVector({screen.X, 600 - screen.Y, 0});
    TAffineVector eye = s.GLCamera1->AbsolutePosition().Affine();
    TAffineVector toPoint = scene.Affine() - eye;
    // Takes away the part of toPoint that runs along the ray, leaving the sideways part, whose
    // length is the point's distance from the ray. For toPoint (3, 4, 0) and ray (0, 1, 0) the
    // rest is (3, 0, 0). This needs a ray of length 1.
    TAffineVector miss = toPoint - ray.Affine() * VectorDot(toPoint, ray.Affine());
    EXPECT_LT(VectorLength(miss), 1e-3);
    // Cut with the model's ground plane y = 0 the ray gives the model point back.
    if (model.Y == 0) {
      TVector4f planePoint = s.GLDummyJin->LocalToAbsolute(PointMake(0, 0, 0));
      // A vector has W = 0 and is only rotated by the nodes, while the point above has W = 1 and
      // is moved as well. Using a point here would add the node's offset to the normal.
      TVector4f planeNormal = s.GLDummyJin->LocalToAbsolute(VectorMake(0, 1, 0));
      // Steps along the ray until the plane is met. With the eye 10 above the plane and a ray that
      // falls 0.5 per unit, t = -10 / -0.5 = 20. A ray parallel to the plane would divide by zero,
      // so the view has to be tilted.
      float t = VectorDot(planePoint - PointMake(eye), planeNormal) / VectorDot(ray, planeNormal);
      TVector4f hit = s.GLDummyJin->AbsoluteToLocal(PointMake(eye + ray.Affine() * t));
      EXPECT_NEAR(hit.X, model.X, 1e-3);
      EXPECT_NEAR(hit.Y, 0, 1e-3);
      EXPECT_NEAR(hit.Z, model.Z, 1e-3);
    }
  }
}

TEST(ServicesTest, ModelToScreenFlipsYAndRounds)
{
  THeadlessServices s;
  // Start values that differ from the expected results, so a call that leaves them untouched
  // fails.
  int x = -1, y = -1;
  s.ModelToScreen(PointMake(0, 0, 0), x, y);
  // The origin lands in the middle of the 800 by 600 viewer.
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 300);
  s.ModelToScreen(PointMake(1, 1, 0), x, y);
  // 453.99 is rounded to the nearest pixel; cutting off the fraction would give 453.
  EXPECT_EQ(x, 454);  // 400 + 53.99
  EXPECT_EQ(y, 246);  // y downwards on the screen
  TAffineVector v;
  // The vector form makes the same conversion but keeps the fraction, hence the tolerance instead
  // of whole pixels.
  s.AffineModelToScreen({1, 1, 0}, v);
  EXPECT_NEAR(v.X, 453.99, 0.01);
  EXPECT_NEAR(v.Y, 246.01, 0.01);
  EXPECT_EQ(v.Z, 0);
  // A point that cannot be seen still gives a number.
  s.ModelToScreen(PointMake(0, 0, 70), x, y);
  // Reaching this line is the whole check; the values of x and y are left open.
  SUCCEED();
}

TEST(ServicesTest, AConversionRightAfterACameraChangeGivesTheNewPosition)
{
  THeadlessServices s;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  s.ModelToScreen(PointMake(0, 0, 0), x0, y0);
  // The position is changed in place and no refresh is called, so the next conversion has to take
  // the camera's new place into account by itself.
  s.GLCamera1->Position.X += 2;
  s.GLCamera1->Position.Y -= 1;
  s.ModelToScreen(PointMake(0, 0, 0), x1, y1);
  // A camera moved 2 to the right shifts the picture 2 * 53.99, about 108 pixels, to the left:
  // from 400 to 292.
  EXPECT_EQ(x1, x0 - 108);
  // A camera moved 1 down lets the point rise, and since screen y counts downwards, 300 becomes
  // 246.
  EXPECT_EQ(y1, y0 - 54);
  // A turn of 90 degrees carries the node's z axis onto the scene's x axis, so the local point (0,
  // 0, 1) appears one unit, 54 pixels, to the right of the origin.
  s.GLDummyJin->SetTurnAngle(90);
  s.ModelToScreen(s.GLDummyJin->LocalToAbsolute(PointMake(0, 0, 1)), x1, y1);
  EXPECT_EQ(x1, x0 - 108 + 54);
}

TEST(ServicesTest, ViewBoundsFollowAPannedCamera)
{
  THeadlessServices s;
  // Called first so that the bounds rest on the camera's real scale and not on the preset. The
  // check of the screen edge at the end allows only 0.01 pixel.
  s.UpdatePixelScale();
  // Half the viewer's size in model units: 800 / 53.99 / 2 is about 7.41 across and 600 / 53.99 /
  // 2 about 5.56 upwards.
  const float halfWidth = 800 / s.PixelScale / 2, halfHeight = 600 / s.PixelScale / 2;
  EXPECT_FLOAT_EQ(s.ViewLeft(), -halfWidth);
  EXPECT_FLOAT_EQ(s.ViewRight(), halfWidth);
  EXPECT_FLOAT_EQ(s.ViewBottom(), -halfHeight);
  EXPECT_FLOAT_EQ(s.ViewTop(), halfHeight);
  s.GLCamera1->Position.X = 3;
  s.GLCamera1->Position.Y = -2;
  // The bounds move with the camera without a further update: 3 - 7.41 is about -4.41.
  EXPECT_FLOAT_EQ(s.ViewLeft(), 3 - halfWidth);
  EXPECT_FLOAT_EQ(s.ViewRight(), 3 + halfWidth);
  EXPECT_FLOAT_EQ(s.ViewBottom(), -2 - halfHeight);
  EXPECT_FLOAT_EQ(s.ViewTop(), -2 + halfHeight);
  // The screen edges show the view bounds.
  TAffineVector left;
  s.AffineModelToScreen({s.ViewLeft(), 0, 0}, left);
  EXPECT_NEAR(left.X, 0, 0.01);
}

TEST(ServicesTest, IsViewMovingWhileAViewButtonIsDown)
{
  THeadlessServices s;
  EXPECT_FALSE(s.IsViewMoving());
  // Each button is pressed alone and released again before the next, so one that is ignored cannot
  // hide behind another.
  for (TViewButton* button : {&s.ZoomInBtn, &s.ZoomOutBtn, &s.TurnLeftBtn, &s.TurnRightBtn, &s.TurnUpBtn,
                              &s.TurnDownBtn, &s.HandleViewBtn}) {
    button->Down = true;
    EXPECT_TRUE(s.IsViewMoving());
    button->Down = false;
  }
  EXPECT_FALSE(s.IsViewMoving());
}

TEST(ServicesTest, LerpVectors)
{
  TAffineVector r3;
  // Each component goes a quarter of the way: 0 to 2 gives 0.5, 1 to 3 gives 1.5 and 2 to 6 gives
  // 3. These numbers are exact in binary, so plain equality will do.
  TMainServices::LerpVector3({0, 1, 2}, {2, 3, 6}, 0.25f, r3);
  EXPECT_EQ(r3, (TAffineVector{0.5f, 1.5f, 3}));
  TVector4f r4;
  TMainServices::LerpVector4(ColorMake(1, 0, 0, 1), ColorMake(0, 0, 1, 1), 0.5f, r4);
  EXPECT_EQ(r4, ColorMake(0.5f, 0, 0.5f, 1));
}

TEST(ServicesTest, GetExeVersionIsTheBuildVersion)
{
  QString version = TMainServices::GetExeVersion();
  // The anchors demand exactly four numbers separated by dots with nothing around them, so the
  // last part is present even when it is 0.
  EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(version).hasMatch()) << version.toStdString();
  EXPECT_EQ(version, QStringLiteral("%1.%2.%3.%4")
                         .arg(VEXLOR_VERSION_MAJOR)
                         .arg(VEXLOR_VERSION_MINOR)
                         .arg(VEXLOR_VERSION_PATCH)
                         .arg(VEXLOR_VERSION_TWEAK));
}

TEST(ServicesTest, TheScriptedMessageBoxAnswersInOrderAndRecordsTheQuestions)
{
  THeadlessServices s;
  // The answers are used up from the front, one for each box.
  s.ScriptedAnswers << TMessageAnswer::No << TMessageAnswer::Yes;
  EXPECT_EQ(s.MessageBox("是否保存当前项目？", "保存项目", TMessageButtons::YesNoCancel), TMessageAnswer::No);
  EXPECT_EQ(s.MessageBox("b", "c", TMessageButtons::YesNo), TMessageAnswer::Yes);
  // Out of answers: the default of a dismissed box.
  EXPECT_EQ(s.MessageBox("d", "e", TMessageButtons::YesNoCancel), TMessageAnswer::Cancel);
  EXPECT_EQ(s.MessageBox("f", "g", TMessageButtons::YesNo), TMessageAnswer::No);
  EXPECT_EQ(s.MessageBox("h", "i", TMessageButtons::OK), TMessageAnswer::OK);
  // Boxes without a scripted answer are recorded too, so five calls give five entries. It must
  // stop on failure because the first entry is read next.
  ASSERT_EQ(s.AskedMessages.size(), 5);
  EXPECT_EQ(s.AskedMessages[0].Text, QString::fromUtf8("是否保存当前项目？"));
  EXPECT_EQ(s.AskedMessages[0].Caption, QString::fromUtf8("保存项目"));
  EXPECT_EQ(s.AskedMessages[0].Buttons, TMessageButtons::YesNoCancel);
  // These numbers are the result codes of the Windows message box.
  EXPECT_EQ(static_cast<int>(TMessageAnswer::Yes), 6);
  EXPECT_EQ(static_cast<int>(TMessageAnswer::No), 7);
  EXPECT_EQ(static_cast<int>(TMessageAnswer::Cancel), 2);
}

TEST(ServicesTest, SinksRecordWhatTheyWereGiven)
{
  THeadlessServices s;
  s.ScriptedSaveFileNames << "a.vxl";
  EXPECT_EQ(s.ExecuteSaveDialog("新文件"), "a.vxl");
  // The one scripted name is used up, so the dialog returns an empty name, yet its request is
  // still recorded.
  EXPECT_EQ(s.ExecuteSaveDialog("b"), QString());
  EXPECT_EQ(s.SaveDialogRequests, (QList<QString>{QString::fromUtf8("新文件"), "b"}));
  s.SetCaption("Vexlor - a.vxl");
  EXPECT_EQ(s.Caption, "Vexlor - a.vxl");
  s.SetUndoEnabled(false);
  s.SetRedoEnabled(true);
  EXPECT_FALSE(s.ID_EDIT_Undo.Enabled);
  EXPECT_TRUE(s.ID_EDIT_REDO.Enabled);
  s.AddRecentFile("a.vxl");
  s.AddRecentFile("b.vxl");
  s.AddRecentFile("a.vxl");
  // Three calls leave two entries: a name added again does not appear twice.
  EXPECT_EQ(s.RecentFiles, (QList<QString>{"a.vxl", "b.vxl"}));
}

TEST(ServicesTest, TheBackupTimerAndTheCadencerRunOnTheManualClock)
{
  THeadlessServices s;
  int snapshots = 0, frames = 0;
  // Both handlers refer to the local counters, so the clock may only be advanced while those are
  // alive.
  s.BackupTimer->OnTimer = [&] { ++snapshots; };
  s.GLCadencer1->OnProgress = [&](double, double) { ++frames; };
  s.BackupTimer->SetEnabled(true);
  s.GLCadencer1->SetEnabled(true);
  // 0.4 s is short of the 500 ms interval. The further 0.1 s completes it, so time adds up over
  // the calls.
  s.ManualClock().Advance(0.4);
  EXPECT_EQ(snapshots, 0);
  s.ManualClock().Advance(0.1);
  EXPECT_EQ(snapshots, 1);
  // The cadencer gives one frame for each Advance, however long the step.
  EXPECT_EQ(frames, 2);
}

TEST(ServicesTest, TheModelsNodesHangUnderGLDummy3DAndArePickedThere)
{
  THeadlessServices s;
  // Only its address matters: it stands for the model object that a picked node leads back to.
  int owner = 0;
  auto* sphere = s.GLDummy3D->AddNewChild<TGLSphere>();
  sphere->Radius = 0.1f;
  sphere->Position = PointMake(1, 2, 0);
  sphere->TagObject = &owner;
  int x = 0, y = 0;
  s.ModelToScreen(sphere->AbsolutePosition(), x, y);
  TGLBaseSceneObject* hit = s.GLSceneViewer1.Buffer.GetPickedObject(x, y);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->TagObject, &owner);
  // The grid is shown but never picked.
  s.GLXYZGrid1->Visible = true;
  s.ModelToScreen(PointMake(3, 0, 0), x, y);
  // The grid was made visible first, since a hidden one would prove nothing. The point projects to
  // about (562, 300), far from the sphere at about (454, 192), so only the grid could be hit
  // there.
  EXPECT_EQ(s.GLSceneViewer1.Buffer.GetPickedObject(x, y), nullptr);
  // Deleting a node must also take it out of its parent's list of children.
  delete sphere;
  EXPECT_EQ(s.GLDummy3D->IndexOfChild(sphere), -1);
}

}  // namespace

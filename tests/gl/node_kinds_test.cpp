// Every node kind the renderer draws: solids, lines with their node colours and markers, the
// grid, textures, mesh colours and texts in every face, read back by pixels.
#include "board_fixture.h"

#include <functional>

namespace {

using NodeKindsTest = BoardTest;

// Colours both sides of a node alike. The diffuse colour is set first, so that the back takes over
// the new one. Culling is left to the caller, who must switch it off where a back face has to
// show.
void Paint(TGLBaseSceneObject* node, const TVector4f& color)
{
  node->Material.FrontProperties.Diffuse = color;
  node->Material.BackEqualsFront();
}

// One loop puts every kind through the same checks: built under the root, painted red, drawn alone
// and deleted again. A failure names its kind through the case's Name.
TEST_F(NodeKindsTest, EverySolidKindDrawsAtItsPlace)
{
  // Make gets the parent and returns the new node as the common base class, so kinds with
  // different setup fit in one table.
  struct Case {
    const char* Name;
    std::function<TGLBaseSceneObject*(TGLBaseSceneObject*)> Make;
  };
  // The lambdas take auto*, which makes the type of p dependent. Without the word template the
  // compiler would read the < after AddNewChild as a comparison.
  const Case cases[] = {
      {"sphere", [](auto* p) { return p->template AddNewChild<TGLSphere>(); }},
      {"cone", [](auto* p) { return p->template AddNewChild<TGLCone>(); }},
      {"cylinder", [](auto* p) { return p->template AddNewChild<TGLCylinder>(); }},
      {"frustum",
       [](auto* p) {
         auto* c = p->template AddNewChild<TGLCylinder>();
         c->TopRadius = 0.2f;
         return c;
       }},
      {"annulus", [](auto* p) { return p->template AddNewChild<TGLAnnulus>(); }},
      {"disk", [](auto* p) { return p->template AddNewChild<TGLDisk>(); }},
      {"partial ring",
       [](auto* p) {
         auto* d = p->template AddNewChild<TGLDisk>();
         d->InnerRadius = 0.2f;
         // The sector runs from 135 to 225 degrees, so its middle is at 180, which points down
         // here. The upward shift in Position brings that middle to the origin, where the centre
         // pixel is read; the ring's own centre is a hole.
         d->StartAngle = 135;
         d->SweepAngle = 90;
         d->Position = PointMake(0, 0.7f, 0);  // the middle of the ring (twice 0.35 below its centre) at 0
         return d;
       }},
      {"cube", [](auto* p) { return p->template AddNewChild<TGLCube>(); }},
      {"dodecahedron", [](auto* p) { return p->template AddNewChild<TGLDodecahedron>(); }},
      {"icosahedron", [](auto* p) { return p->template AddNewChild<TGLIcosahedron>(); }},
      {"plane", [](auto* p) { return p->template AddNewChild<TGLPlane>(); }},
      {"polygon",
       [](auto* p) {
         auto* g = p->template AddNewChild<TGLPolygon>();
         // Only the first element names its type; the loop's list type is deduced from it, and the
         // bare braces after it convert to that type.
         for (TAffineVector v : {TAffineVector{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}})
           g->AddNode(v);
         return g;
       }},
      {"revolution solid",
       [](auto* p) {
         auto* r = p->template AddNewChild<TGLRevolutionSolid>();
         // The profile is an upright segment half a unit from the axis, so the turned solid is a
         // wall without caps.
         r->AddNode(0.5f, -0.5f, 0);
         r->AddNode(0.5f, 0.5f, 0);
         return r;
       }},
      {"mesh",
       [](auto* p) {
         auto* m = p->template AddNewChild<TGLMesh>();
         m->Mode = TMeshMode::mmQuads;
         for (TAffineVector v : {TAffineVector{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}})
           m->AddVertex(v);
         return m;
       }},
      {"pipe",
       [](auto* p) {
         auto* t = p->template AddNewChild<TGLPipe>();
         t->Radius = 0.3f;
         // The path runs through the origin, so the pipe's wall covers the pixel that is read.
         t->AddNode(-1, 0, 0);
         t->AddNode(1, 0, 0);
         return t;
       }},
  };
  for (const Case& c : cases) {
    TGLBaseSceneObject* node = c.Make(Root3D());
    Paint(node, ColorMake(1, 0, 0));
    // Flat kinds then show whichever way they face, and open ones show their inner side too.
    node->Material.FaceCulling = TFaceCulling::fcNoCull;
    node->Scale = {2, 2, 2};
    const QImage image = Render();
    // Bounds instead of an exact red, since the shade depends on how each kind's surface is turned
    // to the light.
    const QColor centre = image.pixelColor(PixelOf({0, 0, 0}));
    EXPECT_TRUE(centre.red() > 100 && centre.green() < 60 && centre.blue() < 60)
        << c.Name << ": " << centre.name().toStdString();
    // The top 40 rows must stay blank, which catches a shape that is far too large or misplaced;
    // the count after it catches one that is little more than a dot.
    EXPECT_EQ(CountInked(image, QRect(0, 0, ViewWidth, 40)), 0) << c.Name;
    EXPECT_GT(CountInked(image, image.rect()), 500) << c.Name;
    // Left under the root, the node would be drawn in the next case as well and could make a kind
    // pass that draws nothing.
    delete node;
  }
}

// The nodes are drawn once, edited and drawn again, so a shape kept from the first drawing would
// show up as ink in the old place or none in the new.
TEST_F(NodeKindsTest, TessellationsFollowTheEditsOfTheirNodes)
{
  TGLPolygon* polygon = Root3D()->AddNewChild<TGLPolygon>();
  Paint(polygon, ColorMake(0, 0, 1));
  polygon->Material.FaceCulling = TFaceCulling::fcNoCull;
  for (TAffineVector v : {TAffineVector{-3, 0, 0}, {-2, 0, 0}, {-2, 1, 0}})
    polygon->AddNode(v);
  TGLSphere* sphere = Root3D()->AddNewChild<TGLSphere>();
  sphere->Position = PointMake(2, 0, 0);
  sphere->Radius = 0.3f;
  Paint(sphere, ColorMake(0, 0, 1));

  QImage image = Render();
  // Pixel rows count downwards while the model's y grows upwards, so the corner with the larger y
  // comes first; swapped, the rectangle would be empty.
  EXPECT_GT(CountInked(image, QRect(PixelOf({-2.9f, 0.7f, 0}), PixelOf({-2.1f, 0.1f, 0}))), 100);
  // The sphere reaches from its centre at 2 to 2.3 now and to 2.6 once the radius is 0.6, so the
  // pixel at 2.5 turns from ground to sphere.
  EXPECT_EQ(image.pixel(PixelOf({2.5f, 0, 0})), qRgb(255, 255, 255));

  // Nodes moved by the list operations and a radius changed in place.
  polygon->SetNode(0, {1, -2, 0});
  polygon->SetNode(1, {2, -2, 0});
  polygon->SetNode(2, {2, -1, 0});
  sphere->Radius = 0.6f;
  image = Render();
  EXPECT_EQ(CountInked(image, QRect(PixelOf({-2.9f, 0.7f, 0}), PixelOf({-2.1f, 0.1f, 0}))), 0);
  // The triangle moved by 4 to the right and 2 down, and so did this box: -2.9 became 1.1 and 0.7
  // became -1.3.
  EXPECT_GT(CountInked(image, QRect(PixelOf({1.1f, -1.3f, 0}), PixelOf({1.9f, -1.9f, 0}))), 100);
  EXPECT_NE(image.pixel(PixelOf({2.5f, 0, 0})), qRgb(255, 255, 255));
}

TEST_F(NodeKindsTest, LinesTakeTheirNodeColoursSegmentsAndMarkers)
{
  TGLLines* gradient = Root3D()->AddNewChild<TGLLines>();
  gradient->LineWidth = 5;
  gradient->UseNodeColorForLines = true;
  gradient->AddNode({-3, 2, 0}, ColorMake(1, 0, 0));
  gradient->AddNode({3, 2, 0}, ColorMake(0, 0, 1));

  TGLLines* segments = Root3D()->AddNewChild<TGLLines>();
  segments->LineWidth = 3;
  segments->LineColor = ColorMake(0, 0, 0);
  segments->SplineMode = TLineSplineMode::lsmSegments;
  for (float x : {-3.0f, -1.0f, 1.0f, 3.0f})
    segments->AddNode(x, 0, 0);

  TGLLines* markers = Root3D()->AddNewChild<TGLLines>();
  markers->SplineMode = TLineSplineMode::lsmPoints;
  markers->NodesAspect = TLineNodesAspect::lnaCube;
  markers->NodeSize = 0.4f;
  markers->AddNode({-2, -2, 0}, ColorMake(0, 0.6f, 0));
  markers->AddNode({2, -2, 0}, ColorMake(0, 0.6f, 0));

  const QImage image = Render();
  Save(image, "renderer_lines.png");
  // The colour runs evenly between the nodes. At x = -2.9 a sixtieth of the 6 units is covered, so
  // red is about 251 and blue about 4, within the tolerance of 8.
  EXPECT_TRUE(ColorNear(image, PixelOf({-2.9f, 2, 0}), 250, 0, 5, 8));
  EXPECT_TRUE(ColorNear(image, PixelOf({2.9f, 2, 0}), 5, 0, 250, 8));
  EXPECT_TRUE(ColorNear(image, PixelOf({0, 2, 0}), 128, 0, 128, 8));
  // Two segments: nodes 0-1 and 2-3, nothing between 1 and 2.
  EXPECT_TRUE(ColorNear(image, PixelOf({-2, 0, 0}), 0, 0, 0, 0));
  EXPECT_TRUE(ColorNear(image, PixelOf({2, 0, 0}), 0, 0, 0, 0));
  EXPECT_TRUE(ColorNear(image, PixelOf({0, 0, 0}), 255, 255, 255, 0));
  // Cubes at the nodes, in the node colour, nothing joining them.
  const QColor cube = image.pixelColor(PixelOf({-2, -2, 0}));
  EXPECT_TRUE(cube.green() > 100 && cube.red() < 60 && cube.blue() < 60) << cube.name().toStdString();
  EXPECT_EQ(image.pixel(PixelOf({0, -2, 0})), qRgb(255, 255, 255));
}

TEST_F(NodeKindsTest, PatternsRunOnAlongPolylines)
{
  // A dashed polyline of pieces a few pixels long: the dashes do not start again at every node.
  TGLLines* curve = Root3D()->AddNewChild<TGLLines>();
  curve->LineColor = ColorMake(0, 0, 0);
  // Eight of the sixteen bits are set in one block, giving dashes and gaps of eight pixels each.
  curve->LinePattern = 0x00FF;
  for (int i = 0; i <= 120; ++i)
    curve->AddNode(-3 + i * 0.05f, 0, 0);
  const QImage image = Render();
  const QPoint from = PixelOf({-3, 0, 0}), to = PixelOf({3, 0, 0});
  QString pattern;
  // Collects one row of the line as text, # for dark and . for light, leaving out the outermost
  // pixels at both ends.
  for (int x = from.x() + 1; x < to.x() - 1; ++x)
    pattern += qGray(image.pixel(x, from.y())) < 128 ? '#' : '.';
  const QStringList runs = pattern.split('.', Qt::SkipEmptyParts);
  // Were the pattern restarted at every node, pieces shorter than a dash would join into one solid
  // run. Fifteen runs of 16 pixels, dash and gap together, need about 240 pixels of line.
  ASSERT_GE(runs.size(), 15) << pattern.toStdString();
  // The first run is skipped because the sampling may begin inside it; one pixel of rounding is
  // allowed for the others.
  for (const QString& run : runs.mid(1, 6))
    EXPECT_NEAR(run.size(), 8, 1) << pattern.toStdString();
  for (const QString& gap : pattern.split('#', Qt::SkipEmptyParts).mid(1, 6))
    EXPECT_NEAR(gap.size(), 8, 1) << pattern.toStdString();
}

TEST_F(NodeKindsTest, AntialiasedLinesHaveSoftEdges)
{
  TGLLines* line = Root3D()->AddNewChild<TGLLines>();
  line->LineWidth = 6;
  line->LineColor = ColorMake(0, 0, 0);
  line->AntiAliased = true;
  line->AddNode(-3, -2, 0);
  // The line is slanted, so its edges cut the pixels at changing fractions; a level one could fall
  // exactly on pixel borders and show no blends.
  line->AddNode(3, 2.2f, 0);
  const QImage image = Render();
  int partial = 0, dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int grey = qGray(image.pixel(x, y));
      // A comparison adds 0 or 1. Greys up to 20 count as the line's core, 235 and above as
      // ground, and those between as soft edge.
      partial += grey > 20 && grey < 235;
      dark += grey <= 20;
    }
  EXPECT_GT(dark, 1000);
  EXPECT_GT(partial, 200);
}

TEST_F(NodeKindsTest, TheGridDrawsTheLinesOfItsPlane)
{
  TGLXYZGrid* grid = Services.GLXYZGrid1;
  grid->Visible = true;
  grid->Parts = gpX | gpY;
  grid->LineWidth = 1;
  // Without smoothing, a pixel on a grid line is fully black, which the tests for exactly 0 rely
  // on.
  grid->AntiAliased = false;
  grid->LineColor = ColorMake(0, 0, 0);
  grid->XSamplingScale = {-3, 3, 1};
  grid->YSamplingScale = {-2, 2, 1};
  // Hidden so that nothing it draws can be taken for a grid line.
  Services.GLLinesXYZ->Visible = false;
  const QImage image = Render();
  // Each point lies on one family of lines only: x = 1 lies midway between two y lines, and the
  // next point does the reverse. The third is the middle of a cell.
  EXPECT_EQ(qGray(image.pixel(PixelOf({1, 0.5f, 0}))), 0);
  EXPECT_EQ(qGray(image.pixel(PixelOf({1.5f, 1, 0}))), 0);
  EXPECT_EQ(image.pixel(PixelOf({1.5f, 0.5f, 0})), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(PixelOf({3.5f, 0.5f, 0})), qRgb(255, 255, 255));
}

TEST_F(NodeKindsTest, TexturedPlanesShowTheirPictureAndSpritesMirrorIt)
{
  TGLPlane* plane = Root3D()->AddNewChild<TGLPlane>();
  plane->Position = PointMake(-2, 0, 0);
  plane->Width = 2;
  plane->Height = 2;
  plane->Material.TextureEnabled = true;
  plane->Material.Texture = QuadrantImage();
  plane->Material.FaceCulling = TFaceCulling::fcNoCull;

  TGLHUDSprite* sprite = Root3D()->AddNewChild<TGLHUDSprite>();
  sprite->Material.TextureEnabled = true;
  sprite->Material.Texture = QuadrantImage();
  sprite->Material.BlendingMode = TBlendingMode::bmModulate;
  // White leaves the picture's colours unchanged when they are multiplied by it.
  sprite->Material.FrontProperties.Diffuse = ColorMake(1, 1, 1);
  sprite->Width = 80;
  sprite->Height = 80;
  // Position is the sprite's centre: at 80 by 80 it spans 320 to 400 across and 140 to 220 down,
  // so the quadrants' middles are at 340 and 380, 160 and 200.
  sprite->Position = PointMake(360, 180, 0);
  sprite->MirrorU = true;
  sprite->MirrorV = true;

  const QImage image = Render();
  EXPECT_TRUE(ColorNear(image, PixelOf({-2.5f, 0.5f, 0}), 255, 0, 0, 3));
  EXPECT_TRUE(ColorNear(image, PixelOf({-1.5f, 0.5f, 0}), 0, 255, 0, 3));
  EXPECT_TRUE(ColorNear(image, PixelOf({-2.5f, -0.5f, 0}), 0, 0, 255, 3));
  EXPECT_TRUE(ColorNear(image, PixelOf({-1.5f, -0.5f, 0}), 255, 255, 0, 3));
  // Mirrored both ways: the picture's bottom right at the sprite's top left.
  EXPECT_TRUE(ColorNear(image, QPoint(340, 160), 255, 255, 0, 3));
  EXPECT_TRUE(ColorNear(image, QPoint(380, 160), 0, 0, 255, 3));
  EXPECT_TRUE(ColorNear(image, QPoint(340, 200), 0, 255, 0, 3));
  EXPECT_TRUE(ColorNear(image, QPoint(380, 200), 255, 0, 0, 3));
}

TEST_F(NodeKindsTest, MeshVertexColoursAreLit)
{
  TGLMesh* mesh = Root3D()->AddNewChild<TGLMesh>();
  mesh->Mode = TMeshMode::mmTriangleFan;
  mesh->VertexMode = TMeshVertexMode::vmVNC;
  mesh->Material.FaceCulling = TFaceCulling::fcNoCull;
  for (TAffineVector v : {TAffineVector{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}})
    mesh->AddVertex(v, {0, 0, 1}, ColorMake(0, 1, 0));
  const QImage image = Render();
  // The colour stands for the ambient and the diffuse colour.
  const int lit = int(std::lround(std::min(1.0f, 0.6f + 1.65f) * 255));
  // The two light terms add up to 2.25, which is cut to 1, so lit is 255.
  EXPECT_TRUE(ColorNear(image, PixelOf({0, 0, 0}), 0, lit, 0, 3));
}

TEST_F(NodeKindsTest, TextsInEveryFaceShowInTheirBox)
{
  struct Case {
    TGLBitmapFont* Font;
    const char* Text;
  };
  const Case cases[] = {{Services.FontTextSONG, "三维几何"}, {Services.FontTextKAI, "三维几何"},
                        {Services.FontTextHEI, "三维几何"}, {Services.FontRoman, "Vexlor"},
                        {Services.FontNormal, "Vexlor"},    {Services.FontSymbol, "abp"},
                        {Services.FontSymbolUnderline, "abp"}, {Services.FontRomanBig, "y=x"}};
  int row = 0;
  // Kept in the order of cases, as the checks below use one index for both.
  QList<TGLHUDText*> texts;
  for (const Case& c : cases) {
    TGLHUDText* text = Root3D()->AddNewChild<TGLHUDText>();
    text->BitmapFont = c.Font;
    text->Text = QString::fromUtf8(c.Text);
    text->ModulateColor = ColorMake(0, 0, 0.6f);
    text->Scale = {0.5f, 0.5f, 1};
    // Despite its name, row counts texts: even ones go left and odd ones right. Number 5 lands at
    // 250, 170.
    text->Position = PointMake(10 + (row % 2) * 240, 10 + (row / 2) * 80, 0);
    texts.append(text);
    ++row;
  }
  const QImage image = Render();
  Save(image, "renderer_texts.png");
  for (int i = 0; i < texts.size(); ++i) {
    const QRect box = texts[i]->TextRectAt(QPointF(texts[i]->Position.X, texts[i]->Position.Y)).toAlignedRect();
    EXPECT_GT(CountNear(image, box, QColor(0, 0, 153), 60), box.width() * box.height() / 25) << cases[i].Text;
    // The box's copy six pixels lower must be blank. It must also end above the next text, 80
    // pixels further down, so a box may be at most about 37 pixels high.
    EXPECT_EQ(CountInked(image, box.translated(0, box.height() + 6)), 0) << cases[i].Text;
  }
}

TEST_F(NodeKindsTest, TextsOfManyCharactersFillSeveralGlyphPages)
{
  // 600 different characters: more than one glyph page holds at this font size.
  QStringList lines;
  // The index row * 20 + column runs from 0 to 599, so no character repeats. The last is 0x4E00 +
  // 17371 = 0x91DB, still within the CJK ideographs.
  for (int row = 0; row < 30; ++row) {
    QString line;
    for (int column = 0; column < 20; ++column)
      line += QChar(0x4E00 + 29 * (row * 20 + column));
    lines.append(line);
  }
  TGLHUDText* text = Root3D()->AddNewChild<TGLHUDText>();
  text->BitmapFont = Services.FontTextSONG;
  text->Text = lines.join('\n');
  text->ModulateColor = ColorMake(0, 0, 0);
  text->Scale = {0.2f, 0.2f, 1};
  text->Position = PointMake(10, 10, 0);
  const QImage image = Render();
  Save(image, "renderer_glyph_pages.png");
  const QRectF box = text->TextRectAt(QPointF(10, 10));
  const qreal lineHeight = box.height() / lines.size();
  // The first, a middle and the last line, so glyphs added early and late are both seen:
  // characters 0 to 19, 300 to 319 and 580 to 599.
  for (int row : {0, 15, 29}) {
    const QRect line = QRectF(box.left(), box.top() + row * lineHeight, box.width(), lineHeight).toAlignedRect();
    EXPECT_GT(CountInked(image, line), line.width() * line.height() / 8) << "line " << row;
  }
}

}  // namespace

// Angle marks in the real window: the select tool grabs a mark by its ring and drags the radius,
// never below the smallest one, as a change of the document, while the mark's points stay where
// they are.
#include "tools_support.h"

#include "model/kinds/anglemarks.h"
#include "scene/Solids.h"

#include <cmath>

namespace {

class AngleMarkWindowTest : public BoardToolsTest {};

}  // namespace

TEST_F(AngleMarkWindowTest, DraggingTheRingChangesTheRadius)
{
  TMainForm& W = OpenBoard();
  TPage& Page = *CurrentPage;
  const float Pixel = 1 / W.PixelScale;
  TDPoint* A = AddPoint(3, 0, 0);
  TDPoint* O = AddPoint(0, 0, 0);
  TDPoint* B = AddPoint(0, 3, 0);
  auto* Mark = static_cast<TDAngLab*>(Page.AddObject(TDAngLab::CreateFromPoints(A, O, B)));
  Mark->Radious = 1.5f;
  Page.RecalcAll();
  Page.RefreshAll();

  // Grabbed on the ring at 45 degrees and pulled out along the bisector to 2.5 from the vertex.
  W.SetDown("SelectBtn", true);
  Page.Modified = false;
  const float D = std::sqrt(0.5f);
  Drag(PixelOf(VectorMake(1.5f * D, 1.5f * D, 0)), PixelOf(VectorMake(2.5f * D, 2.5f * D, 0)));
  EXPECT_NEAR(Mark->Radious, 2.52f, 2 * Pixel);
  EXPECT_NEAR(Mark->RingDisk->InnerRadius, Mark->Radious - 0.025f, 1e-6f);
  EXPECT_TRUE(Page.Modified);  // a change of the document, and its own undo step
  EXPECT_TRUE(Near(A->Position, VectorMake(3, 0, 0), 1e-6f));
  EXPECT_TRUE(Near(O->Position, VectorMake(0, 0, 0), 1e-6f));
  EXPECT_TRUE(Near(B->Position, VectorMake(0, 3, 0), 1e-6f));

  // Grabbed by the sector and pushed onto the vertex: the smallest radius.
  Drag(PixelOf(VectorMake(1, 0.5f, 0)), PixelOf(VectorMake(0.05f, 0.05f, 0)));
  EXPECT_FLOAT_EQ(Mark->Radious, TDAngLab::MinRadius);
  EXPECT_TRUE(Near(O->Position, VectorMake(0, 0, 0), 1e-6f));
}

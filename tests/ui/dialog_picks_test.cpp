// In the real window: a click on the board hands the clicked object to an open dialog that takes
// it, and to no dialog once it is hidden.
#include "tools_support.h"

#include "model/kinds/points.h"
#include "ui/dialogs/DialogProtocol.h"

namespace {

class TPointTaker : public TDialogState {
public:
  explicit TPointTaker(TPage& Page) : TDialogState(Page) { Hold(Point); }
  TRef<TDPoint> Point;
  bool TakePick(TShapeObj* Obj) override
  {
    if (!Obj->InheritsFrom(&TDPoint::ClassInfo))
      return false;
    Point = static_cast<TDPoint*>(Obj);
    return true;
  }

protected:
  void Apply() override {}
};

class TPointTakerForm : public TDialogForm {
public:
  TPointTakerForm(QWidget* Parent, TPage& Page)
      : TDialogForm(Parent, Taker, PickGlobal(TPickTaker::AddVarForm), TShowMode::NonModal), Taker(Page)
  {
  }
  TPointTaker Taker;
};

class DialogPicksTest : public BoardToolsTest {};

TEST_F(DialogPicksTest, ABoardClickBindsThePointInTheOpenDialog)
{
  TMainForm& W = OpenBoard();
  TDPoint* A = AddPoint(0, 0, 0);
  auto* Form = new TPointTakerForm(&W, *CurrentPage);
  Form->ShowFor(nullptr);
  QApplication::processEvents();
  Click(PixelOf(VectorMake(0, 0, 0)));
  EXPECT_EQ(Form->Taker.Point, A);

  // A click on the empty board binds nothing new; a hidden dialog gets no click.
  Form->Taker.Point = nullptr;
  Click(PixelOf(VectorMake(5, 3, 0)));
  EXPECT_EQ(Form->Taker.Point, nullptr);
  Form->hide();
  Click(PixelOf(VectorMake(0, 0, 0)));
  EXPECT_EQ(Form->Taker.Point, nullptr);
  Form->close();
}

}  // namespace

// The measurement and widget commands over a small figure: which selection makes which objects
// (in order, with their parents and read-outs), the precedence of the commands that try several
// cases, and the fixed message of a selection that does not fit.
#include "command_fixture.h"
#include "ui/ui_support.h"

#include "model/kinds/anglemarks.h"
#include "model/kinds/animation.h"
#include "model/kinds/buttons.h"
#include "model/kinds/circlekinds.h"
#include "model/kinds/conics.h"
#include "model/kinds/curves.h"
#include "model/kinds/curvetexts.h"
#include "model/kinds/faces.h"
#include "model/kinds/formulapanels.h"
#include "model/kinds/graphs.h"
#include "model/kinds/measurekinds.h"
#include "ui/MenuTables.h"
#include "ui/commands/MeasureCommands.h"

#include <QHash>

namespace {

// The caption and tag of a menu item of the tables.
TChosenItem ItemOf(const char* Name)
{
  for (auto Menus : {MainMenuTable(), PopupMenuTable()})
    for (const TMenuDef& Menu : Menus)
      for (const TItemDef& Item : Menu.Items)
        if (QLatin1String(Item.Name) == QLatin1String(Name))
          return {QString::fromUtf8(Item.Caption), Item.Tag};
  ADD_FAILURE() << "no item " << Name;
  return {};
}

const TMeasureCommandRow* RowOf(const char* Name)
{
  for (const TMeasureCommandRow& Row : MeasureCommandRows())
    for (const char* Item : Row.Names)
      if (QLatin1String(Item) == QLatin1String(Name))
        return &Row;
  return nullptr;
}

}  // namespace

// A B C D in the plane z = 0 and E above A; segments AB (length 5, slope 4/3) and CD; the circle
// about A through C (radius 3); the triangles ABC (in z = 0) and ACE (in y = 0).
class MeasureCommandTest : public CommandFixture {
protected:
  MeasureCommandTest()
  {
    SeedTextOnTraceRandom(7);  // the places of new line labels
    A = AddPoint(0, 0);
    B = AddPoint(3, 4);
    C = AddPoint(3, 0);
    D = AddPoint(0, 4);
    E = AddPoint(0, 0, 3);
    AB = AddLine(A, B);
    CD = AddLine(C, D);
    Circle = Add(TDCircle2P::CreateFromPoints(A, C));
    Floor = Add(TDPlaneNPoint::CreateFromPoints({A, B, C}));
    Wall = Add(TDPlaneNPoint::CreateFromPoints({A, C, E}));
    Ready();
    Known = {{"A", A}, {"B", B}, {"C", C}, {"D", D}, {"E", E}, {"AB", AB}, {"CD", CD}, {"circle", Circle},
             {"floor", Floor}, {"wall", Wall}};
  }

  // The objects of the fixture by their keys, separated by blanks.
  QList<TShapeObj*> Objects(const QString& Keys) const
  {
    QList<TShapeObj*> Found;
    for (const QString& Key : Keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      EXPECT_TRUE(Known.contains(Key)) << Key.toStdString();
      Found << Known.value(Key);
    }
    return Found;
  }

  // The menu item Name chosen with the objects of Keys selected in this order: what it added.
  QList<TShapeObj*> Choose(const char* Name, const QString& Keys)
  {
    Page.DeselectAll();
    for (TShapeObj* Obj : Objects(Keys))
      Obj->SetSelected(true);
    const TMeasureCommandRow* Row = RowOf(Name);
    EXPECT_NE(Row, nullptr) << Name;
    if (!Row)
      return {};
    const TChosenItem Item = ItemOf(Name);
    return RunCommand(Page, Services, Row->Closing, [&](TCommandRun& Run) { Row->Command(Run, Item); });
  }

  // Each added object as its class and read-out (its name when it shows none).
  static QStringList ReadOuts(const QList<TShapeObj*>& Added)
  {
    QStringList Seen;
    for (TShapeObj* Obj : Added)
      Seen << Obj->ClassName() + ' ' + (Obj->LabelText().isEmpty() ? Obj->Text : Obj->LabelText());
    return Seen;
  }

  TDPoint *A, *B, *C, *D, *E;
  TDLine2P *AB, *CD;
  TDCircle2P* Circle;
  TDPlaneNPoint *Floor, *Wall;
  QHash<QString, TShapeObj*> Known;
};

struct TMadeCase {
  const char* Item;
  const char* Selection;  // fixture keys in selection order
  QStringList Made;       // class and read-out of each object made, in order
  const char* Parents;    // the objects the first one was made from, in the order of its references
};

// A case as its item and selection, in the test's name.
void PrintSelection(const char* Item, const char* Selection, std::ostream* Out)
{
  *Out << Item << " with " << (*Selection ? Selection : "nothing");
}
void PrintTo(const TMadeCase& Case, std::ostream* Out) { PrintSelection(Case.Item, Case.Selection, Out); }

class MeasureCommandRowTest : public MeasureCommandTest, public testing::WithParamInterface<TMadeCase> {};

// The references of Obj's kind in their order, as the fixture's keys.
QList<TShapeObj*> ParentsOf(TShapeObj* Obj)
{
  if (auto* M = dynamic_cast<TDd*>(Obj))
    return {M->FPoint, M->FObj};
  if (auto* M = dynamic_cast<TDMeasureLine*>(Obj))
    return {M->Line};
  if (auto* M = dynamic_cast<TDAng*>(Obj))
    return {M->Point1, M->CenterPoint, M->Point3};
  if (auto* M = dynamic_cast<TDAngLab*>(Obj))
    return {M->Point1, M->CenterPoint, M->Point3};
  if (auto* M = dynamic_cast<TDAng2L*>(Obj))
    return {M->Line1, M->Line2};
  if (auto* M = dynamic_cast<TDAng2F*>(Obj))
    return {M->Face1, M->Face2};
  if (auto* M = dynamic_cast<TDAngFL*>(Obj))
    return {M->Face, M->Line};
  if (auto* M = dynamic_cast<TDMeasureCircle*>(Obj))
    return {M->Circle};
  if (auto* M = dynamic_cast<TDxyz*>(Obj))
    return {M->Point};
  if (auto* M = dynamic_cast<TDTextOnTrace*>(Obj))
    return {M->Trace};
  if (auto* M = dynamic_cast<TDButtonVisible*>(Obj))
    return M->Objects.list();
  return {};
}

TEST_P(MeasureCommandRowTest, AFittingSelectionMakesItsObjectsInOrderWithOneUndoStep)
{
  const TMadeCase& Case = GetParam();
  const QList<TShapeObj*> Added = Choose(Case.Item, QString::fromUtf8(Case.Selection));
  EXPECT_EQ(ReadOuts(Added), Case.Made);
  ASSERT_FALSE(Added.isEmpty());
  EXPECT_EQ(ParentsOf(Added.first()), Objects(QString::fromUtf8(Case.Parents)));
  for (TShapeObj* Obj : Added)
    EXPECT_TRUE(Page.Has(Obj));
  EXPECT_TRUE(Told().isEmpty());
  EXPECT_EQ(NewSteps(), 1);
  // The selection stays as it was.
  EXPECT_EQ(Page.SelectedCount(nullptr), Objects(QString::fromUtf8(Case.Selection)).size());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MeasureCommandRowTest,
    testing::Values(
        // Distance: two points; else a point and a line; else a point and a face.
        TMadeCase{"ID_M_D", "B A", {"TDd BA=5"}, "B A"},
        TMadeCase{"ID_M_D", "A CD B", {"TDd AB=5"}, "A B"},  // two points win over the line
        TMadeCase{"ID_M_D", "C AB", {"TDd d=2.4"}, "C AB"},
        TMadeCase{"ID_M_D", "D wall", {"TDd d=4"}, "D wall"},
        // Line values, one per selected line in selection order (line pop-up items alike).
        TMadeCase{"ID_M_L", "CD AB", {"TDMeasureLine CD=5", "TDMeasureLine AB=5"}, "CD"},
        TMadeCase{"LineLengthN", "AB", {"TDMeasureLine AB=5"}, "AB"},
        TMadeCase{"ID_M_K", "AB A", {"TDMeasureLine kAB=1.33"}, "AB"},
        TMadeCase{"LineKN", "AB", {"TDMeasureLine kAB=1.33"}, "AB"},
        TMadeCase{"ID_M_LINEANG", "AB", {"TDMeasureLine α=53.13°"}, "AB"},
        // Angles: three points (the second the vertex); else two lines; else two faces; else a
        // face and a line.
        TMadeCase{"ID_M_ANG", "B A C", {"TDAng ∠BAC=53.13°", "TDAngLab ∠BAC标记"}, "B A C"},
        // Points win over lines: only the point angle and its mark.
        TMadeCase{"ID_M_ANG", "AB B A CD C", {"TDAng ∠BAC=53.13°", "TDAngLab ∠BAC标记"}, "B A C"},
        TMadeCase{"ID_M_ANG", "AB CD", {"TDAng2L <AB,CD>=73.74°"}, "AB CD"},
        TMadeCase{"ID_M_ANG", "floor wall", {"TDAng2F <平面ABC,平面ACE>=90°"}, "floor wall"},
        TMadeCase{"ID_M_ANG", "AB wall", {"TDAngFL <AB,平面ACE>=53.13°"}, "wall AB"},
        // The angle mark alone, at the second point.
        TMadeCase{"N58", "C A B D", {"TDAngLab ∠CAB标记"}, "C A B"},
        // Labels on the selected lines and curves in page list order; the point gets none.
        TMadeCase{"N168", "circle A CD", {"TDTextOnTrace l", "TDTextOnTrace m"}, "CD"},
        // Circle values, by the item chosen.
        TMadeCase{"ID_M_R", "circle", {"TDMeasureCircle rA=3"}, "circle"},
        TMadeCase{"ID_M_C", "circle", {"TDMeasureCircle c=18.85"}, "circle"},
        TMadeCase{"ID_M_AREA", "circle", {"TDMeasureCircle s=28.27"}, "circle"},
        TMadeCase{"ID_M_CENTERANG", "circle", {"TDMeasureCircle α=360°"}, "circle"},
        TMadeCase{"ID_M_ARC", "circle", {"TDMeasureCircle α=6.28"}, "circle"},
        TMadeCase{"ID_M_ARC_L", "circle", {"TDMeasureCircle l=18.85"}, "circle"},
        // Coordinates by the item's tag; "坐标" gives x, y, z of each point in turn.
        TMadeCase{"ID_M_XYZ",
                  "B C",
                  {"TDxyz Bx=3", "TDxyz By=4", "TDxyz Bz=0", "TDxyz Cx=3", "TDxyz Cy=0", "TDxyz Cz=0"},
                  "B"},
        TMadeCase{"ID_M_X", "B", {"TDxyz Bx=3"}, "B"},
        TMadeCase{"ID_M_Y", "B", {"TDxyz By=4"}, "B"},
        TMadeCase{"ID_M_Z", "E", {"TDxyz Ez=3"}, "E"},
        TMadeCase{"N135", "E", {"TDxyz Ex=0", "TDxyz Ey=0", "TDxyz Ez=3"}, "E"},
        TMadeCase{"N136", "C", {"TDxyz Cx=3"}, "C"},
        TMadeCase{"y1", "D", {"TDxyz Dy=4"}, "D"},
        TMadeCase{"z1", "A", {"TDxyz Az=0"}, "A"},
        // The show/hide button lists the selection in selection order.
        TMadeCase{"N97", "AB A", {"TDButtonVisible 隐藏对象"}, "AB A"}));

struct TRefusedCase {
  const char* Item;
  const char* Selection;
  QString Message;
};

void PrintTo(const TRefusedCase& Case, std::ostream* Out) { PrintSelection(Case.Item, Case.Selection, Out); }

class MeasureCommandRefusalTest : public MeasureCommandTest, public testing::WithParamInterface<TRefusedCase> {};

TEST_P(MeasureCommandRefusalTest, ASelectionThatDoesNotFitTellsTheMessageAndChangesNothing)
{
  const TRefusedCase& Case = GetParam();
  EXPECT_TRUE(Choose(Case.Item, QString::fromUtf8(Case.Selection)).isEmpty());
  ExpectRefused(Case.Message);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MeasureCommandRefusalTest,
    testing::Values(TRefusedCase{"ID_M_D", "", MeasureMessages::Distance},
                    TRefusedCase{"ID_M_D", "A", MeasureMessages::Distance},
                    TRefusedCase{"ID_M_D", "AB floor", MeasureMessages::Distance},  // no point
                    TRefusedCase{"ID_M_L", "A B", MeasureMessages::Length},
                    TRefusedCase{"LineLengthN", "", MeasureMessages::Length},
                    TRefusedCase{"ID_M_K", "circle", MeasureMessages::Slope},
                    TRefusedCase{"LineKN", "", MeasureMessages::Slope},
                    TRefusedCase{"ID_M_LINEANG", "A", MeasureMessages::Inclination},
                    TRefusedCase{"ID_M_ANG", "A B AB", MeasureMessages::Angle},
                    TRefusedCase{"ID_M_ANG", "floor", MeasureMessages::Angle},
                    TRefusedCase{"N58", "A B AB", MeasureMessages::AngleMark},
                    TRefusedCase{"N168", "", MeasureMessages::LineLabel},
                    TRefusedCase{"N168", "A floor", QString()},  // something selected, no curve: nothing said
                    TRefusedCase{"ID_M_R", "AB", MeasureMessages::Circle},
                    TRefusedCase{"ID_M_ARC_L", "", MeasureMessages::Circle},
                    // No point: nothing made and nothing said.
                    TRefusedCase{"ID_M_XYZ", "AB circle", QString()},
                    TRefusedCase{"z1", "", QString()},
                    TRefusedCase{"N97", "", MeasureMessages::Button}));

TEST_F(MeasureCommandTest, TheMessagesAreTheFixedTexts)
{
  // The distance message breaks its lines with single carriage returns.
  EXPECT_EQ(MeasureMessages::Distance.count(QLatin1Char('\r')), 6);
  EXPECT_TRUE(MeasureMessages::Distance.startsWith(QStringLiteral("未先择任何测量对象\r\r两点间距离")));
  EXPECT_FALSE(MeasureMessages::Distance.contains(QLatin1Char('\n')));
}

TEST_F(MeasureCommandTest, AControllerGoesToTheFrontAndTheSelectionKeepsNamingItsObjects)
{
  const QList<TShapeObj*> Added = Choose("AddAminateCtrlN", "B AB");
  ASSERT_EQ(Added.size(), 1);
  EXPECT_EQ(Added.first()->ClassName(), "TDAminateCtrl");
  EXPECT_EQ(Added.first()->Text, QStringLiteral("动画控制1"));
  EXPECT_EQ(Page.Item(0), Added.first());
  EXPECT_EQ(Page.SelectedOfClass(&TShapeObj::ClassInfo, 1), B);
  EXPECT_EQ(Page.SelectedOfClass(&TShapeObj::ClassInfo, 2), AB);
  EXPECT_EQ(NewSteps(), 1);
  // The show/hide button then lists the same objects.
  const QList<TShapeObj*> Button = Choose("N97", "B AB");
  ASSERT_EQ(Button.size(), 1);
  EXPECT_EQ(ParentsOf(Button.first()), (QList<TShapeObj*>{B, AB}));
}

TEST_F(MeasureCommandTest, EveryItemOfTheMenusHasItsRow)
{
  for (const char* Name : {"ID_M_D", "ID_M_L", "LineLengthN", "ID_M_K", "LineKN", "ID_M_LINEANG", "ID_M_ANG", "ID_M_R",
                           "ID_M_C", "ID_M_AREA", "ID_M_CENTERANG", "ID_M_ARC", "ID_M_ARC_L", "ID_M_XYZ", "ID_M_X",
                           "ID_M_Y", "ID_M_Z", "N135", "N136", "y1", "z1", "N58", "N168", "ID_ADD_FUN_Expression",
                           "AddAminateCtrlN", "N97"})
    EXPECT_NE(RowOf(Name), nullptr) << Name;
}

TEST_F(MeasureCommandTest, EquationLabelsGoToLinesCirclesConicsAndGraphsKindByKind)
{
  auto* Ellipse = Add(TDTuoYuan::CreateWithAxes(4, 3));
  auto* Sine = Add(TDTriAngFun::CreateWithParams<TDSin>(1, 1, 0));
  auto* Curve = Add(TD2Curve::CreateWithExpression(QStringLiteral("x^2")));
  Ready();
  Known.insert("ellipse", Ellipse);
  Known.insert("sine", Sine);
  Known.insert("curve", Curve);
  // Lines first, then circles, ... sines ... ellipses, each kind in selection order; the formula
  // curve and the points get none.
  const QList<TShapeObj*> Added = Choose("ID_ADD_FUN_Expression", "ellipse curve A sine CD circle AB");
  QList<TShapeObj*> Labelled;
  for (TShapeObj* Obj : Added) {
    ASSERT_EQ(Obj->ClassName(), "TDFunFx");
    Labelled << static_cast<TDFunFx*>(Obj)->FunLine.get();
  }
  EXPECT_EQ(Labelled, Objects("CD AB circle sine ellipse"));
  EXPECT_EQ(Added.first()->Text, CD->Text + QStringLiteral("方程"));
  EXPECT_EQ(NewSteps(), 1);
  // Nothing that takes a label: nothing made, nothing said.
  Ready();
  EXPECT_TRUE(Choose("ID_ADD_FUN_Expression", "curve A floor").isEmpty());
  ExpectRefused(QString());
}

// Keys written only when unlike a default: whatever value an object holds, a value the writer
// leaves out reads back as that same value. Every kind's numeric and boolean keys, each with a
// value unlike its default, 0, and the value its writer leaves out.
#include "stand_ins.h"

#include "model/kinds/animation.h"
#include "model/kinds/axes.h"
#include "model/kinds/graphs.h"
#include "model/kinds/lines.h"
#include "model/kinds/measures.h"
#include "model/kinds/panels.h"
#include "model/kinds/pictures.h"
#include "model/kinds/points.h"
#include "model/kinds/solids.h"
#include "model/kinds/traces.h"

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// A table of cases drives a single test that sends one field value at a time through a saved
// document. A case joins a class name and a field label with two accessors that hide the field's
// type behind double, so bool, integer, colour and float keys run through the same loop. For each
// listed value the test builds an object, sets the field, saves the page to bytes, clears it,
// loads the bytes and compares the field of the object found at the same place. Set and Get cast
// the object down without a check, so they may be given only an object of the case's class.
struct TKeyCase {
  const char* Kind;
  const char* Field;
  std::function<void(TShapeObj*, double)> Set;
  std::function<double(TShapeObj*)> Get;
  std::vector<double> Values;
};

// Kind's Field (a member, or a member's member) set to and compared with each value.
#define KEY(Kind, Field, ...)                                                                        \
  TKeyCase                                                                                           \
  {                                                                                                  \
    #Kind, #Field,                                                                                   \
        [](TShapeObj* Obj, double V) {                                                               \
          using TField = std::remove_reference_t<decltype(std::declval<Kind&>().Field)>;             \
          static_cast<Kind*>(Obj)->Field = static_cast<TField>(V);                                   \
        },                                                                                           \
        [](TShapeObj* Obj) { return static_cast<double>(static_cast<Kind*>(Obj)->Field); }, { __VA_ARGS__ } \
  }

// The list is built at the first call and shared from then on. A new entry needs a field that
// double can be cast to and back, and a class that AddKind can make from its name.
const std::vector<TKeyCase>& Cases()
{
  static const std::vector<TKeyCase> List = {
      // Keys every object has.
      KEY(T3DObj, PenWidth, 0, 2, 3.5),
      KEY(T3DObj, Alpha, 0, 0.5),
      KEY(T3DObj, PenColor, 0, 255),
      KEY(T3DObj, BrushColor, 0, 8421504, 255),
      KEY(T3DObj, FontSize, 0, 24, 30),
      KEY(T3DObj, FontColor, 0, 255),
      KEY(T3DObj, Visible, 0, 1),
      KEY(T3DObj, ShowText, 0, 1),
      KEY(T3DObj, ShowSelectedMark, 0, 1),
      KEY(T3DObj, Z, 0, -1.5),
      // Points.
      KEY(TDPoint, Alpha, 0, 0.9, 0.5),
      KEY(TDPoint, PointSize, 0, 2, 5),
      KEY(TDPoint, ImageIndex, -1, 0, 3),
      KEY(TDPoint, Position.X, 0, 2.5),
      KEY(TDPoint, FShowPic, 0, 1),
      KEY(TDPoint, DrawTailAsLine, 0, 1),
      KEY(TDPoint, DrawTailAsPoint, 0, 1),
      // Curves and lines.
      KEY(TDTrace, SingleColor, 0, 1),
      KEY(TDTrace, EndPenColor, 0, 255),
      KEY(TDTrace, DrawTail, 0, 1),
      KEY(TDTrace, PointCount, 0, 100),
      KEY(TDTrace, PointCountAuto, 0, 1),
      KEY(TD2LineK, Reversed, 0, 1),
      KEY(TD2LineK, k, 0, 1, -2),
      KEY(TD2LineK, x0, 0, 1.5),
      KEY(TD2LineK, y0, 0, -1.5),
      // Function graphs.
      KEY(TDSin, ShowArea, 0, 1),
      KEY(TDSin, AreaN, -1, 0, 4),
      KEY(TDSin, A, 0, 1, 2.5),
      KEY(TDSin, w, 0, 1, 2.5),
      KEY(TDSin, x0, 0, 1.5),
      KEY(TDCos, A, 0, 1, -2),
      KEY(TDTan, w, 0, 1, 3),
      KEY(TDCtg, A, 0, 1, 0.5),
      KEY(TDExp, a, 0, 1, 2.5),
      KEY(TDExpLine, a, 0, 1, 2),
      KEY(TDLogLine, a, 0, 1, 3),
      // Coordinate systems.
      KEY(TDAxe, WorldAxe, 0, 1),
      KEY(TD3X, LabUnit, 0, 1, 2.5),
      KEY(TD3X, Point1.X, 0, -6.5, 3),
      KEY(TD3X, Point1.Y, 0, 2),
      KEY(TD3X, Point2.X, 0, 6.7, 3),
      KEY(TD3Y, Point1.Y, 0, -6.5, 3),
      KEY(TD3Y, Point2.Y, 0, 6.5, 2),
      KEY(TD3Z, Point1.Z, 0, -6.5, 3),
      KEY(TD3Z, Point2.Z, 0, 6.5, 2),
      // Panels, measurements and pictures.
      KEY(TDText, ImageIndex, -1, 0, 2),
      KEY(TDText, Top, -1, 0, 50),
      KEY(TDText, Left, -1, 0, 50),
      KEY(TDText, FontSize, 0, 24, 30),
      KEY(TDMeasure, Digit, 0, 2, 5),
      KEY(TDMeasure, ShowVarName, 0, 1),
      KEY(TDImg, TrueWidth, -1, 0, 40),
      KEY(TDImg, TrueHeight, -1, 0, 40),
      KEY(TDImg, dx, -1, 0, 7),
      KEY(TDImg, dy, -1, 0, 7),
      KEY(TDImg, kx, 0, 1.5),
      KEY(TDImg, ky, 0, 1.5),
      KEY(TDImg, MirrorU, 0, 1),
      KEY(TDImg, MirrorV, 0, 1),
      KEY(TDAminateCtrl, Value, 0, 0.5),
      KEY(TDAminateCtrl, MaxValue, 0, 1, 5),
      KEY(TDAminateCtrl, MinValue, 0, -5),
      KEY(TDAminateCtrl, Duration, 0, 2, 4),
      KEY(TDAminateCtrl, Direction, -1, 0, 1),
      KEY(TDAminateCtrl, TraceColor, 0, 255),
      KEY(TDAminateCtrl, Retrorse, 0, 1),
      KEY(TDAminateCtrl, ShowTrace, 0, 1),
      // Solids.
      KEY(TDCube, TurnAng, 0, 30),
      KEY(TDCube, RollAng, 0, 30),
      KEY(TDCube, AbsoluteXYZ, 0, 1),
      KEY(TDCube, dPosition.X, 0, 1.5),
      KEY(TDCube, h, 0, 3, 2.5),
      KEY(TDCube, L, 0, 3, 2.5),
      KEY(TDCube, w, 0, 3, 2.5),
      KEY(TDAnnulus, BottomInR, 0, 0.5, 0.25),
      KEY(TDAnnulus, BottomOutR, 0, 1, 2),
      KEY(TDAnnulus, TopInR, 0, 0.5, 0.25),
      KEY(TDAnnulus, TopOutR, 0, 1, 2),
      KEY(TDAnnulus, h, 0, 3, 2),
      KEY(TDCylinder, topR, 0, 2, 1),
      KEY(TDCylinder, bottomR, 0, 2, 1),
      KEY(TDCylinder, h, 0, 3, 1),
      KEY(TDLengZhui, h, 0, 3, 1),
      KEY(TDLengZhui, a, 0, 1, 2),
      KEY(TDLengZhui, n, 0, 3, 5),
      KEY(TDSphere, r, 0, 2, 1),
      KEY(TDFace12, Scale.X, 0, 1, 2),
  };
  return List;
}

#undef KEY

class KeyDefaultsTest : public PageFixture {
protected:
  // A document's object of Kind in the page; the axes of a coordinate system made for it.
  TShapeObj* AddKind(const QString& Kind)
  {
    // An axis is built from a TDAxe, which goes into the page first. The axis therefore does not
    // stand at index 0, and the caller has to ask the object for its place.
    if (Kind == QLatin1String("TD3X") || Kind == QLatin1String("TD3Y") || Kind == QLatin1String("TD3Z")) {
      auto* Axe = static_cast<TDAxe*>(Page.AddObject(new TDAxe()));
      if (Kind == QLatin1String("TD3Y"))
        return Page.AddObject(TD3X::CreateForAxe<TD3Y>(Axe));
      if (Kind == QLatin1String("TD3Z"))
        return Page.AddObject(TD3X::CreateForAxe<TD3Z>(Axe));
      return Page.AddObject(TD3X::CreateForAxe<TD3X>(Axe));
    }
    // No object comes back for a name that cannot be made; the null is passed on, and the test
    // stops on it before Set would write through it.
    TShapeObj* Obj = Page.CreateObjectByClassName(Kind);
    return Obj ? Page.AddObject(Obj) : nullptr;
  }
};

}  // namespace

TEST_F(KeyDefaultsTest, EveryValueOfAKeyWrittenOnlyWhenUnlikeItsDefaultReadsBack)
{
  for (const TKeyCase& Case : Cases()) {
    for (const double Value : Case.Values) {
      // Names the failing case in messages, such as "TDPoint.ImageIndex = -1".
      const QString Label = QStringLiteral("%1.%2 = %3").arg(Case.Kind, Case.Field).arg(Value);
      // Begins again for each value, so that nothing set for the value before is still in the page
      // when this one is saved.
      Page.ClearAll();
      TShapeObj* Obj = AddKind(QString::fromLatin1(Case.Kind));
      ASSERT_NE(Obj, nullptr) << Case.Kind;
      // Noted before the page is cleared, because the object read back is looked up by this place
      // and Obj is not used after that.
      const int Position = Obj->Index;
      Case.Set(Obj, Value);
      // Checks the table itself: 2.5 put into an integer field would be cut to 2 and stop here,
      // instead of looking like a loss in the file. The comparison is made in float, so 0.9 held
      // by a float field still equals the 0.9 of the table.
      ASSERT_FLOAT_EQ(Case.Get(Obj), Value) << Label.toStdString();
      TXmlDocument Xml;
      // Going through bytes puts both the writing and the parsing of the text under test, not just
      // the element tree.
      ASSERT_TRUE(Xml.LoadFromBytes(Page.BuildXml()->SaveToBytes()));
      Page.ClearAll();
      ASSERT_TRUE(Page.LoadFromXml(Xml, true));
      TShapeObj* Read = Position < Page.Count() ? Page.Item(Position) : nullptr;
      // The null test must come first, and the class must match before Get casts the object. An
      // object that was dropped on loading can leave another one at this index.
      if (!Read || Read->ClassName() != QLatin1String(Case.Kind)) {
        // Records the failure and goes on, so one lost object does not hide the results of the
        // remaining values and cases.
        ADD_FAILURE() << Label.toStdString() << ": not read back";
        continue;
      }
      EXPECT_FLOAT_EQ(Case.Get(Read), Value) << Label.toStdString();
    }
  }
}

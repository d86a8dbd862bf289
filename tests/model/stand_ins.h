// Stand-ins for kinds of other modules, for the tests of the object base and the page. Each has a
// C++ name of its own and carries the kind's class name in a descriptor that is never registered,
// so the real kinds can join this test program later without a clash.
#pragma once

#include "model/Page.h"
#include "model/ShapeObj.h"

// Answers the page's queries from plain fields.
class StandInShape : public TShapeObj {
  VEXLOR_SHAPE_CLASS(StandInShape)
  explicit StandInShape(const TShapeClass& Exact = ClassInfo) : TShapeObj(Exact) {}

  QList<TShapeObj*> Parents;  // ParentsExist: every one is in the page
  TShapeObj* Controller = nullptr;
  int ShownItems = 0;
  QString VarName;
  QString Label;
  TShapeObj* Source = nullptr;
  TShapeObj* Mirror = nullptr;
  QRect HitBox;  // window pixels answered by HitTest and HitTestRect
  int Recalcs = 0;
  int Refreshes = 0;

  bool ParentsExist() const override
  {
    if (!TShapeObj::ParentsExist())
      return false;
    for (const TShapeObj* Parent : Parents)
      if (!IsInPage(Parent))
        return false;
    return true;
  }
  TShapeObj* IsDefinedBy(const TShapeObj* Obj) override
  {
    for (TShapeObj* Parent : Parents)
      if (Parent == Obj)
        return Parent;
    return TShapeObj::IsDefinedBy(Obj);
  }
  TShapeObj* HitTest(int X, int Y) override { return HitBox.contains(X, Y) ? this : nullptr; }
  TShapeObj* HitTestRect(int X1, int Y1, int X2, int Y2) override
  {
    return HitBox.intersects(QRect(QPoint(X1, Y1), QPoint(X2, Y2))) ? this : nullptr;
  }
  void Recalc() override { ++Recalcs; }
  void UpdateAppearance() override { ++Refreshes; }
  TShapeObj* OrderController() const override { return Controller; }
  int OrderItemCount() const override { return ShownItems; }
  QString MeasureVarName() const override { return VarName; }
  QString LabelText() const override { return Label; }
  bool IsReflectionOf(const TShapeObj* S, const TShapeObj* M) const override { return S == Source && M == Mirror; }
};

#define VEXLOR_STAND_IN(Class, Parent)                                  \
  class Class : public Parent {                                         \
    VEXLOR_SHAPE_CLASS(Class)                                           \
    explicit Class(const TShapeClass& Exact = ClassInfo) : Parent(Exact) {} \
  }

VEXLOR_STAND_IN(StandInPanel, StandInShape);               // TDPanel
VEXLOR_STAND_IN(StandInText, StandInPanel);                // TDText
VEXLOR_STAND_IN(StandInMeasure, StandInPanel);             // TDMeasure
VEXLOR_STAND_IN(StandInVar, StandInMeasure);               // TDVar
VEXLOR_STAND_IN(StandInCtrl, StandInPanel);                // TDAminateCtrl
VEXLOR_STAND_IN(StandInAnimation, StandInPanel);           // TDAminate
VEXLOR_STAND_IN(StandInRotate, StandInAnimation);          // TDAminateRotate
VEXLOR_STAND_IN(StandInRotateCube, StandInAnimation);      // TDAminateRotateCube
VEXLOR_STAND_IN(StandInTraceAnimation, StandInAnimation);  // TDAminateTrace
VEXLOR_STAND_IN(StandInMove, StandInAnimation);            // TDAminateMove
VEXLOR_STAND_IN(StandInVisibleAnimation, StandInAnimation);  // TDAminateVisible
VEXLOR_STAND_IN(StandInColorAnimation, StandInAnimation);  // TDAminateColor
VEXLOR_STAND_IN(StandInPoint, StandInShape);               // TDPoint
VEXLOR_STAND_IN(StandInPointOnLine, StandInPoint);         // TDPointOnLine
VEXLOR_STAND_IN(StandInPointReflect, StandInPoint);        // TDPointReflect
VEXLOR_STAND_IN(StandInTrace, StandInShape);               // TDTrace
VEXLOR_STAND_IN(StandInLine, StandInTrace);                // TDLine
VEXLOR_STAND_IN(StandInLine2P, StandInLine);               // TDLine2P
VEXLOR_STAND_IN(StandInParallelLine, StandInLine);         // TDLinePingXing
VEXLOR_STAND_IN(StandInCircle, StandInTrace);              // TDCircle
VEXLOR_STAND_IN(StandInAxe, StandInShape);                 // TDAxe
VEXLOR_STAND_IN(StandInTextOnTrace, StandInShape);         // TDTextOnTrace

// A kind whose constructor sets its own pen colour after the inherited style.
class StandInGreenPoint : public StandInShape {
  VEXLOR_SHAPE_CLASS(StandInGreenPoint)
  explicit StandInGreenPoint(const TShapeClass& Exact = ClassInfo) : StandInShape(Exact) { PenColor = 0x008000; }
};

// Makes an object of T named Name.
template <class T> T* Make(const QString& Name)
{
  T* Obj = new T();
  Obj->Text = Name;
  return Obj;
}

// The Text of every object of the page, in list order.
QStringList PageNames(const TPage& Page);

#include "model/HeadlessServices.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& S, std::ostream* Out) { *Out << '"' << S.toStdString() << '"'; }

// Headless main window services and one current page.
class PageFixture : public testing::Test {
protected:
  PageFixture() { CurrentPage = &Page; }
  ~PageFixture() override
  {
    Page.ClearAll();
    CurrentPage = nullptr;
  }
  template <class T> T* Add(const QString& Name) { return static_cast<T*>(Page.AddObject(Make<T>(Name))); }

  THeadlessServices Services;
  TPage Page;
};

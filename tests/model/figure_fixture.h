// A page fixture for the tests of constructed kinds: free points and two-point lines added to the
// page, a whole recalculation and refresh, and the delete command on one object.
#pragma once

#include "kind_keys.h"

#include "model/kinds/lines.h"
#include "model/kinds/points.h"

class FigureFixture : public KindPageFixture {
protected:
  TDPoint* AddPoint(float X, float Y, float Z = 0, const char* Name = "")
  {
    return static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString::fromLatin1(Name), X, Y, Z, {})));
  }
  TDLine2P* AddLine(TDPoint* A, TDPoint* B, const QString& Type = LineTypes::Segment)
  {
    auto* L = static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(A, B)));
    L->LineType = Type;
    return L;
  }
  template <class T> T* Add(T* Obj) { return static_cast<T*>(Page.AddObject(Obj)); }
  void Passes()
  {
    Page.RecalcAll();
    Page.RefreshAll();
  }
  void Delete(TShapeObj* Obj)
  {
    Page.DeselectAll();
    Obj->SetSelected(true);
    Page.DeleteSelected();
  }
};

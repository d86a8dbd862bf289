// A page fixture for the tests of constructed kinds: free points and two-point lines added to the
// page, a whole recalculation and refresh, the delete command on one object, and a figure that
// survives saving, reading back and undo.
#pragma once

#include "kind_keys.h"

#include "model/History.h"
#include "model/kinds/lines.h"
#include "model/kinds/points.h"

#include <QStringList>

#include <functional>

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
  // The page's figure as State reads it (Built) comes back the same after the page is saved and
  // read back (writing the same document again), and after its points are deleted and one undo
  // step is taken.
  void ExpectFigureSurvivesReloadAndUndo(const std::function<QStringList()>& State, const QStringList& Built)
  {
    const QByteArray Saved = Page.BuildXml()->SaveToBytes();
    Page.ClearAll();
    ASSERT_TRUE(Page.LoadFromString(Saved, true, false));
    Passes();
    EXPECT_EQ(State(), Built);
    EXPECT_EQ(Page.BuildXml()->SaveToBytes().toStdString(), Saved.toStdString());

    THistory History;
    History.Snapshot();
    Page.SelectAll(&TDPoint::ClassInfo);
    Page.DeleteSelected();
    EXPECT_EQ(Page.Count(), 0);
    History.Snapshot();
    ASSERT_TRUE(History.Step(-1));
    Passes();
    EXPECT_EQ(State(), Built);
  }
};

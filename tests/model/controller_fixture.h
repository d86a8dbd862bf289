// A page fixture for the tests of the kinds under an animation controller: a new document with one
// controller whose frames the manual clock drives, points, animations bound to the controller,
// playing a number of frames and setting the controller's value.
#pragma once

#include "kind_keys.h"

#include "model/kinds/animation.h"
#include "model/kinds/points.h"
#include "scene/Scene.h"

class ControllerFixture : public KindPageFixture {
protected:
  static constexpr double Dt = 0.125;  // a sixteenth of a sweep of 2 seconds

  ControllerFixture()
  {
    Page.NewDocument();
    Ctrl = static_cast<TDAminateCtrl*>(Page.AddObject(new TDAminateCtrl()));
    Services.GLCadencer1->OnProgress = [this](double DeltaTime, double) { AdvanceFrame(Page, DeltaTime); };
  }
  TDPoint* Point(const char* Name, float X, float Y, float Z = 0)
  {
    return static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString::fromUtf8(Name), X, Y, Z, {})));
  }
  // A bound to the controller, added to the page, and the controller laid out again.
  template <class T> T* Bound(T* A)
  {
    A->AminateCtrl = Ctrl;
    Page.AddObject(A);
    Ctrl->UpdateAppearance();
    return A;
  }
  // The controller playing for Ticks frames of Dt seconds.
  void Play(int Ticks)
  {
    Ctrl->Playing = true;
    Ctrl->Recalc();
    for (int I = 0; I < Ticks; ++I)
      Services.ManualClock().Advance(Dt);
  }
  void SetValue(double V)
  {
    Ctrl->Value = V;
    Page.RecalcAll();
  }
  TDAminateCtrl* Ctrl = nullptr;
};

// Picking, hover and selection on the board.
//
// The class priorities rest on four scene picks, each among the nodes pickable at its stage (some
// classes switched off first, switched back on pass by pass), instead of sorting hits by class:
// only points and the objects no switch reaches can be hit first, so a point on a curve or a face
// wins although the curve or the face is nearer to the camera. One geometric pick gives the hits
// of all four.
#include "ui/MainForm.h"

#include "model/kinds/panels.h"
#include "model/kinds/points.h"
#include "scene/Scene.h"

#include <QCursor>

#include <array>
#include <cstddef>
#include <vector>

namespace {

// What SetPickable switches for the class given: the first row whose class it is or derives from.
enum class TPickableRow { SceneParts, PanelShown, Nothing };

struct TPickableRowDef {
  const char16_t* ClassName;
  TPickableRow Row;
};

// The plane face, the integral region, the surface, the solid of revolution, the solid and the
// trace switch their scene parts: the nodes tagged with the object that are pickable (the face
// mesh, strip container, surface mesh, revolution solid, body, or every piece of the trace's three
// line containers). Panels switch their shown flag, which the panel hit test reads.
constexpr std::array<TPickableRowDef, 7> PickableRows{{
    {u"TDPlaneDrawer", TPickableRow::SceneParts},
    {u"TDPanel", TPickableRow::PanelShown},
    {u"TDPlaneJiFen", TPickableRow::SceneParts},
    {u"TDPlaneCurve", TPickableRow::SceneParts},
    {u"TDRotateCube", TPickableRow::SceneParts},
    {u"TDSolid", TPickableRow::SceneParts},
    {u"TDTrace", TPickableRow::SceneParts},
}};

// The four picks: the classes switched back on before each, and the owners each accepts besides
// the one of LastPickHit (the first pass accepts every owner and sets LastPickHit).
struct TPickPassDef {
  std::vector<const char16_t*> SwitchOn;
  std::vector<const char16_t*> Accepts;
};

const std::vector<const char16_t*> SwitchedOffFirst{u"TDSolid",      u"TDPlaneDrawer", u"TDPlaneJiFen",
                                                    u"TDPlaneCurve", u"TDRotateCube",  u"TDBall",
                                                    u"TDImg",        u"TDTrace"};

const std::array<TPickPassDef, 3> LaterPasses{{
    {{u"TDTrace"}, {u"TDTrace"}},
    {{u"TDSolid", u"TDPlaneJiFen", u"TDPlaneCurve", u"TDRotateCube", u"TDBall"},
     {u"TDSolid", u"TDRotateCube", u"TDBall", u"TDPlaneJiFen", u"TDImg", u"TDPlaneCurve"}},
    {{u"TDPlaneDrawer", u"TDImg"}, {u"TDPlaneDrawer", u"TDImg"}},
}};

// The class of Obj's parent chain named Name, nullptr when Obj is no such object.
const TShapeClass* AncestorNamed(const TShapeObj* Obj, QStringView Name)
{
  for (const TShapeClass* C = Obj->ClassType(); C; C = C->Parent)
    if (Name == QLatin1String(C->Name))
      return C;
  return nullptr;
}

TPickableRow RowOf(const TShapeClass* Given)
{
  for (const TPickableRowDef& Def : PickableRows)
    if (Given->InheritsFrom(QStringView(Def.ClassName)))
      return Def.Row;
  return TPickableRow::Nothing;
}

// Whether a scene part (a pickable node of an object on the page) is pickable at a stage of the
// picks: SetPickable(Name, false) for every class switched off first, then SetPickable(Name, true)
// for the classes of the later passes before the stage (0: the first pick). The node itself is
// never switched: one geometric pick gives every hit, and each stage takes the nearest hit it
// would have found among the nodes pickable then.
bool PickableAtStage(const TShapeObj* Owner, std::size_t Stage)
{
  bool Pickable = true;
  auto SetPickable = [&](QStringView ClassName, bool Value) {
    if (const TShapeClass* Given = AncestorNamed(Owner, ClassName))
      if (RowOf(Given) == TPickableRow::SceneParts)
        Pickable = Value;
  };
  for (const char16_t* Name : SwitchedOffFirst)
    SetPickable(QStringView(Name), false);
  for (std::size_t Pass = 0; Pass < Stage; ++Pass)
    for (const char16_t* Name : LaterPasses[Pass].SwitchOn)
      SetPickable(QStringView(Name), true);
  return Pickable;
}

// SetPickable over the panels for one pick: their shown flags, remembered as they were and given
// back when the pick is done, so a panel hidden before stays so.
class TPanelSwitch {
public:
  explicit TPanelSwitch(TPage& Page)
  {
    for (TShapeObj* Obj : Page.Objects())
      if (Obj->InheritsFrom(u"TDPanel"))
        Panels.push_back({static_cast<TDPanel*>(Obj), static_cast<TDPanel*>(Obj)->Shown});
  }
  ~TPanelSwitch()
  {
    for (const TPanelPart& Part : Panels)
      Part.Panel->Shown = Part.Shown;
  }

  // For every panel of class ClassName or a class derived from it.
  void SetPickable(QStringView ClassName, bool Value)
  {
    for (const TPanelPart& Part : Panels)
      if (const TShapeClass* Given = AncestorNamed(Part.Panel, ClassName))
        if (RowOf(Given) == TPickableRow::PanelShown)
          Part.Panel->Shown = Value && Part.Shown;
  }

private:
  struct TPanelPart {
    TDPanel* Panel;
    bool Shown;
  };
  std::vector<TPanelPart> Panels;
};

bool OfAnyClass(const TShapeObj* Obj, const std::vector<const char16_t*>& Classes)
{
  for (const char16_t* Name : Classes)
    if (Obj->InheritsFrom(QStringView(Name)))
      return true;
  return false;
}

}  // namespace

TShapeObj* TMainForm::PickObjectAt(int X, int Y)
{
  PickedSceneObject = nullptr;
  if (!CurrentPage)
    return nullptr;
  TPage& Page = *CurrentPage;
  const TGLSceneBuffer& Buffer = GLSceneViewer1.Buffer;
  auto OwnerOf = [&](TGLBaseSceneObject* Hit) -> TShapeObj* {
    auto* Owner = Hit ? static_cast<TShapeObj*>(Hit->TagObject) : nullptr;
    return Page.Has(Owner) ? Owner : nullptr;
  };
  auto IsLastHit = [&](TGLBaseSceneObject* Hit) {
    return Hit == LastPickHit && Hit->SerialId() == LastPickHitSerial;
  };

  TPanelSwitch Panels(Page);
  for (const char16_t* Name : SwitchedOffFirst)
    Panels.SetPickable(QStringView(Name), false);
  // Every hit at once, nearest first; a stage's pick is its first hit pickable at that stage.
  const TGLPickList Hits = Buffer.PickObjects(QRect(X, Y, 1, 1));
  auto PickAtStage = [&](std::size_t Stage) -> TGLBaseSceneObject* {
    for (const TGLPickHit& Hit : Hits) {
      const TShapeObj* Owner = OwnerOf(Hit.Object);
      if (!Owner || PickableAtStage(Owner, Stage))
        return Hit.Object;
    }
    return nullptr;
  };

  TShapeObj* Result = nullptr;
  PickedSceneObject = PickAtStage(0);
  if (!PickedSceneObject) {
    Result = Page.PanelAt(X, Y);
  } else {
    if (!IsLastHit(PickedSceneObject)) {
      LastPickHit = PickedSceneObject;
      LastPickHitSerial = PickedSceneObject->SerialId();
    }
    Result = OwnerOf(PickedSceneObject);
  }

  for (std::size_t Pass = 0; Pass < LaterPasses.size(); ++Pass) {
    for (const char16_t* Name : LaterPasses[Pass].SwitchOn)
      Panels.SetPickable(QStringView(Name), true);
    if (Result)
      continue;
    PickedSceneObject = PickAtStage(Pass + 1);
    if (!PickedSceneObject) {
      Result = Page.PanelAt(X, Y);
    } else {
      TShapeObj* Owner = OwnerOf(PickedSceneObject);
      if (Owner && (IsLastHit(PickedSceneObject) || OfAnyClass(Owner, LaterPasses[Pass].Accepts)))
        Result = Owner;
    }
  }
  return Result;
}

TShapeObj* TMainForm::PickAndSelect(int X, int Y)
{
  TShapeObj* Result = HoverObject;
  if (!Result)
    Result = PickObjectAt(X, Y);
  if (Result) {
    Result->SetSelected(true);
    Result->UpdateAppearance();
  }
  EmptyPress = !Result;
  return Result;
}

TShapeObj* TMainForm::UpdateHover(int X, int Y)
{
  HoverObject = PickObjectAt(X, Y);
  if (HoverObject != PreviousHover) {
    Board()->setCursor(Qt::ArrowCursor);
    if (CurrentPage && CurrentPage->Has(PreviousHover))
      PreviousHover->SetHighlight(false);
    if (HoverObject) {
      Board()->setCursor(Qt::PointingHandCursor);
      HoverObject->SetHighlight(true);
    }
    PreviousHover = HoverObject;
  }
  return HoverObject;
}

void TMainForm::ClickSelect(TShapeObj* Obj, Qt::KeyboardModifiers Shift)
{
  if (!CurrentPage)
    return;
  if (Obj && IsDown(QStringLiteral("SelectBtn"))) {
    if (SelectedByClick.contains(Obj)) {
      NewlySelected = false;
      return;
    }
    NewlySelected = true;
    SelectedByClick.append(Obj);
    Obj->SetSelected(true);
  } else if (!(Shift & Qt::ControlModifier)) {
    CurrentPage->DeselectAll();
    SelectedByClick.clear();
  }
  CurrentPage->RefreshAll();
  CurrentPage->RecalcAll();
}

void TMainForm::RubberBandSelect(TShiftState Shift, int X, int Y)
{
  if (!CurrentPage)
    return;
  DrawState = 3;
  QRect Band = X == MouseDownX || Y == MouseDownY
                   ? QRect(MouseDownX - 1, MouseDownY - 1, 3, 3)
                   : QRect(QPoint(MouseDownX, MouseDownY), QPoint(X, Y)).normalized();
  // The owners first: a click selection recalculates, which may rebuild the nodes hit.
  QList<TShapeObj*> Owners;
  for (const TGLPickHit& Hit : GLSceneViewer1.Buffer.PickObjects(Band))
    Owners.append(static_cast<TShapeObj*>(Hit.Object->TagObject));
  for (TShapeObj* Owner : Owners)
    if (CurrentPage->Has(Owner))
      ClickSelect(Owner, Shift.Keys);
  CurrentPage->SelectInRect(MouseDownX, MouseDownY, X, Y, Shift.Keys);
}

void TMainForm::SelectAllClick()
{
  if (!CurrentPage)
    return;
  CurrentPage->SelectAll(nullptr);
  CurrentPage->RefreshAll();
  Board()->update();
}

TDPoint* TMainForm::PickPointAtSnapped(int X, int Y)
{
  int SX = X, SY = Y;
  SnapScreenPoint(X, Y, true, SX, SY);
  TShapeObj* Obj = PickObjectAt(SX, SY);
  return Obj && Obj->InheritsFrom(&TDPoint::ClassInfo) ? static_cast<TDPoint*>(Obj) : nullptr;
}

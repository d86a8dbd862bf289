// A headless page for the tests of the main window's commands: services whose message box records
// what it was told, an undo history on the services' manual clock, free points and two-point lines,
// selection in a given order and a snapshot of the page to compare before and after a command.
#pragma once

#include "ui/ui_support.h"  // QString printed in failures

#include "model/HeadlessServices.h"
#include "model/History.h"
#include "model/Page.h"
#include "model/kinds/lines.h"
#include "model/kinds/points.h"
#include "ui/commands/CommandRunner.h"
#include "ui/commands/ConstructionCommands.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <initializer_list>

class CommandFixture : public testing::Test {
protected:
  CommandFixture() { CurrentPage = &Page; }
  ~CommandFixture() override
  {
    Page.ClearAll();
    CurrentPage = nullptr;
  }

  TDPoint* AddPoint(float X, float Y, float Z = 0)
  {
    return static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString(), X, Y, Z, {})));
  }
  TDLine2P* AddLine(TDPoint* A, TDPoint* B)
  {
    return static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(A, B)));
  }
  template <class T> T* Add(T* Obj) { return static_cast<T*>(Page.AddObject(Obj)); }

  // The figure is complete: its passes run and its own undo step is taken, so that a command's
  // step is counted alone; no message told yet.
  void Ready()
  {
    Services.AskedMessages.clear();
    Page.RecalcAll();
    Page.RefreshAll();
    LetTheTimerRun();
    StepsBefore = History.Count();
    Before = Shape();
  }
  // Selects Objects in this order (the selection before is dropped).
  void Select(std::initializer_list<TShapeObj*> Objects)
  {
    Page.DeselectAll();
    for (TShapeObj* Obj : Objects)
      Obj->SetSelected(true);
  }
  // The objects clicked, in this order (the window's click list).
  void Click(std::initializer_list<TShapeObj*> Objects)
  {
    Services.SelectedByClick.clear();
    for (TShapeObj* Obj : Objects)
      Services.SelectedByClick.append(Obj);
  }
  // An empty page again for the next case of a table.
  void Reset()
  {
    Page.DeselectAll();
    Page.ClearAll();
    Services.AskedMessages.clear();
    Services.SelectedByClick.clear();
  }
  // More than the undo timer's half second.
  void LetTheTimerRun() { Services.ManualClock().Advance(1); }
  // Undo steps taken since Ready, once the timer ran.
  int NewSteps()
  {
    LetTheTimerRun();
    return History.Count() - StepsBefore;
  }
  // Every object as class, name and position (points) in list order.
  QStringList Shape() const
  {
    QStringList Seen;
    for (const TShapeObj* Obj : Page.Objects()) {
      QString Line = Obj->ClassName() + ' ' + Obj->Text;
      if (auto* P = dynamic_cast<const TDPoint*>(Obj))
        Line += QStringLiteral(" %1 %2 %3").arg(P->Position.X).arg(P->Position.Y).arg(P->Position.Z);
      Seen << Line;
    }
    return Seen;
  }
  // Class and position (points, to two decimals) of each object.
  static QStringList Described(const QList<TShapeObj*>& Objects)
  {
    QStringList Seen;
    for (const TShapeObj* Obj : Objects) {
      QString Line = Obj->ClassName();
      if (auto* P = dynamic_cast<const TDPoint*>(Obj))
        Line += QStringLiteral(" (%1, %2, %3)").arg(Round2(P->Position.X)).arg(Round2(P->Position.Y)).arg(Round2(P->Position.Z));
      Seen << Line;
    }
    return Seen;
  }
  static double Round2(float V)
  {
    const double R = std::round(V * 100.0) / 100.0;
    return R == 0 ? 0 : R;  // no "-0"
  }
  QStringList Told() const
  {
    QStringList Texts;
    for (const auto& Asked : Services.AskedMessages)
      Texts << Asked.Text;
    return Texts;
  }
  // The construction item Name run on the page as its menu item runs it (its closing passes).
  QList<TShapeObj*> Choose(const char* Name, const TInputBox& Ask = {})
  {
    for (const Construction::TConstructionItem& Item : Construction::ConstructionItems())
      if (QLatin1String(Item.Name) == QLatin1String(Name))
        return RunCommand(Page, Services, Item.Closing, Item.Command, Ask);
    ADD_FAILURE() << "no construction item " << Name;
    return {};
  }
  // The item Name made exactly one object, of class T itself (nullptr, with a failure, otherwise).
  template <class T> T* MadeOne(const char* Name)
  {
    const QList<TShapeObj*> Made = Choose(Name);
    if (Made.size() != 1 || Made[0]->ClassName() != T::ClassInfo.ClassName()) {
      ADD_FAILURE() << Name << " made " << Described(Made).join(", ").toStdString();
      return nullptr;
    }
    return static_cast<T*>(Made[0]);
  }
  // The command refused: Message was told (none for an empty text) and the page is as it was.
  void ExpectRefused(const QString& Message)
  {
    EXPECT_EQ(Told(), Message.isEmpty() ? QStringList() : QStringList{Message});
    EXPECT_EQ(Shape(), Before);
    EXPECT_EQ(NewSteps(), 0);
  }

  THeadlessServices Services;
  TPage Page;
  THistory History;
  int StepsBefore = 0;
  QStringList Before;
};

// The frame of the main window's commands on the selection (construction and measurement menus).
//
// A command is a plain function of a TCommandRun: it reads the page's selection through the run's
// helpers, and either shows its message with Tell and returns, or makes its objects and hands each
// to Add right after it is made. RunCommand then runs the command's closing passes (only when it
// added something) and leaves the additions to the undo timer armed by AddObject, so they become
// one undo step; a change the user made just before the command is settled into a step of its own
// first. Commands keep no state, open no dialog and leave the selection as it was.
//
// Nothing here knows a widget: the main window's menu handlers call RunCommand with CurrentPage and
// themselves as the services; tests pass a page and THeadlessServices. An input box goes through
// TCommandRun::Ask, which the window fills and tests script.
#pragma once

#include "model/Page.h"
#include "model/Services.h"
#include "model/ShapeObj.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The passes after a command that added objects.
enum class TClosing {
  None,
  Recalc,         // TPage::RecalcAll
  Refresh,        // TPage::RefreshAll
  RefreshRecalc,  // TPage::RefreshAll, then RecalcAll
  NewObjects,     // Recalc of each added object only
};

// An input box: the caption, the prompt and the default text; the text typed, or nothing when
// the box was cancelled.
using TInputBox = std::function<std::optional<QString>(const QString& Caption, const QString& Prompt,
                                                        const QString& Default)>;

class TCommandRun {
public:
  TCommandRun(TPage& Page, TMainServices& Services);
  TCommandRun(const TCommandRun&) = delete;
  TCommandRun& operator=(const TCommandRun&) = delete;

  TPage& Page;
  TMainServices& Services;
  // The window's input box; by default every box is cancelled.
  TInputBox Ask;

  // ---- The selection ----
  // The N-th (from 1) selected object of class T or a subclass, in selection order; nullptr when
  // fewer are selected.
  template <class T> T* Selected(int N) const
  {
    return static_cast<T*>(Page.SelectedOfClass(&T::ClassInfo, N));
  }
  // True when at least N objects of class T are selected.
  template <class T> bool HasSelected(int N) const { return Selected<T>(N) != nullptr; }
  // The N-th selected object whose class is exactly Name ("TDPoint": free points only).
  TShapeObj* SelectedExactly(const QString& Name, int N) const { return Page.SelectedByClassName(Name, N); }
  // Every selected object of class T, in selection order.
  template <class T> QList<T*> AllSelected() const
  {
    QList<T*> Found;
    for (int N = 1; T* Obj = Selected<T>(N); ++N)
      Found.append(Obj);
    return Found;
  }
  // The entries of the window's click list of class T that are still in the page, in click order.
  template <class T> QList<T*> Clicked() const
  {
    QList<T*> Found;
    for (TShapeObj* Obj : Services.SelectedByClick)
      if (Page.Has(Obj) && Obj->InheritsFrom(&T::ClassInfo))
        Found.append(static_cast<T*>(Obj));
    return Found;
  }
  // The objects of the page's selection order list, in that order (entries no longer in the page
  // skipped).
  QList<TShapeObj*> SelectionInOrder() const;

  // ---- Results ----
  // Hands Obj to the page (TPage::AddObject) and keeps it among the additions; answers Obj.
  template <class T> T* Add(T* Obj)
  {
    Page.AddObject(Obj);
    NewObjects.append(Obj);
    return Obj;
  }
  const QList<TShapeObj*>& Added() const { return NewObjects; }
  // Shows Text in the services' message box with an OK button (a carriage return breaks the line).
  void Tell(const QString& Text) const;
  // The input box of Ask, its default text when it was cancelled.
  QString AskText(const QString& Caption, const QString& Prompt, const QString& Default) const;

private:
  QList<TShapeObj*> NewObjects;
};

using TCommand = std::function<void(TCommandRun&)>;

// Runs Command on Page with Services (messages, the click list), then the closing passes when it
// added objects. Ask, when given, is the run's input box. Answers the objects added, in order.
QList<TShapeObj*> RunCommand(TPage& Page, TMainServices& Services, TClosing Closing, const TCommand& Command,
                             const TInputBox& Ask = {});

// The protocol every construction and property dialog follows, in two halves.
//
// TDialogState is the dialog without widgets: the edited object (nil in creation mode), the
// objects bound so far, the checks in their fixed order, and the create-or-update step. Tests
// drive a state headless; the widget only copies its boxes into the state and back.
//
// TDialogForm is the window: ShowFor fills it in creation or edit mode and shows it modal or
// non-modal; showing it sets its class's one global reference (FormShow), closing it clears every
// object reference of its state and that global, and releases it (deferred delete). A new dialog
// is a state subclass (fields, Check, Apply, maybe TakePick) and a form subclass (its widgets,
// Fill and Store), each about a screenful.
//
// Objects the state holds are TRef<T> without a holder (src/model/Ref.h): they clear themselves
// when their object is freed, so deleting an object while its dialog is open leaves no dangling
// reference; the dialog then sees it as not bound.
//
// Not here: the dialogs themselves (one file pair each in this folder) and where they are opened
// from (the window's menu handlers and EditObjectProperties).
#pragma once

#include "model/Ref.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <initializer_list>

class TPage;
class TShapeObj;

// One presence check: when Fails, Message is shown and the OK ends there.
struct TDialogCheck {
  bool Fails;
  QString Message;
};
// The message of the first failing check, '' when all pass.
QString FirstFailing(std::initializer_list<TDialogCheck> Checks);

class TDialogState {
public:
  explicit TDialogState(TPage& Page);
  virtual ~TDialogState();
  TDialogState(const TDialogState&) = delete;
  TDialogState& operator=(const TDialogState&) = delete;

  TPage& Page;
  TRef<TShapeObj> Edited;  // nil in creation mode, and in edit mode once the object was freed
  bool EditMode = false;   // fixed by ShowFor for the life of the dialog
  bool Creating() const { return !EditMode; }

  // The message of the first failing check of the dialog's fixed order, '' when the input is
  // complete. Only presence (and numbers that do not read) is checked here.
  virtual QString Check() const { return {}; }
  // A question asked once the checks pass (an ambiguous name ...): false when the user declined,
  // and the dialog stays open with nothing written.
  virtual bool Confirm() { return true; }
  // OK: the checks, Confirm, then Apply, the page's passes and the undo step. A failing check shows
  // its message (plain box, OK button) and answers false: nothing is written, the dialog stays open.
  // In edit mode after the edited object was deleted there is nothing to update: true at once.
  bool Accept();
  // A board pick offered while the dialog is open: true when the dialog took it.
  virtual bool TakePick(TShapeObj*) { return false; }
  // Sets every held reference to nil (closing).
  void ReleaseAll();
  // A plain message box with an OK button (the main window's, or the headless services').
  static void Tell(const QString& Text);

protected:
  // Creation mode: makes the object(s) and hands them to the page with AddObject (which arms the
  // undo timer). Edit mode: writes the fields into Edited.
  virtual void Apply() = 0;
  // The passes after Apply: RefreshAll, then RecalcAll unless a dialog says otherwise.
  virtual void Refresh();
  // Registers a reference to clear on closing (Edited is registered already).
  void Hold(TRefBase& Ref) { Held.append(&Ref); }

private:
  QList<TRefBase*> Held;
};

// The dialogs that take board picks, in the order the window offers a click to them. Each entry
// holds the global of that dialog class; a dialog with picks names its slot.
enum class TPickTaker {
  FormuBuliderForm,
  AminateColorform,
  AddVarForm,
  AddBottonForm,
  AminateRotateForm,
  AminateRotateCubeForm,
  AminateTraceform,
  AminateMoveForm,
  AminateVisibleForm,
  JiFenYinYingform,
  Count
};

class TDialogForm : public QDialog {
public:
  enum class TShowMode { Modal, NonModal };
  // Global: the class's one global reference (a static QPointer of the subclass, or the pick
  // slot's entry through PickGlobal).
  TDialogForm(QWidget* Parent, TDialogState& State, QPointer<TDialogForm>& Global, TShowMode Mode);
  ~TDialogForm() override;

  TDialogState& State() const { return DialogState; }
  // Obj nil: creation mode. Fills the widgets from the state (Fill), then shows; a modal dialog
  // is opened window-modal without a nested event loop, so callers return at once either way.
  void ShowFor(TShapeObj* Obj);
  // OK: the widgets into the state (Store), then the state's Accept; closes when it passed.
  void Ok();
  // Offers Obj to every pick-taking dialog that is set and visible, in the fixed order.
  static void OfferPick(TShapeObj* Obj);
  static QPointer<TDialogForm>& PickGlobal(TPickTaker Taker);

protected:
  virtual void Fill() {}   // state -> widgets (signals blocked by the caller)
  virtual void Store() {}  // widgets -> state
  // A pick the state took: the widgets show it (by default Fill again).
  virtual void Picked() { Fill(); }
  void showEvent(QShowEvent* Event) override;
  void done(int Result) override;

private:
  TDialogState& DialogState;
  QPointer<TDialogForm>& Global;
  TShowMode Mode;
};

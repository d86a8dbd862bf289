#include "ui/dialogs/DialogProtocol.h"

#include "model/Page.h"
#include "model/Services.h"
#include "model/ShapeObj.h"

#include <QSignalBlocker>

#include <array>

QString FirstFailing(std::initializer_list<TDialogCheck> Checks)
{
  for (const TDialogCheck& C : Checks)
    if (C.Fails)
      return C.Message;
  return {};
}

// ---- State

TDialogState::TDialogState(TPage& APage) : Page(APage) { Hold(Edited); }

TDialogState::~TDialogState() = default;

bool TDialogState::Accept()
{
  const QString Failed = Check();
  if (!Failed.isEmpty()) {
    Tell(Failed);
    return false;
  }
  if (EditMode && !Edited)
    return true;
  if (!Confirm())
    return false;
  Apply();
  Refresh();
  // AddObject armed the undo timer for a new object; an edit is a change of its own.
  if (EditMode)
    Page.NoteChange();
  return true;
}

void TDialogState::Refresh()
{
  Page.RefreshAll();
  Page.RecalcAll();
}

void TDialogState::Tell(const QString& Text)
{
  if (MainForm)
    MainForm->MessageBox(Text, QString(), TMessageButtons::OK);
}

void TDialogState::ReleaseAll()
{
  for (TRefBase* Ref : Held)
    Ref->Clear();
}

// ---- Form

TDialogForm::TDialogForm(QWidget* Parent, TDialogState& State, QPointer<TDialogForm>& AGlobal, TShowMode AMode)
    : QDialog(Parent), DialogState(State), Global(AGlobal), Mode(AMode)
{
  // A new instance every time, released when it closes; parented to the main window it stays
  // above it without being on top of the whole desktop.
  setAttribute(Qt::WA_DeleteOnClose);
}

TDialogForm::~TDialogForm() = default;

void TDialogForm::ShowFor(TShapeObj* Obj)
{
  DialogState.Edited = Obj;
  DialogState.EditMode = Obj != nullptr;
  {
    const QSignalBlocker Quiet(this);
    Fill();
  }
  if (Mode == TShowMode::Modal)
    open();
  else
    show();
}

void TDialogForm::Ok()
{
  Store();
  if (DialogState.Accept())
    accept();
}

void TDialogForm::showEvent(QShowEvent* Event)
{
  Global = this;
  QDialog::showEvent(Event);
}

void TDialogForm::done(int Result)
{
  DialogState.ReleaseAll();
  // Whichever instance closes clears the global, also when another one was shown after it.
  Global = nullptr;
  QDialog::done(Result);
}

QPointer<TDialogForm>& TDialogForm::PickGlobal(TPickTaker Taker)
{
  static std::array<QPointer<TDialogForm>, static_cast<size_t>(TPickTaker::Count)> Globals;
  return Globals[static_cast<size_t>(Taker)];
}

void TDialogForm::OfferPick(TShapeObj* Obj)
{
  if (!Obj)
    return;
  for (int I = 0; I < static_cast<int>(TPickTaker::Count); ++I) {
    TDialogForm* Form = PickGlobal(static_cast<TPickTaker>(I));
    if (!Form || !Form->isVisible())
      continue;
    Form->Store();  // what was typed so far, with its caret
    if (Form->DialogState.TakePick(Obj))
      Form->Picked();
  }
}

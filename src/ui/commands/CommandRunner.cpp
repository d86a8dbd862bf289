#include "ui/commands/CommandRunner.h"

#include "model/History.h"

TCommandRun::TCommandRun(TPage& APage, TMainServices& AServices) : Page(APage), Services(AServices) {}

QList<TShapeObj*> TCommandRun::SelectionInOrder() const
{
  QList<TShapeObj*> Found;
  for (int K = 0; K < Page.SelectionOrder.Count(); ++K)
    if (TShapeObj* Obj = Page.Item(Page.SelectionOrder.GetIndex(K)))
      Found.append(Obj);
  return Found;
}

void TCommandRun::Tell(const QString& Text) const { Services.MessageBox(Text, QString(), TMessageButtons::OK); }

QString TCommandRun::AskText(const QString& Caption, const QString& Prompt, const QString& Default) const
{
  if (!Ask)
    return Default;
  return Ask(Caption, Prompt, Default).value_or(Default);
}

QList<TShapeObj*> RunCommand(TPage& Page, TMainServices& Services, TClosing Closing, const TCommand& Command,
                             const TInputBox& Ask)
{
  // What the user changed just before is a step of its own; the additions below arm the timer
  // again and make the next one.
  if (UndoHistory)
    UndoHistory->Settle();
  TCommandRun Run(Page, Services);
  Run.Ask = Ask;
  Command(Run);
  const QList<TShapeObj*> Added = Run.Added();
  // A pass over a page the command left alone would change nothing.
  if (Added.isEmpty())
    return Added;
  switch (Closing) {
  case TClosing::None:
    break;
  case TClosing::Recalc:
    Page.RecalcAll();
    break;
  case TClosing::Refresh:
    Page.RefreshAll();
    break;
  case TClosing::RefreshRecalc:
    Page.RefreshAll();
    Page.RecalcAll();
    break;
  case TClosing::NewObjects:
    for (TShapeObj* Obj : Added)
      Obj->Recalc();
    break;
  }
  return Added;
}

// The window's side of the measurement and widget commands: each item of a row runs the row's
// command with the caption and tag the item carries.
#include "ui/MainForm.h"
#include "ui/commands/MeasureCommands.h"
#include "ui/commands/WindowCommands.h"

#include <QAction>

void WireMeasureCommands(TMainForm& Window)
{
  for (const TMeasureCommandRow& Row : MeasureCommandRows())
    for (const char* Name : Row.Names) {
      const QString ItemName = QString::fromLatin1(Name);
      WireSelectionCommand(Window, ItemName, Row.Closing, [&Window, &Row, ItemName](TCommandRun& Run) {
        const QAction* Item = Window.Action(ItemName);
        Row.Command(Run, {Item->text(), Item->data().toInt()});
      });
    }
}

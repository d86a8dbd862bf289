/*
 * Connects named window items to commands that run on the current page and then redraw the board.
 */
#include "ui/commands/WindowCommands.h"

#include "ui/MainForm.h"
#include "ui/commands/ConstructionCommands.h"

#include <QInputDialog>

void WireSelectionCommand(TMainForm& Window, const QString& Name, TClosing Closing, TCommand Command)
{
  TInputBox Ask = [&Window](const QString& Caption, const QString& Prompt, const QString& Default) {
    bool Ok = false;
    const QString Typed = QInputDialog::getText(&Window, Caption, Prompt, QLineEdit::Normal, Default, &Ok);
    // Cancelling gives nullopt, which stays distinct from an empty text confirmed with OK.
    return Ok ? std::optional<QString>(Typed) : std::nullopt;
  };
  // CurrentPage is read when the item fires, not when it is wired; without a page nothing runs.
  Window.WireCommand(Name, [&Window, Closing, Command = std::move(Command), Ask = std::move(Ask)] {
    if (!CurrentPage)
      return;
    RunCommand(*CurrentPage, Window, Closing, Command, Ask);
    Window.Board()->update();
  });
}

void WireConstructionCommands(TMainForm& Window)
{
  for (const Construction::TConstructionItem& Item : Construction::ConstructionItems())
    WireSelectionCommand(Window, QString::fromLatin1(Item.Name), Item.Closing, Item.Command);
}

// Binding the commands on the selection to the main window's items: the item runs its command on
// the current page with the window as services (message boxes, the click list) and the window's
// input box, and the board is drawn again.
#pragma once

#include "ui/commands/CommandRunner.h"

class TMainForm;

// Binds the item or button Name of Window to Command with its closing passes (and enables it).
void WireSelectionCommand(TMainForm& Window, const QString& Name, TClosing Closing, TCommand Command);

// The construction menu's items (ConstructionCommands.h).
void WireConstructionCommands(TMainForm& Window);
// The measurement and widget items (MeasureCommands.h).
void WireMeasureCommands(TMainForm& Window);

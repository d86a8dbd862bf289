// The main window's commands of the example libraries: "课件库" (the tool button's drop-down and
// the board's menu) shows the built-in library, ExampleBtn itself the database library.
#include "ui/MainForm.h"
#include "ui/examples/ExampleForm.h"
#include "ui/examples/ExampleForm2.h"

void TMainForm::WireExampleCommands()
{
  new TExampleForm(*this);  // hidden until asked for; freed with the window
  for (const char* Name : {"ExampleLibN", "PopExampleN"})
    WireCommand(QString::fromLatin1(Name), [] {
      if (ExampleForm)
        ExampleForm->ShowLibrary();
    });
  WireCommand(QStringLiteral("ExampleBtn"), [this] { KejianKuNClick(*this); });
}

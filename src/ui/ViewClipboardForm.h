// The clipboard view that opens after a copy region: the clipboard's current content, kept up to
// date while the window is open, under a tool bar of three buttons. It frees itself when closed.
#pragma once

#include "ui/ToolWindow.h"

class QAction;
class QLabel;
class QToolBar;
class TViewClipboardForm;

// The clipboard view opened last; nullptr when none is open.
extern TViewClipboardForm* ViewClipboardForm;

class TViewClipboardForm : public TToolWindow<TViewClipboardForm, ViewClipboardForm> {
  Q_OBJECT

public:
  explicit TViewClipboardForm(QWidget* Parent = nullptr);

  QToolBar* ToolBar1 = nullptr;
  QAction* ToolButton1 = nullptr;  // no command
  QAction* ToolButton2 = nullptr;  // tells where the picture may go
  QAction* ToolButton3 = nullptr;  // closes the window
  QLabel* ClipboardViewer = nullptr;

  // Shows what the clipboard holds now: its picture, else its text.
  void ShowClipboard();
};

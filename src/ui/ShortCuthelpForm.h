// The keyboard-shortcut list of the help menu: the view keys of the board, one line each, and
// "确定". It frees itself when closed.
#pragma once

#include "ui/ToolWindow.h"

class QListWidget;
class QPushButton;
class TShortCuthelpForm;

// The open shortcut list; nullptr when none is open.
extern TShortCuthelpForm* ShortCuthelpForm;

class TShortCuthelpForm : public TToolWindow<TShortCuthelpForm, ShortCuthelpForm> {
  Q_OBJECT

public:
  explicit TShortCuthelpForm(QWidget* Parent = nullptr);

  QListWidget* ListBox1 = nullptr;
  QPushButton* Button1 = nullptr;  // "确定": the default and the cancel button

  // The lines of the list, in order.
  static QStringList Lines();
};

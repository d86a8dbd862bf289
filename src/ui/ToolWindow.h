// The base of the program's small windows (splash and about box, clipboard view, shortcut list,
// object list): each opens over the middle of the window that owns it, frees itself when closed
// and keeps Global pointing at itself while it is shown, so the main window finds the open one.
// Global is cleared only when it still names this window: a newer one of the same kind keeps its
// reference.
#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QShowEvent>

template <class TForm, TForm*& Global>
class TToolWindow : public QDialog {
public:
  TToolWindow(QWidget* Parent, Qt::WindowFlags Flags) : QDialog(Parent, Flags) { setAttribute(Qt::WA_DeleteOnClose); }
  ~TToolWindow() override { Forget(); }

protected:
  void showEvent(QShowEvent* Event) override
  {
    if (QWidget* Owner = parentWidget(); Owner && !Event->spontaneous())
      move(Owner->window()->frameGeometry().center() - rect().center());
    Global = static_cast<TForm*>(this);
    QDialog::showEvent(Event);
  }
  void closeEvent(QCloseEvent* Event) override
  {
    Forget();
    QDialog::closeEvent(Event);
  }

private:
  void Forget()
  {
    if (Global && static_cast<QDialog*>(Global) == this)
      Global = nullptr;
  }
};

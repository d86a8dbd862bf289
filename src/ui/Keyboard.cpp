// The main window's keyboard shortcuts, seen before any of its controls, and the key sending the
// dialogs use.
#include "ui/Keyboard.h"

#include "ui/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <utility>

namespace {

void SendKey(QWidget* Target, QEvent::Type Type, int Key)
{
  if (!Target)
    return;
  QKeyEvent Event(Type, Key, Qt::NoModifier);
  QCoreApplication::sendEvent(Target, &Event);
}

// The modifier keys alone pass on: the menu bar's Alt handling and the drags' key tracking need them.
bool IsModifierKey(int Key)
{
  return Key == Qt::Key_Shift || Key == Qt::Key_Control || Key == Qt::Key_Alt || Key == Qt::Key_Meta ||
         Key == Qt::Key_AltGr;
}

// Sees every key press of the application and hands those meant for the active main window to
// its FormKeyDown, which consumes them. Menus open from the window keep their own keys.
class TKeyPreview : public QObject {
public:
  explicit TKeyPreview(TMainForm& Window) : QObject(&Window), Window(Window) {}

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override
  {
    if (Event->type() != QEvent::KeyPress)
      return false;
    auto* Receiver = qobject_cast<QWidget*>(Watched);
    auto* Key = static_cast<QKeyEvent*>(Event);
    if (!Receiver || Receiver->window() != &Window || !Window.isActiveWindow() || IsModifierKey(Key->key()) ||
        QApplication::activePopupWidget() || qobject_cast<QMenuBar*>(Receiver) || qobject_cast<QMenu*>(Receiver))
      return false;
    Window.FormKeyDown(Key->key(), Key->modifiers());
    return true;
  }

private:
  TMainForm& Window;
};

}  // namespace

void SendKeyDown(QWidget* Target, int Key) { SendKey(Target, QEvent::KeyPress, Key); }

void SendKeyUp(QWidget* Target, int Key) { SendKey(Target, QEvent::KeyRelease, Key); }

void PressKey(QWidget* Target, int Key)
{
  SendKeyDown(Target, Key);
  SendKeyUp(Target, Key);
}

void TMainForm::InstallKeyPreview() { QCoreApplication::instance()->installEventFilter(new TKeyPreview(*this)); }

void TMainForm::FormKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
  auto Click = [this](const char* Name) {
    if (QAction* Item = Action(QString::fromLatin1(Name)))
      Item->trigger();
  };
  // The keys that click an item whatever else is held; a view button flips down or up as a
  // click on it does.
  static const std::pair<int, const char*> Plain[] = {
      {Qt::Key_Delete, "DeleteObject"}, {Qt::Key_Left, "TurnLeftBtn"},    {Qt::Key_Up, "TurnUpBtn"},
      {Qt::Key_Right, "TurnRightBtn"},  {Qt::Key_Down, "TurnDownBtn"},    {Qt::Key_PageUp, "ZoomInBtn"},
      {Qt::Key_PageDown, "ZoomOutBtn"}, {Qt::Key_End, "UnZoomBtn"}};
  for (auto [PlainKey, Name] : Plain)
    if (Key == PlainKey) {
      Click(Name);
      return;
    }
  const bool Ctrl = Shift & Qt::ControlModifier;
  const bool Keypad = Shift & Qt::KeypadModifier;
  switch (Key) {
  case Qt::Key_Plus:
  case Qt::Key_Minus:
    if (Keypad)
      Click(Key == Qt::Key_Plus ? "SpeedUpBtn" : "SpeedDownBtn");
    break;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    for (const char* Name : {"ZoomInBtn", "ZoomOutBtn", "TurnLeftBtn", "TurnUpBtn", "TurnDownBtn", "TurnRightBtn"})
      SetDown(QString::fromLatin1(Name), false);
    break;
  case Qt::Key_Escape:
  case Qt::Key_F11:
    if (IsFullScreenView())
      Click("ID_VIEW_FULLSCREEN");
    break;
  case Qt::Key_V:
  case Qt::Key_C:
    if (Ctrl)
      Click(Key == Qt::Key_V ? "PasteN" : "CopyN");
    break;
  case Qt::Key_Z:
    if (Ctrl)
      Click(Shift & Qt::ShiftModifier ? "ID_EDIT_REDO" : "ID_EDIT_Undo");
    break;
  default:
    break;
  }
}

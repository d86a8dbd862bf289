// Key strokes sent to one widget. A dialog's button that types a key into its edit box sends the
// key event to that box itself, so it never reaches another window or program.
#pragma once

class QWidget;

// One key-down event for the Qt key Key, delivered to Target.
void SendKeyDown(QWidget* Target, int Key);
// One key-up event for Key, delivered to Target.
void SendKeyUp(QWidget* Target, int Key);
// SendKeyDown, then SendKeyUp.
void PressKey(QWidget* Target, int Key);

// The board's mouse events: picking, hover, selection, the mouse tools and dragging.
#include "ui/MainForm.h"

void TMainForm::GLSceneViewer1MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y) {}

void TMainForm::GLSimpleNavigation1MouseMove(TShiftState Shift, int X, int Y) {}

void TMainForm::GLSceneViewer1MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y) {}

void TMainForm::GLSceneViewer1DblClick() {}

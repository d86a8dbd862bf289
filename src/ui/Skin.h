// The window skin: a style sheet over the main window's menus, tool bars, status bar and the
// standard controls of its dialogs. The splash window has no skin.
#pragma once

#include <QString>

QString SkinStyleSheet();

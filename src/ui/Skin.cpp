// The window skin (see Skin.h).
#include "ui/Skin.h"

// Type selectors also match subclasses, so the QDialog rule reaches the forms derived from it. A
// sheet set on a widget itself wins over this one, which is how TPreloadForm keeps its white
// background.
QString SkinStyleSheet()
{
  // Among rules of equal weight the later one wins. A pressed button is also hovered, so the
  // pressed and checked rules must stay after the hover rules or their colours would not show. The
  // text may not contain a closing bracket followed directly by a double quote, which ends the raw
  // string.
  return QStringLiteral(R"(
QMainWindow, QDialog { background: #e9eef6; }
QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7f9fc, stop:1 #d9e3f0); border-bottom: 1px solid #a9b8cf; }
QMenuBar::item { padding: 3px 10px; background: transparent; }
QMenuBar::item:selected { background: #c3d5ee; border-radius: 3px; }
QMenu { background: #fbfcfe; border: 1px solid #8ea3c2; }
QMenu::item { padding: 4px 24px 4px 24px; }
QMenu::item:selected { background: #c3d5ee; color: black; }
QMenu::item:disabled { color: #9aa3ad; }
QMenu::separator { height: 1px; background: #c8d2e0; margin: 3px 6px; }
QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f3f6fb, stop:1 #d5dfed); border: 1px solid #b3c2d8; spacing: 2px; }
QToolBar::separator { background: #a9b8cf; width: 1px; height: 1px; margin: 4px; }
QToolButton { border: 1px solid transparent; border-radius: 3px; }
QToolButton:hover { border: 1px solid #7f9cc9; background: #dce8f7; }
QToolButton:checked, QToolButton:pressed { border: 1px solid #5b7fb5; background: #bcd2ee; }
QStatusBar { background: #d9e3f0; border-top: 1px solid #a9b8cf; }
QStatusBar QLabel { border: 1px solid #b3c2d8; padding: 0 4px; }
QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfefe, stop:1 #dbe4f1); border: 1px solid #8ea3c2; border-radius: 3px; padding: 3px 14px; }
QPushButton:hover { background: #dce8f7; }
QPushButton:pressed { background: #bcd2ee; }
QLineEdit, QSpinBox, QDoubleSpinBox, QComboBox { background: white; border: 1px solid #8ea3c2; border-radius: 2px; padding: 1px 3px; }
)");
}

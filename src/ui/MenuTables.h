// The main window's menus, pop-up menus and tool bars as tables.
//
// Every item has the component name the commands refer to (ID_FILE_OPEN, GridShowN, ZoomInBtn ...),
// its Chinese caption, and where it has them a shortcut, a tag, a hint and an image. The window
// builds one QAction per name from these tables (TMainForm::Action(name)); a command handler is
// bound to a name by TMainForm::WireCommand. An item with no handler bound stays disabled, except
// the items marked Inert (no command of their own: tool states, items the program leaves empty).
// A later command adds its item here and wires its handler in one place.
#pragma once

#include <span>

enum class TItemKind {
  Command,     // a plain item
  Check,       // an item with a check mark that flips when chosen
  Radio,       // one of the items of the same Group in the same menu: exactly one is checked
  Separator,
  SubMenu,     // opens a sub-menu: the items up to the matching SubMenuEnd belong to it
  SubMenuEnd,
};

enum TItemFlag : unsigned {
  ifHidden = 1,   // not shown (the program may show it later)
  ifChecked = 2,  // checked at start
  ifInert = 4,    // enabled although no command is bound to it
};

struct TItemDef {
  TItemKind Kind = TItemKind::Command;
  const char* Name = "";
  const char* Caption = "";
  int Tag = 0;
  const char* Shortcut = nullptr;  // portable QKeySequence text
  const char* Hint = nullptr;
  unsigned Flags = 0;
  int Group = 0;        // radio group
  int ImageIndex = -1;  // index in the window's image list

  constexpr TItemDef WithTag(int tag) const { TItemDef d = *this; d.Tag = tag; return d; }
  constexpr TItemDef Keys(const char* shortcut) const { TItemDef d = *this; d.Shortcut = shortcut; return d; }
  constexpr TItemDef WithHint(const char* hint) const { TItemDef d = *this; d.Hint = hint; return d; }
  constexpr TItemDef Image(int index) const { TItemDef d = *this; d.ImageIndex = index; return d; }
  constexpr TItemDef Hidden() const { TItemDef d = *this; d.Flags |= ifHidden; return d; }
  constexpr TItemDef Checked() const { TItemDef d = *this; d.Flags |= ifChecked; return d; }
  constexpr TItemDef Inert() const { TItemDef d = *this; d.Flags |= ifInert; return d; }
};

constexpr TItemDef Item(const char* name, const char* caption) { return {TItemKind::Command, name, caption}; }
constexpr TItemDef CheckItem(const char* name, const char* caption) { return {TItemKind::Check, name, caption}; }
constexpr TItemDef RadioItem(const char* name, const char* caption, int group)
{
  TItemDef d{TItemKind::Radio, name, caption};
  d.Group = group;
  return d;
}
constexpr TItemDef Separator() { return {TItemKind::Separator}; }
// A sub-menu; name may be empty when no command refers to it.
constexpr TItemDef SubMenu(const char* name, const char* caption) { return {TItemKind::SubMenu, name, caption}; }
constexpr TItemDef SubMenuEnd() { return {TItemKind::SubMenuEnd}; }

// A menu of the menu bar, a pop-up menu of the board or the drop-down menu of a tool button.
struct TMenuDef {
  const char* Name;
  const char* Caption;
  std::span<const TItemDef> Items;
  bool Hidden = false;
};

// The menu bar, in order (the hidden menus are built but never shown).
std::span<const TMenuDef> MainMenuTable();
// PopupMenuEmpty, PopupMenuLine, PopupMenuPoint, PopupMenuPlane, PopupMenuAminate,
// PopupMenuMeasure, PopupMenuImg, and the drop-down menus of the tool buttons (GridBtn's grid
// items, CircleN, PenN, MutiFace, the colour menu, the wizard menu).
std::span<const TMenuDef> PopupMenuTable();

enum class TButtonKind {
  Button,     // a plain button
  Check,      // a button that stays down until clicked again
  Grouped,    // a check button of a group: at most one of the group is down, all may be up
  DropDown,   // a button with a drop-down menu (DropDownMenu)
  Separator,
};

struct TButtonDef {
  TButtonKind Kind = TButtonKind::Button;
  const char* Name = "";
  const char* Hint = "";
  int ImageIndex = -1;
  int Tag = 0;
  const char* DropDownMenu = nullptr;  // the name of a menu of PopupMenuTable
  unsigned Flags = 0;                  // ifInert, ifChecked

  constexpr TButtonDef WithTag(int tag) const { TButtonDef d = *this; d.Tag = tag; return d; }
  constexpr TButtonDef Menu(const char* menu) const { TButtonDef d = *this; d.DropDownMenu = menu; return d; }
  constexpr TButtonDef Inert() const { TButtonDef d = *this; d.Flags |= ifInert; return d; }
};

struct TToolBarDef {
  const char* Name;
  const char* Caption;
  int ButtonWidth;
  int ButtonHeight;
  std::span<const TButtonDef> Buttons;
};

// ToolBarMain (top) and ToolBarLeft (left).
const TToolBarDef& MainToolBarTable();
const TToolBarDef& LeftToolBarTable();

// Images of ImageList32 (the buttons of both tool bars and the items that show one). GridBtn shows
// the image of its last grid item: 2, 16 or 17.
enum TImageIndex : int {
  imAbout = 0,
  imFontAdd = 1,
  imGridShow = 2,
  imFontReduce = 3,
  imConvertD2D3 = 4,
  imZoomIn = 5,
  imUnZoom = 6,
  imZoomOut = 7,
  imTurnLeft = 8,
  imTurnUp = 9,
  imTurnDown = 10,
  imTurnRight = 11,
  imHandleView = 12,
  imSpeedUp = 13,
  imSpeedDown = 14,
  imObjectView = 15,
  imGridAlign = 16,
  imGridNoShow = 17,
  imExample = 18,
  imSelect = 19,
  imPoint = 20,
  imLine = 21,
  imCircle2P = 22,
  imCircleR = 23,
  imText = 24,
  imPen = 25,
  imFillFace = 26,
  imCurve = 27,
  imPolyhedron = 28,
  imColor = 29,
  imDelete = 30,
  imImageCount = 31,
};

// The text of the status bar's third panel.
extern const char* const StatusHelpText;
// The filter of the document dialogs, in the "description|pattern|..." form.
extern const char* const DocumentFilter;

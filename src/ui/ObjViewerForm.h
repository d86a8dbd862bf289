// The object list: one line per object of the page in page order, its name followed by "(隐藏)"
// when it is hidden, checked exactly while the object is selected. Checking lines selects the
// objects on the board; the buttons select all, invert, delete and hide or show the checked
// objects.
//
// Line i stands for the page's object i: the window holds no object. It reads the page again
// after its own commands and whenever the page removes objects.
#pragma once

#include "model/Page.h"
#include "ui/ToolWindow.h"

#include <functional>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TObjViewerForm;

// The open object list; nullptr when none is open.
extern TObjViewerForm* ObjViewerForm;

class TObjViewerForm : public TToolWindow<TObjViewerForm, ObjViewerForm>, public TPageObserver {
  Q_OBJECT

public:
  explicit TObjViewerForm(QWidget* Parent = nullptr);
  ~TObjViewerForm() override;

  QListWidget* CheckListBox1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // "全选"
  QPushButton* Button1 = nullptr;  // "反选"
  QPushButton* Button2 = nullptr;  // "删除"
  QPushButton* Button3 = nullptr;  // "隐藏/显示"
  QPushButton* Button4 = nullptr;  // "属性": disabled until objects have property dialogs

  // The lines from the page (nothing without one).
  void FillList();

  void ObjectsRemoved(TPage& Page, const QSet<const TShapeObj*>& Removed) override;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;  // the columns share the list's width

private:
  TPage* Observed = nullptr;
  bool Filling = false;

  // Every object takes the check of its line as its selection; the page is refreshed.
  void CheckListBox1ClickCheck();
  void CheckBox1Click();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void SetAllChecks(const std::function<bool(bool)>& Check);
};

// The built-in example library "课件库": six tabs of entries (name = packed document) and a tab
// whose button opens the library's web page. Choosing an entry opens its document in place of the
// open one and leaves the window open; the "组件" tab holds the components that the solid and
// curve commands merge into the open document (OpenComponent).
//
// The window is made hidden at start-up (ExampleForm) and shown by "课件库" and by the first
// activation of the main window without a document.
#pragma once

#include <QList>
#include <QWidget>

class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class TExampleForm;
class TMainForm;

extern TExampleForm* ExampleForm;

class TExampleForm : public QWidget {
  Q_OBJECT

public:
  explicit TExampleForm(TMainForm& Owner);
  ~TExampleForm() override;

  QTabWidget* PageControl1 = nullptr;
  // The editors of the six tabs, in tab order; the last is the "组件" list.
  QList<QTableWidget*> ValueListEditors;
  QPushButton* UpgradeButton = nullptr;  // "升级课件库"
  QStatusBar* StatusBar1 = nullptr;

  // The row Row of Editor chosen: its document opens in place of the open one.
  void ValueListEditor1SelectCell(QTableWidget* Editor, int Row);
  // The packed value of Key in the "组件" list ('' when there is none).
  QByteArray ComponentValue(const QString& Key) const;
  // Merges the component Key into the open document (with ClearFirst into an empty one); a key the
  // list lacks shows "组件不存在" and changes nothing. False when nothing was merged.
  bool OpenComponent(const QString& Key, bool ClearFirst);
  // Shows the window over the main window.
  void ShowLibrary();

protected:
  void resizeEvent(QResizeEvent* Event) override;  // FormResize

private:
  TMainForm& Owner;
  bool Placed = false;
  void FormResize();
};

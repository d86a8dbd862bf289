// The object list (see ObjViewerForm.h).
#include "ui/ObjViewerForm.h"

#include "scene/Fonts.h"
#include "ui/MainForm.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Fills a checkable list from the current page's objects and carries changed checks back as the
// objects' selection. The row number is the only link between a line and its object, so FillList
// has to run again whenever the page's objects may have shifted. The buttons either rewrite the
// checks and apply them in one pass, or act on the checked objects and then refill the list.
// Filling is raised while code changes the lines, so that only the user's own clicks go straight
// to the page.
TObjViewerForm* ObjViewerForm = nullptr;

namespace {

// The size of one list cell: a viewport 402 pixels wide gives cells of 201 x 21.
constexpr int LineHeight = 21;
constexpr int Columns = 2;

// The board shows the page's new state.
void UpdateBoard()
{
  // update() only queues a repaint, so several calls in a row cost one painting. Without a main
  // window nothing happens.
  if (TMainForm* Window = MainWindow())
    Window->Board()->update();
}

}  // namespace

TObjViewerForm::TObjViewerForm(QWidget* Parent)
    : TToolWindow(Parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
  setWindowTitle(QStringLiteral("对象查看"));
  resize(402, 373);

  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);

  // Two columns: the lines run down the first column, then down the second.
  CheckListBox1 = new QListWidget(this);
  CheckListBox1->setFrameShape(QFrame::NoFrame);
  CheckListBox1->setFlow(QListView::TopToBottom);
  CheckListBox1->setWrapping(true);
  CheckListBox1->setResizeMode(QListView::Adjust);
  CheckListBox1->setUniformItemSizes(true);
  CheckListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  QFont Font(SubstituteFamily(QStringLiteral("微软雅黑")));
  Font.setPixelSize(16);
  CheckListBox1->setFont(Font);
  // The filter sits on the viewport, not the list: the viewport's width leaves out a scroll bar,
  // and the columns have to fit that width.
  CheckListBox1->viewport()->installEventFilter(this);
  Layout->addWidget(CheckListBox1, 1);

  auto* Panel = new QWidget(this);
  auto* Row = new QHBoxLayout(Panel);
  Row->setContentsMargins(8, 6, 8, 6);
  CheckBox1 = new QCheckBox(QStringLiteral("全选"), Panel);
  Button1 = new QPushButton(QStringLiteral("反选"), Panel);
  Button2 = new QPushButton(QStringLiteral("删除"), Panel);
  Button3 = new QPushButton(QStringLiteral("隐藏/显示"), Panel);
  Button4 = new QPushButton(QStringLiteral("属性"), Panel);
  Button4->setEnabled(false);
  Row->addWidget(CheckBox1);
  for (QPushButton* Button : {Button1, Button2, Button3, Button4}) {
    // In a dialog push buttons are auto-default, so without this Enter could press one of them,
    // the delete button included.
    Button->setAutoDefault(false);
    Row->addWidget(Button);
  }
  Layout->addWidget(Panel);

  // itemChanged also fires when code sets a check, hence the test of Filling.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
    if (!Filling)
      CheckListBox1ClickCheck();
  });
  connect(CheckBox1, &QCheckBox::clicked, this, &TObjViewerForm::CheckBox1Click);
  connect(Button1, &QPushButton::clicked, this, &TObjViewerForm::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TObjViewerForm::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TObjViewerForm::Button3Click);
}

TObjViewerForm::~TObjViewerForm()
{
  if (Observed && Observed == CurrentPage)
    Observed->RemoveObserver(this);
}

void TObjViewerForm::FillList()
{
  Filling = true;
  CheckListBox1->clear();
  if (CurrentPage)
    for (TShapeObj* Obj : CurrentPage->Objects()) {
      auto* Line = new QListWidgetItem(Obj->Visible ? Obj->Text : Obj->Text + QStringLiteral("(隐藏)"));
      // These flags replace the defaults: a line can be ticked but neither dragged nor edited,
      // which keeps the row order equal to the page order.
      Line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      Line->setCheckState(Obj->Selected ? Qt::Checked : Qt::Unchecked);
      CheckListBox1->addItem(Line);
    }
  Filling = false;
}

void TObjViewerForm::ObjectsRemoved(TPage&, const QSet<const TShapeObj*>&) { FillList(); }

// Registers with the page only when it is not the one already observed, so hiding and showing the
// window again does not add the observer twice. The list is read anew at each show.
void TObjViewerForm::showEvent(QShowEvent* Event)
{
  if (CurrentPage && CurrentPage != Observed) {
    CurrentPage->AddObserver(this);
    Observed = CurrentPage;
  }
  FillList();
  TToolWindow::showEvent(Event);
}

bool TObjViewerForm::eventFilter(QObject* Watched, QEvent* Event)
{
  // The division rounds down, so the columns never exceed the viewport: 401 pixels give two cells
  // of 200. The event is still passed on, and the list does its own layout.
  if (Watched == CheckListBox1->viewport() && Event->type() == QEvent::Resize)
    CheckListBox1->setGridSize(QSize(CheckListBox1->viewport()->width() / Columns, LineHeight));
  return QDialog::eventFilter(Watched, Event);
}

void TObjViewerForm::CheckListBox1ClickCheck()
{
  if (!CurrentPage)
    return;
  // The smaller count bounds both index accesses: with 5 lines and 3 objects only rows 0 to 2 are
  // applied.
  const int Lines = std::min(CheckListBox1->count(), CurrentPage->Count());
  for (int I = 0; I < Lines; ++I)
    CurrentPage->Item(I)->SetSelected(CheckListBox1->item(I)->checkState() == Qt::Checked);
  CurrentPage->RefreshAll();
  CurrentPage->RecalcAll();
  UpdateBoard();
}

void TObjViewerForm::SetAllChecks(const std::function<bool(bool)>& Check)
{
  // Each setCheckState that changes a line emits itemChanged. With Filling raised, inverting 10
  // lines applies the selection once, after the loop, instead of 10 times.
  Filling = true;
  for (int I = 0; I < CheckListBox1->count(); ++I) {
    QListWidgetItem* Line = CheckListBox1->item(I);
    Line->setCheckState(Check(Line->checkState() == Qt::Checked) ? Qt::Checked : Qt::Unchecked);
  }
  Filling = false;
  CheckListBox1ClickCheck();
}

void TObjViewerForm::CheckBox1Click()
{
  const bool All = CheckBox1->isChecked();
  SetAllChecks([All](bool) { return All; });
}

void TObjViewerForm::Button1Click()
{
  SetAllChecks([](bool Checked) { return !Checked; });
}

void TObjViewerForm::Button2Click()
{
  // The main window's delete button: the selected objects, which are the checked ones, and what
  // depends on them, in one undo step.
  if (TMainForm* Window = MainWindow())
    if (QAction* Delete = Window->Action(QStringLiteral("DeleteObject")); Delete && Delete->isEnabled())
      Delete->trigger();
  // Runs even if the delete action was missing or disabled, so the lines match the page in either
  // case.
  FillList();
}

void TObjViewerForm::Button3Click()
{
  if (!CurrentPage)
    return;
  const int Lines = std::min(CheckListBox1->count(), CurrentPage->Count());
  // Each checked object flips by itself: with one visible and one hidden object checked, the two
  // swap states.
  for (int I = 0; I < Lines; ++I)
    if (CheckListBox1->item(I)->checkState() == Qt::Checked) {
      TShapeObj* Obj = CurrentPage->Item(I);
      Obj->SetVisible(!Obj->Visible);
    }
  // The hidden mark is part of the line's text, so the lines are rebuilt; their checks come back
  // from each object's Selected.
  FillList();
  CurrentPage->RefreshAll();
  UpdateBoard();
}

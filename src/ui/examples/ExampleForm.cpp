/*
 * Keeps the built-in example documents in tables, one table per tab, with the packed text itself
 * in the second column. Clicks and component lookups read the document from that cell, so the
 * resources are read only while the window is constructed. A clicked row replaces the open
 * document through Examples::OpenInPlace, whereas OpenComponent merges a component into the
 * current page and then refreshes the main window.
 */
#include "ui/examples/ExampleForm.h"

#include "model/Page.h"
#include "ui/MainForm.h"
#include "ui/examples/ExampleLibrary.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

// Set by the constructor and reset by the destructor, so users of the pointer test it for null.
TExampleForm* ExampleForm = nullptr;

namespace {
constexpr int NameColumn = 0;
constexpr int ValueColumn = 1;
}  // namespace

TExampleForm::TExampleForm(TMainForm& AOwner) : QWidget(&AOwner, Qt::Tool | Qt::WindowStaysOnTopHint), Owner(AOwner)
{
  ExampleForm = this;
  setObjectName(QStringLiteral("ExampleForm"));
  setWindowTitle(QStringLiteral("课件库"));
  resize(549, 326);

  PageControl1 = new QTabWidget(this);
  PageControl1->setUsesScrollButtons(false);  // every tab title stays in view
  for (const char* Tab : Examples::Tabs()) {
    const QString Caption = QString::fromUtf8(Tab);
    auto* Editor = new QTableWidget(0, 2, PageControl1);
    Editor->setHorizontalHeaderLabels({Caption == Examples::ComponentTab ? QStringLiteral("组件") : QStringLiteral("例子"),
                                       QStringLiteral("值")});
    Editor->setSelectionBehavior(QAbstractItemView::SelectRows);
    Editor->setSelectionMode(QAbstractItemView::SingleSelection);
    // The value cells are the documents, so an edit in the table would corrupt what a click opens.
    Editor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A scroll bar would let the user reach the value column that FormResize pushes past the right
    // edge.
    Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Editor->verticalHeader()->hide();
    for (const TExampleEntry& Entry : Examples::Entries()) {
      // Every tab scans the full entry list and compares the text, not the pointers. "抛物线" stands
      // under two tabs and so gets a row in each.
      if (qstrcmp(Entry.Tab, Tab) != 0)
        continue;
      const int Row = Editor->rowCount();
      Editor->insertRow(Row);
      Editor->setItem(Row, NameColumn, new QTableWidgetItem(QString::fromUtf8(Entry.Name)));
      // Latin-1 maps each byte to one character, so toLatin1 later restores the packed bytes
      // exactly. A missing resource leaves an empty cell, which a click ignores.
      Editor->setItem(Row, ValueColumn,
                      new QTableWidgetItem(QString::fromLatin1(Examples::Document(QString::fromLatin1(Entry.File)))));
    }
    connect(Editor, &QTableWidget::cellClicked, this, [this, Editor](int Row, int) { ValueListEditor1SelectCell(Editor, Row); });
    // Only library tables go into this list, not the upgrade page, so last() is the component
    // table as long as Examples::Tabs ends with that tab.
    ValueListEditors.append(Editor);
    PageControl1->addTab(Editor, Caption);
  }

  auto* UpgradePage = new QWidget(PageControl1);
  UpgradeButton = new QPushButton(QStringLiteral("升级课件库"), UpgradePage);
  UpgradeButton->setObjectName(QStringLiteral("UpgradeButton"));
  auto* UpgradeLayout = new QVBoxLayout(UpgradePage);
  UpgradeLayout->addWidget(UpgradeButton, 0, Qt::AlignCenter);
  // Only the page opens; nothing is fetched or run by the program.
  connect(UpgradeButton, &QPushButton::clicked, this,
          [] { QDesktopServices::openUrl(QUrl(Examples::LibraryAddress(), QUrl::StrictMode)); });
  PageControl1->addTab(UpgradePage, QStringLiteral("升级课件库"));

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->showMessage(QStringLiteral("课件内容将持续增加..."));

  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  Layout->addWidget(PageControl1);
  Layout->addWidget(StatusBar1);
}

TExampleForm::~TExampleForm()
{
  if (ExampleForm == this)
    ExampleForm = nullptr;
}

void TExampleForm::ValueListEditor1SelectCell(QTableWidget* Editor, int Row)
{
  // item answers null for a row or cell that does not exist.
  const QTableWidgetItem* Value = Editor ? Editor->item(Row, ValueColumn) : nullptr;
  if (!Value || Value->text().isEmpty())
    return;
  Examples::OpenInPlace(Owner, Value->text().toLatin1());  // the window stays open
}

// Answers the first row whose name matches exactly. An empty result can mean an unknown key or a
// component whose resource was missing.
QByteArray TExampleForm::ComponentValue(const QString& Key) const
{
  const QTableWidget* Components = ValueListEditors.last();
  for (int Row = 0; Row < Components->rowCount(); ++Row)
    if (Components->item(Row, NameColumn)->text() == Key)
      return Components->item(Row, ValueColumn)->text().toLatin1();
  return {};
}

bool TExampleForm::OpenComponent(const QString& Key, bool ClearFirst)
{
  if (!CurrentPage)
    return false;
  const QByteArray Value = ComponentValue(Key);
  // Tested before ClearAll, so a failed lookup cannot cost the user the open page.
  if (Value.isEmpty()) {
    Owner.MessageBox(QStringLiteral("组件不存在"), CurrentPage->Title, TMessageButtons::OK);
    return false;
  }
  if (ClearFirst) {
    CurrentPage->ClearAll();
    Owner.UpdateControls(nullptr);
    CurrentPage->RecalcAll();
  }
  // Appended after the page's objects, their references offset past them; the page's own view
  // settings stay.
  const bool Merged = CurrentPage->LoadFromString(Value, false, true);
  // The refresh runs even when the merge failed, because ClearFirst may already have emptied the
  // page.
  Owner.UpdatePixelScale();
  CurrentPage->RefreshAll();
  CurrentPage->RecalcAll();
  Owner.SetDimension(CurrentPage->D2D3, true);
  Owner.Board()->update();
  return Merged;
}

void TExampleForm::ShowLibrary()
{
  if (!Placed) {
    // Subtracting the window's own centre offset puts centre on centre: for an owner centred at
    // (800, 500) and a 549 by 326 window, the corner goes to (526, 338). Later calls keep the
    // position the user chose.
    move(Owner.frameGeometry().center() - rect().center());
    Placed = true;
  }
  show();
  raise();
}

void TExampleForm::resizeEvent(QResizeEvent* Event)
{
  // The base class handles the event first, then the columns are fitted to the new width.
  QWidget::resizeEvent(Event);
  FormResize();
}

void TExampleForm::FormResize()
{
  // The name column as wide as the window: the document texts stay out of view.
  for (QTableWidget* Editor : ValueListEditors)
    Editor->setColumnWidth(NameColumn, std::max(1, width()));
}

/*
 * Presents an SQLite table of documents as category tabs over a grid of picture tiles. The first
 * show opens a connection, reads the categories and the total, and fills the first tab; a tab
 * change then goes through ShowCategory. Tiles and Rows are filled in step, so the index of a
 * clicked tile finds its document. Opening a document only hides the window, which keeps its
 * connection for the next show, while closing destroys both.
 */
#include "ui/examples/ExampleForm2.h"

#include "model/PackedForms.h"
#include "model/Page.h"
#include "ui/MainForm.h"
#include "ui/examples/ExampleLibrary.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

TExampleForm2* ExampleForm2 = nullptr;

namespace {

// The query texts; nothing is ever pasted into them.
const QString CategoryQuery =
    QStringLiteral("SELECT distinct kejianlist.Category2 as 目录名,CategoryID2 FROM kejianlist order by CategoryID2");
const QString TotalQuery = QStringLiteral("SELECT count(*) as 数量 from kejianlist");
// ShowCategory reads these columns by position: 0 title, 1 picture, 2 document. A change of order
// here must be made there too.
const QString RowsQuery = QStringLiteral(
    "SELECT CommonName2, Graphic, contents FROM kejianlist WHERE Category2 = :Category ORDER BY Xuhao");

constexpr int PictureWidth = 160;
constexpr int PictureHeight = 120;
constexpr int TileWidth = 175;   // the grid's columns and rows follow the window by these steps
constexpr int TileHeight = 167;

// Qt registers connections by name for the whole program. A number per window ("ExampleForm2-1",
// then "-2") keeps a closing window and its successor from sharing one.
int NextConnection = 0;

}  // namespace

TExampleForm2::TExampleForm2(TMainForm& AOwner, const QString& ADatabaseFile)
    : QWidget(&AOwner, Qt::Tool | Qt::WindowStaysOnTopHint),
      DatabaseFile(ADatabaseFile.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/mathres.dll")
                                           : ADatabaseFile),
      Owner(AOwner),
      ConnectionName(QStringLiteral("ExampleForm2-%1").arg(++NextConnection))
{
  ExampleForm2 = this;
  // Applies to close only; hide leaves the window alive for reuse.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("ExampleForm2"));
  setWindowTitle(QStringLiteral("Vexlor 课件与模型资源库"));
  resize(1138, 768);

  TabControl1 = new QTabBar(this);
  TabControl1->setExpanding(false);
  DBCtrlGrid1 = new QListWidget(this);
  DBCtrlGrid1->setViewMode(QListView::IconMode);
  DBCtrlGrid1->setIconSize(QSize(PictureWidth, PictureHeight));
  DBCtrlGrid1->setMovement(QListView::Static);
  DBCtrlGrid1->setResizeMode(QListView::Adjust);
  DBCtrlGrid1->setWordWrap(true);
  DBCtrlGrid1->setSelectionMode(QAbstractItemView::NoSelection);
  DBCtrlGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBCtrlGrid1->setContextMenuPolicy(Qt::NoContextMenu);
  DBCtrlGrid1->setStyleSheet(QStringLiteral("QListWidget { background: white; }"));
  DBCtrlGrid1->viewport()->setCursor(Qt::PointingHandCursor);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  StatusPanel0 = new QLabel(StatusBar1);
  StatusPanel0->setFixedWidth(400);
  StatusBar1->addWidget(StatusPanel0);
  StatusBar1->addWidget(new QLabel(QStringLiteral("单击图片打开课件"), StatusBar1), 1);

  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  Layout->addWidget(TabControl1);
  Layout->addWidget(DBCtrlGrid1, 1);
  Layout->addWidget(StatusBar1);

  connect(TabControl1, &QTabBar::currentChanged, this, [this](int I) {
    // The signal carries -1 when no tab is left.
    if (I >= 0)
      ShowCategory(TabControl1->tabText(I));
  });
  connect(DBCtrlGrid1, &QListWidget::itemClicked, this, [this](QListWidgetItem* Item) { DBImage1Click(DBCtrlGrid1->row(Item)); });
}

TExampleForm2::~TExampleForm2()
{
  // A newer window may already own the pointer, so it is cleared only if it still names this one.
  if (ExampleForm2 == this)
    ExampleForm2 = nullptr;
  // A window that was never shown has no connection to remove. No query or QSqlDatabase copy may
  // outlive this call, which is why they are kept as locals elsewhere.
  if (QSqlDatabase::contains(ConnectionName))
    QSqlDatabase::removeDatabase(ConnectionName);
}

void TExampleForm2::showEvent(QShowEvent* Event)
{
  QWidget::showEvent(Event);
  FormShow();
}

void TExampleForm2::FormShow()
{
  if (CategoriesRead)
    return;  // the database is read at the first show only
  // Set before connecting, so a failed attempt is not repeated each time this window is shown; a
  // new window tries again.
  CategoriesRead = true;
  // Places the right edge 20 pixels inside the owner's: left 100, width 1600 and an own width of
  // 1138 give x = 542.
  move(Owner.frameGeometry().left() + Owner.width() - width() - 20, Owner.frameGeometry().top() + 40);
  if (!Connect())
    return;
  // The false keeps database() from opening the connection by itself; Connect has done that.
  QSqlDatabase Db = QSqlDatabase::database(ConnectionName, false);
  QStringList Categories;
  {
    QSqlQuery Query(Db);
    ++QueriesRun;
    if (!Query.exec(CategoryQuery)) {
      ShowError(Query.lastError().text());
      return;
    }
    while (Query.next())
      Categories.append(Query.value(0).toString());
  }
  {
    QSqlQuery Query(Db);
    ++QueriesRun;
    // count(*) yields one row, so a result without a row is treated as a failure as well.
    if (!Query.exec(TotalQuery) || !Query.next()) {
      ShowError(Query.lastError().text());
      return;
    }
    Total = Query.value(0).toInt();
  }
  // Adding the first tab makes it current and would emit currentChanged. With the signal blocked,
  // the explicit call below loads that category once, after Total is known.
  const QSignalBlocker Quiet(TabControl1);
  for (const QString& Category : Categories)
    TabControl1->addTab(Category);
  if (TabControl1->count() > 0)
    ShowCategory(TabControl1->tabText(TabControl1->currentIndex()));
}

bool TExampleForm2::Connect()
{
  // Asking addDatabase for a name already in use would replace that connection, so an existing one
  // is fetched instead.
  QSqlDatabase Db = QSqlDatabase::contains(ConnectionName) ? QSqlDatabase::database(ConnectionName, false)
                                                           : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName);
  if (Db.isOpen())
    return true;
  Db.setDatabaseName(DatabaseFile);
  Db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));  // a missing file is not made
  if (!Db.open()) {
    ShowError(Db.lastError().text());
    return false;
  }
  return true;
}

void TExampleForm2::ShowError(const QString& Text)
{
  Owner.MessageBox(Text, windowTitle(), TMessageButtons::OK);
}

void TExampleForm2::ShowCategory(const QString& Category)
{
  // Rows and tiles are emptied together before the query runs, so a failure leaves no old tile
  // that could be clicked.
  Rows.clear();
  DBCtrlGrid1->clear();
  QSqlQuery Query(QSqlDatabase::database(ConnectionName, false));
  Query.prepare(RowsQuery);
  Query.bindValue(QStringLiteral(":Category"), Category);
  ++QueriesRun;
  if (!Query.exec()) {
    ShowError(Query.lastError().text());
    return;
  }
  while (Query.next()) {
    TRow Row{Query.value(0).toString(), Query.value(1).toByteArray(), Query.value(2).toByteArray()};
    QImage Picture;
    Picture.loadFromData(Row.Graphic);  // the image reader's limits hold for outside pictures
    // Passing the list to the constructor appends the tile. It is made even when the picture
    // cannot be decoded, which keeps tile and row indexes equal.
    auto* Tile = new QListWidgetItem(DBCtrlGrid1);
    Tile->setText(Row.Title);
    Tile->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // An unreadable picture leaves a tile with its title only. Scaling keeps the proportions: 800
    // by 400 becomes 160 by 80.
    if (!Picture.isNull())
      Tile->setIcon(QPixmap::fromImage(Picture.scaled(PictureWidth, PictureHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    Rows.append(Row);
  }
  FormResize();
  StatusPanel0->setText(Category + QStringLiteral("【本节") + QString::number(Rows.size()) + QStringLiteral("个,共有") +
                        QString::number(Total) + QStringLiteral("课件或模型资源】"));
}

void TExampleForm2::resizeEvent(QResizeEvent* Event)
{
  QWidget::resizeEvent(Event);
  FormResize();
}

void TExampleForm2::FormResize()
{
  // At least one column and one row, however narrow the window.
  const QSize Area = DBCtrlGrid1->viewport()->size();
  const int Columns = std::max(1, Area.width() / TileWidth);
  const int RowsShown = std::max(1, Area.height() / TileHeight);
  // The cells share out the whole area: 1000 by 500 holds 5 columns and 2 rows, so each cell is
  // 200 by 250. At a width of 100 the single column stays 175 wide.
  DBCtrlGrid1->setGridSize(QSize(std::max(TileWidth, Area.width() / Columns), std::max(TileHeight, Area.height() / RowsShown)));
}

void TExampleForm2::DBImage1Click(int Row)
{
  if (Row < 0 || Row >= Rows.size())
    return;
  const QByteArray Text = TOldGob::StripMarkLine(Rows.at(Row).Contents);
  // A row without a document is ignored here, before OpenInPlace would clear the open page.
  if (Text.trimmed().isEmpty())
    return;
  // When the save question is cancelled or loading fails, the window stays up for another choice.
  if (Examples::OpenInPlace(Owner, Text))
    hide();
}

void TExampleForm2::closeEvent(QCloseEvent* Event)
{
  // WA_DeleteOnClose deletes the window later, not during this event. Clearing the pointer now
  // makes KejianKuNClick build a new window instead of showing the dying one.
  if (ExampleForm2 == this)
    ExampleForm2 = nullptr;
  QWidget::closeEvent(Event);
}

void KejianKuNClick(TMainForm& Owner)
{
  // The constructor stores itself in ExampleForm2, so the result of new is not assigned. A hidden
  // window is reused with its tabs and rows as they were.
  if (!ExampleForm2)
    new TExampleForm2(Owner);
  ExampleForm2->show();
  ExampleForm2->raise();
}

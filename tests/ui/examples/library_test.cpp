// The example libraries: the built-in library window with its entries and components, the
// database library over the generated example database and over small databases of its own, the
// start-up without a document, and the document of "抛物线" drawn on the board.
#include "../tools_support.h"

#include "model/History.h"
#include "model/PackedForms.h"
#include "model/kinds/lines.h"
#include "ui/examples/ExampleForm.h"
#include "ui/examples/ExampleForm2.h"
#include "ui/examples/ExampleLibrary.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVariant>

namespace {

// Every document and the objects it holds, by exact class ("Class:count ...").
const QMap<QString, QString> ExpectedObjects = {
    {"arccosine", "TD2Curve:2 TD3X:1 TD3Y:1 TDAxe:1 TDText:1"},
    {"arcsine", "TD2Curve:2 TD3X:1 TD3Y:1 TDAxe:1 TDText:1"},
    {"axial_symmetry", "TDLine2P:10 TDPlaneNPoint:2 TDPoint:5 TDPointReflect:3 TDText:1"},
    {"circle_tangents", "TDAng:1 TDAngLab:2 TDCircle2P:1 TDLine2P:5 TDPoint:3 TDPointCircleQie:2 TDText:1 TDd:2"},
    {"component_cone", "TDCircleRotate:9 TDLine2P:3 TDPoint:3 TDPointOnLine:8 TDRotateCubeByPoints:1"},
    {"component_cylinder", "TDCircleRotate:2 TDLine2P:4 TDPoint:4 TDRotateCubeByPoints:1"},
    {"component_frustum", "TDCircleRotate:9 TDLine2P:4 TDPoint:4 TDPointOnLine:7 TDRotateCubeByPoints:1"},
    {"component_pyramid", "TDLine2P:8 TDPlaneNPoint:4 TDPoint:5"},
    {"component_sphere", "TDCircle1P:9 TDLine2P:1 TDPoint:8 TDRotateCubeByTrace:1"},
    {"component_square_frustum", "TDLine2P:12 TDPlaneNPoint:6 TDPoint:8"},
    {"component_tetrahedron", "TDLine2P:6 TDPlaneNPoint:4 TDPoint:4"},
    {"component_tube", "TDCircleRotate:4 TDLine2P:5 TDPoint:6 TDRotateCubeByPoints:1"},
    {"cone_formation", "TDAminateCtrl:1 TDAminateRotate:1 TDAminateRotateCube:1 TDLine2P:3 TDPlaneNPoint:1 TDPoint:3 TDRotateCubeByPoints:1 TDText:1"},
    {"cosine", "TD2Curve:1 TD3X:1 TD3Y:1 TDAxe:1 TDText:1"},
    {"cotangent", "TD2Curve:1 TD3X:1 TD3Y:1 TDAxe:1 TDText:1"},
    {"cube", "TDLine2P:12 TDPlaneNPoint:6 TDPoint:8 TDText:1"},
    {"cube_unfolding", "TDAminateCtrl:1 TDAminateRotate:4 TDLine2P:4 TDPlaneNPoint:5 TDPoint:12 TDText:1"},
    {"cube_unfolding_staged", "TDAminateCtrl:1 TDAminateRotate:4 TDLine2P:4 TDPlaneNPoint:5 TDPoint:12 TDText:1"},
    {"curve_revolution", "TD2Curve:1 TD3X:1 TD3Y:1 TDAminateCtrl:1 TDAminateRotate:1 TDAminateRotateCube:1 TDAxe:1 TDRotateCubeByTrace:1 TDText:1"},
    {"cylinder_formation", "TDAminateCtrl:1 TDAminateRotate:1 TDAminateRotateCube:1 TDLine2P:4 TDPlaneNPoint:1 TDPoint:4 TDRotateCubeByPoints:1 TDText:1"},
    {"ellipse", "TD3X:1 TD3Y:1 TDAminateCtrl:1 TDAminateTrace:1 TDAxe:1 TDCaculate:1 TDLine2P:2 TDPointFocus:2 TDPointOnTrace:1 TDText:1 TDTuoYuan:1 TDd:2"},
    {"face_sweeps_solid", "TDAminateCtrl:1 TDAminateMove:1 TDPlaneNPoint:6 TDPoint:8 TDText:1"},
    {"frustum_formation", "TDAminateCtrl:1 TDAminateRotate:1 TDAminateRotateCube:1 TDLine2P:4 TDPlaneNPoint:1 TDPoint:4 TDRotateCubeByPoints:1 TDText:1"},
    {"hemisphere_volume", "TDCircle1P:1 TDLine2P:5 TDPlaneNPoint:1 TDPoint:10 TDRotateCubeByPoints:1 TDRotateCubeByTrace:1 TDText:1"},
    {"integral_region", "TD2Curve:2 TD3X:1 TD3Y:1 TDAminateCtrl:1 TDAminateRotateCube:1 TDAxe:1 TDPlaneJiFen:1 TDPoint:2 TDText:1"},
    {"intervals", "TD3X:1 TD3Y:1 TDAxe:1 TDInEqu:2 TDPanel:2 TDText:1"},
    {"negative_angle", "TD3X:1 TD3Y:1 TDAminateCtrl:1 TDAxe:1 TDCircle1P:1 TDLine2P:2 TDPoint:1 TDPointCaculate:1 TDText:1 TDVar:1"},
    {"oblique_prism", "TDAminateCtrl:1 TDAminateMove:1 TDLine2P:9 TDPlaneNPoint:5 TDPoint:6 TDText:1"},
    {"parabola", "TD2Curve:1 TD3X:1 TD3Y:1 TDAminateCtrl:1 TDAxe:1 TDText:1 TDVar:1"},
    {"pendulum", "TDAminateCtrl:1 TDLine2P:3 TDPoint:4 TDPointCaculate:1 TDText:1 TDVar:1"},
    {"perfect_square", "TDLine2P:12 TDPlaneNPoint:4 TDPoint:9 TDText:1"},
    {"piston", "TD2PointCircleLine:1 TDAminateCtrl:1 TDAminateTrace:1 TDCircle1P:1 TDCircle2P:1 TDLine2P:3 TDPlaneNPoint:1 TDPoint:4 TDPointOnTrace:1 TDPointTranslate:4 TDText:1"},
    {"positive_angle", "TD3X:1 TD3Y:1 TDAminateCtrl:1 TDAxe:1 TDCircle1P:1 TDLine2P:2 TDPoint:1 TDPointCaculate:1 TDText:1 TDVar:1"},
    {"pyramid_and_frustum", "TDLine2P:12 TDPlaneNPoint:9 TDPoint:5 TDPointOnLine:4 TDText:1"},
    {"rectangle_turnover", "TDAminateCtrl:1 TDAminateRotate:1 TDLine2P:5 TDPlaneNPoint:1 TDPoint:6 TDText:1"},
    {"segment_sweeps_face", "TDAminateCtrl:1 TDAminateMove:1 TDLine2P:1 TDPoint:4 TDText:1"},
    {"sine", "TD2Curve:1 TD3X:1 TD3Y:1 TDAxe:1 TDText:1"},
    {"sine_type", "TD2Curve:2 TD3X:1 TD3Y:1 TDAminateCtrl:1 TDAxe:1 TDText:1 TDVar:3"},
    {"sphere_formation", "TDAminateCtrl:1 TDAminateRotate:1 TDAminateRotateCube:1 TDCircle1P:1 TDLine2P:1 TDPoint:3 TDRotateCubeByTrace:1 TDText:1"},
    {"spring_oscillator", "TDAminateCtrl:1 TDLine2P:2 TDPlaneNPoint:1 TDPoint:5 TDPointCaculate:1 TDPointTranslate:4 TDSpring:1 TDText:1 TDVar:1"},
    {"tangent", "TD2Curve:1 TD3X:1 TD3Y:1 TDAxe:1 TDText:1"},
    {"three_perpendiculars", "TDAng:1 TDLine2P:4 TDPlaneNPoint:1 TDPoint:7 TDPointChuiZuToFace:1 TDPointChuiZuToLine:1 TDText:1"},
    {"torus_formation", "TDAminateCtrl:1 TDAminateRotate:1 TDAminateRotateCube:1 TDCircle1P:1 TDLine2P:1 TDPoint:3 TDRotateCubeByTrace:1 TDText:1"},
};

// Class name -> count of the page's objects of exactly that class, as "Class:count ..." text.
QString ObjectCounts(const TPage& Page)
{
  // QMap iterates in key order, so the text is sorted by class name and can be compared directly
  // with ExpectedObjects. A page with 8 points, 12 segments, 6 faces and a text gives "TDLine2P:12
  // TDPlaneNPoint:6 TDPoint:8 TDText:1", the value for cube.
  QMap<QString, int> Counts;
  // A class met for the first time starts from 0, because operator[] inserts a zero count.
  for (const TShapeObj* Obj : Page.Objects())
    ++Counts[Obj->ClassName()];
  QStringList Parts;
  for (auto I = Counts.cbegin(); I != Counts.cend(); ++I)
    Parts.append(I.key() + QLatin1Char(':') + QString::number(I.value()));
  return Parts.join(QLatin1Char(' '));
}

// The file of the entry Name in Tab.
QString FileOf(const QString& Tab, const QString& Name)
{
  // Tab and name must both match. With no match the result is an empty string, which the callers
  // reject before using it.
  for (const TExampleEntry& Entry : Examples::Entries())
    if (QString::fromUtf8(Entry.Tab) == Tab && QString::fromUtf8(Entry.Name) == Name)
      return QString::fromLatin1(Entry.File);
  return {};
}

// Keeps events running until Done holds or 20 seconds have passed. A timeout is not reported, so
// the caller has to assert the condition again afterwards.
void WaitUntil(const std::function<bool()>& Done)
{
  QElapsedTimer Waited;
  Waited.start();
  while (!Done() && Waited.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

// Records the addresses the desktop would open in a browser.
class TUrlRecorder : public QObject {
  Q_OBJECT
public:
  QList<QUrl> Opened;
public slots:
  // QDesktopServices calls this slot by its name, which is why the class needs Q_OBJECT and the
  // moc include at the end.
  void Open(const QUrl& Url) { Opened.append(Url); }
};

// Adds to the board fixture the ways to open the built-in library, to click entries of either
// library as a user would, and to build a small database for the database library.
class ExampleLibraryTest : public BoardToolsTest {
protected:
  void TearDown() override
  {
    // The library was constructed with the window, so it goes before the base class tears down.
    // When no library is open the pointer is null and nothing happens.
    delete ExampleForm2;
    BoardToolsTest::TearDown();
  }

  TScriptedMainForm& OpenLibrary()
  {
    // The cast relies on OpenBoard making a TScriptedMainForm; the tests need its Asked and
    // Answers.
    auto& W = static_cast<TScriptedMainForm&>(OpenBoard());
    EXPECT_TRUE(W.Action("ExampleLibN")->isEnabled());
    W.Action("ExampleLibN")->trigger();
    // An ASSERT cannot be used here, since it returns without a value and this method returns a
    // reference.
    EXPECT_TRUE(ExampleForm && ExampleForm->isVisible());
    return W;
  }

  // A click on row Row of the editor of tab Tab, as the user makes it.
  void ChooseRow(int Tab, int Row)
  {
    // The tab has to be in front and the row scrolled into view first, or the click would land on
    // a place where the row is not shown.
    ExampleForm->PageControl1->setCurrentIndex(Tab);
    QTableWidget* Editor = ExampleForm->ValueListEditors.at(Tab);
    Editor->scrollToItem(Editor->item(Row, 0));
    ClickWidget(Editor->viewport(), Editor->visualItemRect(Editor->item(Row, 0)).center());
  }

  void ClickTile(TExampleForm2* Library, int Row)
  {
    QListWidget* Grid = Library->DBCtrlGrid1;
    // visualItemRect is relative to the viewport and changes with scrolling, so the scroll comes
    // before the rectangle is asked for.
    Grid->scrollToItem(Grid->item(Row));
    ClickWidget(Grid->viewport(), Grid->visualItemRect(Grid->item(Row)).center());
  }

  // A database of its own in the test's folder: (category, category order, order in it, title)
  // rows, each holding Contents.
  QString MakeDatabase(const QList<std::tuple<QString, int, int, QString>>& Rows, const QByteArray& Contents)
  {
    // The ending is only a name: the file is an SQLite database.
    const QString File = Settings.path() + QStringLiteral("/mathres.dll");
    {
      // The database handle and the query live in this block so that both are gone before
      // removeDatabase, which warns about a connection still in use.
      QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
      Db.setDatabaseName(File);
      EXPECT_TRUE(Db.open());
      QSqlQuery Query(Db);
      EXPECT_TRUE(Query.exec(QStringLiteral("CREATE TABLE kejianlist (Category2 TEXT, CategoryID2 INTEGER, Xuhao "
                                            "INTEGER, CommonName2 TEXT, Graphic BLOB, contents TEXT)")));
      // One transaction around all the inserts spares a separate commit for each row; one test
      // writes 120 of them.
      Db.transaction();
      for (const auto& [Category, Id, Xuhao, Title] : Rows) {
        Query.prepare(QStringLiteral("INSERT INTO kejianlist VALUES (?, ?, ?, ?, ?, ?)"));
        // The values follow the column order of the table. The picture stays empty, and the
        // contents are stored as text, not as a blob.
        for (const QVariant& V : {QVariant(Category), QVariant(Id), QVariant(Xuhao), QVariant(Title),
                                  QVariant(QByteArray()), QVariant(QString::fromLatin1(Contents))})
          Query.addBindValue(V);
        EXPECT_TRUE(Query.exec());
      }
      Db.commit();
    }
    // This also frees the connection name for the next call.
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
    return File;
  }
};

TEST_F(ExampleLibraryTest, TheLibraryHasItsSevenTabsAndTheEntriesOfEach)
{
  OpenLibrary();
  EXPECT_EQ(ExampleForm->windowTitle(), "课件库");
  EXPECT_EQ(ExampleForm->StatusBar1->currentMessage(), "课件内容将持续增加...");
  QStringList Tabs;
  for (int I = 0; I < ExampleForm->PageControl1->count(); ++I)
    Tabs.append(ExampleForm->PageControl1->tabText(I));
  EXPECT_EQ(Tabs, QStringList({"初中代数", "初中几何", "高中代数三角", "高中几何", "其它", "组件", "升级课件库"}));
  // Row counts of the first six tabs. The seventh, index 6, has the upgrade button and is left out
  // of the loop.
  const int Rows[] = {2, 4, 13, 13, 4, 8};
  for (int Tab = 0; Tab < 6; ++Tab) {
    QTableWidget* Editor = ExampleForm->ValueListEditors.at(Tab);
    EXPECT_EQ(Editor->rowCount(), Rows[Tab]) << Tab;
    EXPECT_EQ(Editor->horizontalHeaderItem(0)->text(), Tab == 5 ? "组件" : "例子");
    EXPECT_EQ(Editor->horizontalHeaderItem(1)->text(), "值");
    EXPECT_GE(Editor->columnWidth(0), ExampleForm->width());  // the document texts stay out of view
  }
  // The last rows are looked at, index 12 of 13 and 7 of 8, so the order of the entries is checked
  // as well as their number.
  EXPECT_EQ(ExampleForm->ValueListEditors.at(2)->item(12, 0)->text(), "角概念推广(负角)");
  EXPECT_EQ(ExampleForm->ValueListEditors.at(5)->item(7, 0)->text(), "球体");
}

// Every entry, chosen by a click: it opens without a message and holds the objects of its
// document; one that needs kinds not built yet says so and leaves the page as it was.
TEST_F(ExampleLibraryTest, EveryEntryOpensItsDocument)
{
  TScriptedMainForm& W = OpenLibrary();
  for (int Tab = 0; Tab < 6; ++Tab) {
    QTableWidget* Editor = ExampleForm->ValueListEditors.at(Tab);
    for (int Row = 0; Row < Editor->rowCount(); ++Row) {
      const QString File = FileOf(ExampleForm->PageControl1->tabText(Tab), Editor->item(Row, 0)->text());
      SCOPED_TRACE(File.toStdString());
      // Asserted first because value() would return an empty text for an unknown file, and the
      // failure would look like a wrong page.
      ASSERT_TRUE(ExpectedObjects.contains(File));
      const QByteArray Packed = Examples::Document(File);
      ASSERT_FALSE(Packed.isEmpty());
      // The list of questions grows over the passes, so it is emptied to show only what this click
      // asks.
      W.Asked.clear();
      ChooseRow(Tab, Row);
      EXPECT_TRUE(W.Asked.isEmpty()) << W.Asked.value(0).Text.toStdString();
      EXPECT_EQ(ObjectCounts(*CurrentPage), ExpectedObjects.value(File));
      // An unmodified page is also what lets the next entry of the loop open without a question
      // about saving.
      EXPECT_FALSE(CurrentPage->Modified);
      EXPECT_TRUE(CurrentPage->FileName.isEmpty());
      EXPECT_TRUE(ExampleForm->isVisible());  // the library stays open
    }
  }
}

// A built-in example is a new document: a later save asks for a name instead of overwriting the
// file opened before, undo never leaves it, and unsaved work is offered for saving first.
TEST_F(ExampleLibraryTest, AnExampleIsANewDocumentAndUnsavedWorkIsOfferedForSaving)
{
  TScriptedMainForm& W = OpenLibrary();
  CurrentPage->AddObject(TDPoint::CreateAt("A", 1, 1, 0, {}));
  // Set by hand, as if the page had been opened from this file.
  CurrentPage->FileName = Settings.path() + "/mine.vxl";
  ASSERT_TRUE(CurrentPage->Modified);

  // The answer has to be queued before the click, because the question is asked while the click is
  // being handled.
  W.Answers.enqueue(TMessageAnswer::Cancel);
  ChooseRow(0, 0);
  ASSERT_EQ(W.Asked.size(), 1);
  EXPECT_EQ(W.Asked[0].Text, "是否保存当前项目？");
  EXPECT_EQ(CurrentPage->Count(), 1);  // cancelled: the work stays

  W.Asked.clear();
  W.Answers.enqueue(TMessageAnswer::No);
  ChooseRow(0, 0);
  EXPECT_EQ(W.Asked.size(), 1);
  EXPECT_EQ(ObjectCounts(*CurrentPage), ExpectedObjects.value("parabola"));
  EXPECT_TRUE(CurrentPage->FileName.isEmpty());
  // The page now counts as a fresh document: it has no name, no changes and, as the next check
  // shows, nothing to undo.
  EXPECT_FALSE(CurrentPage->Modified);
  EXPECT_FALSE(W.Action("ID_EDIT_Undo")->isEnabled());
}

TEST_F(ExampleLibraryTest, AComponentMergesAfterTheObjectsOfThePageWithItsReferencesOffset)
{
  TScriptedMainForm& W = OpenLibrary();
  // Three points and a segment between the first two make 4 objects, so every index inside the
  // component has to move up by 4 when it is merged.
  for (float X : {-1.0f, 0.0f, 1.0f})
    CurrentPage->AddObject(TDPoint::CreateAt({}, X, 7, 0, {}));
  auto* Own = static_cast<TDLine2P*>(CurrentPage->AddObject(TDLine2P::CreateFromPoints(
      static_cast<TDPoint*>(CurrentPage->Item(0)), static_cast<TDPoint*>(CurrentPage->Item(1)))));
  const int Before = CurrentPage->Count();

  ASSERT_TRUE(ExampleForm->OpenComponent("四棱锥", false));
  EXPECT_TRUE(W.Asked.isEmpty());
  // The 17 objects are 5 points, 8 segments and 4 faces.
  ASSERT_EQ(CurrentPage->Count(), Before + 17);
  EXPECT_EQ(Own->StarPoint.get(), CurrentPage->Item(0));  // the page's own objects are untouched
  // The component: A, B, C, D, the segments AB, BC, CD, DA, then P and PC, PD, PB, PA, the faces.
  auto PointAt = [&](int I) { return static_cast<TDPoint*>(CurrentPage->Item(Before + I)); };
  auto LineAt = [&](int I) { return static_cast<TDLine2P*>(CurrentPage->Item(Before + I)); };
  // The segment AB refers to objects 0 and 1 of its document, which are 4 and 5 on this page.
  // Without the offset it would hang on the page's own points.
  EXPECT_EQ(LineAt(4)->StarPoint.get(), PointAt(0));
  EXPECT_EQ(LineAt(4)->EndPoint.get(), PointAt(1));
  EXPECT_EQ(LineAt(7)->EndPoint.get(), PointAt(0));
  // Here the start is P, number 8 of the component, and the end is C, number 2, so references to
  // later and earlier points are both covered.
  EXPECT_EQ(LineAt(9)->StarPoint.get(), PointAt(8));
  EXPECT_EQ(LineAt(9)->EndPoint.get(), PointAt(2));
  EXPECT_EQ(PointAt(8)->Text, "P");
  // The points keep the coordinates of the component's document; merging shifts references, not
  // positions.
  EXPECT_FLOAT_EQ(PointAt(8)->Position.Y, 4.5f);
  EXPECT_FLOAT_EQ(PointAt(0)->Position.X, -2.5f);
  EXPECT_FLOAT_EQ(PointAt(0)->Position.Z, -2.5f);

  // A key the list lacks: the message, nothing added.
  const int Merged = CurrentPage->Count();
  EXPECT_FALSE(ExampleForm->OpenComponent("五棱锥", false));
  ASSERT_EQ(W.Asked.size(), 1);
  EXPECT_EQ(W.Asked[0].Text, "组件不存在");
  EXPECT_EQ(CurrentPage->Count(), Merged);

  // Into an emptied page.
  W.Asked.clear();
  // With true the objects already on the page are dropped first, so the counts are those of the
  // cylinder alone.
  ASSERT_TRUE(ExampleForm->OpenComponent("圆柱", true));
  EXPECT_TRUE(W.Asked.isEmpty());
  EXPECT_EQ(ObjectCounts(*CurrentPage), ExpectedObjects.value("component_cylinder"));
}

TEST_F(ExampleLibraryTest, EveryComponentIsInTheListUnderItsKey)
{
  OpenLibrary();
  const QMap<QString, QString> Components = {
      {"圆锥", "component_cone"},     {"圆柱", "component_cylinder"},       {"圆台", "component_frustum"},
      {"圆管", "component_tube"},     {"四棱锥", "component_pyramid"},      {"四面体", "component_tetrahedron"},
      {"四棱台", "component_square_frustum"}, {"球体", "component_sphere"}};
  // The value behind each key must equal the stored document byte for byte, as OpenComponent is
  // called with these keys.
  for (auto I = Components.cbegin(); I != Components.cend(); ++I)
    EXPECT_EQ(ExampleForm->ComponentValue(I.key()), Examples::Document(I.value())) << I.key().toStdString();
}

TEST_F(ExampleLibraryTest, TheUpgradeButtonOpensTheLibraryAddress)
{
  OpenLibrary();
  TUrlRecorder Recorder;
  const QUrl Address(Examples::LibraryAddress());
  // Addresses of this scheme now go to the recorder, so no browser starts during the test.
  QDesktopServices::setUrlHandler(Address.scheme(), &Recorder, "Open");
  ExampleForm->PageControl1->setCurrentIndex(6);
  // Lets the page just brought forward be laid out before the middle of its button is worked out.
  QApplication::processEvents();
  ClickWidget(ExampleForm->UpgradeButton, ExampleForm->UpgradeButton->rect().center());
  // Qt keeps only a pointer to the handler, so it is taken out before the recorder leaves scope.
  QDesktopServices::unsetUrlHandler(Address.scheme());
  EXPECT_EQ(Recorder.Opened, QList<QUrl>({Address}));
}

// Every row of the example database the build made: a click on its picture opens its document
// without a message, with the objects of the same document as in the built-in library.
TEST_F(ExampleLibraryTest, EveryRowOfTheExampleDatabaseOpensItsDocument)
{
  auto& W = static_cast<TScriptedMainForm&>(OpenBoard());
  ClickToolButton(W.ToolButton("ExampleBtn"));
  ASSERT_NE(ExampleForm2, nullptr);
  ASSERT_TRUE(ExampleForm2->isVisible());
  EXPECT_TRUE(W.Asked.isEmpty()) << W.Asked.value(0).Text.toStdString();
  ASSERT_GT(ExampleForm2->TabControl1->count(), 0);
  int Opened = 0;
  for (int Tab = 0; Tab < ExampleForm2->TabControl1->count(); ++Tab) {
    // A click on a picture hides the library, so it has to be shown again before the next tab can
    // be clicked.
    ExampleForm2->show();
    const QString Category = ExampleForm2->TabControl1->tabText(Tab);
    ClickWidget(ExampleForm2->TabControl1, ExampleForm2->TabControl1->tabRect(Tab).center());
    ASSERT_EQ(ExampleForm2->TabControl1->currentIndex(), Tab);
    EXPECT_TRUE(ExampleForm2->StatusPanel0->text().startsWith(Category + "【本节"));
    for (int Row = 0; Row < ExampleForm2->DBCtrlGrid1->count(); ++Row) {
      // The category of the database serves as the tab name of the built-in library, which ties
      // each row to an entry and its expected objects.
      const QString File = FileOf(Category, ExampleForm2->DBCtrlGrid1->item(Row)->text());
      SCOPED_TRACE(File.toStdString());
      ASSERT_FALSE(File.isEmpty());
      EXPECT_FALSE(ExampleForm2->DBCtrlGrid1->item(Row)->icon().isNull());  // the board's picture
      // Needed again for each row, since the row before it hid the window.
      ExampleForm2->show();
      W.Asked.clear();
      ClickTile(ExampleForm2, Row);
      EXPECT_TRUE(W.Asked.isEmpty()) << W.Asked.value(0).Text.toStdString();
      EXPECT_EQ(ObjectCounts(*CurrentPage), ExpectedObjects.value(File));
      EXPECT_FALSE(ExampleForm2->isVisible());  // a database row hides the library
      ++Opened;
    }
  }
  const int Complete = int(Examples::Entries().size());  // every entry has its row
  // The loops check only the rows they find; comparing the total with the list of entries reveals
  // rows that are absent.
  EXPECT_EQ(Opened, Complete);
  EXPECT_EQ(ExampleForm2->Total, Complete);
}

// Two kinds of failure: a path where no file exists, and a file that exists but is no database.
// Both must give exactly one message and an empty tab bar.
TEST_F(ExampleLibraryTest, AMissingOrUnreadableDatabaseShowsTheMessageAndNoCategories)
{
  auto& W = static_cast<TScriptedMainForm&>(OpenBoard());
  auto* Library = new TExampleForm2(W, Settings.path() + "/nowhere/mathres.dll");
  Library->show();
  ASSERT_EQ(W.Asked.size(), 1);
  EXPECT_FALSE(W.Asked[0].Text.isEmpty());
  EXPECT_EQ(Library->TabControl1->count(), 0);
  EXPECT_FALSE(QFile::exists(Settings.path() + "/nowhere/mathres.dll"));  // never made
  delete Library;

  W.Asked.clear();
  QFile Garbage(Settings.path() + "/garbage.dll");
  ASSERT_TRUE(Garbage.open(QIODevice::WriteOnly));
  // These bytes have no SQLite header. SQLite looks at the content only when it first reads, so
  // this failure can come later than that of an absent file.
  Garbage.write(QByteArray(4096, 'x'));
  Garbage.close();
  Library = new TExampleForm2(W, Garbage.fileName());
  Library->show();
  EXPECT_EQ(W.Asked.size(), 1);
  EXPECT_EQ(Library->TabControl1->count(), 0);
  delete Library;
}

// Categories in their order, rows in theirs, the counts in the status bar; a category whose name
// holds quotes and an SQL comment is only ever a bound value.
TEST_F(ExampleLibraryTest, CategoriesAndRowsComeInTheirOrderAndAQuotedCategoryIsQueriedSafely)
{
  auto& W = static_cast<TScriptedMainForm&>(OpenBoard());
  // Pasted into the text of a query, this name would end the string early and make the condition
  // true for every row. Bound as a value it matches its own 3 rows.
  const QString Quoted = QStringLiteral("O'Brien \"立体\"' OR '1'='1' --");
  QList<std::tuple<QString, int, int, QString>> Rows;
  // Inserted backwards, from 体7 with order number 7 down to 体1 with 1, so a list in insertion
  // order would fail the check further down.
  for (int I = 0; I < 7; ++I)
    Rows.append({QStringLiteral("立体"), 2, 7 - I, QStringLiteral("体%1").arg(7 - I)});
  // Inserted second but with category number 1, so this category has to become the first tab.
  for (int I = 0; I < 3; ++I)
    Rows.append({Quoted, 1, I + 1, QStringLiteral("引%1").arg(I + 1)});
  for (int I = 0; I < 110; ++I)
    Rows.append({QStringLiteral("平面"), 3, I + 1, QStringLiteral("面%1").arg(I + 1)});
  // The contents start with the marker line and a line break, followed by the packed document that
  // the built-in library uses for cube.
  const QByteArray Contents = QByteArray(PackedMarkLine) + "\r\n" + Examples::Document("cube");
  auto* Library = new TExampleForm2(W, MakeDatabase(Rows, Contents));
  Library->show();
  ASSERT_TRUE(W.Asked.isEmpty()) << W.Asked.value(0).Text.toStdString();
  ASSERT_EQ(Library->TabControl1->count(), 3);
  EXPECT_EQ(Library->TabControl1->tabText(0), Quoted);
  EXPECT_EQ(Library->TabControl1->tabText(1), "立体");
  EXPECT_EQ(Library->TabControl1->tabText(2), "平面");
  ASSERT_EQ(Library->DBCtrlGrid1->count(), 3);
  // 3 rows here, 7 in 立体 and 110 in 平面 give the total of 120; the first number changes with the
  // tab, the second does not.
  EXPECT_EQ(Library->StatusPanel0->text(), Quoted + "【本节3个,共有120课件或模型资源】");

  ClickWidget(Library->TabControl1, Library->TabControl1->tabRect(1).center());
  EXPECT_EQ(Library->StatusPanel0->text(), "立体【本节7个,共有120课件或模型资源】");
  ASSERT_EQ(Library->DBCtrlGrid1->count(), 7);
  for (int I = 0; I < 7; ++I)
    EXPECT_EQ(Library->DBCtrlGrid1->item(I)->text(), QStringLiteral("体%1").arg(I + 1));

  // A click on a picture: the marker line goes, the document opens, the window hides.
  ClickTile(Library, 0);
  EXPECT_TRUE(W.Asked.isEmpty());
  EXPECT_EQ(ObjectCounts(*CurrentPage), ExpectedObjects.value("cube"));
  EXPECT_FALSE(Library->isVisible());

  // Shown again after hiding: the database is not read again. Closed, the window goes.
  const int Queries = Library->QueriesRun;
  // Remembering the number of queries run is how the test can tell a second read from none.
  Library->show();
  EXPECT_EQ(Library->QueriesRun, Queries);
  Library->close();
  // The closed window is deleted through the event loop, so the global pointer is checked only
  // after events have run. The test must not delete Library itself.
  QApplication::processEvents();
  EXPECT_EQ(ExampleForm2, nullptr);
}

TEST_F(ExampleLibraryTest, ARowWithoutContentsOpensNothing)
{
  auto& W = static_cast<TScriptedMainForm&>(OpenBoard());
  // The contents hold the marker line alone, so nothing is left once it is taken off.
  auto* Library = new TExampleForm2(W, MakeDatabase({{QStringLiteral("空"), 1, 1, QStringLiteral("无")}},
                                                    QByteArray(PackedMarkLine) + "\r\n"));
  Library->show();
  // This point makes the page modified. An attempt to open a document would raise the question
  // about saving, so an empty Asked shows that none was begun.
  CurrentPage->AddObject(TDPoint::CreateAt("A", 1, 1, 0, {}));
  ASSERT_EQ(Library->DBCtrlGrid1->count(), 1);
  ClickTile(Library, 0);
  EXPECT_EQ(CurrentPage->Count(), 1);
  EXPECT_TRUE(W.Asked.isEmpty());
  // The library hides only after a row that opened, so here it stays.
  EXPECT_TRUE(Library->isVisible());
  delete Library;
}

// "打开例子" opens the open dialog in the folder "例子" beside the program, which the build fills
// with the example documents.
class TOpenExampleForm : public TScriptedMainForm {
public:
  using TScriptedMainForm::TScriptedMainForm;
  QString AskedFolder;
  // Stands in for the dialog: it notes the folder it was asked to start in and at once returns a
  // document there, so nothing blocks.
  QString ExecuteOpenDialog(const QString&, const QString& InitialFolder) override
  {
    AskedFolder = InitialFolder;
    return InitialFolder + QStringLiteral("/抛物线.vxl");
  }
};

TEST_F(ExampleLibraryTest, OpenExampleOpensADocumentOfTheExamplesFolder)
{
  // The window is set up by hand here because the test needs this subclass, with its own answer to
  // the open dialog.
  Window = std::make_unique<TOpenExampleForm>();
  Window->resize(1024, 768);
  Window->show();
  QApplication::processEvents();
  auto& W = static_cast<TOpenExampleForm&>(*Window);
  const QString Folder = QCoreApplication::applicationDirPath() + QStringLiteral("/例子");
  int Complete = 0;
  for (const TExampleEntry& Entry : Examples::Entries())
    if (QString::fromUtf8(Entry.Tab) != Examples::ComponentTab) {
      EXPECT_TRUE(QFile::exists(Folder + "/" + QString::fromUtf8(Entry.Name) + ".vxl")) << Entry.Name;
      ++Complete;
    }
  // Without this check an empty list of entries would let the loop pass having tested nothing.
  EXPECT_GT(Complete, 0);
  ASSERT_TRUE(W.Action("N1")->isEnabled());
  W.Action("N1")->trigger();
  EXPECT_EQ(W.AskedFolder, Folder);
  EXPECT_TRUE(W.Asked.isEmpty()) << W.Asked.value(0).Text.toStdString();
  EXPECT_EQ(ObjectCounts(*CurrentPage), ExpectedObjects.value("parabola"));
  // Unlike an entry of the library, a document opened from the folder keeps its file name, so a
  // later save goes to that file.
  EXPECT_EQ(CurrentPage->FileName, Folder + QStringLiteral("/抛物线.vxl"));
}

// The program started without a document shows the library; "抛物线" chosen there draws the red
// parabola y = x^2 (its controller starts at a = 1) through (-1, 1), (1, 1) and (2, 4).
TEST_F(ExampleLibraryTest, StartedWithoutADocumentTheLibraryShowsAndTheParabolaDraws)
{
  TMainForm& W = OpenBoard();
  W.activateWindow();
  QApplication::setActiveWindow(&W);
  // FirstActivation turns false once the window has been activated. The library may become visible
  // only later, so that is waited for separately.
  WaitUntil([] { return !FirstActivation; });
  ASSERT_FALSE(FirstActivation);
  ASSERT_NE(ExampleForm, nullptr);
  WaitUntil([] { return ExampleForm->isVisible(); });
  ASSERT_TRUE(ExampleForm->isVisible());

  ASSERT_EQ(ExampleForm->ValueListEditors.at(0)->item(0, 0)->text(), "抛物线");
  ChooseRow(0, 0);
  auto* Board = static_cast<TGLSceneViewerWidget*>(W.Board());
  // The framebuffer is read directly and brought to a format without alpha, so the colours can be
  // compared as plain RGB.
  const QImage Image = Board->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  QDir().mkpath(VEXLOR_TEST_OUTPUT_DIR);
  Image.save(QString(VEXLOR_TEST_OUTPUT_DIR) + "/example_parabola.png");
  const QColor Red(255, 0, 0);
  // Each x is paired with its square, giving the points (-1, 1), (1, 1) and (2, 4). Around each,
  // more than 3 of the 81 pixels must be close to red.
  for (float X : {-1.0f, 1.0f, 2.0f}) {
    const QPoint At = PixelOf(VectorMake(X, X * X, 0));
    EXPECT_GT(CountNear(Image, QRect(At - QPoint(4, 4), QSize(9, 9)), Red, 90), 3) << X;
  }
  // Nothing red off the curve.
  EXPECT_EQ(CountNear(Image, QRect(PixelOf(VectorMake(1, 3, 0)) - QPoint(4, 4), QSize(9, 9)), Red, 90), 0);
}

#include "library_test.moc"

// The database library: the example database "mathres.dll" beside the program (an SQLite file
// with the table kejianlist), its categories as tabs, the documents of the chosen category as a
// grid of pictures with titles, the counts in the status bar. A click on a picture opens its
// document in place of the open one and hides the window.
//
// The database is read only, once per window (at its first show); every query text is fixed and
// the category goes in as a bound parameter. Closing the window frees it: the next use makes and
// connects a new one (ExampleForm2, KejianKuNClick).
#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;
class QStatusBar;
class QTabBar;
class TExampleForm2;
class TMainForm;

extern TExampleForm2* ExampleForm2;

class TExampleForm2 : public QWidget {
  Q_OBJECT

public:
  // DatabaseFile: the database to read ('' : "mathres.dll" in the program's folder).
  explicit TExampleForm2(TMainForm& Owner, const QString& DatabaseFile = QString());
  ~TExampleForm2() override;

  QTabBar* TabControl1 = nullptr;
  QListWidget* DBCtrlGrid1 = nullptr;  // one tile per row of the category: picture and title
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel0 = nullptr;      // the counts
  QString DatabaseFile;
  int Total = 0;          // rows of the whole library
  int QueriesRun = 0;     // queries sent to the database, for the tests

  // One row of the category shown: what a tile shows and the document behind it.
  struct TRow {
    QString Title;
    QByteArray Graphic;
    QByteArray Contents;
  };
  QList<TRow> Rows;

  // Reads the rows of Category into the grid; the status panel gives the counts.
  void ShowCategory(const QString& Category);
  // The picture of row Row clicked: its document opens, the window hides.
  void DBImage1Click(int Row);

protected:
  void showEvent(QShowEvent* Event) override;    // FormShow
  void closeEvent(QCloseEvent* Event) override;  // FormClose
  void resizeEvent(QResizeEvent* Event) override;

private:
  TMainForm& Owner;
  QString ConnectionName;
  bool CategoriesRead = false;
  void FormShow();
  void FormResize();
  // The connection, opened at the first call; false with the platform's message when it fails.
  bool Connect();
  void ShowError(const QString& Text);
};

// "课件库" of ExampleBtn: the database library, made when there is none, shown.
void KejianKuNClick(TMainForm& Owner);

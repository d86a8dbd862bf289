// Start-up, close with the save question, the page's removal notice, the skin and the sinks.
#include "ui_support.h"

#include "model/History.h"
#include "model/ShapeObj.h"
#include "model/kinds/panels.h"
#include "model/kinds/points.h"
#include "ui/PreloadForm.h"

#include <QAction>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

TEST_F(MainWindowTest, TheFirstShowMakesThePageInSpaceModeAndSwitchesToPlaneMode)
{
  // The window is built directly and not through Open(), because the state between construction
  // and the first show is checked: MainForm is set but there is no page yet.
  TMainForm W;
  EXPECT_EQ(MainForm, &W);
  EXPECT_EQ(CurrentPage, nullptr);
  EXPECT_EQ(W.windowTitle(), "Vexlor");
  W.show();
  QApplication::processEvents();
  ASSERT_NE(CurrentPage, nullptr);
  EXPECT_EQ(CurrentPage->Scene, &W.GLScene1);
  EXPECT_EQ(CurrentPage->Viewer, &W.GLSceneViewer1);
  EXPECT_EQ(CurrentPage->D2D3, 2);
  EXPECT_TRUE(CurrentPage->Opened);
  // Showing the window again (as changing its frame does) makes no second page.
  TPage* First = CurrentPage;
  W.hide();
  W.show();
  QApplication::processEvents();
  EXPECT_EQ(CurrentPage, First);
}

TEST_F(MainWindowTest, ControlsFollowWhetherThePageIsOpen)
{
  TMainForm& W = Open();
  // Empty commands are wired so that a missing command cannot be the reason these items are
  // disabled later; what remains is the page's state.
  W.WireCommand("ID_FILE_SAVEAS", [] {});
  W.WireCommand("FillFaceBtn", [] {});
  W.UpdateControls(nullptr);
  EXPECT_TRUE(W.Action("ID_FILE_SAVEAS")->isEnabled());
  EXPECT_TRUE(W.Action("FillFaceBtn")->isEnabled());
  EXPECT_TRUE(W.Action("SelectBtn")->isEnabled());
  // The page object stays and only its flag changes. The actions are checked after UpdateControls,
  // which reads the flag again.
  CurrentPage->Opened = false;
  W.UpdateControls(nullptr);
  EXPECT_FALSE(W.Action("ID_FILE_SAVEAS")->isEnabled());
  EXPECT_FALSE(W.Action("FillFaceBtn")->isEnabled());
  EXPECT_FALSE(W.Action("SelectBtn")->isEnabled());
  EXPECT_FALSE(W.Menu("DeveloperMenu")->menuAction()->isVisible());
}

TEST_F(MainWindowTest, ClosingAnUnchangedDocumentAsksNothing)
{
  TScriptedMainForm& W = Open();
  EXPECT_TRUE(W.close());
  EXPECT_TRUE(W.Asked.isEmpty());
  EXPECT_EQ(CurrentPage, nullptr);  // freed on the way out
}

TEST_F(MainWindowTest, CloseAsksToSaveAChangedDocument)
{
  // Each row pairs the answer to the save question with the save dialog's answer, and states
  // whether the window closes and whether the page outlives close().
  struct TCase {
    TMessageAnswer Answer;
    const char* SaveAs;  // the save dialog's answer; empty: cancelled
    bool Closed;
    bool PageKept;
  };
  // "No" closes the window but leaves the page until the window itself is destroyed, while a
  // completed save frees the page during close(). A cancelled file dialog behaves like Cancel: the
  // window stays open with its page.
  const TCase Cases[] = {
      {TMessageAnswer::Cancel, "", false, true},
      {TMessageAnswer::No, "", true, true},
      {TMessageAnswer::Yes, "", false, true},  // the save is cancelled: the answer turns into Cancel
      {TMessageAnswer::Yes, "保存.vxl", true, false},  // saved, the page freed, closed
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.SaveAs);
    TScriptedMainForm& W = Open();
    CurrentPage->Modified = true;
    // Answers and file names have to be queued before close(), since the questions are asked
    // inside that call.
    W.Answers.enqueue(C.Answer);
    // An empty SaveAs becomes a null string and queues no name, which the scripted dialog then
    // treats as cancelled.
    const QString SaveAs = *C.SaveAs ? Settings.path() + "/" + QString::fromUtf8(C.SaveAs) : QString();
    if (!SaveAs.isEmpty())
      W.SaveFileNames.enqueue(SaveAs);
    EXPECT_EQ(W.close(), C.Closed);
    if (!SaveAs.isEmpty())
      EXPECT_TRUE(QFileInfo(SaveAs).isFile());
    // One question is expected in every row, so a cancelled file dialog must not lead to a second
    // prompt.
    ASSERT_EQ(W.Asked.size(), 1);
    EXPECT_EQ(W.Asked[0].Text, "是否保存当前项目？");
    EXPECT_EQ(W.Asked[0].Buttons, TMessageButtons::YesNoCancel);
    EXPECT_EQ(CurrentPage != nullptr, C.PageKept);
    EXPECT_EQ(W.isVisible(), !C.Closed);
    // Destroying the window frees a page that was kept, so the next row starts without one
    // whichever way this row ended.
    Window.reset();
    EXPECT_EQ(CurrentPage, nullptr);
  }
}

TEST_F(MainWindowTest, TheRemovalNoticeDropsTheObjectsTheWindowHolds)
{
  TMainForm& W = Open();
  auto* Kept = CurrentPage->AddObject(new T3DObj);
  auto* Gone = CurrentPage->AddObject(new T3DObj);
  W.CurrentObject = Kept;
  W.HoverObject = Gone;
  W.PreviousHover = Gone;
  // This hit is the window's own line object and not part of Gone, yet it is expected to be
  // dropped as well: a removal clears the last pick altogether.
  W.LastPickHit = W.GLLinesPublic;
  W.SelectedByClick = {Gone, Kept};
  Gone->SetSelected(true);
  CurrentPage->DeleteSelected();
  EXPECT_EQ(W.CurrentObject, Kept);
  EXPECT_EQ(W.HoverObject, nullptr);
  EXPECT_EQ(W.PreviousHover, nullptr);
  EXPECT_EQ(W.LastPickHit, nullptr);
  // Only the removed object leaves the list; the other selected one stays in it.
  EXPECT_EQ(W.SelectedByClick, QList<TShapeObj*>({Kept}));
  // Clearing the page must let go of held objects just as deleting the selection does.
  CurrentPage->ClearAll();
  EXPECT_EQ(W.CurrentObject, nullptr);
}

TEST_F(MainWindowTest, TheRemovalNoticeDropsTheToolPoints)
{
  TMainForm& W = Open();
  auto* A = static_cast<TDPoint*>(CurrentPage->AddObject(new TDPoint));
  auto* B = static_cast<TDPoint*>(CurrentPage->AddObject(new TDPoint));
  W.FirstToolPoint = A;
  W.SecondToolPoint = B;
  A->SetSelected(true);
  CurrentPage->DeleteSelected();
  EXPECT_EQ(W.FirstToolPoint, nullptr);
  // The two tool points are released one by one: removing A must not disturb B, which is still on
  // the page.
  EXPECT_EQ(W.SecondToolPoint, B);
  CurrentPage->ClearAll();
  EXPECT_EQ(W.SecondToolPoint, nullptr);
}

TEST_F(MainWindowTest, TheSkinSwitchIsKeptInTheIniFile)
{
  {
    TMainForm& W = Open();
    EXPECT_TRUE(W.SkinActive());
    EXPECT_FALSE(W.styleSheet().isEmpty());
    W.Action("noUseSkinN")->trigger();
    EXPECT_TRUE(W.Action("noUseSkinN")->isChecked());
    EXPECT_FALSE(W.SkinActive());
    EXPECT_TRUE(W.styleSheet().isEmpty());
    // The first window is destroyed before the stored values are read and before Open() makes the
    // second one, so nothing below depends on its live state.
    Window.reset();
  }
  QSettings Stored(QSettings::IniFormat, QSettings::UserScope, "Vexlor", "Vexlor");
  // The two keys are opposites: the checked item means "no skin", so Checked is true exactly when
  // Active is false.
  EXPECT_TRUE(Stored.value("MainForm/noUseSkinN.Checked").toBool());
  EXPECT_FALSE(Stored.value("MainForm/SkinData1.Active").toBool());

  // The second window has to start from the stored choice without any click. Triggering the item
  // once more then brings the skin and its style sheet back.
  TMainForm& Again = Open();
  EXPECT_TRUE(Again.Action("noUseSkinN")->isChecked());
  EXPECT_FALSE(Again.SkinActive());
  Again.Action("noUseSkinN")->trigger();
  EXPECT_TRUE(Again.SkinActive());
  EXPECT_FALSE(Again.styleSheet().isEmpty());
}

TEST_F(MainWindowTest, SinksFillTheWindow)
{
  TMainForm& W = Open();
  W.SetCaption("Vexlor 1.0.0.1 - 图形.vxl");
  EXPECT_EQ(W.windowTitle(), "Vexlor 1.0.0.1 - 图形.vxl");
  EXPECT_EQ(W.Caption, "Vexlor 1.0.0.1 - 图形.vxl");

  // The sink has to keep two things in step: the action the user sees and the Enabled field of the
  // same name.
  W.WireCommand("ID_EDIT_Undo", [] {});
  W.SetUndoEnabled(false);
  EXPECT_FALSE(W.Action("ID_EDIT_Undo")->isEnabled());
  EXPECT_FALSE(W.ID_EDIT_Undo.Enabled);
  W.SetUndoEnabled(true);
  EXPECT_TRUE(W.Action("ID_EDIT_Undo")->isEnabled());
  W.SetRedoEnabled(true);
  EXPECT_TRUE(W.Action("ID_EDIT_REDO")->isEnabled());
  EXPECT_TRUE(W.ID_EDIT_REDO.Enabled);
  W.SetRedoEnabled(false);
  EXPECT_FALSE(W.Action("ID_EDIT_REDO")->isEnabled());
}

TEST_F(MainWindowTest, RecentFilesAreTheLastSixInTheFileMenu)
{
  TMainForm& W = Open();
  for (int I = 1; I <= 7; ++I)
    W.AddRecentFile(QStringLiteral("/docs/图%1.vxl").arg(I));
  // Adding 1 to 7 leaves 7, 6, 5, 4, 3, 2, since the list holds six and the oldest drops out.
  // Adding 5 again moves it to the front without a duplicate: 5, 7, 6, 4, 3, 2.
  W.AddRecentFile("/docs/图5.vxl");
  QStringList Entries;
  for (QAction* A : W.Menu("FileMenu")->actions())
    if (A->objectName().startsWith("MRUManager1_"))
      Entries.append(A->text());
  EXPECT_EQ(Entries, QStringList({"&1 /docs/图5.vxl", "&2 /docs/图7.vxl", "&3 /docs/图6.vxl", "&4 /docs/图4.vxl",
                                  "&5 /docs/图3.vxl", "&6 /docs/图2.vxl"}));
  QAction* First = W.findChild<QAction*>("MRUManager1_1");
  ASSERT_NE(First, nullptr);
  EXPECT_TRUE(First->isEnabled());  // the window opens the recent files it lists
  QString Opened;
  W.WireRecentFiles([&](const QString& Name) { Opened = Name; });
  // The action is looked up again by name, so the test does not depend on the earlier pointer
  // surviving the new wiring.
  First = W.findChild<QAction*>("MRUManager1_1");
  ASSERT_NE(First, nullptr);
  First->trigger();
  // The handler receives the bare path, without the "&1 " that the menu text puts in front.
  EXPECT_EQ(Opened, "/docs/图5.vxl");
}

TEST_F(MainWindowTest, TheSplashShowsTheVersionAndClosesOnAClick)
{
  auto* Splash = new TPreloadForm;
  Splash->ShowNow();
  EXPECT_EQ(PreloadForm, Splash);
  EXPECT_EQ(Splash->size(), QSize(482, 302));
  EXPECT_EQ(Splash->windowTitle(), "Vexlor");
  EXPECT_EQ(Splash->VersionLabel->text(), "V" + TMainServices::GetExeVersion());
  EXPECT_EQ(Splash->VersionLabel->pos(), QPoint(397, 6));
  EXPECT_EQ(Splash->LogoPicture->geometry(), QRect(8, 216, 80, 80));
  // A release is sent with no press before it, so the release alone must be enough to close the
  // splash.
  QMouseEvent Release(QEvent::MouseButtonRelease, QPointF(200, 150), QPointF(200, 150), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(Splash->SplashPicture, &Release);
  // The global pointer has to be null as soon as the event returns, before the deferred deletions
  // below are run.
  EXPECT_EQ(PreloadForm, nullptr);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// A space-mode document with one text, saved by the page itself; answers its file name.
QString WriteSpaceDocument(const QString& Folder)
{
  TScriptedMainForm Writer;
  Writer.show();
  QApplication::processEvents();
  // The mode is set before saving because the file must carry it: a new window starts with D2D3 at
  // 2, and the reading test expects 3 from this document.
  Writer.SetDimension(3, true);
  auto* Text = new TDText(40, 50, QStringLiteral("三维"));
  Text->Lines = QStringList({QStringLiteral("三维")});
  CurrentPage->AddObject(Text);
  const QString FileName = Folder + QStringLiteral("/空间.vxl");
  EXPECT_TRUE(CurrentPage->SaveToFile(FileName));
  return FileName;
}

// Lets the window take its first activation. Parallel tests share one X display without a window
// manager, so the focus may go elsewhere: the application is told the window is active as well.
void Activate(TMainForm& W)
{
  W.activateWindow();
  QApplication::setActiveWindow(&W);
  // FirstActivation is cleared by the window's first activation. The loop pumps events in slices
  // of up to 10 ms until that happens, and gives up after 20 seconds so that a lost activation
  // fails and does not hang.
  QElapsedTimer Waited;
  Waited.start();
  while (FirstActivation && Waited.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
  ASSERT_FALSE(FirstActivation);
}

}  // namespace

TEST_F(MainWindowTest, TheDocumentNamedOnTheCommandLineOpensAtTheFirstActivation)
{
  const QString FileName = WriteSpaceDocument(Settings.path());
  // The document is written first, as the name passed to Open() has to be an existing file by the
  // time the window is activated.
  TScriptedMainForm& W = Open({FileName});
  EXPECT_EQ(CurrentPage->Count(), 0);  // not before the activation
  Activate(W);
  ASSERT_EQ(CurrentPage->Count(), 1);
  EXPECT_EQ(CurrentPage->Item(0)->ClassName(), "TDText");
  EXPECT_EQ(CurrentPage->FileName, FileName);
  EXPECT_FALSE(CurrentPage->Modified);
  EXPECT_EQ(CurrentPage->D2D3, 3);
  EXPECT_TRUE(W.IsDown("ConvertD2D3Btn"));  // the view is set up for the document's mode
  EXPECT_EQ(W.GLXYZGrid1->Parts, gpX | gpZ);
  EXPECT_FALSE(W.GLXYZGrid1->Visible);
  EXPECT_EQ(W.RecentFiles, QStringList({FileName}));
  EXPECT_TRUE(W.Asked.isEmpty());

  // Later activations open nothing.
  CurrentPage->ClearAll();
  // The page was emptied just before, so a second load would show up as a count of 1.
  W.FormActivate();
  EXPECT_EQ(CurrentPage->Count(), 0);
}

TEST_F(MainWindowTest, AMissingCommandLineDocumentIsIgnored)
{
  int LibraryShown = 0;
  TScriptedMainForm& W = Open({Settings.path() + "/nirgends.vxl"});
  // The command is wired between opening and activation, because the first activation is the
  // moment at which the library would be shown.
  W.WireCommand("ExampleLibN", [&] { ++LibraryShown; });
  Activate(W);
  EXPECT_EQ(CurrentPage->Count(), 0);
  EXPECT_TRUE(CurrentPage->FileName.isEmpty());
  EXPECT_TRUE(W.Asked.isEmpty());
  // A name on the command line keeps the example library away even when the file does not exist.
  EXPECT_EQ(LibraryShown, 0);
}

TEST_F(MainWindowTest, WithoutACommandLineDocumentTheFirstActivationShowsTheExampleLibrary)
{
  int LibraryShown = 0;
  TScriptedMainForm& W = Open();
  W.WireCommand("ExampleLibN", [&] { ++LibraryShown; });
  Activate(W);
  EXPECT_EQ(LibraryShown, 1);
  // A direct second call shows that the library belongs to the first activation only; the counter
  // stays at 1.
  W.FormActivate();
  EXPECT_EQ(LibraryShown, 1);
}

TEST_F(MainWindowTest, TheWindowMakesTheUndoHistoryAndItsTimer)
{
  TMainForm& W = Open();
  ASSERT_NE(UndoHistory, nullptr);
  EXPECT_TRUE(static_cast<bool>(W.BackupTimer->OnTimer));
  // The history lives as long as the window: it exists once the window is open, and the global
  // pointer is null after the window is destroyed.
  Window.reset();
  EXPECT_EQ(UndoHistory, nullptr);
}

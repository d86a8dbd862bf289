// The file, edit and help commands and the keyboard in the real window: new, open, insert,
// recent files, save, undo and redo, delete and clear, the copy region, and the shortcuts.
#include "tools_support.h"

#include "model/History.h"
#include "model/kinds/pictures.h"
#include "model/kinds/points.h"
#include "ui/Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>

namespace {

// A window whose open dialog answers from a script.
class TFileWindow : public TScriptedMainForm {
public:
  using TScriptedMainForm::TScriptedMainForm;
  QQueue<QString> OpenFileNames;  // empty: the dialog is cancelled
  QStringList OpenFilters, OpenFolders;
  QString ExecuteOpenDialog(const QString& Filter, const QString& InitialFolder) override
  {
    OpenFilters.append(Filter);
    OpenFolders.append(InitialFolder);
    return OpenFileNames.isEmpty() ? QString() : OpenFileNames.dequeue();
  }
};

bool WaitFor(const std::function<bool()>& Condition, int Milliseconds = 20000)
{
  QElapsedTimer Waited;
  Waited.start();
  while (!Condition() && Waited.elapsed() < Milliseconds)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return Condition();
}

}  // namespace

class FileCommandsTest : public BoardToolsTest {
protected:
  // The window shown with its board drawn once.
  TFileWindow& OpenFiles()
  {
    Window = std::make_unique<TFileWindow>();
    Window->resize(1024, 768);
    Window->show();
    auto* Board = static_cast<TGLSceneViewerWidget*>(Window->Board());
    EXPECT_TRUE(WaitFor([&] { return Board->IsRendererReady(); }));
    return static_cast<TFileWindow&>(*Window);
  }

  // A key pressed on the board as the window system delivers it, the window active (test
  // programs side by side on one display without a window manager take the focus from each
  // other, so the application is told as well).
  bool PressOnBoard(int Code, Qt::KeyboardModifiers Keys = Qt::NoModifier)
  {
    if (!Window->isActiveWindow()) {
      Window->activateWindow();
      QApplication::setActiveWindow(Window.get());
      EXPECT_TRUE(WaitFor([&] { return Window->isActiveWindow(); }));
    }
    QKeyEvent Event(QEvent::KeyPress, Code, Keys);
    return QCoreApplication::sendEvent(Window->Board(), &Event);
  }

  QString FileIn(const char* Name) const { return Files.path() + "/" + Name; }
  // A file of the folder holding Bytes; its path.
  QString WriteFile(const char* Name, const QByteArray& Bytes) const
  {
    QFile File(FileIn(Name));
    EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
    return File.fileName();
  }

  QTemporaryDir Files;
};

TEST_F(FileCommandsTest, ANewDocumentAsksOnlyWhenThePageWasChanged)
{
  struct TCase {
    bool Modified;
    TMessageAnswer Answer;
    bool Asked;
    bool Emptied;
  };
  const TCase Cases[] = {
      {true, TMessageAnswer::Cancel, true, false},
      {true, TMessageAnswer::OK, true, true},
      {false, TMessageAnswer::Cancel, false, true},
  };
  TFileWindow& W = OpenFiles();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Modified << " " << int(C.Answer));
    AddPoint(1, 1, 0);
    CurrentPage->Modified = C.Modified;
    W.Asked.clear();
    W.Answers.clear();
    W.Answers.enqueue(C.Answer);
    W.Action("ID_FILE_NEW")->trigger();
    ASSERT_EQ(W.Asked.size(), C.Asked ? 1 : 0);
    if (C.Asked) {
      EXPECT_EQ(W.Asked[0].Text, "新建画板文件？");
      EXPECT_EQ(W.Asked[0].Caption, "新建画板文件？");
      EXPECT_EQ(W.Asked[0].Buttons, TMessageButtons::OKCancel);
    }
    EXPECT_EQ(CurrentPage->Count() == 0, C.Emptied);
    EXPECT_TRUE(CurrentPage->Opened);
    CurrentPage->ClearAll();
  }
}

TEST_F(FileCommandsTest, NewPointSaveReopenFromTheRecentListUndoAndRedo)
{
  TFileWindow& W = OpenFiles();
  W.Action("ID_FILE_NEW")->trigger();
  SetButtonDown(W, "PointBtn", true);
  Click(PixelOf(VectorMake(-2, 1, 0)));
  ASSERT_EQ(CurrentPage->Count(), 1);
  EXPECT_TRUE(CurrentPage->Modified);

  const QString Saved = FileIn("一个点.vxl");
  W.SaveFileNames.enqueue(Saved);
  W.Action("ID_FILE_SAVE")->trigger();
  ASSERT_TRUE(QFile::exists(Saved));
  EXPECT_FALSE(CurrentPage->Modified);
  ASSERT_FALSE(W.RecentFiles.isEmpty());
  EXPECT_EQ(W.RecentFiles.first(), Saved);

  // A second point, then the file from the recent list: No to the save question goes on with the
  // open and drops the change.
  Click(PixelOf(VectorMake(2, -1, 0)));
  ASSERT_EQ(CurrentPage->Count(), 2);
  QAction* Recent = W.findChild<QAction*>("MRUManager1_1");
  ASSERT_NE(Recent, nullptr);
  EXPECT_TRUE(Recent->isEnabled());
  W.Asked.clear();
  W.Answers.clear();
  W.Answers.enqueue(TMessageAnswer::No);
  Recent->trigger();
  ASSERT_EQ(W.Asked.size(), 1);
  EXPECT_EQ(W.Asked[0].Text, "是否保存当前项目？");
  ASSERT_EQ(CurrentPage->Count(), 1);
  EXPECT_EQ(CurrentPage->FileName, Saved);
  EXPECT_FALSE(CurrentPage->Modified);

  // Cancel ends it: the document stays.
  Click(PixelOf(VectorMake(2, -1, 0)));
  ASSERT_EQ(CurrentPage->Count(), 2);
  W.Answers.clear();
  W.Answers.enqueue(TMessageAnswer::Cancel);
  W.findChild<QAction*>("MRUManager1_1")->trigger();
  EXPECT_EQ(CurrentPage->Count(), 2);

  // The added point is in the history once the backup timer has run; Ctrl+Z and Ctrl+Shift+Z.
  ASSERT_TRUE(WaitFor([&] { return W.Action("ID_EDIT_Undo")->isEnabled(); }));
  EXPECT_TRUE(PressOnBoard(Qt::Key_Z, Qt::ControlModifier));
  EXPECT_EQ(CurrentPage->Count(), 1);
  EXPECT_TRUE(W.Action("ID_EDIT_REDO")->isEnabled());
  EXPECT_TRUE(PressOnBoard(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
  EXPECT_EQ(CurrentPage->Count(), 2);
  W.Action("ID_EDIT_Undo")->trigger();
  EXPECT_EQ(CurrentPage->Count(), 1);
  W.Action("ID_EDIT_REDO")->trigger();
  EXPECT_EQ(CurrentPage->Count(), 2);
}

TEST_F(FileCommandsTest, OpenReplacesWithoutAQuestionAndAFileThatFailsKeepsTheDocument)
{
  TFileWindow& W = OpenFiles();
  AddPoint(1, 1, 0);
  const QString Saved = FileIn("a.vxl");
  ASSERT_TRUE(CurrentPage->SaveToFile(Saved));
  AddPoint(2, 2, 0);
  AddPoint(3, 3, 0);
  ASSERT_EQ(CurrentPage->Count(), 3);

  // A missing file: the loader's message, and the three points stay.
  W.OpenFileNames.enqueue(FileIn("missing.vxl"));
  W.Action("ID_FILE_OPEN")->trigger();
  ASSERT_EQ(W.Asked.size(), 1);
  EXPECT_TRUE(W.Asked[0].Text.contains("missing.vxl"));
  EXPECT_EQ(CurrentPage->Count(), 3);
  EXPECT_TRUE(CurrentPage->Opened);
  // A file that is no document.
  W.OpenFileNames.enqueue(WriteFile("broken.vxl", "not a document"));
  W.Action("ID_FILE_OPEN")->trigger();
  EXPECT_EQ(W.Asked.size(), 2);
  EXPECT_EQ(CurrentPage->Count(), 3);

  // A good file replaces the changed document without a question.
  CurrentPage->Modified = true;
  W.Asked.clear();
  W.OpenFileNames.enqueue(Saved);
  W.Action("ID_FILE_OPEN")->trigger();
  EXPECT_TRUE(W.Asked.isEmpty());
  EXPECT_EQ(CurrentPage->Count(), 1);
  EXPECT_EQ(W.RecentFiles.first(), Saved);
  EXPECT_EQ(W.OpenFilters.last(), "Vexlor文件(*.vxl)|*.vxl|所有文件|*.*");

  // The examples folder for "打开例子".
  W.Action("N1")->trigger();
  EXPECT_EQ(W.OpenFolders.last(), QCoreApplication::applicationDirPath() + "/例子");
}

TEST_F(FileCommandsTest, InsertAppendsTheDocumentAndKeepsTheFileName)
{
  TFileWindow& W = OpenFiles();
  AddPoint(1, 1, 0);
  const QString Inserted = FileIn("b.vxl");
  ASSERT_TRUE(CurrentPage->SaveToFile(Inserted));
  W.Action("ID_FILE_NEW")->trigger();
  TDPoint* Kept = AddPoint(-1, -1, 0);
  AddPoint(-2, -2, 0);
  W.OpenFileNames.enqueue(Inserted);
  W.Action("N5")->trigger();
  ASSERT_EQ(CurrentPage->Count(), 3);
  EXPECT_EQ(CurrentPage->Item(0), Kept);
  EXPECT_TRUE(Near(static_cast<TDPoint*>(CurrentPage->Item(2))->Position, VectorMake(1, 1, 0), 1e-5f));
  EXPECT_TRUE(CurrentPage->FileName.isEmpty());
}

TEST_F(FileCommandsTest, DeleteAndClear)
{
  TFileWindow& W = OpenFiles();
  TDPoint* A = AddPoint(1, 1, 0);
  AddPoint(2, 2, 0);
  A->SetSelected(true);
  W.CurrentObject = A;
  EXPECT_TRUE(PressOnBoard(Qt::Key_Delete));
  ASSERT_EQ(CurrentPage->Count(), 1);
  EXPECT_EQ(W.CurrentObject, nullptr);

  // Keys typed into a dialog never reach the window's shortcuts.
  CurrentPage->Item(0)->SetSelected(true);
  QDialog Dialog(&W);
  auto* Field = new QLineEdit("abc", &Dialog);
  Dialog.show();
  QKeyEvent Delete(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QCoreApplication::sendEvent(Field, &Delete);
  EXPECT_EQ(CurrentPage->Count(), 1);
  Dialog.hide();

  struct TCase {
    TMessageAnswer Answer;
    int Left;
  };
  for (TCase C : {TCase{TMessageAnswer::Cancel, 1}, TCase{TMessageAnswer::OK, 0}}) {
    W.Asked.clear();
    W.Answers.clear();
    W.Answers.enqueue(C.Answer);
    W.Action("ID_EDIT_CLEAR")->trigger();
    ASSERT_EQ(W.Asked.size(), 1);
    EXPECT_EQ(W.Asked[0].Text, "确实要清除全部对象？");
    EXPECT_EQ(W.Asked[0].Caption, "清除对象");
    EXPECT_EQ(CurrentPage->Count(), C.Left);
  }
}

TEST_F(FileCommandsTest, CopyRegionPutsAPictureOfTheRegionsSizeOnTheClipboard)
{
  TFileWindow& W = OpenFiles();
  TDPoint* A = AddPoint(0, 0, 0);
  SetButtonDown(W, "SelectBtn", true);
  // The clipboard is the display's: other test programs on it may use it too, so this test
  // writes it once only.
  W.Action("ID_EDIT_COPY_RECT")->trigger();
  EXPECT_TRUE(W.IsDown("ID_EDIT_COPY_RECT"));
  const QPoint At = PixelOf(A->Position);
  Drag(At - QPoint(50, 20), At + QPoint(20, 40));
  EXPECT_FALSE(W.IsDown("ID_EDIT_COPY_RECT"));
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(70, 60));

  // Ctrl+V places the picture with its top left at the last mouse-down position.
  SetButtonDown(W, "SelectBtn", true);
  Click(QPoint(120, 90));
  EXPECT_TRUE(PressOnBoard(Qt::Key_V, Qt::ControlModifier));
  ASSERT_EQ(CurrentPage->Count(), 2);
  auto* Pasted = dynamic_cast<TDImg*>(CurrentPage->Item(1));
  ASSERT_NE(Pasted, nullptr);
  EXPECT_EQ(Pasted->GetLeft(), 120);
  EXPECT_EQ(Pasted->Top, 90);
  EXPECT_EQ(QSize(Pasted->TrueWidth, Pasted->TrueHeight), QSize(70, 60));
  EXPECT_EQ(Pasted->Image().size(), QSize(70, 60));
  EXPECT_EQ(Pasted->Text, "图片1");
}

TEST_F(FileCommandsTest, InsertPictureTakesBitmapsAndSaysWhenAFileIsNoPicture)
{
  TFileWindow& W = OpenFiles();
  QImage Picture(30, 20, QImage::Format_RGB32);
  Picture.fill(Qt::blue);
  const QString Bitmap = FileIn("蓝.bmp");
  ASSERT_TRUE(Picture.save(Bitmap, "BMP"));
  W.OpenFileNames.enqueue(Bitmap);
  W.Action("N6")->trigger();
  EXPECT_EQ(W.OpenFilters.last(), "All(*.jpg;*.jpeg;*.bmp;*.ico)|*.jpg;*.jpeg;*.bmp;*.ico|JPEG Image File (*.jpg)|"
                                  "*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico");
  ASSERT_EQ(CurrentPage->Count(), 1);
  auto* Inserted = dynamic_cast<TDImg*>(CurrentPage->Item(0));
  ASSERT_NE(Inserted, nullptr);
  EXPECT_EQ(Inserted->Picture.ClassName, "TBitmap");
  EXPECT_EQ(QPoint(Inserted->GetLeft(), Inserted->Top), QPoint(100, 100));
  EXPECT_EQ(Inserted->Image().size(), QSize(30, 20));

  W.OpenFileNames.enqueue(WriteFile("kein.jpg", "no picture"));
  W.Action("N6")->trigger();
  ASSERT_EQ(W.Asked.size(), 1);
  EXPECT_TRUE(W.Asked[0].Text.contains("kein.jpg"));
  EXPECT_EQ(CurrentPage->Count(), 1);
}

TEST_F(FileCommandsTest, ViewKeysFlipTheirButtons)
{
  TFileWindow& W = OpenFiles();
  const char* const Buttons[] = {"ZoomInBtn", "ZoomOutBtn", "TurnLeftBtn", "TurnUpBtn", "TurnDownBtn", "TurnRightBtn"};
  for (const char* Name : Buttons)
    if (!W.IsWired(Name))
      W.WireCommand(Name, [] {});
  auto DownButtons = [&] {
    QStringList Down;
    for (const char* Name : Buttons)
      if (W.IsDown(Name))
        Down.append(Name);
    return Down.join(' ');
  };
  struct TStep {
    int Key;
    const char* Down;  // the view buttons down afterwards
  };
  const TStep Steps[] = {
      {Qt::Key_Left, "TurnLeftBtn"},  {Qt::Key_Left, ""},           {Qt::Key_Left, "TurnLeftBtn"},
      {Qt::Key_Right, "TurnRightBtn"}, {Qt::Key_Up, "TurnUpBtn"},    {Qt::Key_Down, "TurnDownBtn"},
      {Qt::Key_PageUp, "ZoomInBtn"},   {Qt::Key_PageDown, "ZoomOutBtn"}, {Qt::Key_Q, "ZoomOutBtn"},
      {Qt::Key_Return, ""},
  };
  for (const TStep& S : Steps) {
    SCOPED_TRACE(S.Key);
    EXPECT_TRUE(PressOnBoard(S.Key));  // consumed, with a meaning or without
    EXPECT_EQ(DownButtons(), S.Down);
  }
  // Esc in the bordered window changes nothing.
  EXPECT_TRUE(PressOnBoard(Qt::Key_Escape));
  EXPECT_FALSE(W.IsFullScreenView());
}

TEST(KeySending, PressKeyTypesIntoTheFieldItself)
{
  QLineEdit Field("abc");
  Field.setCursorPosition(3);
  PressKey(&Field, Qt::Key_Backspace);
  EXPECT_EQ(Field.text(), "ab");
}

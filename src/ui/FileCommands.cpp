// The document commands (new, open, insert, open example, recent files, save, close, quit), the
// undo, redo, delete and clear commands, the help items and the object list.
#include "ui/MainForm.h"

#include "model/History.h"
#include "ui/MenuTables.h"
#include "ui/ObjViewerForm.h"
#include "ui/PreloadForm.h"
#include "ui/ShortCuthelpForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QStatusBar>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The fixed pages of the help items and the contact address of the status bar.
const char* const TutorialPage = "https://vexlor.example.org/tutorial";
const char* const FeedbackPage = "https://vexlor.example.org/feedback";
const char* const HomePage = "https://vexlor.example.org/";
const char* const ContactAddress = "support@vexlor.example.org";
const char* const ContactSubject = "Vexlor 用户反馈";

void OpenPage(const char* Address) { QDesktopServices::openUrl(QUrl(QString::fromLatin1(Address))); }

// A new mail message to the contact address; the subject goes percent-encoded into the address.
void OpenContactMail()
{
  QUrl Mail;
  Mail.setScheme(QStringLiteral("mailto"));
  Mail.setPath(QString::fromLatin1(ContactAddress));
  QUrlQuery Query;
  Query.addQueryItem(QStringLiteral("subject"), QString::fromUtf8(ContactSubject));
  Mail.setQuery(Query);
  QDesktopServices::openUrl(Mail);
}

// A double click on the status bar writes to the maker.
class TStatusBarMail : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override
  {
    if (Event->type() == QEvent::MouseButtonDblClick)
      OpenContactMail();
    return QObject::eventFilter(Watched, Event);
  }
};

}  // namespace

void TMainForm::WireFileCommands()
{
  InstallKeyPreview();
  const std::pair<const char*, void (TMainForm::*)()> Commands[] = {
      {"ID_FILE_NEW", &TMainForm::NewBtnClick},
      {"PopNewN", &TMainForm::NewBtnClick},
      {"ID_FILE_CLOSE", &TMainForm::NewBtnClick},
      {"PopCloseN", &TMainForm::NewBtnClick},
      {"ID_FILE_OPEN", &TMainForm::OpenBtnClick},
      {"N5", &TMainForm::N5Click},
      {"N1", &TMainForm::N1Click},
      {"ID_FILE_SAVE", &TMainForm::SaveBtnClick},
      {"ID_FILE_SAVEAS", &TMainForm::ID_FILE_SAVEASClick},
      {"ID_SYS_QUIT", &TMainForm::ID_SYS_QUITClick},
      {"ID_EDIT_Undo", &TMainForm::ID_EDIT_UndoClick},
      {"PopUndoN", &TMainForm::ID_EDIT_UndoClick},
      {"ID_EDIT_REDO", &TMainForm::ID_EDIT_REDOClick},
      {"PopRedoN", &TMainForm::ID_EDIT_REDOClick},
      {"ID_EDIT_DEL", &TMainForm::ID_EDIT_DELClick},
      {"DeleteObject", &TMainForm::D2DeleteObjectClick},
      {"ID_EDIT_CLEAR", &TMainForm::ID_EDIT_CLEARClick},
      {"ID_EDIT_COPY_RECT", &TMainForm::ID_EDIT_COPY_RECTClick},
      {"PasteN", &TMainForm::PasteNClick},
      {"N6", &TMainForm::N6Click},
      {"ID_HELP_ABOUT", &TMainForm::ID_HELP_ABOUTClick},
      {"ToolButton1", &TMainForm::ID_HELP_ABOUTClick},
      {"ID_HELP_SHOTCUT", &TMainForm::ID_HELP_SHOTCUTClick},
      {"ObjectViewBtn", &TMainForm::ObjectViewBtnClick},
      {"gob1", &TMainForm::gob1Click},
  };
  for (auto [Name, Command] : Commands)
    WireCommand(QString::fromLatin1(Name), [this, Command] { (this->*Command)(); });
  // Undo and redo (also on the board's menu) are enabled by the history alone.
  SetUndoEnabled(ID_EDIT_Undo.Enabled);
  SetRedoEnabled(ID_EDIT_REDO.Enabled);
  const std::pair<const char*, const char*> Pages[] = {
      {"Help_JiaoChen", TutorialPage}, {"Help_Report", FeedbackPage}, {"ID_HELP_VISITWEB", HomePage}};
  for (auto [Name, Address] : Pages)
    WireCommand(QString::fromLatin1(Name), [Address] { OpenPage(Address); });
  WireRecentFiles([this](const QString& Name) { MRUManager1Click(Name); });
  StatusBar1->installEventFilter(new TStatusBarMail(StatusBar1));
}

QString TMainForm::ExecuteOpenDialog(const QString& Filter, const QString& InitialFolder)
{
  return QFileDialog::getOpenFileName(this, QString(), InitialFolder, QtNameFilters(Filter).join(QStringLiteral(";;")));
}

// ---- File ----

void TMainForm::NewBtnClick()
{
  if (!CurrentPage)
    return;
  const QString Question = QStringLiteral("新建画板文件？");
  if (CurrentPage->Modified && MessageBox(Question, Question, TMessageButtons::OKCancel) != TMessageAnswer::OK)
    return;
  CurrentPage->Close();
  CurrentPage->NewDocument();
  UpdateControls(nullptr);
  CurrentPage->RecalcAll();
}

bool TMainForm::OpenDocument(const QString& FileName)
{
  // The loader closes the open document itself once the file has been read; a file it refuses
  // leaves that document as it was, with a message why.
  const bool Loaded = CurrentPage->LoadFromFile(FileName, true);
  if (Loaded) {
    GridNoShowNClick();
    SetDimension(CurrentPage->D2D3, false);
  } else if (IsDown(QStringLiteral("ConvertD2D3Btn")) != CurrentPage->Is3D()) {
    SetDimension(CurrentPage->D2D3, false);  // a load that stopped part way: the view of its mode
  }
  Board()->update();
  UpdatePixelScale();
  CurrentPage->RefreshAll();
  CurrentPage->RecalcAll();
  if (Loaded)
    AddRecentFile(FileName.trimmed());
  return Loaded;
}

void TMainForm::OpenBtnClick()
{
  if (!CurrentPage)
    return;
  const QString FileName = ExecuteOpenDialog(QString::fromUtf8(DocumentFilter), OpenDialog1InitialDir);
  if (!FileName.isEmpty())
    OpenDocument(FileName);
}

void TMainForm::N5Click()
{
  if (!CurrentPage)
    return;
  const QString FileName = ExecuteOpenDialog(QString::fromUtf8(DocumentFilter), OpenDialog1InitialDir);
  if (FileName.isEmpty())
    return;
  CurrentPage->LoadFromFile(FileName, false);
  CurrentPage->RefreshAll();
  CurrentPage->RecalcAll();
  Board()->update();
}

void TMainForm::N1Click()
{
  OpenDialog1InitialDir = QCoreApplication::applicationDirPath() + QStringLiteral("/例子");
  OpenBtnClick();
}

void TMainForm::MRUManager1Click(const QString& RecentName)
{
  if (!CurrentPage)
    return;
  // Yes saves first, No goes on without saving; Cancel (or a save that did not happen) ends it.
  if (CurrentPage->AskSave() == TMessageAnswer::Cancel)
    return;
  UpdateControls(nullptr);
  OpenDocument(RecentName);
}

void TMainForm::SaveBtnClick()
{
  if (CurrentPage)
    CurrentPage->Save();
}

void TMainForm::ID_FILE_SAVEASClick()
{
  if (CurrentPage)
    CurrentPage->SaveAs();
}

void TMainForm::ID_SYS_QUITClick() { close(); }

// ---- Edit ----

void TMainForm::ID_EDIT_UndoClick()
{
  if (UndoHistory)
    UndoHistory->Step(-1);
  Board()->update();
}

void TMainForm::ID_EDIT_REDOClick()
{
  if (UndoHistory)
    UndoHistory->Step(+1);
  Board()->update();
}

void TMainForm::ID_EDIT_DELClick()
{
  if (isActiveWindow())
    Action(QStringLiteral("DeleteObject"))->trigger();
}

void TMainForm::D2DeleteObjectClick()
{
  if (!CurrentPage)
    return;
  if (UndoHistory)
    UndoHistory->Settle();
  CurrentPage->DeleteSelected();
  CurrentObject = nullptr;
  CurrentPage->RefreshAll();
  CurrentPage->RecalcAll();
  if (UndoHistory)
    UndoHistory->Snapshot();
  Board()->update();
}

void TMainForm::ID_EDIT_CLEARClick()
{
  if (!CurrentPage ||
      MessageBox(QStringLiteral("确实要清除全部对象？"), QStringLiteral("清除对象"), TMessageButtons::OKCancel) !=
          TMessageAnswer::OK)
    return;
  // Both sides of the clear are undo steps: undo brings the whole figure back.
  if (UndoHistory)
    UndoHistory->Settle();
  CurrentPage->ClearAll();
  UpdateControls(nullptr);
  CurrentPage->RecalcAll();
  if (UndoHistory)
    UndoHistory->Snapshot();
  Board()->update();
}

void TMainForm::ID_EDIT_COPY_RECTClick() { SetDown(QStringLiteral("ID_EDIT_COPY_RECT"), true); }

// ---- Help ----

void TMainForm::ID_HELP_ABOUTClick()
{
  if (!PreloadForm)
    PreloadForm = new TPreloadForm(this);
  PreloadForm->exec();  // it frees itself when closed
}

void TMainForm::ID_HELP_SHOTCUTClick() { (new TShortCuthelpForm(this))->exec(); }

// ---- Tool windows ----

void TMainForm::ObjectViewBtnClick() { (new TObjViewerForm(this))->exec(); }

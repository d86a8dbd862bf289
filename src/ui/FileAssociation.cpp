// The per-user file association (see FileAssociation.h) and its command.
#include "ui/FileAssociation.h"

#include "ui/MainForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace {

constexpr int ToolTimeout = 15000;  // ms for one run of xdg-mime or a database update

const char* const MimeTypeFileName = "vexlor.xml";

// This is the data folder shared by all of the user's applications, not the program's own, because
// desktop tools look for "applications" and "mime" there.
QString DataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

// Runs Program with Arguments (no shell); true when it ended normally with exit code 0.
bool RunTool(const QString& Program, const QStringList& Arguments, QByteArray* Output = nullptr)
{
  QProcess Tool;
  Tool.start(Program, Arguments);
  // Starting and finishing each get the full ToolTimeout, so one run can hold the caller for up to
  // about 30 seconds.
  if (!Tool.waitForStarted(ToolTimeout) || !Tool.waitForFinished(ToolTimeout)) {
    // A tool that outlasts its time is killed and then waited for, so that no process is still
    // running when the QProcess is destroyed.
    Tool.kill();
    Tool.waitForFinished();
    return false;
  }
  // Output is filled even when the exit code is not 0, but stays untouched when the tool did not
  // start or finish in time.
  if (Output)
    *Output = Tool.readAllStandardOutput();
  return Tool.exitStatus() == QProcess::NormalExit && Tool.exitCode() == 0;
}

// Runs a database update when the tool is installed; its absence is no failure.
void RunUpdateTool(const char* Name, const QString& Folder)
{
  // findExecutable gives an empty string for a tool that is not on the search path. The result of
  // a run is dropped, so a failed update does not fail the registration.
  const QString Program = QStandardPaths::findExecutable(QString::fromLatin1(Name));
  if (!Program.isEmpty())
    RunTool(Program, {Folder});
}

bool WriteTextFile(const QString& Path, const QByteArray& Text)
{
  if (!QDir().mkpath(QFileInfo(Path).absolutePath()))
    return false;
  // QSaveFile writes to a temporary file and replaces Path only in commit(), so a short write
  // leaves the earlier file whole.
  QSaveFile File(Path);
  return File.open(QIODevice::WriteOnly) && File.write(Text) == Text.size() && File.commit();
}

QByteArray MimeTypeXml()
{
  return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                           "  <mime-type type=\"") +
         DocumentMimeType +
         QByteArrayLiteral("\">\n"
                           "    <comment>Vexlor</comment>\n"
                           "    <glob pattern=\"*.vxl\"/>\n"
                           "  </mime-type>\n"
                           "</mime-info>\n");
}

QByteArray DesktopEntry(const QString& ProgramPath)
{
  QString Text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Vexlor\n");
  Text += QStringLiteral("Exec=") + ExecLine(ProgramPath) + QLatin1Char('\n');
  Text += QStringLiteral("MimeType=") + QLatin1String(DocumentMimeType) + QStringLiteral(";\nTerminal=false\n");
  return Text.toUtf8();
}

// The value of the first "Exec=" line of the desktop entry at Path; '' when there is none.
QString StoredExecLine(const QString& Path)
{
  QFile File(Path);
  if (!File.open(QIODevice::ReadOnly))
    return QString();
  // The value starts after the five characters of "Exec=". ExecLine starts with a quote and ends
  // with "%f", so trimming removes nothing that the comparison in IsFileTypeRegistered needs.
  for (const QByteArray& Line : File.readAll().split('\n'))
    if (Line.startsWith("Exec="))
      return QString::fromUtf8(Line.mid(5)).trimmed();
  return QString();
}

}  // namespace

QString QuotedExecArgument(const QString& ProgramPath)
{
  QString Quoted;
  // First pass, the quoting of the argument: $ becomes \$, a backslash becomes two, and % becomes
  // %% so that it is not read as a field code such as %f.
  for (QChar C : ProgramPath) {
    if (C == QLatin1Char('"') || C == QLatin1Char('`') || C == QLatin1Char('$') || C == QLatin1Char('\\'))
      Quoted += QLatin1Char('\\');
    else if (C == QLatin1Char('%'))
      Quoted += QLatin1Char('%');
    Quoted += C;
  }
  // The escapes of string values, which a reader undoes before the quoting.
  QString Value;
  // The second pass must follow the first, since it also doubles the backslashes added there:
  // /opt/a$b becomes /opt/a\$b and then "/opt/a\\$b", while one backslash in the path ends as
  // four.
  for (QChar C : QLatin1Char('"') + Quoted + QLatin1Char('"')) {
    switch (C.unicode()) {
    case '\\': Value += QStringLiteral("\\\\"); break;
    case '\n': Value += QStringLiteral("\\n"); break;
    case '\t': Value += QStringLiteral("\\t"); break;
    case '\r': Value += QStringLiteral("\\r"); break;
    default: Value += C; break;
    }
  }
  return Value;
}

QString ExecLine(const QString& ProgramPath) { return QuotedExecArgument(ProgramPath) + QStringLiteral(" %f"); }

QString DesktopFilePath() { return DataHome() + QStringLiteral("/applications/") + QLatin1String(DesktopFileName); }

bool IsFileTypeRegistered(const QString& ProgramPath)
{
  // The lines are compared in their escaped form, so nothing has to be decoded. A program that has
  // moved no longer matches and counts as unregistered, without a run of xdg-mime.
  if (StoredExecLine(DesktopFilePath()) != ExecLine(ProgramPath))
    return false;
  QByteArray Default;
  return RunTool(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                              QLatin1String(DocumentMimeType)},
                 &Default) &&
         Default.trimmed() == DesktopFileName;
}

bool RegisterFileType(const QString& ProgramPath)
{
  const QString MimeFolder = DataHome() + QStringLiteral("/mime");
  // Both files are written before the databases are updated and the default is set, because those
  // steps refer to them.
  if (!WriteTextFile(MimeFolder + QStringLiteral("/packages/") + QLatin1String(MimeTypeFileName), MimeTypeXml()) ||
      !WriteTextFile(DesktopFilePath(), DesktopEntry(ProgramPath)))
    return false;
  RunUpdateTool("update-mime-database", MimeFolder);
  RunUpdateTool("update-desktop-database", QFileInfo(DesktopFilePath()).absolutePath());
  return RunTool(QStringLiteral("xdg-mime"), {QStringLiteral("default"), QLatin1String(DesktopFileName),
                                              QLatin1String(DocumentMimeType)});
}

void TMainForm::gob1Click()
{
  const QString Program = QCoreApplication::applicationFilePath();
  if (IsFileTypeRegistered(Program))
    return;
  // Registered for this user only: no administrator rights are needed or asked for.
  if (MessageBox(QStringLiteral("是否将Vexlor文件(*.vxl)与本软件的关联？"), QStringLiteral("文件关联"),
                 TMessageButtons::OKCancel) != TMessageAnswer::OK)
    return;
  RegisterFileType(Program);
}

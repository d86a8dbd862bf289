// The file association: the Exec line's quoting, and the registration for the user in a
// temporary XDG home that xdg-mime then answers from.
#include "ui_support.h"

#include "ui/FileAssociation.h"

#include <QAction>
#include <QFile>
#include <QProcess>

// Checks how a program path is quoted for a desktop entry's Exec line, then triggers the
// registration command in a real window. The fixture points the XDG variables at a temporary home
// before a window is opened, so the entry, the MIME package and the answer of xdg-mime all concern
// that home. Scripted answers stand in for the user's reply to the question.
TEST(FileAssociation, TheProgramPathIsOneQuotedArgumentOfTheExecLine)
{
  struct TCase {
    const char* Path;
    const char* Argument;  // as written in the desktop entry
  };
  // Two layers of escaping add up: the Exec quoting puts a backslash before a quote, backslash,
  // dollar or backtick, and the entry's string format doubles each backslash. So a quote gets two
  // backslashes and one backslash becomes four. A percent sign is doubled because a single one
  // starts a field code such as %f.
  const TCase Cases[] = {
      {"/usr/bin/vexlor", R"("/usr/bin/vexlor")"},
      {"/opt/my apps/vexlor", R"("/opt/my apps/vexlor")"},
      {"/opt/a\"b/vexlor", R"("/opt/a\\"b/vexlor")"},
      {"/opt/a\\b/vexlor", R"("/opt/a\\\\b/vexlor")"},
      {"/opt/$HOME`x`/vexlor", R"("/opt/\\$HOME\\`x\\`/vexlor")"},
      {"/opt/100%/vexlor", R"("/opt/100%%/vexlor")"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Path);
    EXPECT_EQ(QuotedExecArgument(QString::fromUtf8(C.Path)), QString::fromUtf8(C.Argument));
  }
  EXPECT_EQ(ExecLine("/usr/bin/vexlor"), R"("/usr/bin/vexlor" %f)");
}

class FileAssociationTest : public MainWindowTest {
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    ASSERT_TRUE(Home.isValid());
    for (const char* Name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      // qgetenv gives an empty value for an unset variable too, so WasSet is kept to tell the two
      // apart on restoring.
      Saved.append({Name, qgetenv(Name), qEnvironmentVariableIsSet(Name)});
    }
    // Child processes inherit these, which is how xdg-mime sees the temporary home.
    qputenv("XDG_DATA_HOME", (Home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (Home.path() + "/config").toUtf8());
  }
  void TearDown() override
  {
    MainWindowTest::TearDown();
    for (const TSaved& S : Saved)
      if (S.WasSet)
        qputenv(S.Name, S.Value);
      else
        qunsetenv(S.Name);
  }

  // What xdg-mime names the default program of the document type.
  static QString QueryDefault()
  {
    QProcess Tool;
    Tool.start("xdg-mime", {"query", "default", DocumentMimeType});
    // False also when the tool could not be started, not just after 15 seconds.
    if (!Tool.waitForFinished(15000))
      return "(no answer)";
    return QString::fromUtf8(Tool.readAllStandardOutput()).trimmed();
  }

  struct TSaved {
    const char* Name;
    QByteArray Value;
    bool WasSet;
  };
  QList<TSaved> Saved;
  QTemporaryDir Home;
};

TEST_F(FileAssociationTest, RegisteringAsksOnceAndMakesOurDesktopEntryTheDefault)
{
  TScriptedMainForm& W = Open();
  W.Answers.enqueue(TMessageAnswer::OK);
  W.Action("gob1")->trigger();
  ASSERT_EQ(W.Asked.size(), 1);
  EXPECT_EQ(W.Asked[0].Text, "是否将Vexlor文件(*.vxl)与本软件的关联？");
  EXPECT_EQ(W.Asked[0].Caption, "文件关联");
  EXPECT_EQ(W.Asked[0].Buttons, TMessageButtons::OKCancel);

  EXPECT_EQ(DesktopFilePath(), Home.path() + "/data/applications/vexlor.desktop");
  QFile Entry(DesktopFilePath());
  ASSERT_TRUE(Entry.open(QIODevice::ReadOnly));
  const QString Text = QString::fromUtf8(Entry.readAll());
  // The newlines on both sides make this match a whole line.
  EXPECT_TRUE(Text.contains("\nExec=" + ExecLine(QCoreApplication::applicationFilePath()) + "\n")) << Text.toStdString();
  EXPECT_TRUE(Text.contains("\nMimeType=application/x-vexlor;\n"));
  QFile MimeType(Home.path() + "/data/mime/packages/vexlor.xml");
  ASSERT_TRUE(MimeType.open(QIODevice::ReadOnly));
  EXPECT_TRUE(MimeType.readAll().contains(R"(<glob pattern="*.vxl"/>)"));
  EXPECT_EQ(QueryDefault(), "vexlor.desktop");
  EXPECT_TRUE(IsFileTypeRegistered(QCoreApplication::applicationFilePath()));

  // Registered already: no second question.
  W.Action("gob1")->trigger();
  // Asked was not cleared, so the count stays at the first question.
  EXPECT_EQ(W.Asked.size(), 1);
  // Another program path is not this registration.
  EXPECT_FALSE(IsFileTypeRegistered("/elsewhere/vexlor"));
}

TEST_F(FileAssociationTest, CancelWritesNothing)
{
  TScriptedMainForm& W = Open();
  W.Answers.enqueue(TMessageAnswer::Cancel);
  W.Action("gob1")->trigger();
  EXPECT_EQ(W.Asked.size(), 1);
  EXPECT_FALSE(QFile::exists(DesktopFilePath()));
  EXPECT_NE(QueryDefault(), "vexlor.desktop");
}

// The real message box and save dialog of the window, answered by a click from a timer.
#include "ui_support.h"

#include "ui/Translations.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QTranslator>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Runs the modal dialogs of the window and checks what they show and what they return. Each test
// first arms WhenModal with a callback and then makes the call that blocks in the dialog; the
// callback reads the dialog and has to end it before the call can return. Calls qualified as
// W.TMainForm:: go past the overrides of TScriptedMainForm. Button texts are sorted before they
// are compared, because the order of buttons in a box depends on the platform.
QStringList ButtonTexts(QMessageBox* Box)
{
  QStringList Texts;
  for (QAbstractButton* Button : Box->buttons())
    Texts.append(Button->text());
  Texts.sort();
  return Texts;
}

// The texts of the buttons of a file dialog, which is then cancelled.
QStringList ButtonsAndReject(QWidget* Modal)
{
  QStringList Texts;
  auto* Dialog = qobject_cast<QFileDialog*>(Modal);
  if (!Dialog)
    return Texts;
  // The labels are read from Qt's own child widgets, so a dialog without them gives an empty list,
  // which the caller rules out with an assertion.
  for (QDialogButtonBox* Box : Dialog->findChildren<QDialogButtonBox*>())
    for (QAbstractButton* Button : Box->buttons())
      Texts.append(Button->text());
  Dialog->reject();
  return Texts;
}

// Some character of Text is a Chinese one.
bool HasChinese(const QString& Text)
{
  // The range is the block of CJK unified ideographs. One such character is enough, so 取消 and
  // 是(&Y) pass while Cancel does not.
  return std::any_of(Text.begin(), Text.end(), [](QChar C) { return C.unicode() >= 0x4E00 && C.unicode() <= 0x9FFF; });
}

}  // namespace

TEST_F(MainWindowTest, MessageBoxesAskInChineseAndAnswerTheButtonPressed)
{
  Window = std::make_unique<TScriptedMainForm>();
  TMainForm& W = *Window;  // the window's own message box, not the script
  struct TCase {
    TMessageButtons Buttons;
    QStringList Texts;
    const char* Press;
    TMessageAnswer Answer;
  };
  const TCase Cases[] = {
      {TMessageButtons::YesNoCancel, {"取消", "否(&N)", "是(&Y)"}, "否(&N)", TMessageAnswer::No},
      {TMessageButtons::YesNoCancel, {"取消", "否(&N)", "是(&Y)"}, "取消", TMessageAnswer::Cancel},
      {TMessageButtons::YesNo, {"否(&N)", "是(&Y)"}, "是(&Y)", TMessageAnswer::Yes},
      {TMessageButtons::OKCancel, {"取消", "确定"}, "确定", TMessageAnswer::OK},
      {TMessageButtons::OK, {"确定"}, "确定", TMessageAnswer::OK},
  };
  for (const TCase& C : Cases) {
    QStringList Seen;
    QString Text, Title;
    WhenModal([&](QWidget* Modal) {
      auto* Box = qobject_cast<QMessageBox*>(Modal);
      // A failed assertion leaves only this callback, not the test around it.
      ASSERT_NE(Box, nullptr);
      Seen = ButtonTexts(Box);
      Text = Box->text();
      Title = Box->windowTitle();
      // The press ends the box, so the texts have to be read before it.
      for (QAbstractButton* Button : Box->buttons())
        if (Button->text() == QString::fromUtf8(C.Press))
          Button->click();
    });
    TMessageAnswer Answer = W.TMainForm::MessageBox("第一行\r\r第二行", "问题", C.Buttons);
    // C is const, so a copy is sorted in the same way as the seen texts.
    QStringList Expected = C.Texts;
    Expected.sort();
    EXPECT_EQ(Seen, Expected);
    EXPECT_EQ(Text, "第一行\n\n第二行");  // carriage returns break the lines
    EXPECT_EQ(Title, "问题");
    EXPECT_EQ(Answer, C.Answer) << C.Press;
  }
}

TEST_F(MainWindowTest, TheSaveDialogOffersTheDocumentFilterAndAddsTheExtension)
{
  Window = std::make_unique<TScriptedMainForm>();
  TMainForm& W = *Window;
  QStringList Filters;
  QString Suffix;
  WhenModal([&](QWidget* Modal) {
    auto* Dialog = qobject_cast<QFileDialog*>(Modal);
    ASSERT_NE(Dialog, nullptr);
    Filters = Dialog->nameFilters();
    Suffix = Dialog->defaultSuffix();
    Dialog->reject();
  });
  // The callback rejected the dialog, and a cancelled dialog gives an empty name.
  EXPECT_EQ(W.TMainForm::ExecuteSaveDialog(Settings.path() + "/未命名.vxl"), QString());
  EXPECT_EQ(Filters, QStringList({"Vexlor文件(*.vxl)", "所有文件 (*)"}));
  EXPECT_EQ(Suffix, "vxl");

  WhenModal([&](QWidget* Modal) {
    auto* Dialog = qobject_cast<QFileDialog*>(Modal);
    ASSERT_NE(Dialog, nullptr);
    Dialog->selectFile(Settings.path() + "/图形");
    // QFileDialog::accept is protected, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(Dialog, "accept");
  });
  // The name was chosen without an extension; the default suffix turns 图形 into 图形.vxl.
  EXPECT_EQ(W.TMainForm::ExecuteSaveDialog(QString()), Settings.path() + "/图形.vxl");
}

TEST_F(MainWindowTest, TheStandardDialogsSpeakChinese)
{
  ASSERT_TRUE(InstallQtTranslations(*qApp)) << "Qt's Chinese translations are not installed";
  EXPECT_TRUE(InstallQtTranslations(*qApp));  // a second call changes nothing
  Window = std::make_unique<TScriptedMainForm>();
  TMainForm& W = *Window;
  QStringList Buttons;
  WhenModal([&](QWidget* Modal) { Buttons = ButtonsAndReject(Modal); });
  W.TMainForm::ExecuteSaveDialog(QString());
  ASSERT_FALSE(Buttons.isEmpty());
  for (const QString& Text : Buttons)
    EXPECT_TRUE(HasChinese(Text)) << Text.toStdString();

  // The open dialog the user opens from the File menu.
  W.show();
  QApplication::processEvents();
  // Texts left from the save dialog would otherwise pass for those of the open dialog.
  Buttons.clear();
  WhenModal([&](QWidget* Modal) { Buttons = ButtonsAndReject(Modal); });
  ASSERT_TRUE(ChooseMenuItem(W, W.Menu("FileMenu"), W.Action("ID_FILE_OPEN")));
  ASSERT_FALSE(Buttons.isEmpty());
  for (const QString& Text : Buttons)
    EXPECT_TRUE(HasChinese(Text)) << Text.toStdString();
  // Destroying a QTranslator also removes it from the application.
  delete qApp->findChild<QTranslator*>(QStringLiteral("QtChineseTranslations"));  // the other tests as they were
}

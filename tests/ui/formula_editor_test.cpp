// The formula editor: the insertion rule as a table, the token and function rules on its state,
// and the window's buttons and menu clicked as a user would.
#include "model/HeadlessServices.h"
#include "model/Page.h"
#include "model/kinds/measures.h"
#include "ui/dialogs/FormulaEditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// InsertAtCaret works on the string it is given and returns the new caret, so each case checks two
// results of one call. "sin(" put at 0 in "ab" gives "sin(ab" and caret 0 + 4 = 4. For "a&&b" the
// text that goes in is "a&b", so the caret moves by 3, not 4.
TEST(InsertAtCaret, InsertsAfterPosAndAnswersTheCaretAfterTheText)
{
  struct TCase {
    const char* Text;
    int Pos;
    const char* S;
    const char* Result;
    int Caret;
  };
  const TCase Cases[] = {
      {"", 0, "x", "x", 1},
      {"ab", 0, "sin(", "sin(ab", 4},
      {"ab", 1, "+", "a+b", 2},
      {"ab", 2, "π", "abπ", 3},
      {"x", 1, "&abs", "xabs", 4},      // a menu caption's "&" is dropped
      {"x", 0, "a&&b", "a&bx", 3},      // only the first one
      {"θ+1", 1, "θ", "θθ+1", 2},       // positions count whole characters
  };
  for (const TCase& Case : Cases) {
    QString Text = QString::fromUtf8(Case.Text);
    EXPECT_EQ(InsertAtCaret(Text, Case.Pos, QString::fromUtf8(Case.S)), Case.Caret) << Case.Text << Case.S;
    EXPECT_EQ(Text, QString::fromUtf8(Case.Result));
  }
}

class FormulaEditorTest : public testing::Test {
protected:
  // Members are built before the constructor body runs, so the address stored in the global
  // CurrentPage already belongs to a finished page.
  FormulaEditorTest() { CurrentPage = &Page; }
  // The order matters: forms are closed first, then their queued deletions run, then the page is
  // emptied, and only then is the global pointer cleared. Services and Page are still alive
  // throughout, because members are destroyed after this body.
  ~FormulaEditorTest() override
  {
    for (QWidget* W : QApplication::topLevelWidgets())
      if (auto* Form = dynamic_cast<TDialogForm*>(W))
        Form->close();
    // No event loop runs between tests, so deletions queued with deleteLater are carried out here
    // and do not reach into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Page.ClearAll();
    CurrentPage = nullptr;
  }
  void Measure(const QString& VarName)
  {
    auto* M = new TDMeasure();
    M->VarName = VarName;
    Page.AddObject(M);
  }

  // Declared before Page, so the services exist before the page is built and outlive it on the way
  // out.
  THeadlessServices Services;
  TPage Page;
};

TEST_F(FormulaEditorTest, TokenRulesInsertOrRefuseWithTheMessage)
{
  // With this measurement on the page, "a1" is a known name in the table below even though it is
  // never the free variable.
  Measure(QStringLiteral("a1"));
  struct TCase {
    const char* FreeVar;
    const char* Caption;
    bool Inserted;
  };
  // A letter passes when it equals the free variable or names a measurement: "t" is taken while
  // the free variable is "t", but "x" is refused there, and "θ" is refused when the free variable
  // is "x". Digits, brackets and operators pass with no free variable at all.
  const TCase Cases[] = {
      {"t", "^", true}, {"t", "π", true}, {"t", "e", true},  {"t", "t", true},  {"", "(", true},
      {"", "7", true},  {"", ".", true},  {"", "/", true},   {"t", "a1", true}, {"t", "x", false},
      {"", "α", false}, {"x", "θ", false},
  };
  for (const TCase& Case : Cases) {
    // The services object is shared by all cases, so it is emptied here and the count of 0 or 1
    // below belongs to this case alone.
    Services.AskedMessages.clear();
    TFormulaEditorState State(Page);
    State.FreeVarName = QString::fromUtf8(Case.FreeVar);
    State.Box = {QStringLiteral("1+"), 2};
    const QString C = QString::fromUtf8(Case.Caption);
    EXPECT_EQ(State.TokenClick(C), Case.Inserted) << Case.Caption;
    EXPECT_EQ(State.Box.Text, Case.Inserted ? QStringLiteral("1+") + C : QStringLiteral("1+")) << Case.Caption;
    // Must stop the test on a wrong count, since the next step reads element 0.
    ASSERT_EQ(Services.AskedMessages.size(), Case.Inserted ? 0 : 1) << Case.Caption;
    if (!Case.Inserted) {
      EXPECT_EQ(Services.AskedMessages[0].Text, QStringLiteral("变量未定义，请变量菜单添加再输入"));
    }
  }
}

TEST_F(FormulaEditorTest, AFunctionItemPutsTheCaretBeforeTheClosingBracket)
{
  TFormulaEditorState State(Page);
  State.FreeVarName = QStringLiteral("x");
  State.FunctionClick(QStringLiteral("sqrt"));
  EXPECT_EQ(State.Box.Text, QStringLiteral("sqrt(x)"));
  // "sqrt(x)" has 7 characters, so caret 6 lies between the "x" and the closing bracket.
  EXPECT_EQ(State.Box.Caret, 6);
  // Without a free variable the brackets stay empty: "sin()" inserted at 2 ends at 7, and the
  // caret steps back by one to 6.
  State.FreeVarName.clear();
  State.Box = {QStringLiteral("2*"), 2};
  State.FunctionClick(QStringLiteral("sin"));
  EXPECT_EQ(State.Box.Text, QStringLiteral("2*sin()"));
  EXPECT_EQ(State.Box.Caret, 6);
  // Backspace takes the character before the caret, here the opening bracket, which shows that
  // Caret is the position edits really use.
  State.Box.Backspace();
  EXPECT_EQ(State.Box.Text, QStringLiteral("2*sin)"));
}

TEST_F(FormulaEditorTest, TheWindowsButtonsActAtTheCaretAndOkWritesBack)
{
  Measure(QStringLiteral("a1"));
  QLineEdit Source;
  Source.setText(QStringLiteral("1+"));
  TFormuBuliderForm* Form = TFormuBuliderForm::Edit(&Source, QStringLiteral("x"), Page);
  ASSERT_EQ(TFormuBuliderForm::Current(), Form);
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("公式编辑"));
  QLineEdit* Box = Form->FormuEdit;
  EXPECT_EQ(Box->text(), QStringLiteral("1+"));
  auto Button = [Form](const QString& Caption) {
    for (QToolButton* B : Form->findChildren<QToolButton*>())
      if (B->text() == Caption)
        return B;
    // The cast gives this return the same type as the one in the loop, which the lambda needs to
    // deduce its result. A caption that is not found yields null.
    return static_cast<QToolButton*>(nullptr);
  };
  Box->setCursorPosition(0);
  QTest::mouseClick(Button(QStringLiteral("π")), Qt::LeftButton);
  EXPECT_EQ(Box->text(), QStringLiteral("π1+"));
  EXPECT_EQ(Box->cursorPosition(), 1);
  Box->end(false);
  QTest::mouseClick(Button(QStringLiteral("α")), Qt::LeftButton);  // no such variable
  EXPECT_EQ(Box->text(), QStringLiteral("π1+"));
  ASSERT_EQ(Services.AskedMessages.size(), 1);
  QMenu* Functions = Form->findChild<QMenu*>(QStringLiteral("fun1"));
  ASSERT_NE(Functions, nullptr);
  // The caret is at 3, after "π1+", so inserting "sqrt(x)" leaves it at 3 + 6 = 9, before the
  // closing bracket.
  for (QAction* Item : Functions->actions())
    if (Item->text() == u"sqrt")
      Item->trigger();  // as the menu does on a click of its item
  EXPECT_EQ(Box->text(), QStringLiteral("π1+sqrt(x)"));
  EXPECT_EQ(Box->cursorPosition(), 9);
  // This button deletes the character before the caret, here the "x" at index 8.
  QTest::mouseClick(Form->findChild<QToolButton*>(QStringLiteral("SpeedButton12")), Qt::LeftButton);
  EXPECT_EQ(Box->text(), QStringLiteral("π1+sqrt()"));
  Box->end(false);
  // A picked measurement goes in at the caret, which ends after it.
  TDialogForm::OfferPick(Page.Item(0));
  EXPECT_EQ(Box->text(), QStringLiteral("π1+sqrt()a1"));
  EXPECT_EQ(Box->cursorPosition(), 11);
  // Every edit so far stayed in the form's own box; the source box changes only when OK is
  // clicked.
  EXPECT_EQ(Source.text(), QStringLiteral("1+"));
  QTest::mouseClick(Form->findChild<QPushButton*>(QStringLiteral("BitBtnOk")), Qt::LeftButton);
  EXPECT_EQ(Source.text(), QStringLiteral("π1+sqrt()a1"));
  EXPECT_EQ(TFormuBuliderForm::Current(), nullptr);
}

TEST_F(FormulaEditorTest, CancelLeavesTheSourceBoxAndAClosedSourceIsNotWritten)
{
  QLineEdit Source;
  Source.setText(QStringLiteral("x"));
  TFormuBuliderForm* Form = TFormuBuliderForm::Edit(&Source, QStringLiteral("x"), Page);
  // The box is made to differ from the source, otherwise a Cancel that wrote back would go
  // unnoticed.
  Form->FormuEdit->setText(QStringLiteral("y"));
  QTest::mouseClick(Form->findChild<QPushButton*>(QStringLiteral("BitBtnCancel")), Qt::LeftButton);
  EXPECT_EQ(Source.text(), QStringLiteral("x"));

  // The editor goes with the window of its box.
  auto* Owner = new QWidget();
  auto* Gone = new QLineEdit(Owner);
  // QPointer turns null when its object is destroyed, so the editor can still be asked about after
  // the owner is deleted.
  QPointer<TFormuBuliderForm> Editor = TFormuBuliderForm::Edit(Gone, QStringLiteral("x"), Page);
  ASSERT_TRUE(Editor->isVisible());
  // No events are processed after this, so the editor has to be gone by the time the delete
  // returns.
  delete Owner;
  EXPECT_TRUE(Editor.isNull());
  EXPECT_EQ(TFormuBuliderForm::Current(), nullptr);
}

}  // namespace

/*
 * Turns clicks on token buttons, function items and board picks into edits of one formula string.
 * The text lives twice: in the FormuEdit widget the user sees and in EditorState.Box, which the
 * insertion rules work on. Token and function handlers therefore run Store, change the box, then
 * Fill, while the backspace button edits the widget directly. Edit seeds the box from another
 * dialog's line edit before showing the form, and OK stores once more and writes the result back
 * there.
 */
#include "ui/dialogs/FormulaEditor.h"

#include "model/Page.h"
#include "model/kinds/measures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// S is a by-value copy, so dropping its "&" leaves the caller's string alone. The caret counts
// what was really inserted: "&sin" at 1 in "ab" gives "asinb" and answers 4. QString::insert pads
// with spaces when Pos lies past the end, which is why TFormulaBox::Insert clamps the caret first.
int InsertAtCaret(QString& Text, int Pos, QString S)
{
  const qsizetype Amp = S.indexOf(u'&');
  if (Amp >= 0)
    S.remove(Amp, 1);
  Text.insert(Pos, S);
  return Pos + static_cast<int>(S.size());
}

void TFormulaBox::Backspace()
{
  // A caret at Text.size() is valid, because the character removed is the one before it: "abc"
  // with caret 3 becomes "ab" with caret 2. At 0 or past the end nothing changes.
  if (Caret <= 0 || Caret > Text.size())
    return;
  Text.remove(Caret - 1, 1);
  --Caret;
}

namespace FormulaTokens {

// The order is also the screen order, since the form lays the tokens out ten to a row.
const QStringList& EditorButtons()
{
  static const QStringList Buttons = {
      QStringLiteral("α"), QStringLiteral("β"), QStringLiteral("γ"), QStringLiteral("θ"), QStringLiteral("φ"),
      QStringLiteral("ω"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("t"),
      QStringLiteral("π"), QStringLiteral("e"), QStringLiteral("^"), QStringLiteral("+"), QStringLiteral("-"),
      QStringLiteral("*"), QStringLiteral("/"),
      QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
      QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
      QStringLiteral("."), QStringLiteral("("), QStringLiteral(")")};
  return Buttons;
}

// An empty string marks a separator; the menu loop tests for it before adding an action.
const QStringList& FunctionItems()
{
  static const QStringList Items = {
      QStringLiteral("sin"),    QStringLiteral("cos"),    QStringLiteral("tan"),    QStringLiteral("cot"),
      QString(),
      QStringLiteral("arcsin"), QStringLiteral("arccos"), QStringLiteral("arctan"), QStringLiteral("arccot"),
      QString(),
      QStringLiteral("abs"),    QStringLiteral("sqrt"),   QStringLiteral("ln"),     QStringLiteral("lg"),
      QStringLiteral("sign"),   QStringLiteral("round"),  QStringLiteral("trunc")};
  return Items;
}

}  // namespace FormulaTokens

// ---- State

bool TFormulaEditorState::TokenClick(const QString& C)
{
  static const QString Always = QStringLiteral("+-*/^0123456789().");
  // The size test is needed because contains looks for substrings: "01" or an empty string would
  // otherwise match. Letters such as "x" or "α" pass only as the free variable or as the name of a
  // measurement on the page.
  const bool Inserted = C == u"^" || C == u"π" || C == u"e" || C == FreeVarName ||
                        (C.size() == 1 && Always.contains(C)) || Page.MeasureNameExists(C);
  if (!Inserted) {
    Tell(FormulaTokens::Undefined);
    return false;
  }
  Box.Insert(C);
  return true;
}

void TFormulaEditorState::FunctionClick(const QString& Name)
{
  // With FreeVarName "x", "sin" becomes "sin(x)" and the caret moves from 6 back to 5. Without a
  // free variable it is "sin()" with the caret between the brackets.
  Box.Insert(Name + u'(' + FreeVarName + u')');
  --Box.Caret;
}

bool TFormulaEditorState::TakePick(TShapeObj* Obj)
{
  // The class test has to come before the static_cast, which checks nothing itself.
  if (!Obj || !Obj->InheritsFrom(&TDMeasure::ClassInfo))
    return false;
  Box.Insert(static_cast<TDMeasure*>(Obj)->VarName);
  return true;
}

// ---- Form

namespace {
QToolButton* TokenButton(QWidget* Parent, const QString& Caption)
{
  auto* Button = new QToolButton(Parent);
  Button->setText(Caption);
  // The box keeps the focus and its caret while tokens are clicked.
  Button->setFocusPolicy(Qt::NoFocus);
  return Button;
}
}  // namespace

TFormuBuliderForm::TFormuBuliderForm(QWidget* Parent, TPage& Page)
    : TDialogForm(Parent, EditorState, PickGlobal(TPickTaker::FormuBuliderForm), TShowMode::NonModal),
      EditorState(Page)
{
  setObjectName(QStringLiteral("FormuBuliderForm"));
  setWindowTitle(QStringLiteral("公式编辑"));
  auto* Layout = new QVBoxLayout(this);

  FormuEdit = new QLineEdit(this);
  FormuEdit->setObjectName(QStringLiteral("FormuEdit"));
  FormuEdit->setToolTip(QStringLiteral("此处角均为角度，变量值通常为弧度，可乘180/π转换"));
  Layout->addWidget(FormuEdit);

  auto* Grid = new QGridLayout();
  const QStringList& Tokens = FormulaTokens::EditorButtons();
  for (int I = 0; I < Tokens.size(); ++I) {
    QToolButton* Button = TokenButton(this, Tokens[I]);
    if (Tokens[I] == u"x")
      Button->setObjectName(QStringLiteral("varBtn"));
    connect(Button, &QToolButton::clicked, this, [this, C = Tokens[I]] { Token(C); });
    // Index 11, "^", lands in row 1, column 1.
    Grid->addWidget(Button, I / 10, I % 10);
  }
  QToolButton* Back = TokenButton(this, QStringLiteral("←"));
  Back->setObjectName(QStringLiteral("SpeedButton12"));
  // One Backspace on the box itself: the character before the caret or the selected text.
  connect(Back, &QToolButton::clicked, this, [this] {
    // This bypasses EditorState; the box catches up at the next Store.
    FormuEdit->setFocus();
    FormuEdit->backspace();
  });
  // The 29 tokens end at row 2, column 8, so this button takes column 9 and completes the third
  // row.
  Grid->addWidget(Back, int(Tokens.size()) / 10, int(Tokens.size()) % 10);
  Layout->addLayout(Grid);

  auto* Functions = new QMenu(QStringLiteral("插入函数"), this);
  Functions->setObjectName(QStringLiteral("fun1"));
  for (const QString& Name : FormulaTokens::FunctionItems()) {
    if (Name.isEmpty()) {
      Functions->addSeparator();
      continue;
    }
    connect(Functions->addAction(Name), &QAction::triggered, this, [this, Name] {
      // Without this Store, Fill would overwrite whatever was typed or moved since the last one.
      Store();
      EditorState.FunctionClick(Name);
      Fill();
    });
  }
  auto* FunctionButton = new QPushButton(QStringLiteral("插入函数"), this);
  FunctionButton->setObjectName(QStringLiteral("fun1Button"));
  FunctionButton->setFocusPolicy(Qt::NoFocus);
  FunctionButton->setMenu(Functions);

  auto* Row = new QHBoxLayout();
  Row->addWidget(FunctionButton);
  Row->addWidget(new QLabel(QStringLiteral("可在画板选择变量或测量值"), this));
  Row->addStretch();
  auto* Ok = new QPushButton(QStringLiteral("确定"), this);
  Ok->setObjectName(QStringLiteral("BitBtnOk"));
  Ok->setDefault(true);
  auto* Cancel = new QPushButton(QStringLiteral("取消"), this);
  Cancel->setObjectName(QStringLiteral("BitBtnCancel"));
  Row->addWidget(Ok);
  Row->addWidget(Cancel);
  Layout->addLayout(Row);
  connect(Ok, &QPushButton::clicked, this, [this] {
    Store();
    // TargetEdit is a QPointer, so it is null once the source box is destroyed, and also when Edit
    // was given no source.
    if (TargetEdit)
      TargetEdit->setText(EditorState.Box.Text);
    accept();
  });
  connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormuBuliderForm* TFormuBuliderForm::Edit(QLineEdit* Source, const QString& FreeVarName, TPage& Page)
{
  QWidget* Owner = Source ? Source->window() : nullptr;
  auto* Form = new TFormuBuliderForm(Owner, Page);
  Form->TargetEdit = Source;
  Form->EditorState.FreeVarName = FreeVarName;
  Form->EditorState.Box.Text = Source ? Source->text() : QString();
  // The caret starts at the end, so the first token is appended to the existing formula.
  Form->EditorState.Box.Caret = static_cast<int>(Form->EditorState.Box.Text.size());
  // Parented to the box's dialog, the editor closes with it and never writes into a freed box.
  Form->ShowFor(nullptr);
  return Form;
}

TFormuBuliderForm* TFormuBuliderForm::Current()
{
  // The downcast is unchecked: this slot must hold nothing but a TFormuBuliderForm.
  return static_cast<TFormuBuliderForm*>(PickGlobal(TPickTaker::FormuBuliderForm).data());
}

void TFormuBuliderForm::Fill()
{
  // setText moves the cursor to the end, so the caret has to be restored after it.
  FormuEdit->setText(EditorState.Box.Text);
  FormuEdit->setCursorPosition(EditorState.Box.Caret);
}

void TFormuBuliderForm::Store()
{
  EditorState.Box.Text = FormuEdit->text();
  EditorState.Box.Caret = FormuEdit->cursorPosition();
}

void TFormuBuliderForm::Token(const QString& Caption)
{
  // Only text and caret are stored, not a selection. A refused token skips Fill and leaves the
  // widget untouched.
  Store();
  if (EditorState.TokenClick(Caption))
    Fill();
}

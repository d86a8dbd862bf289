// The formula editor ("公式编辑"): one box whose text the user builds from token buttons, function
// items, the backspace button and measurements picked on the board, opened on another dialog's
// formula box by its "..." button; OK writes the text back into that box.
//
// Token insertion is shared by every formula dialog: a box's text and caret (TFormulaBox), the one
// insertion rule (InsertAtCaret) and the token rule of the editor (TFormulaEditorState::TokenClick).
// The curve and dynamic-point dialogs keep their own token rules beside their states.
#pragma once

#include "ui/dialogs/DialogProtocol.h"

#include <QPointer>
#include <QStringList>

class QLineEdit;

// Deletes the first "&" of S (menu captions may carry one), inserts S after the first Pos
// characters of Text and answers the caret after it. Positions count UTF-16 units, as QLineEdit's
// caret does; every token of the editor is one unit or a run of whole ones.
int InsertAtCaret(QString& Text, int Pos, QString S);

// A formula box as the token handlers see it.
struct TFormulaBox {
  QString Text;
  int Caret = 0;
  void Insert(const QString& S) { Caret = InsertAtCaret(Text, qBound(0, Caret, int(Text.size())), S); }
  void Backspace();  // the character before the caret, as one Backspace key
};

namespace FormulaTokens {
// The editor's token buttons in their three groups, and the items of "插入函数" ('' a separator).
const QStringList& EditorButtons();
const QStringList& FunctionItems();
inline const QString Undefined = QStringLiteral("变量未定义，请变量菜单添加再输入");
}  // namespace FormulaTokens

class TFormulaEditorState : public TDialogState {
public:
  using TDialogState::TDialogState;
  TFormulaBox Box;      // FormuEdit
  QString FreeVarName;  // the free variable of the target's formula, '' for none

  // The first rule that matches: "^", "π", "e"; the free variable; an operator, digit, point or
  // bracket; the name of a measurement of the page: inserted. Otherwise the message, and false.
  bool TokenClick(const QString& Caption);
  // Name + "(" + FreeVarName + ")", the caret before the ")".
  void FunctionClick(const QString& Name);
  // A measurement (or variable, or calculated value) puts its VarName at the caret.
  bool TakePick(TShapeObj* Obj) override;

protected:
  void Apply() override {}  // the editor writes into its target box only
};

class TFormuBuliderForm : public TDialogForm {
public:
  TFormuBuliderForm(QWidget* Parent, TPage& Page);
  // Copies Source's text into the editor and shows it non-modally; OK writes it back into Source
  // while Source still exists (the editor closes with Source's dialog).
  static TFormuBuliderForm* Edit(QLineEdit* Source, const QString& FreeVarName, TPage& Page);
  static TFormuBuliderForm* Current();  // FormuBuliderForm: the one shown last, or nullptr

  TFormulaEditorState& Editor() { return EditorState; }
  QLineEdit* FormuEdit = nullptr;

protected:
  void Fill() override;
  void Store() override;

private:
  TFormulaEditorState EditorState;
  QPointer<QLineEdit> TargetEdit;
  void Token(const QString& Caption);
};

/*
 * Edits a formula curve or a named calculation in one dialog, whose rows are shown or hidden to
 * suit. TCurveDialogState holds the texts, carets and options and does the work on the page; the
 * form only mirrors it, with Store copying the widgets into the state and Fill copying them back.
 * Buttons that change the state go through Run, which stores, performs the step and fills again. A
 * Prepare method loads the state before the dialog is shown. For OK the state offers Check for the
 * input, Confirm for a clash of names, Apply to create or change the object, and Refresh for the
 * page.
 */
#include "ui/dialogs/CurveDialog.h"

#include "model/NumText.h"
#include "model/Page.h"
#include "model/Services.h"
#include "model/kinds/curves.h"
#include "model/kinds/formulapanels.h"
#include "model/kinds/formulas.h"
#include "ui/MainForm.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

QString CurveDialogTexts::Ambiguous(const QString& Var)
{
  return QStringLiteral("自变量名“") + Var + QStringLiteral("”已作为变量名存在，此处将不引用变量值，是否继续？");
}

namespace {

// Per type: the caption of its item, its component name, the y label, the range it sets, its
// funtype, and the range and formulas of its two examples (x, y or the single formula, z).
struct TTypeRow {
  const char* Caption;
  const char* Name;
  const char* LabelY;  // nullptr: unchanged
  const char* Range;
  // Held by reference, so the text it is bound to must live as long as the table.
  const QString& FunType;
  struct TExample {
    const char* Range;
    const char* X;
    const char* Y;
    const char* Z;
  } Examples[2];
};

// RowOf and the type menu index this table by the number of the TCurveType, so the rows must keep
// the order of that enum. An example's single formula stands in the Y column even for the implicit
// type, and nullptr marks a box the example leaves alone.
const TTypeRow TypeRows[CurveTypeCount] = {
    {"y=f(x)", "yfx1", "y=", "-5<x<5", CurveTypes::ExplicitX,
     {{"-5<x<5", nullptr, "2x^2+3x-3", nullptr}, {"0<x<6", nullptr, "sqrt(x)", nullptr}}},
    {"x=f(y)", "xfy1", "x=", "-5<y<5", CurveTypes::ExplicitY,
     {{"-4<y<4", nullptr, "2y^2-y+1", nullptr}, {"-3<y<3", nullptr, "y^2", nullptr}}},
    {"ρ=f(θ)", "pfo", "ρ=", "-2π<θ<2π", CurveTypes::Polar,
     {{"0<θ<4π", nullptr, "sin(θ)+sin(5θ/2)^3", nullptr}, {"0<θ<6π", nullptr, "θ/3", nullptr}}},
    {"参数方程2D", "canshuf2D", "y=", "0<θ<2π", CurveTypes::Parametric2D,
     {{"0<θ<2π", "4*cos(θ)", "3*sin(θ)", nullptr}, {"0<θ<2π", "1+4*cos(θ)", "2+3*sin(θ)", nullptr}}},
    {"参数方程3D", "canshuf3D", "y=", "0<t<10", CurveTypes::Parametric3D,
     {{"-10π<t<10π", "2*cos(t/2)", "0.2t", "2*sin(t/2)"}, {"0<t<10π", "0.1t*cos(t/2)", "0.1t", "0.1t*sin(t/2)"}}},
    {"隐函数f(x,y)=a", "fxya", nullptr, "-10<x<10", CurveTypes::Implicit,
     {{"-10<x<10", nullptr, "(x+1)^2+(y-1)^2=9", nullptr}, {"-10<x<10", nullptr, "x^2/16-y^2/9=1", nullptr}}},
};

// T must not be None, which has no row; SelectType and Example return before they get here with
// it.
const TTypeRow& RowOf(TCurveType T) { return TypeRows[static_cast<int>(T)]; }

QString Utf8(const char* S) { return S ? QString::fromUtf8(S) : QString(); }

// One guarded pointer shared by the form's constructor, which hands it to the base, and by
// Current. A QPointer turns null by itself when the form is destroyed.
QPointer<TDialogForm>& CurveFormGlobal()
{
  static QPointer<TDialogForm> Custom_2DCurveForm;
  return Custom_2DCurveForm;
}

}  // namespace

// ---- State

TCurveDialogState::TCurveDialogState(TPage& APage) : TDialogState(APage), FunTypeText(CurveTypes::ExplicitX)
{
  // PrepareCurve replaces this range in either case: a new curve gets "-5<x<5" through SelectType,
  // an existing one its own limits.
  Box(TCurveBox::SelfVar).Text = QStringLiteral("-2π<x<2π");
}

// The caret goes behind the text, so typing continues at its end.
void TCurveDialogState::SetText(TCurveBox B, const QString& S)
{
  Box(B).Text = S;
  Box(B).Caret = static_cast<int>(S.size());
}

void TCurveDialogState::PrepareCurve(TD2Curve* Curve)
{
  EditKind = Curve && Curve->InheritsFrom(&TD2Edge::ClassInfo) ? TKind::Edge : TKind::Curve;
  // Must be read from EditKind here, before SelectType below sets EditKind anew from the chosen
  // type.
  TypeMenuEnabled = EditKind != TKind::Edge;  // an implicit curve keeps its type
  // A new curve starts as y=f(x) with that type's range; the formula boxes are emptied, the range
  // is kept.
  if (!Curve) {
    SelectType(TCurveType::ExplicitX);
    for (TCurveBox B : {TCurveBox::X, TCurveBox::Y, TCurveBox::Z, TCurveBox::Fxy})
      SetText(B, QString());
    return;
  }
  // The item of the curve's funtype (another text checks none); the kind stays the curve's class.
  const TKind Kind = EditKind;
  // SelectType also resets the range and the type text to the row's defaults, so this loop has to
  // run before the curve's own values are written below. Without a matching row the type stays as
  // it was.
  for (int I = 0; I < CurveTypeCount; ++I)
    if (RowOf(TCurveType(I)).FunType == Curve->funtype)
      SelectType(TCurveType(I));
  // SelectType derived the kind from the type; the saved kind, taken from the object's class, is
  // put back.
  EditKind = Kind;
  // The curve's own type text is kept even when no row matches it, so that ApplyCurve writes it
  // back unchanged.
  FunTypeText = Curve->funtype;
  // Expression is loaded into both the Fxy and the Y box; the type decides which of them is shown
  // and which one ApplyCurve reads back.
  SetText(TCurveBox::Fxy, Curve->Expression);
  SetText(TCurveBox::X, Curve->xExpression);
  SetText(TCurveBox::Y, Curve->Expression);
  SetText(TCurveBox::Z, Curve->zExpression);
  PointCountText = QString::number(Curve->PointCount);
  PointCountAuto = Curve->PointCountAuto;
  // Joins the three stored parts into one text: "-5", "x" and "5" become "-5<x<5".
  // FreeVariableName, RangeMinText and RangeMaxText take it apart again.
  SetText(TCurveBox::SelfVar, Curve->xMinS + u'<' + Curve->SelfvarName + u'<' + Curve->xMaxS);
  // The display options come from the panel only while it is still on the page; otherwise the
  // state keeps the values it has.
  if (const TDPanelFormu* Panel = Curve->FormulaPanel(); Panel && Page.Has(Panel)) {
    ShowAsValue = Panel->ShowAsValue;
    ShowFanWei = Panel->ShowFanWei;
  }
}

void TCurveDialogState::PrepareCaculate(TDCaculate* Calc)
{
  EditKind = TKind::Caculate;
  CurrentEdit = TCurveBox::VarName;
  // A new calculation leaves the boxes and ShowFormula at their initial values.
  if (!Calc)
    return;
  SetText(TCurveBox::VarName, Calc->VarName);
  SetText(TCurveBox::Formu, Calc->Formu);
  ShowFormula = Calc->ShowFormula;
}

bool TCurveDialogState::ShowsX() const
{
  return !CaculateMode() && (Type == TCurveType::Parametric2D || Type == TCurveType::Parametric3D);
}
// True for every type but Implicit, None included, so a curve whose type text matches no row can
// still show a formula box.
bool TCurveDialogState::ShowsY() const { return !CaculateMode() && Type != TCurveType::Implicit; }
bool TCurveDialogState::ShowsZ() const { return !CaculateMode() && Type == TCurveType::Parametric3D; }
bool TCurveDialogState::ShowsFxy() const { return !CaculateMode() && Type == TCurveType::Implicit; }

// Switches the dialog to type T and replaces the range with the type's default, so a range typed
// before is lost. The formula texts stay, which lets a formula survive a change from y=f(x) to the
// polar type.
void TCurveDialogState::SelectType(TCurveType T)
{
  if (T == TCurveType::None)
    return;
  Type = T;
  EditKind = T == TCurveType::Implicit ? TKind::Edge : TKind::Curve;
  // Type and EditKind must be set before this line, because the Shows methods read them. The first
  // visible formula box becomes current: X for the parametric types, Fxy for the implicit one, Y
  // for the others.
  CurrentEdit = ShowsX() ? TCurveBox::X : ShowsY() ? TCurveBox::Y : TCurveBox::Fxy;
  const TTypeRow& Row = RowOf(T);
  // The implicit row has no y label; the old one stays, unseen while the Y row is hidden.
  if (Row.LabelY)
    LabelY = Utf8(Row.LabelY);
  SetText(TCurveBox::SelfVar, Utf8(Row.Range));
  FunTypeText = Row.FunType;
}

// Loads example 1 or 2 of the current type, range included; another N or type None changes
// nothing. For the polar type, N = 1 sets "0<θ<4π" and puts its formula into the Y box.
void TCurveDialogState::Example(int N)
{
  if (Type == TCurveType::None || N < 1 || N > 2)
    return;
  const TTypeRow::TExample& E = RowOf(Type).Examples[N - 1];
  SetText(TCurveBox::SelfVar, Utf8(E.Range));
  if (Type == TCurveType::Implicit) {
    SetText(TCurveBox::Fxy, Utf8(E.Y));
    return;
  }
  SetText(TCurveBox::Y, Utf8(E.Y));
  // A null X or Z leaves that box as it is, so text entered for a parametric type is still there
  // on return to it.
  if (E.X)
    SetText(TCurveBox::X, Utf8(E.X));
  if (E.Z)
    SetText(TCurveBox::Z, Utf8(E.Z));
}

// Keeps the variable's name and replaces the limits: "-5<t<5" becomes "-2π<t<2π".
void TCurveDialogState::Trigonometric()
{
  SetText(TCurveBox::SelfVar, QStringLiteral("-2π<") + FreeVariableName() + QStringLiteral("<2π"));
}

void TCurveDialogState::Numeric() { SetText(TCurveBox::SelfVar, QStringLiteral("-5<x<5")); }

// Returns the text between the first and the last '<' of the range: in "-5<x<5" they stand at 2
// and 4, which gives "x". It also changes the state, since '=' signs are removed from the range
// box first, turning "0<=x<=5" into "0<x<5". In calculation mode, or with fewer than two '<', the
// name is empty.
QString TCurveDialogState::FreeVariableName()
{
  QString Range = Text(TCurveBox::SelfVar);
  if (Range.contains(u'=')) {
    Range.remove(u'=');
    SetText(TCurveBox::SelfVar, Range);
  }
  if (CaculateMode())
    return {};
  const qsizetype First = Range.indexOf(u'<');
  const qsizetype Last = Range.lastIndexOf(u'<');
  if (First < 0 || Last == First)
    return {};
  return Range.mid(First + 1, Last - First - 1);
}

// Takes what stands before the first '<', "-5" for "-5<x<5"; a range without '<' is returned
// whole, here and in RangeMaxText. An '=' is not removed here, so FreeVariableName has to run
// first.
QString TCurveDialogState::RangeMinText() const
{
  const QString& Range = Text(TCurveBox::SelfVar);
  const qsizetype First = Range.indexOf(u'<');
  return First < 0 ? Range : Range.left(First);
}

QString TCurveDialogState::RangeMaxText() const
{
  const QString& Range = Text(TCurveBox::SelfVar);
  const qsizetype Last = Range.lastIndexOf(u'<');
  return Last < 0 ? Range : Range.mid(Last + 1);
}

// Puts a token into the current box and returns true, or tells why not and returns false. The free
// variable, "^", "π" and "e" are taken in any box. With the range "-5<x<5", "t" is refused in a
// formula box unless the page has a measurement of that name, yet it is taken in the range box,
// where it may become the variable.
bool TCurveDialogState::TokenClick(const QString& C)
{
  bool Inserted = C == FreeVariableName() || C == u"^" || C == u"π" || C == u"e";
  if (!Inserted) {
    // A calculation must not refer to itself; this test precedes the name lookup, which would
    // accept the name of a calculation already on the page.
    if (CurrentEdit == TCurveBox::Formu && C == Text(TCurveBox::VarName)) {
      Tell(CurveDialogTexts::SelfReference);
      return false;
    }
    // The range and name boxes take tokens that are not defined yet, since this is where names are
    // introduced.
    Inserted = Page.MeasureNameExists(C) || CurrentEdit == TCurveBox::SelfVar || CurrentEdit == TCurveBox::VarName;
  }
  if (!Inserted) {
    Tell(FormulaTokens::Undefined);
    return false;
  }
  Box(CurrentEdit).Insert(C);
  return true;
}

QString TCurveDialogState::Check() const
{
  if (CaculateMode()) {
    const QString& Name = Text(TCurveBox::VarName);
    const auto* Calc = Edited.As<TDCaculate>();
    // An edited calculation may keep its own name, which the page already knows; without this
    // exception it could not be confirmed unrenamed.
    const bool OwnName = Calc && Name == Calc->VarName;
    return FirstFailing({{Name == u"π" || Name == u"e", CurveDialogTexts::ConstantName},
                         {!OwnName && Page.MeasureNameExists(Name), CurveDialogTexts::NameUsed},
                         {Text(TCurveBox::Formu).isEmpty(), CurveDialogTexts::NoFormula}});
  }
  bool Whole = false;
  // The number is discarded, only its readability counts: " 300 " passes after trimming, "3.5"
  // does not. ApplyCurve converts the same text again.
  PointCountText.trimmed().toInt(&Whole);
  const bool CountAsked = !PointCountAuto;
  // The tests are listed in order of precedence. Formula tests apply to the boxes the type shows,
  // and count tests only when the count is not automatic. An empty count meets both count
  // conditions, so the plain "missing" message has to stand before the "not an integer" one.
  return FirstFailing({{ShowsX() && Text(TCurveBox::X).isEmpty(), CurveDialogTexts::NoFormula},
                       {ShowsY() && Text(TCurveBox::Y).isEmpty(), CurveDialogTexts::NoFormula},
                       {ShowsZ() && Text(TCurveBox::Z).isEmpty(), CurveDialogTexts::NoFormula},
                       {ShowsFxy() && Text(TCurveBox::Fxy).isEmpty(), CurveDialogTexts::NoFormula},
                       {Text(TCurveBox::SelfVar).isEmpty(), CurveDialogTexts::NoRange},
                       {CountAsked && PointCountText.isEmpty(), CurveDialogTexts::NoPointCount},
                       // A count that does not read is refused here instead of stopping the handler.
                       {CountAsked && !Whole, NotAnIntegerText(PointCountText)}});
}

// Asks when the curve's variable has the name of an existing measurement, because inside the
// formula it then stands for the variable and not for the measured value. Without a main window
// nobody can be asked, and the answer counts as no.
bool TCurveDialogState::Confirm()
{
  if (CaculateMode())
    return true;
  const QString Var = FreeVariableName();
  if (!Page.MeasureNameExists(Var))
    return true;
  return MainForm && MainForm->MessageBox(CurveDialogTexts::Ambiguous(Var), CurveDialogTexts::AmbiguousCaption,
                                          TMessageButtons::OKCancel) == TMessageAnswer::OK;
}

void TCurveDialogState::Apply()
{
  if (CaculateMode())
    ApplyCaculate();
  else
    ApplyCurve();
}

// Creates the curve with its formula panel when none is being edited, then writes the state into
// it. New and edited curves share the assignments below, so a new field needs to be set in one
// place only.
void TCurveDialogState::ApplyCurve()
{
  const bool Implicit = Type == TCurveType::Implicit;
  auto* Curve = Edited.As<TD2Curve>();
  if (!Curve) {
    auto* Panel = new TDPanelFormu();
    // The class is chosen at creation: TD2Edge for the implicit type, TD2Curve for the rest.
    Curve = Implicit ? TD2Edge::CreateWithExpression(Text(TCurveBox::Fxy))
                     : TD2Curve::CreateWithExpression(Text(TCurveBox::Y));
    // A space curve is a solid object, every other type a plane one, whatever the page's mode.
    Panel->Dimension = Curve->Dimension = Type == TCurveType::Parametric3D ? 3 : 2;
    Page.AddObject(Panel);
    Page.AddObject(Curve);
    // The links run both ways: the curve reaches its panel for the display options below, and
    // EditObject gets from a clicked panel to its curve.
    Curve->FunPanel = Panel;
    Panel->Curve = Curve;
  }
  Curve->PointCountAuto = PointCountAuto;
  // With an automatic count the curve's PointCount is left untouched. Otherwise the text must be
  // an integer, which Check has tested.
  if (!PointCountAuto)
    Curve->PointCount = PointCountText.trimmed().toInt();
  if (TDPanelFormu* Panel = Curve->FormulaPanel(); Panel && Page.Has(Panel)) {
    Panel->ShowAsValue = ShowAsValue;
    Panel->ShowFanWei = ShowFanWei;
  }
  Curve->funtype = FunTypeText;
  // Has to precede RangeMinText and RangeMaxText, because it strips '=' from the range; from
  // "0<x<=5" the upper limit would otherwise come out as "=5".
  Curve->SelfvarName = FreeVariableName();
  Curve->Expression = Implicit ? Text(TCurveBox::Fxy) : Text(TCurveBox::Y);
  Curve->xExpression = Text(TCurveBox::X);
  // A plane parametric curve gets the constant "0", so text left in the hidden Z box from the 3D
  // type cannot reach it.
  Curve->zExpression = Type == TCurveType::Parametric2D ? QStringLiteral("0") : Text(TCurveBox::Z);
  Curve->xMinS = RangeMinText();
  Curve->xMaxS = RangeMaxText();
  Curve->FollowsVariables = true;
  // The panel and the lines are updated last, after formulas, limits and point count are all in
  // place.
  Curve->UpdateFormulaPanel();
  Curve->UpdateLines();
}

// New and edited calculations both pass through the assignments at the end; ShowFormula is not a
// constructor argument and is set there in either case.
void TCurveDialogState::ApplyCaculate()
{
  auto* Calc = Edited.As<TDCaculate>();
  if (!Calc) {
    Calc = new TDCaculate(Text(TCurveBox::VarName), Text(TCurveBox::Formu));
    Page.AddObject(Calc);
  }
  Calc->VarName = Text(TCurveBox::VarName);
  Calc->Formu = Text(TCurveBox::Formu);
  Calc->ShowFormula = ShowFormula;
}

void TCurveDialogState::Refresh()
{
  Page.RefreshAll();
  if (!CaculateMode())
    Page.RecalcAll();
}

// ---- Form

namespace {

QLineEdit* NewEdit(QWidget* Parent, const char* Name)
{
  auto* Edit = new QLineEdit(Parent);
  Edit->setObjectName(QString::fromLatin1(Name));
  return Edit;
}

// A button that leaves the focus (and the caret) in the box last entered.
QToolButton* NewButton(QWidget* Parent, const QString& Caption, const char* Name = nullptr)
{
  auto* Button = new QToolButton(Parent);
  Button->setText(Caption);
  if (Name)
    Button->setObjectName(QString::fromLatin1(Name));
  Button->setFocusPolicy(Qt::NoFocus);
  return Button;
}

// A row of widgets in a panel of its own.
QWidget* NewPanel(QWidget* Parent, const char* Name, std::initializer_list<QWidget*> Widgets)
{
  auto* Panel = new QWidget(Parent);
  Panel->setObjectName(QString::fromLatin1(Name));
  auto* Layout = new QHBoxLayout(Panel);
  Layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* W : Widgets) {
    // The panel takes over widgets that belonged to the form, or to nobody in the case of labels
    // and check boxes made without a parent, and so becomes their owner.
    W->setParent(Panel);
    Layout->addWidget(W);
  }
  return Panel;
}

QLabel* NewLabel(const QString& Caption) { return new QLabel(Caption); }

}  // namespace

// Builds the widgets once for all modes; Fill later decides which rows are visible. The base
// constructor runs before the member CurveState is constructed, so it may keep the reference but
// must not use the state yet.
TCustom_2DCurveForm::TCustom_2DCurveForm(QWidget* Parent, TPage& Page)
    : TDialogForm(Parent, CurveState, CurveFormGlobal(), TShowMode::NonModal), CurveState(Page)
{
  setObjectName(QStringLiteral("Custom_2DCurveForm"));
  auto* Layout = new QVBoxLayout(this);

  // The type menu and the token bar.
  auto* Top = new QHBoxLayout();
  FunTypeN = new QToolButton(this);
  FunTypeN->setObjectName(QStringLiteral("FunTypeN"));
  FunTypeN->setText(QStringLiteral("▼选择方程类型▼"));
  FunTypeN->setPopupMode(QToolButton::InstantPopup);
  auto* Types = new QMenu(FunTypeN);
  auto* TypeGroup = new QActionGroup(Types);
  for (int I = 0; I < CurveTypeCount; ++I) {
    QAction* Item = Types->addAction(Utf8(TypeRows[I].Caption));
    Item->setObjectName(QString::fromLatin1(TypeRows[I].Name));
    Item->setCheckable(true);
    TypeGroup->addAction(Item);
    // Stored at the index of its TCurveType, which is how Fill finds the item to check.
    TypeItems[I] = Item;
    // The triggered signal comes from the user's choice and not from setChecked, so the checks set
    // by Fill do not select a type again.
    connect(Item, &QAction::triggered, this, [this, I] { Run([this, I] { CurveState.SelectType(TCurveType(I)); }); });
  }
  FunTypeN->setMenu(Types);
  Top->addWidget(FunTypeN);
  for (const char* Token : {"α", "β", "γ", "θ", "φ", "ω", "x", "^", "π", "e", "t", "y"}) {
    const QString Caption = QString::fromUtf8(Token);
    QToolButton* Button = NewButton(this, Caption);
    connect(Button, &QToolButton::clicked, this, [this, Caption] { Run([this, Caption] { CurveState.TokenClick(Caption); }); });
    Top->addWidget(Button);
  }
  QToolButton* Back = NewButton(this, QStringLiteral("←"));
  // Works on the line edit itself and not through the state; the next Store picks up the shortened
  // text.
  connect(Back, &QToolButton::clicked, this, [this] {
    QLineEdit* Box = Edit(CurveState.CurrentEdit);
    Box->setFocus();
    Box->backspace();
  });
  Top->addWidget(Back);
  Layout->addLayout(Top);

  // The formula rows.
  for (auto [B, Name] : {std::pair{TCurveBox::X, "Editx"}, {TCurveBox::Y, "Edity"}, {TCurveBox::Z, "Editz"},
                         {TCurveBox::Fxy, "EditFxy"}, {TCurveBox::Formu, "EditFormu"},
                         {TCurveBox::VarName, "EditVarName"}, {TCurveBox::SelfVar, "EditselfVar"}}) {
    // The index is the number of the TCurveBox, the same one Fill and Store use for the state's
    // boxes. The edits must exist before the panels below are put together from them.
    Edits[static_cast<size_t>(B)] = NewEdit(this, Name);
    // The filter notes which box was entered last; the token and backspace buttons act on that
    // box.
    Edits[static_cast<size_t>(B)]->installEventFilter(this);
  }
  // Makes the button that opens the formula editor for box B. The calculation's formula passes
  // false, as it has no free variable to offer.
  auto Dots = [this](TCurveBox B, const char* Name, bool WithFreeVariable) {
    QToolButton* Button = NewButton(this, QStringLiteral("..."), Name);
    connect(Button, &QToolButton::clicked, this, [this, B, WithFreeVariable] { OpenEditor(B, WithFreeVariable); });
    return Button;
  };
  LabelY = NewLabel(QStringLiteral("y="));
  LabelY->setObjectName(QStringLiteral("LabelY"));
  Panelx = NewPanel(this, "Panelx", {NewLabel(QStringLiteral("x=")), Edit(TCurveBox::X), Dots(TCurveBox::X, "SpeedButton16", true)});
  Panely = NewPanel(this, "Panely", {LabelY, Edit(TCurveBox::Y), Dots(TCurveBox::Y, "SpeedButton17", true)});
  Panelz = NewPanel(this, "Panelz", {NewLabel(QStringLiteral("z=")), Edit(TCurveBox::Z), Dots(TCurveBox::Z, "SpeedButton18", true)});
  PanelFxy = NewPanel(this, "PanelFxy",
                      {NewLabel(QStringLiteral("f(x,y)=a")), Edit(TCurveBox::Fxy), Dots(TCurveBox::Fxy, "SpeedButton19", true)});
  // The rows in their places: x above y, z below it.
  for (QWidget* Row : {Panelx, Panely, Panelz, PanelFxy})
    Layout->addWidget(Row);

  // The calculation row.
  CheckBox2 = new QCheckBox(QStringLiteral("显示公式"));
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  QToolButton* VarHelp = NewButton(this, QStringLiteral("？"), "SpeedButton14");
  // Help only shows a message and leaves the state alone, so it needs no Run.
  connect(VarHelp, &QToolButton::clicked, this, [] { TDialogState::Tell(CurveDialogTexts::VarNameHelp); });
  PanelVarName = NewPanel(this, "PanelVarName",
                          {NewLabel(QStringLiteral("变量名：")), Edit(TCurveBox::VarName), NewLabel(QStringLiteral("表达式：")),
                           Edit(TCurveBox::Formu), Dots(TCurveBox::Formu, "SpeedButton15", false), CheckBox2, VarHelp});
  Layout->addWidget(PanelVarName);

  // The range row.
  QToolButton* RangeHelp = NewButton(this, QStringLiteral("？"), "SpeedButton13");
  connect(RangeHelp, &QToolButton::clicked, this, [] { TDialogState::Tell(CurveDialogTexts::RangeHelp); });
  auto* Trig = new QPushButton(QStringLiteral("三角"));
  Trig->setObjectName(QStringLiteral("Button1"));
  connect(Trig, &QPushButton::clicked, this, [this] { Run([this] { CurveState.Trigonometric(); }); });
  auto* Numbers = new QPushButton(QStringLiteral("数值"));
  Numbers->setObjectName(QStringLiteral("Button2"));
  connect(Numbers, &QPushButton::clicked, this, [this] { Run([this] { CurveState.Numeric(); }); });
  CheckBox1 = new QCheckBox(QStringLiteral("以数值显示"));
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox3 = new QCheckBox(QStringLiteral("显示范围"));
  CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
  ComboBoxPointCount = new QComboBox();
  ComboBoxPointCount->setObjectName(QStringLiteral("ComboBoxPointCount"));
  // The entries are suggestions; any text can be typed, and Check sorts out what is not an
  // integer.
  ComboBoxPointCount->setEditable(true);
  ComboBoxPointCount->setToolTip(QStringLiteral("样本越多绘图速度越慢"));
  // The list is filled before editTextChanged is connected, because adding the first entry already
  // changes the edit text and would count as a choice by the user.
  for (const char* Count : {"20", "50", "70", "100", "300", "500", "700", "1000", "1300", "1600", "2000", "3000", "5000",
                            "8000", "10000", "20000"})
    ComboBoxPointCount->addItem(QString::fromLatin1(Count));
  CheckBoxPointCountAuto = new QCheckBox(QStringLiteral("自动"));
  CheckBoxPointCountAuto->setObjectName(QStringLiteral("CheckBoxPointCountAuto"));
  // A count typed or chosen is no longer automatic.
  connect(ComboBoxPointCount, &QComboBox::editTextChanged, this, [this] { CheckBoxPointCountAuto->setChecked(false); });
  PanelSelfVar = NewPanel(this, "PanelSelfVar",
                          {NewLabel(QStringLiteral("范围：")), Edit(TCurveBox::SelfVar), RangeHelp, Trig, Numbers, CheckBox1,
                           CheckBox3, NewLabel(QStringLiteral("样本数：")), ComboBoxPointCount, CheckBoxPointCountAuto});
  Layout->addWidget(PanelSelfVar);

  // The buttons.
  auto* Example1 = new QPushButton(QStringLiteral("示例1"));
  Example1->setObjectName(QStringLiteral("ButtonExample1"));
  connect(Example1, &QPushButton::clicked, this, [this] { Run([this] { CurveState.Example(1); }); });
  auto* Example2 = new QPushButton(QStringLiteral("示例2"));
  Example2->setObjectName(QStringLiteral("ButtonExample2"));
  connect(Example2, &QPushButton::clicked, this, [this] { Run([this] { CurveState.Example(2); }); });
  Examples = NewPanel(this, "Examples", {Example1, Example2});
  auto* Ok = new QPushButton(QStringLiteral("确定"), this);
  Ok->setObjectName(QStringLiteral("BitBtn1"));
  Ok->setDefault(true);
  connect(Ok, &QPushButton::clicked, this, [this] {
    TDialogForm::Ok();
    if (isVisible())  // a refused OK: the boxes show what the checks cleaned
      Fill();
  });
  auto* Cancel = new QPushButton(QStringLiteral("取消"), this);
  Cancel->setObjectName(QStringLiteral("BitBtn2"));
  connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* Bottom = new QHBoxLayout();
  Bottom->addWidget(Examples);
  Bottom->addStretch();
  Bottom->addWidget(Ok);
  Bottom->addWidget(Cancel);
  Layout->addLayout(Bottom);
}

// The shared pointer is handed to this class's constructor and no other, which is what permits the
// downcast. Null when no such dialog exists.
TCustom_2DCurveForm* TCustom_2DCurveForm::Current()
{
  return static_cast<TCustom_2DCurveForm*>(CurveFormGlobal().data());
}

// The state is prepared before the base shows the dialog, and the focus is set last, to the
// formula box that suits the type. A null Curve starts a new one.
void TCustom_2DCurveForm::ShowFor(TD2Curve* Curve)
{
  setWindowTitle(QStringLiteral("自定义曲线"));
  CurveState.PrepareCurve(Curve);
  TDialogForm::ShowFor(Curve);
  Edit(CurveState.CurrentEdit)->setFocus();
}

void TCustom_2DCurveForm::ShowForCaculate(TDCaculate* Calc)
{
  setWindowTitle(QStringLiteral("计算"));
  CurveState.PrepareCaculate(Calc);
  TDialogForm::ShowFor(Calc);
  Edit(TCurveBox::VarName)->setFocus();
}

// Opens the dialog that fits Obj and returns true, or returns false for null and for kinds it does
// not edit. Implicit curves take the curve branch, since TD2Edge derives from TD2Curve.
bool TCustom_2DCurveForm::EditObject(TShapeObj* Obj, QWidget* Parent, TPage& Page)
{
  if (!Obj)
    return false;
  // A formula panel stands for its curve. If that link is null, both casts below yield null and
  // the result is false.
  if (Obj->InheritsFrom(&TDPanelFormu::ClassInfo))
    Obj = static_cast<TDPanelFormu*>(Obj)->Curve.get();
  if (auto* Curve = dynamic_cast<TD2Curve*>(Obj)) {
    (new TCustom_2DCurveForm(Parent, Page))->ShowFor(Curve);
    return true;
  }
  if (auto* Calc = dynamic_cast<TDCaculate*>(Obj)) {
    (new TCustom_2DCurveForm(Parent, Page))->ShowForCaculate(Calc);
    return true;
  }
  return false;
}

void TCustom_2DCurveForm::Fill()
{
  const TCurveDialogState& S = CurveState;
  const bool Curves = !S.CaculateMode();
  FunTypeN->setVisible(Curves);
  FunTypeN->setEnabled(S.TypeMenuEnabled);
  for (int I = 0; I < CurveTypeCount; ++I)
    TypeItems[I]->setChecked(S.Type == TCurveType(I));
  Panelx->setVisible(S.ShowsX());
  Panely->setVisible(S.ShowsY());
  Panelz->setVisible(S.ShowsZ());
  PanelFxy->setVisible(S.ShowsFxy());
  PanelSelfVar->setVisible(Curves);
  Examples->setVisible(Curves);
  PanelVarName->setVisible(!Curves);
  LabelY->setText(S.LabelY);
  for (size_t B = 0; B < Edits.size(); ++B) {
    Edits[B]->setText(S.Boxes[B].Text);
    // Comes after setText, which moves the cursor to the end; without it each Run would lose the
    // caret's place.
    Edits[B]->setCursorPosition(S.Boxes[B].Caret);
  }
  {
    // Setting the text would otherwise run the handler that unticks the automatic box.
    const QSignalBlocker Quiet(ComboBoxPointCount);
    ComboBoxPointCount->setEditText(S.PointCountText);
  }
  CheckBoxPointCountAuto->setChecked(S.PointCountAuto);
  CheckBox1->setChecked(S.ShowAsValue);
  CheckBox3->setChecked(S.ShowFanWei);
  CheckBox2->setChecked(S.ShowFormula);
}

// The reverse of Fill, covering hidden boxes too, so their texts survive a change of type. The
// type and the y label are not read back, as they change in the state alone.
void TCustom_2DCurveForm::Store()
{
  TCurveDialogState& S = CurveState;
  for (size_t B = 0; B < Edits.size(); ++B) {
    S.Boxes[B].Text = Edits[B]->text();
    S.Boxes[B].Caret = Edits[B]->cursorPosition();
  }
  S.PointCountText = ComboBoxPointCount->currentText();
  S.PointCountAuto = CheckBoxPointCountAuto->isChecked();
  S.ShowAsValue = CheckBox1->isChecked();
  S.ShowFanWei = CheckBox3->isChecked();
  S.ShowFormula = CheckBox2->isChecked();
}

bool TCustom_2DCurveForm::eventFilter(QObject* Watched, QEvent* Event)
{
  // Only observes: the event goes on to the base in every case, so the line edits behave as usual.
  // A double click opens the editor for the X box alone.
  for (size_t B = 0; B < Edits.size(); ++B) {
    if (Watched != Edits[B])
      continue;
    if (Event->type() == QEvent::FocusIn)
      CurveState.CurrentEdit = TCurveBox(B);
    else if (Event->type() == QEvent::MouseButtonDblClick && TCurveBox(B) == TCurveBox::X)
      OpenEditor(TCurveBox::X, true);
  }
  return TDialogForm::eventFilter(Watched, Event);
}

// Store must come first, since Fill would overwrite typed text the state has not seen. Step may
// work on the state alone, as Fill then shows its result.
void TCustom_2DCurveForm::Run(const std::function<void()>& Step)
{
  Store();
  Step();
  const QSignalBlocker Quiet(this);
  Fill();
  // Step may have changed the current box, as SelectType does, so the focus follows it; a box in a
  // hidden row is passed over.
  if (QLineEdit* Box = Edit(CurveState.CurrentEdit); Box->isVisible())
    Box->setFocus();
}

void TCustom_2DCurveForm::OpenEditor(TCurveBox B, bool WithFreeVariable)
{
  // Brings the state up to date, so that the free variable is taken from the range as it now
  // stands in the box.
  Store();
  const QString FreeVariable = WithFreeVariable ? CurveState.FreeVariableName() : QString();
  TFormuBuliderForm::Edit(Edit(B), FreeVariable, CurveState.Page);
}

// Binds two items to a new curve and one to a new calculation; a null object means create. The
// page is looked up at the click, and without one nothing opens.
void WireCurveDialogCommands(TMainForm& Window)
{
  const auto NewCurve = [&Window] {
    if (CurrentPage)
      (new TCustom_2DCurveForm(&Window, *CurrentPage))->ShowFor(nullptr);
  };
  Window.WireCommand(QStringLiteral("ID_CURVE_D2"), NewCurve);
  Window.WireCommand(QStringLiteral("ToolButton37"), NewCurve);
  Window.WireCommand(QStringLiteral("N71"), [&Window] {
    if (CurrentPage)
      (new TCustom_2DCurveForm(&Window, *CurrentPage))->ShowForCaculate(nullptr);
  });
}

// The formula curve and calculation dialog ("自定义曲线", "计算"): creates and edits a formula
// curve (TD2Curve, or TD2Edge for an implicit equation) with the formula panel that shows its
// equation, or, in calculation mode, a calculated value (TDCaculate).
//
// TCurveDialogState holds every box and check box as plain text and flags, the equation type,
// the box the token buttons act on, and the checks and the create-or-update step of both modes;
// TCustom_2DCurveForm binds its widgets to it. Each handler of the form copies the widgets into
// the state, runs the state's step and copies the state back.
//
// Where the page is in space mode and the type is not "参数方程3D", a new curve is a plane
// object (dimension 2) as the type asks, but the page's own mode stays as it is: the view, the
// document and every later object keep following the page's real mode.
#pragma once

#include "ui/dialogs/DialogProtocol.h"
#include "ui/dialogs/FormulaEditor.h"

#include <QPointer>
#include <QString>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;
class TD2Curve;
class TDCaculate;
class TMainForm;

namespace CurveDialogTexts {
inline const QString NoFormula = QStringLiteral("未输入公式");
inline const QString NoRange = QStringLiteral("未输入自变量取值范围");
inline const QString NoPointCount = QStringLiteral("未输入样本数");
inline const QString ConstantName = QStringLiteral("不允许用常量名\"π\"、\"e\"作为变量名");
inline const QString NameUsed = QStringLiteral("该变量名已经使用，请重新输入");
inline const QString SelfReference = QStringLiteral("变量不允许引用自身");
inline const QString AmbiguousCaption = QStringLiteral("变量名有歧义");
inline const QString RangeHelp = QStringLiteral("输入自变量(参数)及范围(支持表达式及变量)");
inline const QString VarNameHelp = QStringLiteral("变量名用于存储表达式计算结果，并可在其它算式中引用");
// The question when the free variable is named like a measurement.
QString Ambiguous(const QString& Var);
}  // namespace CurveDialogTexts

// The six equation types of the type menu, in its order.
enum class TCurveType { ExplicitX, ExplicitY, Polar, Parametric2D, Parametric3D, Implicit, None };
inline constexpr int CurveTypeCount = 6;

// The boxes the token buttons may act on.
enum class TCurveBox { X, Y, Z, Fxy, Formu, VarName, SelfVar, Count };

class TCurveDialogState : public TDialogState {
public:
  enum class TKind { Curve, Edge, Caculate };
  explicit TCurveDialogState(TPage& Page);

  // Fields.
  TKind EditKind = TKind::Curve;
  QString FunTypeText;           // the funtype written into the curve
  TCurveType Type = TCurveType::None;  // the checked item of the type menu
  bool TypeMenuEnabled = true;
  QString LabelY = QStringLiteral("y=");
  std::array<TFormulaBox, static_cast<size_t>(TCurveBox::Count)> Boxes;  // texts and carets
  TCurveBox CurrentEdit = TCurveBox::Y;
  QString PointCountText = QStringLiteral("500");
  bool PointCountAuto = true;
  bool ShowAsValue = false;  // "以数值显示"
  bool ShowFanWei = true;    // "显示范围"
  bool ShowFormula = true;   // "显示公式"

  TFormulaBox& Box(TCurveBox B) { return Boxes[static_cast<size_t>(B)]; }
  const QString& Text(TCurveBox B) const { return Boxes[static_cast<size_t>(B)].Text; }
  void SetText(TCurveBox B, const QString& S);

  // Entries: curve mode (Curve nil: a new y = f(x)) or calculation mode (Calc nil: a new one).
  void PrepareCurve(TD2Curve* Curve);
  void PrepareCaculate(TDCaculate* Calc);
  bool CaculateMode() const { return EditKind == TKind::Caculate; }

  // Which rows show.
  bool ShowsX() const;
  bool ShowsY() const;
  bool ShowsZ() const;
  bool ShowsFxy() const;

  // The handler of the six type items.
  void SelectType(TCurveType T);
  // "示例1" (N 1) and "示例2" (N 2) for the checked type.
  void Example(int N);
  void Trigonometric();  // "三角"
  void Numeric();        // "数值"

  // The range box without any "=" (written back), and the text strictly between its first and
  // last "<"; '' in calculation mode and with fewer than two "<".
  QString FreeVariableName();
  QString RangeMinText() const;  // before the first "<"
  QString RangeMaxText() const;  // after the last "<"

  // A token button of Caption on CurrentEdit: false, with a message, when it is refused.
  bool TokenClick(const QString& Caption);

  QString Check() const override;
  bool Confirm() override;

protected:
  void Apply() override;
  void Refresh() override;

private:
  void ApplyCurve();
  void ApplyCaculate();
};

class TCustom_2DCurveForm : public TDialogForm {
public:
  explicit TCustom_2DCurveForm(QWidget* Parent, TPage& Page);
  // Custom_2DCurveForm: the one shown last, or nullptr.
  static TCustom_2DCurveForm* Current();

  // Curve mode (nil: creation) and calculation mode (nil: creation), non-modal.
  void ShowFor(TD2Curve* Curve);
  void ShowForCaculate(TDCaculate* Calc);
  // The dialog an object is edited in: a formula curve, a formula panel of one, a calculated
  // value. False, with nothing opened, for any other object.
  static bool EditObject(TShapeObj* Obj, QWidget* Parent, TPage& Page);

  TCurveDialogState& Curve() { return CurveState; }
  QLineEdit* Edit(TCurveBox B) const { return Edits[static_cast<size_t>(B)]; }
  QToolButton* FunTypeN = nullptr;
  std::array<QAction*, CurveTypeCount> TypeItems{};
  QLabel* LabelY = nullptr;
  QComboBox* ComboBoxPointCount = nullptr;
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBoxPointCountAuto = nullptr;
  QWidget *Panelx = nullptr, *Panely = nullptr, *Panelz = nullptr, *PanelFxy = nullptr, *PanelVarName = nullptr,
          *PanelSelfVar = nullptr, *Examples = nullptr;

protected:
  void Fill() override;
  void Store() override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  TCurveDialogState CurveState;
  std::array<QLineEdit*, static_cast<size_t>(TCurveBox::Count)> Edits{};
  // Widgets into the state, Step, state back into the widgets.
  void Run(const std::function<void()>& Step);
  void OpenEditor(TCurveBox B, bool WithFreeVariable);
};

// The window's items that open the dialog in creation mode: "自定义曲线" with its tool button
// (curve mode) and "计算" (calculation mode).
void WireCurveDialogCommands(TMainForm& Window);

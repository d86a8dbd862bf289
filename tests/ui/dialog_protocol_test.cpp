// The dialog protocol driven headless: a small curve dialog made for the test, on a page of its
// own with headless services, its widgets clicked as a user would.
#include "model/HeadlessServices.h"
#include "model/History.h"
#include "model/Page.h"
#include "model/kinds/curves.h"
#include "model/kinds/measures.h"
#include "ui/dialogs/DialogProtocol.h"
#include "ui/dialogs/FormulaEditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Checks what TDialogForm does around a concrete dialog: filling it from an object, judging and
// applying the input on OK, passing picks on, and letting go of references on close. TSketchState
// holds the data and the rules, TSketchForm copies that data to and from two line edits, and the
// fixture opens such forms on a page that lasts for one test. A pick enters through
// TDialogForm::OfferPick, reaches TakePick of the state and leaves its trace in PickLog. A closed
// form is deleted by a posted event, so a test that needs it gone calls Released first.
QStringList PickLog;  // which test dialog took a pick, in order

// y = f(x) over a range, with an optional bound measurement.
class TSketchState : public TDialogState {
public:
  // Bound is given to Hold of the base class; the tests on deletion and on closing expect it to
  // become null, though nothing in this class clears it.
  TSketchState(TPage& Page, QString AName) : TDialogState(Page), Name(std::move(AName)) { Hold(Bound); }
  QString Name;
  QString Formula;
  QString Range = QStringLiteral("-5<x<5");
  TRef<TDMeasure> Bound;

  // The formula stands before the range in the list, so with both empty the message is 未输入公式
  // alone.
  QString Check() const override
  {
    return FirstFailing({{Formula.isEmpty(), QStringLiteral("未输入公式")},
                         {Range.isEmpty(), QStringLiteral("未输入自变量取值范围")}});
  }
  // Only an accepted pick is logged. An object of another kind returns false and leaves both Bound
  // and PickLog as they were.
  bool TakePick(TShapeObj* Obj) override
  {
    // The static_cast below is unchecked, so the class has to be tested first.
    if (!Obj->InheritsFrom(&TDMeasure::ClassInfo))
      return false;
    Bound = static_cast<TDMeasure*>(Obj);
    PickLog.append(Name);
    return true;
  }

protected:
  // A missing edited curve means creation here. An edit dialog whose curve was deleted has none
  // either, yet its OK must make nothing, so that case has to be stopped before Apply is reached.
  void Apply() override
  {
    auto* Curve = Edited.As<TD2Curve>();
    if (!Curve)
      Curve = static_cast<TD2Curve*>(Page.AddObject(TD2Curve::CreateWithExpression(Formula)));
    // This is the whole update of an edited curve; for a new one it repeats the text it was
    // created with. Range and Bound are not carried over to the curve.
    Curve->Expression = Formula;
  }
};

class TSketchForm : public TDialogForm {
public:
  // The base is constructed before the member Sketch, so at that point it can keep the reference
  // but not use the object. With no parent the form is a top-level widget, which is how the
  // fixture finds it for closing.
  TSketchForm(TPage& Page, TPickTaker Slot, const QString& Name)
      : TDialogForm(nullptr, Sketch, PickGlobal(Slot), TShowMode::NonModal), Sketch(Page, Name)
  {
    auto* Layout = new QVBoxLayout(this);
    Formula = new QLineEdit(this);
    Range = new QLineEdit(this);
    auto* Ok = new QPushButton(QStringLiteral("确定"), this);
    Layout->addWidget(Formula);
    Layout->addWidget(Range);
    Layout->addWidget(Ok);
    // The first argument is the button made above; the slot is the inherited method of the same
    // name.
    connect(Ok, &QPushButton::clicked, this, &TSketchForm::Ok);
  }
  TSketchState Sketch;
  QLineEdit* Formula;
  QLineEdit* Range;
  // Without a name findChild returns the first button it meets, so this holds as long as the form
  // has a single one.
  QPushButton* OkButton() const { return findChild<QPushButton*>(); }

protected:
  // In creation mode there is no curve and the defaults of the state appear: an empty formula and
  // -5<x<5. The range comes from the state in edit mode too.
  void Fill() override
  {
    if (auto* Curve = Sketch.Edited.As<TD2Curve>())
      Sketch.Formula = Curve->Expression;
    Formula->setText(Sketch.Formula);
    Range->setText(Sketch.Range);
  }
  // The texts are taken over as typed. Check reads the state and not the widgets, so this must run
  // before it.
  void Store() override
  {
    Sketch.Formula = Formula->text();
    Sketch.Range = Range->text();
  }
};

// A null receiver means the pending deletions of all objects are carried out, not those of one
// form.
void Released() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class DialogProtocolTest : public testing::Test {
protected:
  // PickLog outlives a test, so entries of the one before have to go.
  DialogProtocolTest() { CurrentPage = &Page; PickLog.clear(); }
  ~DialogProtocolTest() override
  {
    // The forms refer to Page and its objects, so they are closed and really deleted before the
    // page is emptied.
    for (QWidget* W : QApplication::topLevelWidgets())
      if (auto* Form = dynamic_cast<TDialogForm*>(W))
        Form->close();
    Released();
    Page.ClearAll();
    CurrentPage = nullptr;
  }
  // A null Obj opens the form in creation mode, any other as the editor of Obj. Name is what the
  // form writes to PickLog when it takes a pick.
  TSketchForm* Open(TShapeObj* Obj = nullptr, TPickTaker Slot = TPickTaker::AddVarForm, const char* Name = "A")
  {
    auto* Form = new TSketchForm(Page, Slot, QString::fromLatin1(Name));
    Form->ShowFor(Obj);
    return Form;
  }
  TDMeasure* Measure(const QString& VarName)
  {
    auto* M = new TDMeasure();
    M->VarName = VarName;
    return static_cast<TDMeasure*>(Page.AddObject(M));
  }
  int Curves() const
  {
    int N = 0;
    // InheritsFrom also accepts derived kinds; its result adds 0 or 1.
    for (TShapeObj* Obj : Page.Objects())
      N += Obj->InheritsFrom(&TD2Curve::ClassInfo);
    return N;
  }
  QStringList Messages() const
  {
    QStringList Texts;
    for (const auto& Asked : Services.AskedMessages)
      Texts.append(Asked.Text);
    return Texts;
  }

  // Members are destroyed in reverse order, so the services outlive the page and the history
  // declared after them.
  THeadlessServices Services;
  TPage Page;
  THistory History;
};

TEST_F(DialogProtocolTest, CreationModeAddsTheObjectWithOneUndoStep)
{
  // A QPointer turns null when its object is deleted, which lets the test observe the deletion
  // without a dangling pointer.
  QPointer<TSketchForm> Form = Open();
  EXPECT_EQ(TDialogForm::PickGlobal(TPickTaker::AddVarForm), Form.data());
  QTest::keyClicks(Form->Formula, QStringLiteral("x^2"));
  QTest::mouseClick(Form->OkButton(), Qt::LeftButton);
  ASSERT_EQ(Curves(), 1);
  EXPECT_EQ(static_cast<TD2Curve*>(Page.Item(0))->Expression, QStringLiteral("x^2"));
  EXPECT_FALSE(Form->isVisible());
  // The slot is free as soon as the form closes, before the form itself is deleted.
  EXPECT_EQ(TDialogForm::PickGlobal(TPickTaker::AddVarForm), nullptr);
  Released();
  EXPECT_TRUE(Form.isNull());
  // Time moves only by hand here: 0.6 is enough for the step to be recorded, and 2 more must not
  // add another.
  Services.ManualClock().Advance(0.6);
  EXPECT_EQ(History.Count(), 1);
  Services.ManualClock().Advance(2);
  EXPECT_EQ(History.Count(), 1);
}

TEST_F(DialogProtocolTest, EditModeUpdatesTheObjectAndAddsNothing)
{
  auto* Curve = static_cast<TD2Curve*>(Page.AddObject(TD2Curve::CreateWithExpression(QStringLiteral("x"))));
  // Adding the curve becomes a step of its own, so the count is 1 before the edit and must be 2
  // after it.
  Services.ManualClock().Advance(0.6);
  ASSERT_EQ(History.Count(), 1);
  TSketchForm* Form = Open(Curve);
  EXPECT_EQ(Form->Formula->text(), QStringLiteral("x"));
  EXPECT_FALSE(Form->Sketch.Creating());
  // Selected text is replaced by the typing; otherwise the new formula would be joined to the old
  // x.
  Form->Formula->selectAll();
  QTest::keyClicks(Form->Formula, QStringLiteral("sin(x)"));
  QTest::mouseClick(Form->OkButton(), Qt::LeftButton);
  EXPECT_EQ(Page.Count(), 1);
  EXPECT_EQ(Curve->Expression, QStringLiteral("sin(x)"));
  Services.ManualClock().Advance(0.6);
  EXPECT_EQ(History.Count(), 2);
}

TEST_F(DialogProtocolTest, EachFailingCheckShowsItsMessageAndKeepsTheDialogAsTyped)
{
  struct TCase {
    const char* Formula;
    const char* Range;
    const char* Message;
  };
  const TCase Cases[] = {
      {"", "-5<x<5", "未输入公式"},
      {"", "", "未输入公式"},  // the first check of the order wins
      {"x", "", "未输入自变量取值范围"},
  };
  for (const TCase& Case : Cases) {
    Services.AskedMessages.clear();
    TSketchForm* Form = Open();
    Form->Formula->setText(QString::fromUtf8(Case.Formula));
    Form->Range->setText(QString::fromUtf8(Case.Range));
    QTest::mouseClick(Form->OkButton(), Qt::LeftButton);
    // The whole list is compared, so a second message for the case that fails both checks would be
    // noticed.
    EXPECT_EQ(Messages(), QStringList{QString::fromUtf8(Case.Message)}) << Case.Formula << Case.Range;
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->Range->text(), QString::fromUtf8(Case.Range));
    EXPECT_EQ(Curves(), 0);
    // Corrected, the second OK goes through.
    Form->Formula->setText(QStringLiteral("x"));
    Form->Range->setText(QStringLiteral("-1<x<1"));
    QTest::mouseClick(Form->OkButton(), Qt::LeftButton);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Curves(), 1);
    // The next pass expects no curves again, so the form and then the page contents are cleared.
    Released();
    Page.ClearAll();
  }
}

TEST_F(DialogProtocolTest, APickGoesToEveryOpenTakerInTheFixedOrder)
{
  TDMeasure* M = Measure(QStringLiteral("a1"));
  // Opened first but expected last in the log: the order comes from the slots, not from the order
  // of opening.
  TSketchForm* Late = Open(nullptr, TPickTaker::JiFenYinYingform, "JiFenYinYingform");
  TSketchForm* Early = Open(nullptr, TPickTaker::AddVarForm, "AddVarForm");
  TFormuBuliderForm* Editor = TFormuBuliderForm::Edit(nullptr, QStringLiteral("x"), Page);
  TDialogForm::OfferPick(M);
  EXPECT_EQ(PickLog, (QStringList{QStringLiteral("AddVarForm"), QStringLiteral("JiFenYinYingform")}));
  EXPECT_EQ(Early->Sketch.Bound, M);
  EXPECT_EQ(Late->Sketch.Bound, M);
  // The editor was opened on x, and the name of the picked measurement has taken its place.
  EXPECT_EQ(Editor->FormuEdit->text(), QStringLiteral("a1"));

  // A hidden dialog and a click on nothing get nothing.
  PickLog.clear();
  // Hidden is not closed: the form still exists, but the next pick must pass it by.
  Early->hide();
  TDialogForm::OfferPick(nullptr);
  TDialogForm::OfferPick(M);
  EXPECT_EQ(PickLog, QStringList{QStringLiteral("JiFenYinYingform")});
  // An object of another kind is ignored.
  PickLog.clear();
  TDialogForm::OfferPick(Page.AddObject(TD2Curve::CreateWithExpression(QStringLiteral("x"))));
  EXPECT_TRUE(PickLog.isEmpty());
}

TEST_F(DialogProtocolTest, PicksGoToTheInstanceShownLastUntilEitherCloses)
{
  TDMeasure* M = Measure(QStringLiteral("a1"));
  TSketchForm* First = Open(nullptr, TPickTaker::AddVarForm, "First");
  TSketchForm* Second = Open(nullptr, TPickTaker::AddVarForm, "Second");
  TDialogForm::OfferPick(M);
  EXPECT_EQ(PickLog, QStringList{QStringLiteral("Second")});
  // First no longer holds the slot, so its closing must not empty the slot that Second took over.
  First->close();
  TDialogForm::OfferPick(M);
  EXPECT_EQ(PickLog, QStringList{QStringLiteral("Second")});
  EXPECT_TRUE(Second->isVisible());
}

TEST_F(DialogProtocolTest, DeletingABoundObjectWhileTheDialogIsOpenClearsTheBinding)
{
  TDMeasure* M = Measure(QStringLiteral("a1"));
  auto* Curve = Page.AddObject(TD2Curve::CreateWithExpression(QStringLiteral("x")));
  TSketchForm* Form = Open(Curve);
  TDialogForm::OfferPick(M);
  ASSERT_EQ(Form->Sketch.Bound, M);
  // Both are selected so that one deletion takes the edited curve and the bound measurement
  // together.
  M->SetSelected(true);
  Curve->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_EQ(Form->Sketch.Bound, nullptr);
  EXPECT_EQ(Form->Sketch.Edited, nullptr);
  // An edit dialog whose object is gone has nothing to update: OK closes, nothing is made.
  Form->Formula->setText(QStringLiteral("x+1"));
  QTest::mouseClick(Form->OkButton(), Qt::LeftButton);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(Curves(), 0);
}

TEST_F(DialogProtocolTest, ClosingClearsEveryHeldReference)
{
  TDMeasure* M = Measure(QStringLiteral("a1"));
  auto* Curve = Page.AddObject(TD2Curve::CreateWithExpression(QStringLiteral("x")));
  TSketchForm* Form = Open(Curve);
  TDialogForm::OfferPick(M);
  // The state lives inside the form, and this reference stays valid after reject only because the
  // deletion is deferred. Calling Released before the checks would break them.
  TSketchState& Sketch = Form->Sketch;
  Form->reject();
  EXPECT_EQ(Sketch.Bound, nullptr);
  EXPECT_EQ(Sketch.Edited, nullptr);
  // Closing drops the references, not the objects they pointed to.
  EXPECT_EQ(Curves(), 1);
}

}  // namespace

// Buttons: the press box, the face and cap laid out from the caption, the show/hide button's
// captions and toggling, the value button on a controller and on a variable, at once and by a
// seek on the manual clock, the deletion cascade, the older element name and the stored keys.
#include "kind_keys.h"
#include "round_trip.h"

#include "model/kinds/buttons.h"
#include "model/kinds/points.h"
#include "model/kinds/variables.h"
#include "scene/Scene.h"

#include <QFile>

#include <cmath>

namespace {

// Drives buttons on a page by calling ClickAt() with coordinates, and moves time by advancing
// frames or the manual clock. The press box comes from Left, Top, Width and Height, so a button
// has to be laid out before it is clicked; ShowHide() does this once the button is on the page.
// The points all lie at the origin, since the button tests look at their names and visibility.
class ButtonsTest : public KindPageFixture {
protected:
  ButtonsTest() { Page.NewDocument(); }
  TDPoint* Point(const char* Name)
  {
    return static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString::fromUtf8(Name), 0, 0, 0, {})));
  }
  TDButtonVisible* ShowHide(std::initializer_list<TShapeObj*> Objects)
  {
    // FillFromSelection() takes what is selected, so an earlier selection is cleared first or it
    // would end up in the button's list. Nothing is deselected here afterwards, and the tests that
    // delete by selection call DeselectAll() themselves.
    Page.DeselectAll();
    for (TShapeObj* Obj : Objects)
      Obj->SetSelected(true);
    auto* B = new TDButtonVisible();
    B->FillFromSelection();
    Page.AddObject(B);
    B->UpdateAppearance();
    B->Recalc();
    return B;
  }
  // A click in the middle of the face.
  static bool Click(TDButton* B) { return B->ClickAt(B->Left + B->Width / 2 + 5, B->Top + B->Height / 2); }
};

}  // namespace

TEST_F(ButtonsTest, ThePressBoxLeavesOutTheCapAndTheEdges)
{
  TDButtonVisible* B = ShowHide({Point("A")});
  B->SetLeft(100);
  B->SetTop(200);
  B->Height = 30;
  B->Width = 120;
  // A hit needs Left + Height / 2 < X < Left + Width and Top < Y < Top + Height, edges excluded.
  // Here that is 115 < X < 220 and 200 < Y < 230, so X = 116 and 219 hit while 115 and 220 miss.
  struct {
    int X, Y;
    bool Hit;
  } const Presses[] = {{115, 215, false}, {116, 215, true}, {219, 215, true}, {220, 215, false},
                       {150, 200, false}, {150, 201, true}, {150, 229, true}, {150, 230, false},
                       {105, 215, false}};
  for (const auto& Press : Presses) {
    B->Release();
    // The width is put back to 120 before each press, because the cases at the right edge hold for
    // that width alone.
    B->Width = 120;
    // The qualified call tests the base class's press box alone; the virtual call would run the
    // show/hide action as well.
    EXPECT_EQ(B->TDButton::ClickAt(Press.X, Press.Y), Press.Hit) << Press.X << "," << Press.Y;
    EXPECT_EQ(B->Pressed, Press.Hit);
    EXPECT_EQ(B->Sprite->Material.LibMaterialName, Press.Hit ? ButtonMaterials::Down : ButtonMaterials::Up);
  }
  B->Release();
  EXPECT_FALSE(B->Pressed);
}

TEST_F(ButtonsTest, TheFaceAndTheCapFollowTheCaption)
{
  auto* B = static_cast<TDButtonValue*>(Page.AddObject(new TDButtonValue()));
  EXPECT_EQ(B->Text, QStringLiteral("按钮1"));
  EXPECT_EQ(B->Height, 35);
  EXPECT_EQ(B->FontSize, 16);
  EXPECT_EQ(B->HudText->Text, QStringLiteral("重置"));
  B->SetLeft(20);
  B->SetTop(100);
  B->DisplayText = QStringLiteral("设为1");
  B->UpdateAppearance();
  EXPECT_EQ(B->HudText->Text, QStringLiteral("设为1"));
  EXPECT_GT(B->Width, 32);
  EXPECT_EQ(B->Sprite->Width, B->Width - 21);
  EXPECT_EQ(B->Sprite->Height, 30);
  // Sprite positions are centres. The face starts at 20 + 17.5 + 2 = 39.5, exactly where the cap
  // ends: its centre is 30.75 and half its width is 8.75.
  EXPECT_FLOAT_EQ(B->Sprite->Position.X, 20 + 17.5f + (B->Width - 21) / 2.0f + 2);
  EXPECT_FLOAT_EQ(B->Sprite->Position.Y, 100 + 17.5f);
  EXPECT_EQ(B->HudText->Position.X, B->Sprite->Position.X);
  EXPECT_FLOAT_EQ(B->CapSprite->Width, 17.5f);
  EXPECT_FLOAT_EQ(B->CapSprite->Position.X, 20 + 35 / 4.0f + 2);
  EXPECT_EQ(B->HudText->Scale.X, 0.5f);
  // The images are drawn into the library once.
  TGLMaterialLibrary& Library = *Services.GLMaterialLibrary1;
  EXPECT_TRUE(Library.LibMaterialByName(ButtonMaterials::Up) && Library.LibMaterialByName(ButtonMaterials::Down) &&
              Library.LibMaterialByName(ButtonMaterials::Cap));
}

TEST_F(ButtonsTest, AShowHideButtonTogglesItsObjectsAndNamesTheNextAction)
{
  TDPoint* A = Point("A");
  TDPoint* B = Point("B");
  TDButtonVisible* One = ShowHide({A});
  EXPECT_EQ(One->DisplayText, QStringLiteral("隐藏A"));
  EXPECT_TRUE(Click(One));
  EXPECT_FALSE(A->Visible);
  EXPECT_EQ(One->DisplayText, QStringLiteral("显示A"));
  EXPECT_TRUE(Click(One));
  EXPECT_TRUE(A->Visible);
  // A miss does nothing.
  EXPECT_FALSE(One->ClickAt(One->Left + 2, One->Top + 2));
  EXPECT_TRUE(A->Visible);

  TDButtonVisible* Two = ShowHide({A, B});
  EXPECT_EQ(Two->DisplayText, QStringLiteral("隐藏对象"));
  EXPECT_EQ(Two->Objects.list(), (QList<TShapeObj*>{A, B}));
  Two->UserText = QStringLiteral("图形");
  // The first object's state decides for all.
  B->SetVisible(false);
  // A is visible and B is hidden, so the click hides both; toggling object by object would have
  // shown B.
  Click(Two);
  EXPECT_FALSE(A->Visible);
  EXPECT_FALSE(B->Visible);
  EXPECT_EQ(Two->DisplayText, QStringLiteral("显示图形"));
  // A text of spaces alone counts as no text, so the general caption comes back.
  Two->UserText = QStringLiteral("  ");
  Two->SetObjectsHidden(false);
  EXPECT_EQ(Two->DisplayText, QStringLiteral("隐藏对象"));

  // Its objects all deleted, the button goes too.
  Page.DeselectAll();
  A->SetSelected(true);
  B->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_FALSE(Page.Has(One));
  EXPECT_FALSE(Page.Has(Two));
}

TEST_F(ButtonsTest, AValueButtonSetsItsControllerOrVariable)
{
  auto* Ctrl = static_cast<TDAminateCtrl*>(Page.AddObject(new TDAminateCtrl()));
  auto* B = new TDButtonValue();
  B->ButtonCtrl = Ctrl;
  B->Value = 1.5f;
  B->AminateSetValue = false;
  Page.AddObject(B);
  Ctrl->Playing = true;
  EXPECT_TRUE(Click(B));
  // 1.5 is clamped to 1, the controller's upper end, and the clamped value is written back to the
  // button. The click also stops the controller that was playing.
  EXPECT_EQ(B->Value, 1);
  EXPECT_EQ(Ctrl->Value, 1);
  EXPECT_FALSE(Ctrl->Playing);
  B->Value = -3;
  Click(B);
  EXPECT_EQ(Ctrl->Value, 0);

  // On a variable: the controller runs to the place where the variable shows the value.
  TDVar* Var = TDVar::CreateWithCtrl(Ctrl, QStringLiteral("a"));
  Var->MinValue = 0;
  Var->MaxValue = 10;
  Var->tMinValue = 0.2f;
  Var->tMaxValue = 0.8f;
  Page.AddObject(Var);
  B->ButtonCtrl = Var;
  B->Value = 2;
  B->AminateSetValue = true;
  // Links the cadencer to the page, so that advancing the manual clock moves the controller.
  Services.GLCadencer1->OnProgress = [this](double DeltaTime, double) { AdvanceFrame(Page, DeltaTime); };
  Click(B);
  EXPECT_TRUE(Ctrl->Seeking);
  EXPECT_TRUE(Ctrl->Playing);
  EXPECT_TRUE(Services.GLCadencer1->Enabled());
  // The value is mapped back to the controller's range: 0.2 + (2 - 0) / (10 - 0) * (0.8 - 0.2) =
  // 0.32.
  EXPECT_FLOAT_EQ(Ctrl->SeekTarget, 0.32f);
  // At most 40 * 0.125 = 5 seconds pass; the bound keeps a seek that does not finish from looping
  // forever.
  for (int I = 0; I < 40 && Ctrl->Playing; ++I)
    Services.ManualClock().Advance(0.125);
  EXPECT_FALSE(Ctrl->Playing);
  EXPECT_FLOAT_EQ(Var->GetValue(), 2);
  EXPECT_EQ(Var->DisplayText, QStringLiteral("a=2"));

  // Beyond the variable's range the value is clamped and kept; equal ends give a number.
  B->Value = 12;
  B->AminateSetValue = false;
  Click(B);
  EXPECT_EQ(B->Value, 10);
  EXPECT_FLOAT_EQ(Ctrl->Value, 0.8f);
  // With both ends at 0 the mapping has no width to divide by, so the controller goes to
  // tMinValue.
  Var->MaxValue = Var->MinValue = 0;
  Click(B);
  EXPECT_FLOAT_EQ(Ctrl->Value, 0.2f);

  // A button without its target goes with it.
  Page.DeselectAll();
  // B now targets the variable and not Ctrl, so the removal has to reach it through the variable.
  Ctrl->SetSelected(true);
  Page.DeleteSelected();
  EXPECT_FALSE(Page.Has(B));
}

TEST_F(ButtonsTest, KeysTheOlderNameAndTheLoadedHeight)
{
  auto* Ctrl = static_cast<TDAminateCtrl*>(Page.AddObject(new TDAminateCtrl()));
  auto* B = new TDButtonValue();
  B->ButtonCtrl = Ctrl;
  B->Value = 0.5f;
  B->AminateSetValue = false;
  B->DisplayText = QStringLiteral("一半");
  Page.AddObject(B);
  QString Element;
  auto Back = ReadBack<TDButtonValue>(*B, &Element);
  EXPECT_TRUE(Element.contains(QStringLiteral("AminateSetValue=\"否\""))) << Element.toStdString();
  EXPECT_EQ(Back->ButtonCtrl, Ctrl);
  EXPECT_EQ(Back->Value, 0.5f);
  EXPECT_FALSE(Back->AminateSetValue);
  EXPECT_EQ(Back->Height, 30);
  EXPECT_EQ(Back->DisplayText, QStringLiteral("一半"));
  B->AminateSetValue = true;
  // The key is written when the flag is false and left out when it is true, so a missing key has
  // to read as true.
  EXPECT_FALSE(WrittenElement(*B).contains(QStringLiteral("AminateSetValue")));
  EXPECT_TRUE(ReadElement<TDButtonValue>(DocumentOf("<TDButtonValue/>"))->AminateSetValue);

  TDPoint* A = Point("A");
  TDButtonVisible* V = ShowHide({A});
  V->UserText = QStringLiteral("点");
  auto VBack = ReadBack<TDButtonVisible>(*V, &Element);
  // The objects are stored as page indices, with a dash after the index even when there is just
  // one.
  EXPECT_TRUE(Element.contains(QStringLiteral("ObjList=\"%1-\"").arg(A->Index))) << Element.toStdString();
  EXPECT_EQ(VBack->UserText, QStringLiteral("点"));
  EXPECT_EQ(VBack->Objects.list(), QList<TShapeObj*>{A});

  // The older element name makes a value button.
  TShapeObj* Older = Page.CreateObjectByClassName(QStringLiteral("TDButton"));
  ASSERT_NE(Older, nullptr);
  EXPECT_TRUE(Older->IsClass(&TDButtonValue::ClassInfo));
  // CreateObjectByClassName() does not put the object on the page, so the test has to free it.
  delete Older;
}

TEST_F(ButtonsTest, SaveReloadAndUndoKeepEveryKind)
{
  THistory History;
  auto* Ctrl = static_cast<TDAminateCtrl*>(Page.AddObject(new TDAminateCtrl()));
  TDPoint* A = Point("A");
  TDButtonVisible* V = ShowHide({A});
  // The click hides A, so the page is saved with a hidden object and the caption that offers to
  // show it.
  Click(V);
  V->Release();
  auto* B = new TDButtonValue();
  B->ButtonCtrl = Ctrl;
  B->Value = 0.25f;
  Page.AddObject(B);
  // The index is kept because V must not be used after the reload; the button is found again by
  // its place.
  const int Place = V->Index;
  const TRoundTrip Texts = SaveReloadAndUndo(Page, Services, History);
  // Everything but the height of a new button, which a loaded one takes as 30.
  QString Expected = Texts.Saved;
  Expected.replace(QStringLiteral("Height=\"35\""), QStringLiteral("Height=\"30\""));
  EXPECT_EQ(Texts.Reloaded, Expected);
  EXPECT_EQ(Texts.Undone, Expected);
  auto* Loaded = static_cast<TDButtonVisible*>(Page.Item(Place));
  ASSERT_TRUE(Loaded->IsClass(&TDButtonVisible::ClassInfo));
  EXPECT_EQ(Loaded->DisplayText, QStringLiteral("显示A"));
}

TEST_F(ButtonsTest, ADegenerateDocumentLoadsPlaysAndClicksWithoutANaN)
{
  QFile Seed(QStringLiteral(VEXLOR_TEST_FIXTURES "/../../fuzz/seeds/loader/animation_kinds"));
  ASSERT_TRUE(Seed.open(QIODevice::ReadOnly));
  ASSERT_TRUE(Page.LoadFromString(Seed.readAll(), true, false));
  Page.RefreshAll();
  for (TShapeObj* Obj : Page.Objects())
    if (auto* Ctrl = dynamic_cast<TDAminateCtrl*>(Obj))
      Ctrl->Playing = true;
  for (int I = 0; I < 20; ++I)
    AdvanceFrame(Page, 0.125);
  // The loop goes by index and reads Count() each time round, so it stays valid even if a click
  // changes the page's list.
  for (int I = 0; I < Page.Count(); ++I)
    if (auto* B = dynamic_cast<TDButton*>(Page.Item(I)))
      B->ClickAt(B->Left + B->Width - 2, B->Top + B->Height / 2);
  Page.DeleteOrphans();
  Page.RecalcAll();
  // A second run of 20 frames, 2.5 seconds, plays on from the state the clicks and the removal of
  // orphans have left.
  for (int I = 0; I < 20; ++I)
    AdvanceFrame(Page, 0.125);
  for (TShapeObj* Obj : Page.Objects()) {
    if (auto* P = dynamic_cast<TDPoint*>(Obj))
      EXPECT_TRUE(IsFinitePoint(P->Position)) << P->Text.toStdString();
    if (auto* Ctrl = dynamic_cast<TDAminateCtrl*>(Obj))
      EXPECT_TRUE(std::isfinite(Ctrl->Value)) << Ctrl->Text.toStdString();
    if (auto* V = dynamic_cast<TDVar*>(Obj))
      EXPECT_TRUE(std::isfinite(V->GetValue())) << V->Text.toStdString();
  }
  // The search covers the complete document text in either case, so an object name containing
  // these letters would fail it just as a stored number would.
  const QString Saved = FromCP936(Page.BuildXml()->SaveToBytes());
  EXPECT_FALSE(Saved.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << Saved.toStdString();
  EXPECT_FALSE(Saved.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << Saved.toStdString();
}

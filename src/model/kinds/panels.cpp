/*
 * Draws text panels over the scene and finds them again by their box. UpdateAppearance copies
 * DisplayText to the HUD node with its position, font and colour, then measures it and stores
 * Width and Height, which the hit tests use. A text of several lines sends its first line down
 * that path and adds a child node for each further one. New panels start out below those already
 * in the left column.
 */
#include "model/kinds/panels.h"

#include "model/NumText.h"
#include "model/Page.h"
#include "model/PropertyRecord.h"
#include "model/Services.h"
#include "model/kinds/measures.h"
#include "scene/Texts.h"

#include <algorithm>

VEXLOR_REGISTER_SHAPE_CLASS(TDPanel, TShapeObj);
VEXLOR_REGISTER_SHAPE_CLASS(TDText, TDPanel);

namespace {
// Panels further right than this do not push new panels down.
constexpr int LeftColumnEdge = 200;
// The first line of a panel is drawn this much above its box.
constexpr int FirstLineRaise = 3;
constexpr float RomanWidthFactor = 1.3f;

// Strictly between A and B, which may come in either order.
bool StrictlyBetween(qint64 A, qint64 V, qint64 B)
{
  // Both factors have the same sign just when V lies between the ends: 10, 5, 0 gives (0 - 5) * (5
  // - 10) = 25. A V equal to an end gives 0 and does not count.
  return (B - V) * (V - A) > 0;
}
}  // namespace

// ---- TDPanel

TDPanel::TDPanel(const TShapeClass& Exact) : TShapeObj(Exact)
{
  TGLDummyCube* Root = Page ? Page->Root3D() : nullptr;
  HudText = Root ? Root->AddNewChild<TGLHUDText>() : new TGLHUDText();
  HudText->BitmapFont = MainForm ? MainForm->FontTextSONG : nullptr;
  HudText->ModulateColor = ColorMake(0, 0, 0, 1);
  HudText->Text = DisplayText;
  HudText->Layout = TGLTextLayout::tlTop;
  HudText->TagObject = this;
  // Panels are found through their box in HitTest, not by picking the node.
  HudText->Pickable = false;
  Shown = true;
  FontSize = 24;
  FontName = QStringLiteral("楷体");
  SetLeft(LeftMargin);
  Top = NextFreeTop(&TDPanel::ClassInfo);
  Height = 37;
}

TDPanel::~TDPanel()
{
}

void TDPanel::SetLeft(int V)
{
  Left = V;
  Align = V == LeftMargin ? QStringLiteral("left") : QString();
}

int TDPanel::NextFreeTop(const TShapeClass* C) const
{
  int Bottom = FirstTop;
  int H = 0;
  // The cast below needs C to be TDPanel or a class derived from it. For another class, or without
  // a page, the column counts as empty.
  if (!Page || !C || !C->InheritsFrom(&TDPanel::ClassInfo))
    return Bottom;
  for (const TShapeObj* Obj : Page->Objects()) {
    if (!Obj->InheritsFrom(C))
      continue;
    const auto* Panel = static_cast<const TDPanel*>(Obj);
    // Keeps the panel with the largest Top, and the result is the place just under it: tops 100
    // and 140 with heights 37, both at or past FirstTop, give 177. Gaps further up are not filled.
    if (Panel->Left <= LeftColumnEdge && Panel->Top >= Bottom) {
      Bottom = Panel->Top;
      H = Panel->Height;
    }
  }
  return Bottom + H;
}

void TDPanel::Recalc()
{
  UpdateAppearance();
}

TShapeObj* TDPanel::HitTest(int X, int Y)
{
  if (!Shown || !Visible)
    return nullptr;
  // The edges do not count as inside. The sums are made in 64 bits, so a large Left or Top cannot
  // overflow them.
  const bool Inside = Left < X && qint64(X) < qint64(Left) + Width && Top < Y && qint64(Y) < qint64(Top) + Height;
  return Inside ? this : nullptr;
}

TShapeObj* TDPanel::HitTestRect(int X1, int Y1, int X2, int Y2)
{
  if (!Shown || !Visible)
    return nullptr;
  // A hit needs one of the two given corners inside the box or, in the tests below, the box's top
  // left or bottom right corner inside the rectangle, whichever way it was drawn.
  if (HitTest(X1, Y1) || HitTest(X2, Y2))
    return this;
  if (StrictlyBetween(X1, Left, X2) && StrictlyBetween(Y1, Top, Y2))
    return this;
  const qint64 R = qint64(Left) + Width;
  const qint64 B = qint64(Top) + Height;
  if (StrictlyBetween(X1, R, X2) && StrictlyBetween(Y1, B, Y2))
    return this;
  return nullptr;
}

float TDPanel::FontWidthFactor() const
{
  // The test for a font keeps a missing one from matching a missing FontRoman.
  return MainForm && HudText->BitmapFont && HudText->BitmapFont == MainForm->FontRoman ? RomanWidthFactor : 1.0f;
}

float TDPanel::TextWidthOf(const QString& S) const
{
  return HudText->BitmapFont ? FontWidthFactor() * HudText->BitmapFont->TextWidth(S) : 0;
}

int TDPanel::CharHeight() const
{
  return HudText->BitmapFont ? HudText->BitmapFont->CharHeight() : 0;
}

void TDPanel::UpdateAppearance()
{
  HudText->Text = DisplayText;
  HudText->Position = PointMake(Left, Top - FirstLineRaise, 0);
  if (MainForm) {
    // ApplyFont keeps the font for an empty name: that one draws with SONG too.
    HudText->BitmapFont = MainForm->FontTextSONG;
    ApplyFont(HudText);
  }
  HudText->ModulateColor = ColorFromWin(static_cast<unsigned>(FontColor), 1);
  ApplyFontScale(HudText, FontSize);
  HudText->Visible = Visible;
  // The renderer makes the glyphs of the text on demand.
  if (!HudText->BitmapFont)
    return;
  // Measured after the font and the scale are set, since both enter the result: a text 50 wide in
  // the Roman font at scale 0.75 gives 50 * 1.3 * 0.75 = 48.75, so 49, and the doubling below
  // makes a measurement's box 98 wide.
  Width = RoundToInt(TextWidthOf(DisplayText) * HudText->Scale.X);
  if (InheritsFrom(&TDMeasure::ClassInfo))
    Width *= 2;
  Height = RoundToInt(CharHeight() * HudText->Scale.Y);
}

TGLHUDText* TDPanel::NewHudText(TGLHUDText* Parent, const QString& S)
{
  auto* Line = Parent->AddNewChild<TGLHUDText>();
  Line->ModulateColor = ColorMake(0, 0, 0, 1);
  Line->Layout = TGLTextLayout::tlTop;
  Line->Alignment = TAlignment::taLeftJustify;
  Line->TagObject = this;
  Line->Pickable = false;
  Line->Text = S;
  return Line;
}

void TDPanel::LoadFromXml(TXmlDocument& Xml)
{
  TShapeObj::LoadFromXml(Xml);
  DisplayText = ReadText(QStringLiteral("DisplayText"));
  ImageIndex = ReadIntDef(QStringLiteral("ImageIndex"), -1);
  SetTop(ReadIntDef(QStringLiteral("top"), -1));
  SetLeft(ReadIntDef(QStringLiteral("left"), -1));
  Width = ReadIntDef(QStringLiteral("width"), -1);
  Height = ReadIntDef(QStringLiteral("height"), -1);
  FontName = ReadText(QStringLiteral("FontName"));
  FontSize = ReadIntDef(QStringLiteral("FontSize"), -1);
  FontColor = ReadInteger(QStringLiteral("FontColor"));
  // Read after SetLeft, which has just derived Align from the position, so the stored text wins.
  Align = ReadText(QStringLiteral("Align"));
}

void TDPanel::SaveToXml(TXmlDocument& Xml)
{
  TShapeObj::SaveToXml(Xml);
  WriteText(QStringLiteral("DisplayText"), DisplayText);
  WriteIntDef(QStringLiteral("ImageIndex"), ImageIndex);
  WriteIntDef(QStringLiteral("top"), Top);
  WriteIntDef(QStringLiteral("left"), Left);
  WriteText(QStringLiteral("Align"), Align);
  WriteIntDef(QStringLiteral("Width"), Width);
  WriteIntDef(QStringLiteral("Height"), Height);
  // The font keys again; here an empty FontName is written as an empty value.
  WriteText(QStringLiteral("FontName"), FontName);
  WriteIntDef(QStringLiteral("FontSize"), FontSize);
  WriteInteger(QStringLiteral("FontColor"), FontColor);
}

// ---- TDText

TDText::TDText(const TShapeClass& Exact) : TDPanel(Exact) {}

TDText::TDText(int X, int Y, const QString& S) : TDText()
{
  SetLeft(X);
  SetTop(Y);
  DisplayText = S;
  ImageIndex = -1;
  if (Page)
    Text = Page->NewName(QStringLiteral("文本"), QStringLiteral("A1A2A3"));
}

void TDText::Recalc()
{
  UpdateAppearance();
}

void TDText::UpdateAppearance()
{
  DisplayText = Lines.isEmpty() ? QString() : Lines.first();
  TDPanel::UpdateAppearance();
  // Drops the line nodes of the last call; otherwise each refresh would add another set on top.
  HudText->DeleteChildren();
  const float Size = FontSize / 32.0f;
  int W = RoundToInt(TextWidthOf(DisplayText));
  // At FontSize 24 the scale is 0.75, so a character height of 32 gives a step of 24: the third
  // line stands 48 below Top, and three lines are 72 high.
  const float Step = CharHeight() * Size;
  for (int I = 1; I < Lines.size(); ++I) {
    TGLHUDText* Line = NewHudText(HudText, Lines.at(I));
    Line->BitmapFont = HudText->BitmapFont;
    Line->ModulateColor = HudText->ModulateColor;
    Line->Scale = HudText->Scale;
    W = std::max(W, RoundToInt(TextWidthOf(Lines.at(I))));
    Line->Position = PointMake(Left, Top + I * Step, 0);
  }
  if (!HudText->BitmapFont)
    return;
  // Replaces the size set by the base call, which measured the first line alone. W is the widest
  // line, still unscaled.
  Height = RoundToInt(Lines.size() * CharHeight() * Size);
  Width = RoundToInt(W * Size);
}

void TDText::LoadFromXml(TXmlDocument& Xml)
{
  TDPanel::LoadFromXml(Xml);
  // A damaged list reads as empty; the text then shows nothing, as one without lines.
  ReadDefinedProperties(XmlNode, Lines);
}

void TDText::SaveToXml(TXmlDocument& Xml)
{
  TDPanel::SaveToXml(Xml);
  WriteDefinedProperties(XmlNode, Lines);
}

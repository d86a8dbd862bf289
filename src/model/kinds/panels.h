// Screen panels: boxes at window pixel positions over the 3D view that show a text through one
// HUD text. Measurements, variables, calculated values, formula panels, animation controllers and
// animations, buttons and pictures derive from TDPanel; TDText is the multi-line text the user
// places on the board.
#pragma once

#include "model/ShapeObj.h"
#include "scene/SceneNode.h"

#include <QString>
#include <QStringList>

class TGLHUDText;

class TDPanel : public TShapeObj {
  VEXLOR_SHAPE_CLASS(TDPanel)
  // The HUD text under the page's Root3D (SONG font, black, the panel as its tag, not pickable),
  // shown, font 楷体 at 24, left edge 20, below the lowest panel near the left edge, 37 pixels tall.
  explicit TDPanel(const TShapeClass& Exact = ClassInfo);
  ~TDPanel() override;  // frees HudText with its children

  // Fields, in their order of declaration.
  QString Align;        // "left" when Left was last set to 20, else ''
  QString DisplayText;  // the text shown
  int Height = 37;      // box height in pixels, measured by UpdateAppearance
  int ImageIndex = 0;   // image number of kinds that show one
  TGLOwnedNode<TGLHUDText> HudText;
  int Left = 0;         // box left edge in window pixels
  bool Shown = true;    // the panel takes part in hit tests
  int Top = 0;          // box top edge in window pixels
  int Width = 0;        // box width in pixels, measured by UpdateAppearance

  static constexpr int LeftMargin = 20;  // the left edge that sets Align "left"
  static constexpr int FirstTop = 30;    // NextFreeTop of a page without panels near the left edge

  void SetLeft(int V);  // Align := "left" exactly when V is LeftMargin
  void SetTop(int V) { Top = V; }
  int GetLeft() const { return Left; }
  int GetTop() const { return Top; }
  // Just below the lowest object of class C (or a subclass) whose Left is at most 200: the page in
  // list order, ties to the later one; FirstTop when there is none.
  int NextFreeTop(const TShapeClass* C) const;

  void Recalc() override;  // UpdateAppearance
  // Self when shown, visible and (X, Y) lies strictly inside the box.
  TShapeObj* HitTest(int X, int Y) override;
  // Self when shown, visible and a corner of the band (corners in either order) lies inside the
  // box, or the box's top-left or bottom-right corner lies strictly inside the band.
  TShapeObj* HitTestRect(int X1, int Y1, int X2, int Y2) override;
  // Shows DisplayText at (Left, Top - 3) in the font of FontName, FontColor and FontSize, and
  // measures Width (twice as wide for measurements) and Height from it.
  void UpdateAppearance() override;
  // 1.3 for the Roman font (its glyphs are measured narrow), else 1.
  float FontWidthFactor() const;
  // A child HUD text of Parent with the panel as its tag: black, top layout, left-justified, not
  // pickable, showing S.
  TGLHUDText* NewHudText(TGLHUDText* Parent, const QString& S);

  // The common keys, then "DisplayText", "ImageIndex", "top", "left", "Align", "Width", "Height"
  // and the font keys once more.
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

  QString LabelText() const override { return DisplayText; }

protected:
  // Width of S in pixels of HudText's font at scale 1, times FontWidthFactor; 0 without a font.
  float TextWidthOf(const QString& S) const;
  // The line height of HudText's font; 0 without a font.
  int CharHeight() const;
};

// A text of several lines: the first is the panel's DisplayText, each further one a child HUD text
// of HudText, one line height lower each.
class TDText : public TDPanel {
  VEXLOR_SHAPE_CLASS(TDText)
  explicit TDText(const TShapeClass& Exact = ClassInfo);
  // A text at window pixel (X, Y) showing S, without image, named 文本1, 文本2 ... The caller fills
  // Lines and the font before the first UpdateAppearance.
  TDText(int X, int Y, const QString& S);

  QStringList Lines;

  void Recalc() override;  // UpdateAppearance
  // DisplayText := the first line; the panel's appearance; a child HUD text per further line;
  // Height := the lines' heights, Width := the widest line's.
  void UpdateAppearance() override;
  // The panel's keys, then Lines as the embedded line list ("DefinedProperties").
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

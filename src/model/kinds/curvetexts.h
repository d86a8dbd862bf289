// Texts on a curve: a short label attached to a line or another trace (TDTextOnTrace).
//
// The label stands at the point of its carrier given by the parameter k (along a line as points on
// lines measure it, on a curve the fraction of its last sample index), offset on the screen by
// LabPos, at most MaxOffset pixels. It follows the carrier when that moves and is placed again on
// every pass and refresh, so it keeps to its anchor while the view moves. Dragging it slides the
// anchor along the carrier and moves the label around the anchor; it goes with its carrier. It is
// no point: it derives from the object base and shows two screen texts, the label and a larger
// magenta copy behind it while selected.
#pragma once

#include "model/ShapeObj.h"
#include "model/kinds/traces.h"
#include "scene/SceneNode.h"

#include <QString>

class TGLHUDText;

// Seeds the generator of new labels' parameters (seeded from the clock at the first label
// otherwise), so that tests draw the same parameters every run.
void SeedTextOnTraceRandom(unsigned Seed);

class TDTextOnTrace : public TShapeObj {
  VEXLOR_SHAPE_CLASS(TDTextOnTrace)
  // The two texts under the 3D root in the Roman font, centred on their place: the selection copy
  // (magenta, hidden, not pickable) and the label (black, pickable).
  explicit TDTextOnTrace(const TShapeClass& Exact = ClassInfo);
  // A label on ATrace at k from 0.2 to 0.398, showing the page's next free small letter from "l",
  // Times New Roman at 24, named after its carrier.
  static TDTextOnTrace* CreateOnTrace(TDTrace* ATrace);
  // The same where the view ray through window pixel (X, Y) meets the carrier, the label 10 pixels
  // left of and above its anchor.
  static TDTextOnTrace* CreateAtMouse(TDTrace* ATrace, int X, int Y);

  static constexpr float MaxOffset = 30;  // pixels between the label and its anchor at most

  // Fields, in their order of declaration.
  QString DisplayText;
  float k = 0;
  TGLOwnedNode<TGLHUDText> LabelHud;       // the visible label (the label text node)
  TGLOwnedNode<TGLHUDText> SelectionText;  // the magenta copy shown behind it while selected
  TAffineVector LabPos{0, 0, 0};           // offset from the anchor in view pixels (y downwards)
  TRef<TDTrace> Trace{this, "Trace", TRefLoss::DeletesHolder};

  // Where the label's anchor is on the carrier, in the carrier's model coordinates: on a line
  // GetPoint1 + k Direction; on another trace sample Round(last index x k) while 0 <= k <= 1.
  // False (the label stays where it is) for a k outside 0 .. 1 on a curve or a curve without
  // samples.
  bool Anchor(TVector4f& Q) const;

  // On a line: k of the line point nearest to the view ray (on a reversed line in the convention of
  // Anchor, so the label stays under the mouse); on a curve: k of the first sample drawn nearest.
  // LabPos := the mouse less the anchor's pixel, shortened to MaxOffset. Where no anchor is found
  // (a line without direction or along the ray, a curve without samples) k and LabPos stay.
  void DragTo(int X, int Y) override;
  // The label at the anchor's pixel plus LabPos; it exists while its carrier does.
  void Recalc() override;
  // Name, fonts, texts, colour and scales, the selection copy, then the label's place.
  void UpdateAppearance() override;
  // The common keys (fonts included) and the carrier, then "DisplayText", "k", "LabPos" (z kept
  // 0, shortened to MaxOffset when read).
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

  QString LabelText() const override { return DisplayText; }

private:
  void PlaceLabel();
  // LabPos shortened to MaxOffset; a LabPos that is not finite becomes (0, 0, 0).
  void BoundOffset();
};

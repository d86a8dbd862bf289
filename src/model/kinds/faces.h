// Plane faces: translucent polygons through corner lists. TDPlaneDrawer draws the filled face, a
// dashed selection outline and an optional flat label lying in the face; its subclasses only fill
// Vertices before its Recalc. TDPlaneNPoint is the face through a list of points.
//
// The face sits a little behind its corners as seen from the camera (the more transparent, the
// further), so the lines of its plane stay in front of it.
#pragma once

#include "model/ShapeObj.h"
#include "scene/Scene.h"

#include <QList>
#include <QString>

class TDPoint;

class TDPlaneDrawer : public TShapeObj {
  VEXLOR_SHAPE_CLASS(TDPlaneDrawer)
  // Filled orange at alpha 0.2, black pen, label size 20, the mesh and the two outlines under
  // the page's Root3D.
  explicit TDPlaneDrawer(const TShapeClass& Exact = ClassInfo);
  ~TDPlaneDrawer() override;  // the mesh with its label, the outlines

  // Faces more transparent than this are not drawn.
  static constexpr float MinShownAlpha = 0.05f;

  // Fields, in their order of declaration.
  QString LabText;
  TGLOwnedNode<TGLLines> OutlineLines;    // the closed outline; never drawn
  TGLOwnedNode<TGLLines> HighlightLines;  // dashed, shown while selected or hovered
  TGLFlatText* FlatLabel = nullptr;    // a child of FaceMesh, or nullptr
  TGLOwnedNode<TGLMesh> FaceMesh;         // the filled polygon, tagged with the face
  bool Reversed = false;               // the corner order is reversed before drawing
  bool ShowEdgeLine = true;            // stored only: the outline is never drawn
  QList<TAffineVector> Vertices;       // the corners, in order

  virtual void Reverse();  // Reversed := not Reversed

  // The mean of Vertices (the origin without corners).
  TAffineVector Centroid() const;
  // unit((V1 - V0) x (V2 - V0)); when those three corners span no plane, the first triple from
  // V0 that does; (1, 0, 0) when there is none or fewer than three corners.
  TAffineVector Normal() const;
  // An empty S removes an existing label; otherwise the label is made when missing (an empty S
  // on a face without a label makes an empty one), placed at the centroid and given S.
  void SetLabelText(const QString& S);
  // With a label: scale FontSize * 0.02 / 32, the font of FontName (宋体 for any other or an
  // empty name), tint FontColor.
  void UpdateLabelFont();

  void SetHighlight(bool Value) override;
  void Recalc() override;
  void UpdateAppearance() override;
  // The common keys, then "ShowEdgeLine", "Reversed" and, while a label exists, "LabText",
  // "FontName", "FontSize" and "FontColor".
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

private:
  bool FaceShown() const;
};

class TDPlaneNPoint : public TDPlaneDrawer {
  VEXLOR_SHAPE_CLASS(TDPlaneNPoint)
  explicit TDPlaneNPoint(const TShapeClass& Exact = ClassInfo);

  // The face through the points PointData names ("3-7-12-"), named "平面" and the points' names.
  static TDPlaneNPoint* CreateFromPointData(const QString& PointData);
  // The same with the points given (they must be in the page).
  static TDPlaneNPoint* CreateFromPoints(const QList<TDPoint*>& Points);

  // Fields, in their order of declaration. A point that goes leaves the list.
  TRefList<TDPoint> Points{this, "PointData"};
  QString PointData;  // the indexes of Points, each followed by "-"

  void AddPoint(TDPoint* P);
  // Reverses the order of Points (Reversed stays false); PointData follows at the next orphan
  // pass or save.
  void Reverse() override;

  // Vertices := the points' sphere positions, then the drawer's Recalc.
  void Recalc() override;
  // Named "平面" and the points' labels, then the drawer's refresh.
  void UpdateAppearance() override;
  // Drops the points no longer in the page and rebuilds PointData; true while more than two
  // remain.
  bool ParentsExist() const override;
  void LoadFromXml(TXmlDocument& Xml) override;  // the drawer's keys, then "PointData"
  void SaveToXml(TXmlDocument& Xml) override;

  // The copy command: the face through the copies of its points (a point already copied in this
  // command is reused through its CopyLink), kept as CopyLink.
  TShapeObj* CopyInPage(bool LinkLine, float DX, float DY, float DZ) override;
  // The translate command: the face through the images of its points (nullptr while a point has
  // none).
  TShapeObj* TranslateInPage(bool LinkLine, float DX, float DY, float DZ, TShapeObj* Vector1,
                             TShapeObj* Vector2) override;

private:
  void ParsePointData();
  // The face through the image of every point, or nullptr when one has none.
  template <class TImageOf> TShapeObj* AddImageFace(TImageOf ImageOf);
};

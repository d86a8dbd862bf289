// The point of the model: a position drawn as a small sphere with its name beside it, a halo while
// hovered or selected, an optional subscript after the name and an optional motion tail. Every
// constructed point derives from TDPoint, keeps its scene objects, style, labels, tail and keys,
// and only computes Position in its Recalc.
//
// Also the few things the point shares with the curves: the hover and selection colours, pixel
// sizes in model units and the making of scene nodes under a root.
#pragma once

#include "model/Page.h"
#include "model/ShapeObj.h"
#include "scene/Scene.h"

#include <QString>

class TDLine;
class TDPoint;

// The halo of a hovered or selected point and the tubes along a hovered or selected curve, both
// shown with HighlightAlpha.
inline constexpr TVector4f HoverColour{0, 0.5f, 0, 1};
inline constexpr TVector4f SelectionColour{1, 0, 0, 1};
inline constexpr float HighlightAlpha = 0.6f;

// Pixels of the board in model units: Pixels / the main window's PixelScale. The reference zoom
// 54 stands in while there is no main window or its scale is not a positive number, so no size
// becomes infinite.
float PixelsToModel(float Pixels);

// A finite x, y and z.
bool IsFinitePoint(const TVector4f& V);

// The lists of points kinds store as "PointData" (the indexes, each followed by "-"): P's index
// appended to PointData and Points rebuilt from that text (points of the page only); and the text of
// the listed points still in the page.
void AppendToPointData(const TPage* Page, QString& PointData, TRefList<TDPoint>& Points, const TShapeObj* P);
QString PointDataText(const TPage* Page, const TRefList<TDPoint>& Points);

// A new scene node of kind T, the last child of Parent; without a parent (no page) a node of its
// own that the caller deletes just the same.
template <class T> T* NewSceneNode(TGLBaseSceneObject* Parent)
{
  return Parent ? Parent->AddNewChild<T>() : new T();
}

class TDPoint : public TShapeObj {
  VEXLOR_SHAPE_CLASS(TDPoint)
  // Named by the page ("A", "B" ...), green for a free point and orange for every constructed
  // kind, the PointSize of the last point of the same class, alpha 0.8, at the origin.
  explicit TDPoint(const TShapeClass& Exact = ClassInfo);
  ~TDPoint() override;  // the sphere with its halo, the name with its subscript, the tail

  // A point of class T at (X, Y, Z) named Name (the page's new name when Name is empty) with
  // the subscript Subscript.
  template <class T = TDPoint>
  static T* CreateAt(const QString& Name, float X, float Y, float Z, const QString& Subscript)
  {
    T* P = new T();
    P->SetPosition(VectorMake(X, Y, Z, 0));
    if (!Name.isEmpty())
      P->Text = Name;
    P->TextXiaoBiao = Subscript;
    return P;
  }
  template <class T = TDPoint> static T* CreateAtVector(const TVector4f& V)
  {
    T* P = new T();
    P->SetPosition(V);
    return P;
  }

  static constexpr TColor FreePointColor = 0x008000;         // green
  static constexpr TColor ConstructedPointColor = 0x0080FF;  // RGB(255, 128, 0), orange
  static constexpr int DefaultPointSize = 2;
  // The most slices and stacks a sphere gets, whatever PointSize a document gives.
  static constexpr int MaxSphereSlices = 64;

  // Fields, in their order of declaration.
  TVector4f Position = VectorMake(0, 0, 0);  // x, y, z stored; w carried along
  bool FShowPic = false;                     // stored, copied and persisted only
  QString DrawCross;                         // "无" at creation; stored, copied and persisted only
  bool DrawTailAsLine = false;               // record a tail joined by straight segments
  bool DrawTailAsPoint = false;              // record a tail of small dodecahedra
  int ImageIndex = -1;                       // stored, copied and persisted only
  TGLOwnedNode<TGLAbsoluteHUDText> NameLabel;
  TGLAbsoluteHUDText* SubscriptLabel = nullptr;  // a child of NameLabel
  TGLOwnedNode<TGLSphere> PointSphere;
  TGLSphere* HaloSphere = nullptr;  // a child of PointSphere
  int PointSize = DefaultPointSize;
  bool Moved = true;  // the last SetPosition changed the position
  TGLOwnedNode<TGLLines> TailLines;  // nullptr until the first tail sample
  QString TextXiaoBiao;           // the subscript shown after the name

  // The one way the position changes. The same x, y and z: Moved := false and nothing else.
  // Otherwise a tail sample while a tail mode is on and the point is visible and exists; the
  // position only while it exists; Moved := true. A position that is not finite is refused like
  // an unchanged one, so no NaN reaches the point, its nodes or a document.
  void SetPosition(const TVector4f& V);
  // x, y or z (Index 0..2) alone, without a tail sample; Moved := true when it differs. A value
  // that is not finite changes nothing.
  void SetCoordinate(int Index, float Value);
  void MoveBy(float DX, float DY, float DZ);
  // Text followed by TextXiaoBiao: the name other kinds take after their points.
  QString GetLabel() const;

  // Whether the point lies on Line by its construction (false for a free point).
  virtual bool IsOnLine(const TDLine* Line) const;

  void SetHighlight(bool Value) override;
  // Style and position; tail flags and subscript are not copied.
  void Assign(const TShapeObj& Source) override;
  void Recalc() override;
  void UpdateAppearance() override;
  // Common keys, then "DrawCross", "TextXiaoBiao", "x", "y", "z", "ImageIndex", "PointSize",
  // "FShowPic", "DrawTailAsLine", "DrawTailAsPoint" (the brush keys are the base's).
  void LoadFromXml(TXmlDocument& Xml) override;
  // A point without an "Alpha" key is nearly opaque.
  float AbsentAlpha() const override { return 0.9f; }
  void SaveToXml(TXmlDocument& Xml) override;

  // The copy command: a new free point with this point's style and position moved by (DX, DY,
  // DZ), named with a "'", added to the page and kept as CopyLink; with LinkLine also the
  // segment from this point to it.
  TShapeObj* CopyInPage(bool LinkLine, float DX, float DY, float DZ) override;
  // The translate command: the image found through CopyLink, or else a new TDPointTranslate of
  // this point by (DX, DY, DZ) or by the vector objects, added to the page and kept as CopyLink;
  // with LinkLine also the segment from this point to the image.
  TShapeObj* TranslateInPage(bool LinkLine, float DX, float DY, float DZ, TShapeObj* Vector1,
                             TShapeObj* Vector2) override;

protected:
  // Adds the segment from this point to Image to the page.
  void AddLinkLine(TDPoint* Image);

private:
  void CreateTail();
  void UpdateSubscript();
  // The halo by the state: hovered in HoverColour, else selected in SelectionColour, else
  // hidden; never while the sphere is hidden.
  void ShowHalo();
};

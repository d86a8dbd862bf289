// Pictures on the board: a screen sprite at the panel's box, following a point at a pixel offset,
// or a textured rectangle lying in a plane face. The box follows the camera's focal length, so
// pictures grow and shrink with the zoom. The animation controller and the buttons derive from
// TDImg and draw their own images instead.
//
// The picture is kept as it was stored (class name and bytes), so saving writes the record that
// was read; only BMP, JPEG and icon files are decoded, each at most MaxPictureSide pixels a side.
#pragma once

#include "model/Page.h"
#include "model/PropertyRecord.h"
#include "model/kinds/panels.h"

#include <QImage>

class TGLHUDSprite;
class TGLLines;
class TGLPlane;

class TDImg : public TDPanel {
  VEXLOR_SHAPE_CLASS(TDImg)
  // The sprite under the page's Root3D (tagged, pickable, textured); no picture yet.
  explicit TDImg(const TShapeClass& Exact = ClassInfo);
  ~TDImg() override;  // the sprite, the face rectangle with its frame

  // A picture at window pixel (X, Y), named 图片1, 图片2 ..., scale 1, its size the picture's.
  static TDImg* CreateWithPicture(int X, int Y, const TStoredPicture& Picture);

  static constexpr int MaxPictureSide = 8192;
  static constexpr float ReferenceFocalLength = 500;

  // Fields, in their order of declaration.
  TRef<TShapeObj> BindObj{this, "BindObj", TRefLoss::Clears};  // a TDPoint or a TDPlaneDrawer, or none
  int dx = 0;                    // offset from the bound point in pixels at scale 54
  int dy = 0;
  TGLOwnedNode<TGLHUDSprite> Sprite;
  TGLOwnedNode<TGLPlane> FacePlane;  // made on first need
  float kx = 0;
  float ky = 0;
  bool MirrorU = false;
  bool MirrorV = false;
  TStoredPicture Picture;  // as stored; empty for no picture
  TGLLines* Frame = nullptr;  // red selection frame, a child of FacePlane
  int TrueHeight = 0;
  int TrueWidth = 0;

  // The decoded graphic; null when there is none, it does not decode or is too large.
  const QImage& Image() const { return Decoded; }
  // Picture := P and its graphic decoded.
  void SetPicture(const TStoredPicture& P);
  // The graphic of a stored picture: BMP, JPEG or icon files read in their own format only; a
  // null image for a metafile, a damaged file or one wider or taller than MaxPictureSide.
  static QImage DecodePicture(const TStoredPicture& P);

  void MakeFacePlane();
  // Bound to a plane face of the page: the picture lies in the face, not on the screen.
  bool IsOnFace() const;

  void Recalc() override;
  // The box from the picture's size, the scale and the focal length; then the sprite, or the
  // rectangle in the bound face.
  void UpdateAppearance() override;
  // The panel keys, then "TrueWidth", "TrueHeight", "kx", "ky", "dx", "dy", "MirrorU",
  // "MirrorV" and the picture as the embedded object.
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

protected:
  // BindObj when it is in the page and of the class, else nullptr.
  TShapeObj* BoundOf(const TShapeClass* C) const;

private:
  QImage Decoded;
};

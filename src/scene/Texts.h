// Text and sprite kinds.
//
// Window pixels have x to the right and y downwards from the top-left corner of the viewer.
// Layout places the text vertically against its anchor: tlTop hangs the text below the anchor,
// tlBottom stands it above, tlCenter centres it. Alignment places it horizontally: taLeftJustify
// starts at the anchor, taRightJustify ends there, taCenter centres it. Scale x and y multiply the
// font's pixel size.
#pragma once

#include "scene/Fonts.h"
#include "scene/SceneNode.h"

#include <QPointF>
#include <QRectF>

enum class TGLTextLayout { tlTop, tlCenter, tlBottom };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TGLTextBase : public TGLBaseSceneObject {
public:
  explicit TGLTextBase(TGLNodeKind kind) : TGLBaseSceneObject(kind) {}
  TGLBitmapFont* BitmapFont = nullptr;
  QString Text;
  TVector4f ModulateColor = ColorMake(1, 1, 1);  // the text's colour
  TGLTextLayout Layout = TGLTextLayout::tlTop;
  TAlignment Alignment = TAlignment::taLeftJustify;

  // The text's box for an anchor in window pixels (empty without a font or text), with the
  // node's Scale or with the scale given (flat texts take their scale from their matrix).
  QRectF TextRectAt(const QPointF& anchor) const;
  QRectF TextRectAt(const QPointF& anchor, qreal scaleX, qreal scaleY) const;
};

// A text at a window position: Position x and y are window pixels. Its place does not follow
// its parents (their visibility does).
class TGLHUDText : public TGLTextBase {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::HUDText;
  TGLHUDText() : TGLTextBase(StaticKind) {}
};

// A text drawn upright in window pixels at the screen image of its absolute position.
class TGLAbsoluteHUDText : public TGLTextBase {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::AbsoluteHUDText;
  TGLAbsoluteHUDText() : TGLTextBase(StaticKind) {}
};

// A text lying in the local xy plane (facing +z); one font pixel is one local unit. Its box is
// TextRectAt((0, 0), 1, 1) with y turned upwards (the box's top edge at local y = -top).
class TGLFlatText : public TGLTextBase {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::FlatText;
  TGLFlatText() : TGLTextBase(StaticKind) {}
};

// A textured Width x Height rectangle in window pixels centred on Position (x, y); its texture
// comes from Material (a library material by LibMaterialName, or the material's own texture).
// Sprites are found through the panels that own them, never by picking.
class TGLHUDSprite : public TGLBaseSceneObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::HUDSprite;
  TGLHUDSprite() : TGLBaseSceneObject(StaticKind) {}
  float Width = 16;
  float Height = 16;
  bool MirrorU = false;
  bool MirrorV = false;
};

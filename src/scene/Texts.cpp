/*
 * Computes a text's box from its font size, scale and anchor.
 */
#include "scene/Texts.h"

QRectF TGLTextBase::TextRectAt(const QPointF& anchor) const
{
  return TextRectAt(anchor, Scale.X, Scale.Y);
}

QRectF TGLTextBase::TextRectAt(const QPointF& anchor, qreal scaleX, qreal scaleY) const
{
  if (!BitmapFont || Text.isEmpty())
    return QRectF(anchor, QSizeF(0, 0));
  const qreal width = BitmapFont->TextWidth(Text) * scaleX;
  const qreal height = BitmapFont->TextHeight(Text) * scaleY;
  // A 40 x 10 text at anchor (100, 50), right-justified with tlBottom, gets left 60 and top 40.
  qreal left = anchor.x();
  if (Alignment == TAlignment::taRightJustify)
    left -= width;
  else if (Alignment == TAlignment::taCenter)
    left -= width / 2;
  qreal top = anchor.y();
  if (Layout == TGLTextLayout::tlBottom)
    top -= height;
  else if (Layout == TGLTextLayout::tlCenter)
    top -= height / 2;
  // A negative scale gives a negative size; normalising keeps the mirrored area but makes its
  // width and height positive.
  return QRectF(left, top, width, height).normalized();
}

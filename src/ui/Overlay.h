// The board overlay: a flat layer in window pixels drawn over the 3D view on every frame (frames
// round the selected panels, the pen's preview, the rubber band, the line tool's rubber line and
// the marker under the mouse). What it shows is resolved to pixels first (TBoardOverlay), so the
// drawing itself reads nothing else.
#pragma once

#include <QColor>
#include <QImage>
#include <QLine>
#include <QList>
#include <QPoint>
#include <QRect>

#include <optional>

class QPainter;

enum class TPenShape { None, Line, Rectangle, Ellipse, Free };

struct TBoardOverlay {
  QList<QRect> PanelFrames;       // the selected panels' boxes
  TPenShape Pen = TPenShape::None;  // the pen's preview while the left button is held
  QPoint PenFrom, PenTo;          // its line or the corners of its box
  QList<QPoint> PenStroke;        // the free pen's points
  std::optional<QRect> Band;      // the rubber band (corners from the press to the mouse)
  std::optional<QLine> RubberLine;
  std::optional<QPoint> Marker;   // the marker under the mouse for the point-placing tools
  QColor MarkerColour;
};

// Colours of the overlay.
inline const QColor OverlayFrameColour{255, 0, 255};  // magenta
inline const QColor OverlayPenColour{255, 0, 0};      // red
inline const QColor OverlayMarkerOnPoint{0, 128, 0};  // green
inline const QColor OverlayMarkerElsewhere{255, 255, 0};  // yellow

void DrawBoardOverlay(QPainter& Canvas, const TBoardOverlay& Overlay);
// A filled disc of radius 6 in Colour round At, then a red one of radius 3.
void DrawMarker(QPainter& Canvas, const QColor& Colour, QPoint At);

// The pen's pictures, drawn as the preview showed them (red, width 2) on a white 16-colour
// bitmap. A line, rectangle or ellipse spans the box from From to To; a null image when the box
// has no width or no height.
QImage PenShapePicture(TPenShape Shape, QPoint From, QPoint To);
// The free pen's stroke in a bitmap one pixel wider than Band on every side (Band holds the press
// and every stroke point); a null image without a stroke point.
QImage PenStrokePicture(const QList<QPoint>& Stroke, const QRect& Band);
// The 16 colours of a 4-bit picture.
QList<QRgb> SixteenColours();

// The base of everything drawn as lines: straight lines, circles and arcs, conics and formula
// curves, fitted curves, springs, mirrored curves.
//
// A kind only computes Samples (model points; w = 1 marks the first sample of every further
// piece, otherwise w = 0) and calls the base UpdateLines, which makes one main piece per run of
// samples and gives its nodes to the piece's dashed companion copy and its selection tube. Colours,
// widths and the dash pattern are applied by UpdateStyle, which the base Recalc and the base
// UpdateAppearance call. Pieces, copies and tubes are made on demand and reused for the trace's
// whole life; a piece no longer needed keeps existing with no nodes, so a curve can be resampled
// on every frame without making or freeing scene objects.
#pragma once

#include "model/kinds/points.h"

#include <QList>
#include <QString>

#include <vector>

class TDTrace : public TShapeObj {
  VEXLOR_SHAPE_CLASS(TDTrace)
  // Black, one colour, 10000 samples, the range bound xMax 5; the three containers.
  explicit TDTrace(const TShapeClass& Exact = ClassInfo);
  ~TDTrace() override;  // the trail and the three containers with everything in them

  // Fields, in their order of declaration.
  float SampleWindowLow = 0;   // AddSample's window on y (the formula curves set it from the view)
  float SampleWindowHigh = 0;
  bool Changed = true;                  // the drawn ends moved in the last recalculation (lines)
  TGLOwnedNode<TGLDummyCube> CopyLines;    // under the 3D root: the companion copies
  bool DrawTail = false;                // leave a trail of former positions
  TColor EndPenColor = clBlack;         // end colour of the gradient
  TGLOwnedNode<TGLDummyCube> PieceLines;   // under GLDummyJin: the main pieces
  TGLOwnedNode<TGLDummyCube> SelectionPipes;  // under the 3D root: the tubes of selection and hover
  int PointCount = 0;                   // sampling steps of a formula curve
  bool PointCountAuto = false;          // the formula curve chooses PointCount
  QList<TVector4f> Samples;
  bool SingleColor = true;              // PenColor alone instead of the gradient
  TGLOwnedNode<TGLLines> TailLines;        // the trail under GLDummyJin; nullptr until needed
  float xMax = 5;                       // range bounds used by the kinds
  QString xMaxS;
  float xMin = 0;
  QString xMinS;
  float yMax = 0;
  float yMin = 0;

  // Dash patterns of the main piece by PenStyle; the copies always draw CopyPattern.
  static constexpr unsigned short SolidPattern = 0xFFFF;
  static constexpr unsigned short DashPattern = 0x00FF;
  static constexpr unsigned short DotPattern = 0xCCCC;
  static constexpr unsigned short CopyPattern = 0x00FF;

  // Pieces made so far (the largest number the trace ever had); piece, copy and tube i.
  int PieceCount() const { return static_cast<int>(MainPieces.size()); }
  TGLLines* Piece(int I) const { return MainPieces.at(I); }
  TGLLines* CopyPiece(int I) const { return CopyPieces.at(I); }
  TGLPipe* Pipe(int I) const { return Pipes.at(I); }

  // Rebuilds the scene pieces from Samples: BuildPieces, then SyncCopiesAndPipes.
  virtual void UpdateLines();

  // Appends (X, Y, Z, 0), or V with w := 0.
  void AppendSample(float X, float Y, float Z);
  void AppendVector(const TVector4f& V);
  // The filtered append of the formula curves. A MaxJump of 0 is half the window's height. A
  // sample above SampleWindowHigh + 50 pixels, at or below SampleWindowLow - 50 pixels or not a
  // number lifts the pen and is dropped; the first sample after a lifted pen starts a new piece
  // (w = 1). A sample MaxJump or more from Prev also starts a new piece there, so no chord is
  // drawn across the jump (an asymptote); a nearer one continues the piece.
  void AddSample(TAffineVector& Prev, bool& PenUp, float X, float Y, float Z, float MaxJump);
  // Every coordinate differs by less than 0.01.
  static bool SamePoint(const TVector4f& A, const TVector4f& B);
  // Widths, dash pattern and colours of every piece, copy and tube.
  void UpdateStyle();
  // The trail step of curves: makes TailLines while DrawTail is on and no view button is held;
  // curves add nothing to it.
  void ExtendTail();
  // Removes every node of the main pieces, the copies or the tubes, as asked.
  void ClearNodes(bool FromPieces, bool FromCopies, bool FromPipes);
  // Sample P in scene coordinates (through the frame of PieceLines).
  TVector4f SampleToScene(const TVector4f& P) const;
  // The first sample drawn nearest to window pixel (X, Y) (y downwards), and its pixel position
  // when Pixel is given; -1 without samples or without one on the screen.
  int NearestSampleOnScreen(int X, int Y, TAffineVector* Pixel = nullptr) const;

  void SetExist(bool Value) override;
  // Pieces and tubes follow at once; the tubes show the selection colour or the hover colour.
  void SetHighlight(bool Value) override;
  // Every main piece takes the colour at once (copies follow at the next style update).
  void SetPenColor(TColor Value) override;
  void SetSelected(bool Value) override;
  void SetVisible(bool Value) override;
  void Recalc() override;  // UpdateStyle
  void UpdateAppearance() override;
  // Common keys, then "SingleColor", "EndPenColor", "DrawTail", "PointCount", "PointCountAuto".
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
  // The three flattened copies of the first main piece.
  void AddToProjections() override;

protected:
  // Piece, copy and tube I, made (with every one before them) when they do not exist yet.
  TGLLines* TakePiece(int I);
  // Makes TailLines: separate segments, each in the colours of its nodes, not pickable.
  void CreateTail();
  // A zoom or turn button of the main window is down (the hand button does not count).
  static bool ViewButtonHeld();

private:
  void BuildPieces();
  void SyncCopiesAndPipes();
  // The tubes are shown while the trace is selected or hovered, visible and existing: in
  // SelectionColour when selected, else in HoverColour.
  void ShowPipes();
  void ShowPieces();

  std::vector<TGLLines*> MainPieces;
  std::vector<TGLLines*> CopyPieces;
  std::vector<TGLPipe*> Pipes;
};

// A page fixture with free points and segments made from coordinates, and a check of a point's
// position, shared by the tests of the point kinds built on lines.
#pragma once

#include "kind_keys.h"

#include "model/kinds/lines.h"
#include "model/kinds/points.h"

inline constexpr float PointTolerance = 1e-4f;

inline void ExpectAt(const TDPoint& P, float X, float Y, float Z, float Within = PointTolerance)
{
  EXPECT_NEAR(P.Position.X, X, Within);
  EXPECT_NEAR(P.Position.Y, Y, Within);
  EXPECT_NEAR(P.Position.Z, Z, Within);
}

class PointLineFixture : public KindPageFixture {
protected:
  TDPoint* AddPoint(float X, float Y, float Z = 0)
  {
    return static_cast<TDPoint*>(Page.AddObject(TDPoint::CreateAt(QString(), X, Y, Z, QString())));
  }
  TDLine2P* AddLine(const TAffineVector& A, const TAffineVector& B)
  {
    TDPoint* First = AddPoint(A.X, A.Y, A.Z);
    TDPoint* Second = AddPoint(B.X, B.Y, B.Z);
    return static_cast<TDLine2P*>(Page.AddObject(TDLine2P::CreateFromPoints(First, Second)));
  }
  static void MoveLine(TDLine2P* L, const TAffineVector& A, const TAffineVector& B)
  {
    L->StarPoint->SetPosition(VectorMake(A));
    L->EndPoint->SetPosition(VectorMake(B));
  }
};

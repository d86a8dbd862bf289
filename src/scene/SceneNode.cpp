#include "scene/SceneNode.h"

#include <atomic>
#include <cmath>
#include <initializer_list>

namespace {

std::atomic<std::uint64_t> NextSerial{1};

// The side vector of the frame rules: d x u, else (0, 0, 1) x u, else (1, 0, 0) x u.
TAffineVector FrameSide(const TAffineVector& d, const TAffineVector& u)
{
  TAffineVector side = VectorCross(d, u);
  if (VectorLength(side) < 1e-5f)
    side = VectorCross(TAffineVector{0, 0, 1}, u);
  if (VectorLength(side) < 1e-5f)
    side = VectorCross(TAffineVector{1, 0, 0}, u);
  return side;
}

float ReduceDegrees(float degrees)
{
  float reduced = std::fmod(degrees, 360.0f);
  if (reduced > 180)
    reduced -= 360;
  else if (reduced < -180)
    reduced += 360;
  return reduced;
}

// Turns each vector about axis (right-handed, degrees), keeping it unit length.
void TurnVectors(const TAffineVector& axis, float degrees, std::initializer_list<TVector4f*> vectors)
{
  if (degrees == 0)
    return;
  for (TVector4f* v : vectors)
    *v = VectorMake(VectorNormalize(VectorRotateAroundAxis(v->Affine(), axis, degrees)));
}

// The remembered-angle rule: turns by the difference and remembers the reduced new angle.
void TurnByDifference(float& remembered, float degrees, const TAffineVector& axis,
                      std::initializer_list<TVector4f*> vectors)
{
  if (degrees == remembered)
    return;
  TurnVectors(axis, degrees - remembered, vectors);
  remembered = ReduceDegrees(degrees);
}

}  // namespace

TGLBaseSceneObject::TGLBaseSceneObject(TGLNodeKind kind) : NodeKind(kind), Serial(NextSerial++) {}

TGLBaseSceneObject::~TGLBaseSceneObject()
{
  if (ParentNode)
    ParentNode->ChildNodes.removeOne(this);
  DeleteChildren();
}

int TGLBaseSceneObject::IndexOfChild(const TGLBaseSceneObject* child) const
{
  return ChildNodes.indexOf(const_cast<TGLBaseSceneObject*>(child));
}

void TGLBaseSceneObject::AddChild(TGLBaseSceneObject* node)
{
  if (!node)
    return;
  for (TGLBaseSceneObject* p = this; p; p = p->ParentNode)
    if (p == node)
      return;  // a node cannot become its own descendant
  if (node->ParentNode)
    node->ParentNode->TakeChild(node);
  ChildNodes.append(node);
  node->ParentNode = this;
}

TGLBaseSceneObject* TGLBaseSceneObject::TakeChild(TGLBaseSceneObject* child)
{
  if (!child || !ChildNodes.removeOne(child))
    return nullptr;
  child->ParentNode = nullptr;
  return child;
}

void TGLBaseSceneObject::DeleteChildren()
{
  QList<TGLBaseSceneObject*> children;
  children.swap(ChildNodes);
  for (TGLBaseSceneObject* child : children) {
    child->ParentNode = nullptr;
    if (!child->HeldByOwner)
      delete child;
  }
}

TGLBaseSceneObject* TGLBaseSceneObject::Root()
{
  TGLBaseSceneObject* node = this;
  while (node->ParentNode)
    node = node->ParentNode;
  return node;
}

TVector4f TGLBaseSceneObject::Right() const
{
  return VectorCross(UpVector, DirectionVector);
}

void TGLBaseSceneObject::SetDirection(const TVector4f& v)
{
  TAffineVector d = VectorNormalize(v.Affine());
  if (VectorLength(d) == 0)
    d = {0, 0, 1};
  TAffineVector side = FrameSide(d, UpVector.Affine());
  DirectionVector = VectorMake(d);
  UpVector = VectorMake(VectorNormalize(VectorCross(side, d)));
}

void TGLBaseSceneObject::SetUp(const TVector4f& v)
{
  TAffineVector u = VectorNormalize(v.Affine());
  if (VectorLength(u) == 0)
    u = {0, 1, 0};
  TAffineVector side = FrameSide(DirectionVector.Affine(), u);
  UpVector = VectorMake(u);
  DirectionVector = VectorMake(VectorNormalize(VectorCross(u, side)));
}

void TGLBaseSceneObject::SetTurnAngle(float degrees)
{
  TurnByDifference(TurnDegrees, degrees, UpVector.Affine(), {&DirectionVector});
}

void TGLBaseSceneObject::SetRollAngle(float degrees)
{
  TurnByDifference(RollDegrees, degrees, DirectionVector.Affine(), {&UpVector});
}

void TGLBaseSceneObject::SetPitchAngle(float degrees)
{
  TurnByDifference(PitchDegrees, degrees, Right().Affine(), {&DirectionVector, &UpVector});
}

void TGLBaseSceneObject::RotateAbsolute(const TAffineVector& axis, float degrees)
{
  TAffineVector local = ParentNode ? ParentNode->AbsoluteToLocal(VectorMake(axis)).Affine() : axis;
  if (VectorLength(local) > 0)
    TurnVectors(local, degrees, {&DirectionVector, &UpVector});
}

TMatrix4f TGLBaseSceneObject::LocalMatrix() const
{
  TAffineVector x = Right().Affine() * Scale.X;
  TAffineVector y = UpVector.Affine() * Scale.Y;
  TAffineVector z = DirectionVector.Affine() * Scale.Z;
  return TMatrix4f(x.X, y.X, z.X, Position.X,
                   x.Y, y.Y, z.Y, Position.Y,
                   x.Z, y.Z, z.Z, Position.Z,
                   0, 0, 0, 1);
}

TMatrix4f TGLBaseSceneObject::AbsoluteMatrix() const
{
  return ParentNode ? ParentNode->AbsoluteMatrix() * LocalMatrix() : LocalMatrix();
}

TMatrix4f TGLBaseSceneObject::InvAbsoluteMatrix() const
{
  return AbsoluteMatrix().inverted();
}

TVector4f TGLBaseSceneObject::AbsolutePosition() const
{
  TVector4f local = Position;
  local.W = 1;
  return ParentNode ? ParentNode->LocalToAbsolute(local) : local;
}

void TGLBaseSceneObject::SetAbsolutePosition(const TVector4f& p)
{
  TVector4f point = p;
  point.W = 1;
  Position = ParentNode ? ParentNode->AbsoluteToLocal(point) : point;
  Position.W = 1;
}

TVector4f TGLBaseSceneObject::AbsoluteDirection() const
{
  return ParentNode ? VectorNormalize(ParentNode->LocalToAbsolute(DirectionVector)) : DirectionVector;
}

TVector4f TGLBaseSceneObject::AbsoluteUp() const
{
  return ParentNode ? VectorNormalize(ParentNode->LocalToAbsolute(UpVector)) : UpVector;
}

TVector4f TGLBaseSceneObject::LocalToAbsolute(const TVector4f& v) const
{
  return VectorTransform(AbsoluteMatrix(), v);
}

TVector4f TGLBaseSceneObject::AbsoluteToLocal(const TVector4f& v) const
{
  return VectorTransform(InvAbsoluteMatrix(), v);
}

bool TGLBaseSceneObject::VisibleInTree() const
{
  for (const TGLBaseSceneObject* node = this; node; node = node->ParentNode)
    if (!node->Visible)
      return false;
  return true;
}

TGLScene::TGLScene() : RootNode(new TGLDummyCube())
{
  RootNode->Name = QStringLiteral("Objects");
}

TGLScene::~TGLScene()
{
  delete RootNode;
}

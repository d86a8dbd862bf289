/*
 * Keeps both ends of the parent and child links in step and computes placement from the tree on
 * demand. No matrix is cached: AbsoluteMatrix multiplies the local matrices from the root down,
 * and the conversions to and from scene coordinates go through it, so a changed Position, Scale or
 * orientation shows in the next call. A scene deletes its root, and the destructors carry that
 * down the tree, sparing the nodes held by a TGLOwnedNode.
 */
#include "scene/SceneNode.h"

#include <atomic>

namespace {
std::atomic<std::uint64_t> NextSerial{1};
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
  // The walk starts at this node itself, so adding a node to itself is refused too.
  for (TGLBaseSceneObject* p = this; p; p = p->ParentNode)
    if (p == node)
      return;  // a node cannot become its own descendant
  // Must come before the append: a node already under this parent would otherwise be listed twice.
  // As it is, adding it again moves it to the end.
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
  // The list is moved out and each parent pointer cleared before the delete, so a dying child
  // finds no parent and does not edit the list being walked.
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

void TGLBaseSceneObject::RotateAbsolute(const TAffineVector& axis, float degrees)
{
  // Orientation is expressed in the parent's frame, so the scene axis is taken there first, with w
  // = 0 to leave out translation.
  TAffineVector local = ParentNode ? ParentNode->AbsoluteToLocal(VectorMake(axis)).Affine() : axis;
  Orientation.Rotate(local, degrees);
}

TMatrix4f TGLBaseSceneObject::LocalMatrix() const
{
  TAffineVector x = Right().Affine() * Scale.X;
  TAffineVector y = Up().Affine() * Scale.Y;
  TAffineVector z = Direction().Affine() * Scale.Z;
  // The constructor takes rows, so the scaled axes end up as columns. With Scale.X = 2, Right (1,
  // 0, 0) and Position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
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
  return ParentNode ? VectorNormalize(ParentNode->LocalToAbsolute(Direction())) : Direction();
}

TVector4f TGLBaseSceneObject::AbsoluteUp() const
{
  return ParentNode ? VectorNormalize(ParentNode->LocalToAbsolute(Up())) : Up();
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

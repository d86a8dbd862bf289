// Scene nodes: plain data in a tree.
//
// A node owns its children; deleting a node deletes its children and takes it out of its parent.
// A node a model object made is owned by that object alone, through a TGLOwnedNode: deleting its
// parent only detaches it, so the scene and the page may go in either order. Nothing here draws: the renderer in
// scene/gl reads the tree, switching on Kind().
//
// Frame of a node: a TFrame (Direction the local z axis, Up the local y axis, Up x Direction the
// local x axis, and the rules that set them); Position places the local origin in the parent's
// frame, Scale stretches the local axes. Absolute (scene) coordinates are those of the scene root.
#pragma once

#include "scene/Frame.h"
#include "scene/Materials.h"
#include "scene/VectorGeometry.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

class QPainter;
class TGLSceneBuffer;

enum class TGLNodeKind {
  DummyCube,
  Camera,
  LightSource,
  DirectOpenGL,
  // Lines.h
  Lines,
  Pipe,
  XYZGrid,
  // Solids.h
  Sphere,
  Cone,
  Cylinder,
  Annulus,
  Disk,
  Cube,
  Dodecahedron,
  Icosahedron,
  Plane,
  Polygon,
  RevolutionSolid,
  Mesh,
  // Texts.h
  FlatText,
  HUDText,
  AbsoluteHUDText,
  HUDSprite,
};

class TGLBaseSceneObject {
public:
  explicit TGLBaseSceneObject(TGLNodeKind kind);
  virtual ~TGLBaseSceneObject();
  TGLBaseSceneObject(const TGLBaseSceneObject&) = delete;
  TGLBaseSceneObject& operator=(const TGLBaseSceneObject&) = delete;

  TGLNodeKind Kind() const { return NodeKind; }
  // Unique for the program's run; a new node never takes the number of a freed one.
  std::uint64_t SerialId() const { return Serial; }
  // The node as T when it is of T's kind, else nullptr.
  template <class T> T* As() { return NodeKind == T::StaticKind ? static_cast<T*>(this) : nullptr; }
  template <class T> const T* As() const { return NodeKind == T::StaticKind ? static_cast<const T*>(this) : nullptr; }

  // Tree.
  TGLBaseSceneObject* Parent() const { return ParentNode; }
  int Count() const { return static_cast<int>(ChildNodes.size()); }
  TGLBaseSceneObject* Child(int i) const { return ChildNodes.value(i); }
  const QList<TGLBaseSceneObject*>& Children() const { return ChildNodes; }
  int IndexOfChild(const TGLBaseSceneObject* child) const;
  // A new node of kind T as the last child.
  template <class T> T* AddNewChild()
  {
    T* node = new T();
    AddChild(node);
    return node;
  }
  // Takes ownership of node (taking it out of its former parent).
  void AddChild(TGLBaseSceneObject* node);
  // Gives up ownership of child: the caller owns it afterwards.
  TGLBaseSceneObject* TakeChild(TGLBaseSceneObject* child);
  // Deletes every child (and their subtrees); a child held by a TGLOwnedNode is detached instead.
  void DeleteChildren();
  // The topmost ancestor (the scene root for a node in a scene).
  TGLBaseSceneObject* Root();

  // Placement in the parent's frame.
  TVector4f Position = PointMake(0, 0, 0);
  TAffineVector Scale = {1, 1, 1};
  // The orientation (Frame.h holds its rules); SetFrame takes a frame made elsewhere as it is.
  const TFrame& Frame() const { return Orientation; }
  void SetFrame(const TFrame& frame) { Orientation = frame; }
  TVector4f Direction() const { return Orientation.Direction(); }
  TVector4f Up() const { return Orientation.Up(); }
  TVector4f Right() const { return Orientation.Right(); }
  void SetDirection(const TVector4f& v) { Orientation.SetDirection(v); }
  void SetDirection(float x, float y, float z) { SetDirection(VectorMake(x, y, z)); }
  void SetUp(const TVector4f& v) { Orientation.SetUp(v); }
  void SetUp(float x, float y, float z) { SetUp(VectorMake(x, y, z)); }
  float TurnAngle() const { return Orientation.TurnAngle(); }
  float RollAngle() const { return Orientation.RollAngle(); }
  float PitchAngle() const { return Orientation.PitchAngle(); }
  void SetTurnAngle(float degrees) { Orientation.SetTurnAngle(degrees); }
  void SetRollAngle(float degrees) { Orientation.SetRollAngle(degrees); }
  void SetPitchAngle(float degrees) { Orientation.SetPitchAngle(degrees); }
  // Turns Direction and Up about an axis given in scene coordinates (right-handed, degrees).
  void RotateAbsolute(const TAffineVector& axis, float degrees);

  // Matrices and conversions, computed from the tree as it is now.
  TMatrix4f LocalMatrix() const;
  TMatrix4f AbsoluteMatrix() const;
  TMatrix4f InvAbsoluteMatrix() const;
  TVector4f AbsolutePosition() const;
  void SetAbsolutePosition(const TVector4f& p);
  TVector4f AbsoluteDirection() const;  // unit length
  TVector4f AbsoluteUp() const;         // unit length
  // w = 1: a point; w = 0: a direction (no translation).
  TVector4f LocalToAbsolute(const TVector4f& v) const;
  TVector4f AbsoluteToLocal(const TVector4f& v) const;

  // Visible: the node and its subtree are drawn. Pickable: the node alone can be found by picking.
  bool Visible = true;
  bool Pickable = true;
  // True when the node and every ancestor are visible.
  bool VisibleInTree() const;

  // The owning model object (opaque here), an integer tag and a float tag for the owner's use.
  void* TagObject = nullptr;
  int Tag = 0;
  float TagFloat = 0;
  QString Name;

  TGLMaterial Material;

  // Counts edits of the kind's node or vertex lists (Lines.h, Solids.h) and StructureChanged
  // calls, so a renderer can cache what it builds from them. Plain geometry fields (radii,
  // sizes, slices) are not counted: cache those by value.
  unsigned Changes() const { return ChangeCount; }
  void StructureChanged() { ++ChangeCount; }

private:
  template <class T> friend class TGLOwnedNode;
  TGLNodeKind NodeKind;
  std::uint64_t Serial;
  bool HeldByOwner = false;  // a TGLOwnedNode deletes it, never its parent
  TGLBaseSceneObject* ParentNode = nullptr;
  QList<TGLBaseSceneObject*> ChildNodes;
  TFrame Orientation;
  unsigned ChangeCount = 0;
};

// The one owner of a node a model object made: deletes it (with its subtree) when reset or
// destroyed; reads like a T*.
template <class T> class TGLOwnedNode {
public:
  TGLOwnedNode() = default;
  ~TGLOwnedNode() { reset(); }
  TGLOwnedNode(const TGLOwnedNode&) = delete;
  TGLOwnedNode& operator=(const TGLOwnedNode&) = delete;

  // Takes ownership of Node (the former node is deleted).
  TGLOwnedNode& operator=(T* Node)
  {
    if (Node != Held) {
      reset();
      Held = Node;
      if (Held)
        Held->HeldByOwner = true;
    }
    return *this;
  }
  void reset()
  {
    delete Held;
    Held = nullptr;
  }
  T* get() const { return Held; }
  operator T*() const { return Held; }
  T* operator->() const { return Held; }

private:
  T* Held = nullptr;
};

// A node that draws nothing: a frame for its children.
class TGLDummyCube : public TGLBaseSceneObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::DummyCube;
  TGLDummyCube() : TGLBaseSceneObject(StaticKind) {}
  float CubeSize = 1;
};

enum class TLightStyle { lsOmni, lsSpot, lsParallel };

// A light. A parallel light shines from its absolute position towards the scene origin (an
// OpenGL light position with w = 0).
class TGLLightSource : public TGLBaseSceneObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::LightSource;
  TGLLightSource() : TGLBaseSceneObject(StaticKind) {}
  TLightStyle LightStyle = TLightStyle::lsOmni;
  TVector4f Ambient = ColorMake(0, 0, 0);
  TVector4f Diffuse = ColorMake(1, 1, 1);
  TVector4f Specular = ColorMake(0, 0, 0);
  bool Shining = true;
};

// A hook drawn after the scene: OnRender paints on a 2D canvas of the viewer's size in window
// pixels (x to the right, y downwards). Never picked.
class TGLDirectOpenGL : public TGLBaseSceneObject {
public:
  static constexpr TGLNodeKind StaticKind = TGLNodeKind::DirectOpenGL;
  TGLDirectOpenGL() : TGLBaseSceneObject(StaticKind) { Pickable = false; }
  std::function<void(QPainter& canvas, const TGLSceneBuffer& buffer)> OnRender;
};

// A scene: the root of the node tree.
class TGLScene {
public:
  TGLScene();
  ~TGLScene();
  TGLScene(const TGLScene&) = delete;
  TGLScene& operator=(const TGLScene&) = delete;
  TGLDummyCube* Objects() const { return RootNode; }

private:
  TGLDummyCube* RootNode;
};

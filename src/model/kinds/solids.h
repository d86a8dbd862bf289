// Ready-made solid bodies: cuboids, cylinders, cones and frusta, hollow cylinders, spheres and the
// regular dodecahedron and icosahedron, plus a prism kind that documents keep but nothing draws.
//
// A solid is a translucent filled primitive (Body) with a red wire copy of it (SelectionFrame)
// shown while the solid is selected, both children of a holder node (SolidHolder) under the 3D
// root. The holder stands at Position and carries the turn angle (about its own y axis); the body
// and the frame carry the roll angle (about their own z axis). A relative solid (AbsoluteXYZ
// false) stands at its Refer point's position plus dPosition and follows the point at every
// recalculation.
#pragma once

#include "model/Page.h"
#include "model/ShapeObj.h"
#include "scene/Solids.h"

#include <functional>

class TDPoint;
class TGLDummyCube;

// Where a new solid reseeds the program's random generator (std::rand) before it draws its colour
// and place: the clock's milliseconds; tests put a fixed seed here.
extern std::function<unsigned()> SolidSeedSource;
// Reseeds the generator from SolidSeedSource (0 without one), as a new solid does first.
void ReseedSolidRandom();
// A whole number in 0..Count-1 from the program's generator, uniformly.
int SolidRandomBelow(int Count);

class TDSolid : public TShapeObj {
  VEXLOR_SHAPE_CLASS(TDSolid)
  explicit TDSolid(const TShapeClass& Exact = ClassInfo);
  ~TDSolid() override;

  // The colours a new solid draws from, uniformly.
  static constexpr TColor RandomColors[8] = {0x0000FF, 0x008000, 0xFF0000, 0x800080,
                                             0x00FF00, 0x00FFFF, 0xFF00FF, 0xF0CAA6};

  // Fields, in their order of declaration.
  int RollAng = 0;  // degrees, applied to Body and SelectionFrame
  int TurnAng = 0;  // degrees, applied to SolidHolder
  TVector4f Position = VectorMake(0, 0, 0);
  bool AbsoluteXYZ = true;
  TVector4f dPosition = VectorMake(0, 0, 0);
  TGLOwnedNode<TGLDummyCube> SolidHolder;
  TGLBaseSceneObject* Body = nullptr;            // tagged with the solid; none for TDLengZhui
  TGLBaseSceneObject* SelectionFrame = nullptr;  // wire copy of Body; none for TDLengZhui
  // The point a relative solid follows; written only for a relative solid.
  TRef<TDPoint> Refer{this, "Refer", TRefLoss::Clears};

  // Position := V and the holder moves there.
  virtual void SetPosition(const TVector4f& V);
  // RollAng := A and Body and SelectionFrame take roll angle A (turned by the difference).
  void SetRollAngle(int A);
  // TurnAng := A and SolidHolder takes turn angle A (turned by the difference).
  void SetTurnAngle(int A);

  void SetHighlight(bool Value) override;
  void SetSelected(bool Value) override;
  void SetVisible(bool Value) override;
  void Recalc() override;
  void UpdateAppearance() override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

protected:
  // Makes Body and SelectionFrame of the kind's primitive under SolidHolder (the constructors of
  // the kinds): the body tagged and pickable, the frame drawn as red lines, hidden, not pickable.
  template <class TPrimitive> TPrimitive* MakeBody()
  {
    TPrimitive* Primitive = SolidHolder->AddNewChild<TPrimitive>();
    Primitive->TagObject = this;
    Body = Primitive;
    TPrimitive* Frame = SolidHolder->AddNewChild<TPrimitive>();
    Frame->Pickable = false;
    Frame->Visible = false;
    SelectionFrame = Frame;
    return Primitive;
  }
  template <class TPrimitive> TPrimitive* BodyAs() const { return Body ? Body->As<TPrimitive>() : nullptr; }
  template <class TPrimitive> TPrimitive* FrameAs() const
  {
    return SelectionFrame ? SelectionFrame->As<TPrimitive>() : nullptr;
  }
  // A size key, written also when it is 0: the kinds read a missing key as a size other than 0.
  void WriteSize(const QString& Name, float Value);

private:
  // A Refer point that leaves the page leaves the solid absolute where it stands.
  void ReferenceLost(const TRefBase& Ref) override;
  bool WritesRef(const TRefBase& Ref) const override;
};

// Hollow cylinder or frustum along the holder's y axis.
class TDAnnulus : public TDSolid {
  VEXLOR_SHAPE_CLASS(TDAnnulus)
  explicit TDAnnulus(const TShapeClass& Exact = ClassInfo);
  float BottomInR = 0.5f;
  float BottomOutR = 1;
  float h = 3;
  float TopInR = 0.5f;
  float TopOutR = 1;
  void UpdateAppearance() override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

private:
  void ApplySizes();
};

// Cuboid: w along x, h along y, L along z.
class TDCube : public TDSolid {
  VEXLOR_SHAPE_CLASS(TDCube)
  explicit TDCube(const TShapeClass& Exact = ClassInfo);
  float h = 3;
  float L = 3;
  float w = 3;
  void UpdateAppearance() override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

private:
  void ApplySizes();
};

// Cylinder, cone (top radius 0) or frustum along the holder's y axis.
class TDCylinder : public TDSolid {
  VEXLOR_SHAPE_CLASS(TDCylinder)
  explicit TDCylinder(const TShapeClass& Exact = ClassInfo);
  // The cone command passes (0, 3, 3), the frustum command (1, 3, 3).
  static TDCylinder* CreateWithSize(float TopR, float BottomR, float H);
  float bottomR = 2;
  float h = 3;
  float topR = 2;
  void UpdateAppearance() override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

  // The wire frame stands this much outside the body.
  static constexpr float FrameMargin = 0.001f;

private:
  void ApplySizes();
};

// Regular prism or pyramid kept from documents: stored and read back, nothing drawn.
class TDLengZhui : public TDSolid {
  VEXLOR_SHAPE_CLASS(TDLengZhui)
  explicit TDLengZhui(const TShapeClass& Exact = ClassInfo);
  float a = 0;
  float h = 0;
  int n = 0;
  void SetPosition(const TVector4f& V) override;  // stores only
  void UpdateAppearance() override;               // nothing
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

class TDSphere : public TDSolid {
  VEXLOR_SHAPE_CLASS(TDSphere)
  explicit TDSphere(const TShapeClass& Exact = ClassInfo);
  float r = 2;
  void UpdateAppearance() override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

private:
  void ApplySizes();
};

// The regular polyhedra: the scene's unit polyhedron (circumradius 0.5) stretched by Scale.
class TDRegularPolyhedron : public TDSolid {
  VEXLOR_SHAPE_CLASS(TDRegularPolyhedron)
  explicit TDRegularPolyhedron(const TShapeClass& Exact = ClassInfo);
  TVector4f Scale = VectorMake(4.5f, 4.5f, 4.5f);
  void UpdateAppearance() override;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;

protected:
  // Body and frame of the kind's polyhedron, named from Base ("A1A2A3" style).
  template <class TPolyhedron> void MakePolyhedron(const QString& Base)
  {
    MakeBody<TPolyhedron>();
    ApplySizes();
    if (Page)
      Text = Page->NewName(Base, QStringLiteral("A1A2A3"));
  }

private:
  void ApplySizes();
};

class TDFace12 : public TDRegularPolyhedron {
  VEXLOR_SHAPE_CLASS(TDFace12)
  explicit TDFace12(const TShapeClass& Exact = ClassInfo);
};

class TDFace20 : public TDRegularPolyhedron {
  VEXLOR_SHAPE_CLASS(TDFace20)
  explicit TDFace20(const TShapeClass& Exact = ClassInfo);
};

// The root of every object of a document page: shared state, the protocol of virtual operations
// through which the page and the main window drive every kind, the scene routines several kinds
// share, and the typed attribute routines with which objects read and write their XML keys.
#pragma once

#include "model/ClassRegistry.h"
#include "model/DType.h"
#include "model/Ref.h"
#include "model/Xml.h"
#include "scene/VectorGeometry.h"

#include <QList>
#include <QString>

#include <vector>

class TPage;
class TGLBaseSceneObject;
class TGLCamera;
class TGLLines;
class TGLSceneBuffer;
class TGLTextBase;
struct TImageList;

// Construction. A kind's constructor takes the exact class of the object being made, defaulted
// to its own descriptor, and hands it on to its parent:
//
//   class TDPoint : public TShapeObj {
//     VEXLOR_SHAPE_CLASS(TDPoint)
//     explicit TDPoint(const TShapeClass& Exact = ClassInfo);
//   };
//   TDPoint::TDPoint(const TShapeClass& Exact) : TShapeObj(Exact) { ... the kind's defaults ... }
//
// so the base constructor knows the class it makes and takes the style of the last object of
// exactly that class before the kind's own defaults are set. `Create`, the argumentless virtual
// constructor, is TShapeClass::Create() of the class (the registry's factory).
class TShapeObj {
public:
  static const TShapeClass ClassInfo;
  explicit TShapeObj(const TShapeClass& Exact = ClassInfo);
  virtual ~TShapeObj();
  TShapeObj(const TShapeObj&) = delete;
  TShapeObj& operator=(const TShapeObj&) = delete;

  // Class identity.
  virtual const TShapeClass* ClassType() const { return &ClassInfo; }
  QString ClassName() const { return ClassType()->ClassName(); }
  // Of class C or a subclass.
  bool InheritsFrom(const TShapeClass* C) const { return ClassType()->InheritsFrom(C); }
  bool InheritsFrom(QStringView Name) const { return ClassType()->InheritsFrom(Name); }
  // Exactly of class C.
  bool IsClass(const TShapeClass* C) const { return ClassType() == C; }
  // The class given to the constructor (equal to ClassType() once construction is complete).
  const TShapeClass* ConstructedAs() const { return ExactClass; }

  // Fields, in their order of declaration.
  float Alpha = 0;                   // opacity of filled scene materials (1 opaque)
  TImageList* ButtonImages = nullptr;  // the main window's AminateBtnImageList
  TPage* Page = nullptr;             // owning document: CurrentPage at construction
  TColor PenColor = clBlack;
  TPenStyle PenStyle = psSolid;
  bool Exist = true;                 // the construction has a result
  bool Highlighted = false;          // mouse hover
  bool Selected = false;
  bool Visible = true;               // stored as "FVisible"
  TGLSceneBuffer* Buffer = nullptr;  // the buffer of the page's viewer
  TColor BrushColor = clWhite;
  TBrushStyle BrushStyle = bsFilled;
  TGLCamera* Camera = nullptr;       // the main window's GLCamera1
  TRef<TShapeObj> CopyLink;          // the copy made during one copy or transform command
  int Dimension = 2;                 // the page's D2D3 when made
  int SampleCount = 50;
  TColor FontColor = clBlack;
  QString FontName;
  int FontSize = 24;                 // the label is scaled by FontSize / 32
  int Index = -1;                    // position in the page list
  TXmlNode XmlNode;                  // the element bound while the object is read or written
  float PenWidth = DefaultPenWidth;
  bool ShowSelectedMark = true;
  bool ShowText = true;
  int DragMoved = 0;                 // 1 once moved in the current drag step
  QString Text;                      // the object's name

  // The virtual protocol, in slot order.
  virtual void SetAlpha(float Value);
  virtual void SetExist(bool Value);
  virtual void SetHighlight(bool Value);
  virtual void SetPenColor(TColor Value);
  virtual void SetPenStyle(TPenStyle Value);
  // When Value differs from Selected: store it and add (true) or remove (false) Index in the
  // page's SelectionOrder.
  virtual void SetSelected(bool Value);
  virtual void SetVisible(bool Value);
  // (Create: see above.)
  // Copies Dimension, Text, Visible, ShowText, ShowSelectedMark, BrushStyle, BrushColor,
  // PenStyle, PenColor, PenWidth.
  virtual void Assign(const TShapeObj& Source);
  virtual void DragTo(int X, int Y);  // window pixels
  virtual void Recalc();
  virtual QString GetValueText() const;  // Text
  virtual QString GetName() const;       // Text
  virtual TShapeObj* HitTest(int X, int Y);
  virtual TShapeObj* HitTestRect(int X1, int Y1, int X2, int Y2);
  // This object when Obj is this object, else nullptr.
  virtual TShapeObj* IsDefinedBy(const TShapeObj* Obj);
  virtual void Deselect();  // SetSelected(false)
  virtual void UpdateAppearance();
  // True only while every reference this object declares holds (TRefBase::Holds: a parent is set
  // and in the page, an optional reference is empty or in the page). Kinds with a further rule
  // (a face needs three points) override and call the base.
  virtual bool ParentsExist() const;
  // Reads the common keys and every declared reference from the bound XmlNode. Throws
  // EDocumentError (see DType.h).
  virtual void LoadFromXml(TXmlDocument& Xml);
  // The Alpha read when the key is absent, and so left out when writing.
  virtual float AbsentAlpha() const { return 0; }
  // Adds an element named by the class name to the root of Xml, binds it as XmlNode and writes
  // the common keys, then every declared reference. (Texts and pictures write their embedded
  // objects on XmlNode themselves.)
  virtual void SaveToXml(TXmlDocument& Xml);
  // One of this object's declared references lost its object (already cleared or shortened).
  virtual void ReferenceLost(const TRefBase& Ref) {}
  // Whether the declared reference Ref is written in the object's present state.
  virtual bool WritesRef(const TRefBase& Ref) const { return true; }

  // What the page asks of kinds it does not include; each is overridden by the kinds named and
  // answered by the base as by an object of none of them.
  // TDAminate kinds and TDVar: their controller (AminateCtrl), after which AddObject places them.
  virtual TShapeObj* OrderController() const { return nullptr; }
  // TDAminateCtrl: its ShownItemCount.
  virtual int OrderItemCount() const { return 0; }
  // TDMeasure: VarName, the name formulas use.
  virtual QString MeasureVarName() const { return {}; }
  // TDCaculate: refreshes and answers whether its value changed (the settling passes of a load).
  virtual bool SettleValue() { return false; }
  // TDPanel and TDTextOnTrace: the label text (DisplayText).
  virtual QString LabelText() const { return {}; }
  // TDPointReflect: its source (Sourse) is Source and its mirror (Reflect) is Mirror.
  virtual bool IsReflectionOf(const TShapeObj* Source, const TShapeObj* Mirror) const { return false; }
  // TDPoint, TDLine2P, TDPlaneNPoint: their steps of TPage::CopyShape and TPage::TranslateShape
  // (the new object, added to the page; nullptr for kinds that are not copied).
  virtual TShapeObj* CopyInPage(bool LinkLine, float DX, float DY, float DZ) { return nullptr; }
  virtual TShapeObj* TranslateInPage(bool LinkLine, float DX, float DY, float DZ, TShapeObj* Vector1,
                                     TShapeObj* Vector2) { return nullptr; }
  // TDLine and TDTrace: their part of the three-view projection (TPage::UpdateProjections).
  virtual void AddToProjections() {}

  // Scene routines.
  // Front diffuse colour := Color with Alpha; back properties := front properties.
  static void SetMaterialColor(TGLBaseSceneObject* SceneObj, TColor Color, float Alpha);
  // The main window's bitmap font for FontName ("黑体", "楷体", "Times New Roman", "Symbol", any other
  // non-empty name 宋体); an empty FontName leaves the font as it is.
  void ApplyFont(TGLTextBase* Label) const;
  // Scale := (Size / 32, Size / 32, 1).
  static void ApplyFontScale(TGLBaseSceneObject* Label, int Size);
  // Obj is in this object's page.
  bool IsInPage(const TShapeObj* Obj) const;
  static void CopyShapeStyle(TShapeObj* Dest, const TShapeObj* Source, bool Brush, bool Pen, bool Font);
  // The point of the line through P1 and P2 nearest to the view ray through window pixel (X, Y).
  // False, R unchanged, when the line is parallel to the ray or has no direction.
  bool ScreenPointToLine(const TVector4f& P1, const TVector4f& P2, int X, int Y, TVector4f& R) const;
  // Where the view ray through window pixel (X, Y) meets the plane through A, B and C. False, R
  // unchanged, when the ray is parallel to the plane or the three points span no plane.
  bool ScreenPointOnPlane(const TVector4f& A, const TVector4f& B, const TVector4f& C, int X, int Y,
                          TVector4f& R) const;

  // Attribute routines on the bound XmlNode.
  // The attribute Name; when absent or empty the text of the child element Name; when that is
  // empty too the page's default for Name.
  QString ReadText(const QString& Name) const;
  bool ReadBool(const QString& Name, bool Default) const;
  int ReadInteger(const QString& Name) const;               // empty: 0
  int ReadIntDef(const QString& Name, int Default) const;   // empty: Default
  float ReadFloat(const QString& Name, float Default) const;  // empty: Default; not a number: 0
  // The object at the stored index (plus the page's IndexBase); nullptr for an empty key or an
  // index outside the page.
  TShapeObj* ReadRef(const QString& Name) const;
  // ReadRef answering nullptr also when the object is not of class T (or a subclass).
  template <class T> T* ReadRefAs(const QString& Name) const
  {
    TShapeObj* Obj = ReadRef(Name);
    return Obj && Obj->InheritsFrom(&T::ClassInfo) ? static_cast<T*>(Obj) : nullptr;
  }
  // Name_x, Name_y, Name_z (V.w unchanged); ReadVector4 also V.w := Name_a (default 0).
  void ReadVector3(const QString& Name, TVector4f& V, float DefX, float DefY, float DefZ) const;
  void ReadVector4(const QString& Name, TVector4f& V, float DefX, float DefY, float DefZ) const;

  // Nothing when S is the page's default for Name; an attribute up to 100 bytes of code page 936,
  // a child element beyond.
  void WriteText(const QString& Name, const QString& S);
  void WriteBool(const QString& Name, bool Value, bool Default);  // only when Value != Default
  void WriteInteger(const QString& Name, int Value);              // only when not 0
  void WriteIntDef(const QString& Name, int Value);  // only when unlike the default (references)
  // Only when finite and unlike Default, the default ReadFloat is given for Name, so that what is
  // left out reads back as the value.
  void WriteFloat(const QString& Name, float Value, float Default = 0);
  void WriteVector3(const QString& Name, const TVector4f& V);
  void WriteVector4(const QString& Name, const TVector4f& V);

  // Longest text written as an attribute, in code page 936 bytes.
  static constexpr int MaxAttributeBytes = 100;
  // Read when "PenWidth" is absent.
  static constexpr float DefaultPenWidth = 2;

private:
  friend class TRefBase;
  const TShapeClass* ExactClass;
  std::vector<TRefBase*> Refs;       // declared by this object, in declaration order
  std::vector<TRefBase*> Referrers;  // every reference naming this object, one entry per link
  void InheritStyle();
  bool HasBrushKeys() const;
};

// The simplest kind: nothing drawn, one number Z (key "z"). Only documents make it.
class T3DObj : public TShapeObj {
  VEXLOR_SHAPE_CLASS(T3DObj)
  explicit T3DObj(const TShapeClass& Exact = ClassInfo) : TShapeObj(Exact) {}
  float Z = 0;
  void LoadFromXml(TXmlDocument& Xml) override;
  void SaveToXml(TXmlDocument& Xml) override;
};

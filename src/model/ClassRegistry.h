// Class identity of the model's objects: one descriptor per class (name, parent, factory) and a
// registry that finds a class by its name, so that a document's element names make objects
// through their argumentless constructors.
//
// A kind declares its descriptor with VEXLOR_SHAPE_CLASS(TDPoint) as the first line of its class
// body and defines it once in its .cpp with VEXLOR_REGISTER_SHAPE_CLASS(TDPoint, TShapeObj).
//
// The page tests some kinds that live in other modules (controllers, animations, variables,
// measurements, panels ...) by class name along the parent chain (TShapeClass::InheritsFrom with a
// name), so it needs none of their headers. Test stand-ins for such kinds use their own C++ names
// and VEXLOR_DEFINE_SHAPE_CLASS_AS(StandInCtrl, "TDAminateCtrl", TDPanelStandIn): the descriptor
// carries the kind's name for those tests but is never entered in the registry, so it can never
// collide with the real kind, which registers the name itself when it is linked.
//
// Kinds are reached only through the registry, so the model library is linked whole (see
// src/CMakeLists.txt): adding a kind is a file of its own, nothing else names it.
#pragma once

#include <QString>
#include <QStringView>

#include <type_traits>

class TShapeObj;

struct TShapeClass {
  const char* Name;           // the class name, also the element name in documents
  const TShapeClass* Parent;  // nullptr for TShapeObj
  TShapeObj* (*Factory)();    // the argumentless constructor; nullptr for an abstract class
  bool Element = true;        // documents may name it (false for the bases of families)

  QString ClassName() const { return QString::fromLatin1(Name); }
  // A new object made by the argumentless constructor; nullptr for an abstract class.
  TShapeObj* Create() const { return Factory ? Factory() : nullptr; }
  // This class is Other or derives from it (false for nullptr).
  bool InheritsFrom(const TShapeClass* Other) const;
  // This class or one of its ancestors has that name (exact comparison).
  bool InheritsFrom(QStringView ClassName) const;

  template <class T> static TShapeObj* MakeOf()
  {
    if constexpr (std::is_abstract_v<T>)
      return nullptr;
    else
      return new T();
  }
};

// The registered classes by name. Registration happens while the program starts (the macros
// below); lookups are for after that.
namespace ShapeClasses {
// The class registered under Name (exact comparison), nullptr when there is none.
const TShapeClass* Find(QStringView Name);
// Enters Info under its name; a second class of the same name is refused (answers false).
bool Register(const TShapeClass& Info);
}  // namespace ShapeClasses

struct TShapeClassRegistration {
  explicit TShapeClassRegistration(const TShapeClass& Info);
};

// In the class body (first line; leaves the access public).
#define VEXLOR_SHAPE_CLASS(Class)                                   \
public:                                                            \
  static const TShapeClass ClassInfo;                              \
  const TShapeClass* ClassType() const override { return &ClassInfo; }

// In the kind's .cpp: the descriptor, entered in the registry.
#define VEXLOR_REGISTER_SHAPE_CLASS(Class, ParentClass)                                            \
  const TShapeClass Class::ClassInfo{#Class, &ParentClass::ClassInfo, &TShapeClass::MakeOf<Class>}; \
  static const TShapeClassRegistration Class##_Registration(Class::ClassInfo)

// In the .cpp of a family: a base class that is registered but never named by a document.
#define VEXLOR_REGISTER_BASE_CLASS(Class, ParentClass)                                                   \
  const TShapeClass Class::ClassInfo{#Class, &ParentClass::ClassInfo, &TShapeClass::MakeOf<Class>, false}; \
  static const TShapeClassRegistration Class##_Registration(Class::ClassInfo)

// For test stand-ins: a descriptor that carries Name but stays out of the registry.
#define VEXLOR_DEFINE_SHAPE_CLASS_AS(Class, Name, ParentClass) \
  const TShapeClass Class::ClassInfo{Name, &ParentClass::ClassInfo, &TShapeClass::MakeOf<Class>}

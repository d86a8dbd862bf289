// References between objects of a page, and held objects of the window and dialogs.
//
// A reference is a member of the object that holds it, declared once with everything the object
// base needs to look after it:
//
//   TRef<TDPoint> StarPoint{this, "StarPoint", TRefLoss::DeletesHolder};
//   TRef<TDAxe> Axe{this, "Axe", TRefLoss::DeletesHolderWhenSet};
//   TRef<TDPoint> Refer{this, "Refer", TRefLoss::Clears};
//   TRefList<TDPoint> Points{this, "PointData"};
//
// From these declarations TShapeObj derives ParentsExist (a parent must name an object in the page;
// the others may be nil, but not name an object outside the page; one that lost an object whose
// loss deletes its holder holds no more), reads every stored reference when the object is read (class checked: a wrong class
// reads as nil), writes them after the common keys, and clears a reference when its object is
// freed. No kind reads, writes or clears a reference by hand, and none listens to the page for its
// own references.
//
// A reference made without a holder (TRef<TShapeObj> Hover;) is a weak pointer: it is only cleared
// when its object is freed. The main window and the dialogs hold objects that way.
//
// Every object keeps the list of the references that name it (TShapeObj::Referrers); its destructor
// clears each, so nothing can read through a reference to a freed object.
#pragma once

#include <QList>

#include <algorithm>

class TShapeObj;
struct TShapeClass;

// What the loss of the referenced object does to the holder.
enum class TRefLoss {
  DeletesHolder,         // a parent: the holder cannot exist without it
  DeletesHolderWhenSet,  // may be nil, but the holder goes with the object it named
  Clears,                // optional: the reference becomes nil, the holder stays
};

// How a nil reference is stored.
enum class TRefNil {
  Omitted,          // no key
  WrittenAsMinusOne,  // the key with "-1"
};

// The untyped part: the link between a holder, its key and the referenced objects. The links are
// kept as TShapeObj pointers, so that an object being freed is never converted to another class.
class TRefBase {
public:
  TRefBase(const TRefBase&) = delete;
  TRefBase& operator=(const TRefBase&) = delete;

  TShapeObj* Holder() const { return Owner; }
  const char* Key() const { return StoredKey; }  // nullptr: not stored
  TRefLoss Loss() const { return OnLoss; }

  // Reads the stored reference from the holder's bound element (nil for an empty key, an index
  // outside the page or a wrong class). Throws EDocumentError for a key that is not a whole number.
  virtual void Read() = 0;
  virtual void Write() const = 0;  // on the holder's bound element
  // Every referenced object is in the holder's page, and one whose loss deletes the holder is set.
  virtual bool Holds() const = 0;
  virtual void Clear() = 0;

protected:
  TRefBase(TShapeObj* Holder, const char* Key, TRefLoss Loss, TRefNil Nil, const TShapeClass* Class);
  virtual ~TRefBase();
  // Called by the destructor of Obj: drops every link to it.
  virtual void Lost(TShapeObj* Obj) = 0;
  void Link(TShapeObj* Obj);
  void Unlink(TShapeObj* Obj);
  bool InHolderPage(const TShapeObj* Obj) const;
  void TellHolder();  // the holder's ReferenceLost
  TShapeObj* ReadOne() const;
  void WriteOne(const TShapeObj* Obj) const;
  QList<TShapeObj*> ReadMany() const;
  void WriteMany(const QList<TShapeObj*>& Objects) const;
  friend class TShapeObj;

private:
  TShapeObj* Owner;
  const char* StoredKey;
  TRefLoss OnLoss;
  TRefNil NilForm;
  const TShapeClass* Class;
};

// The typed single reference: reads like a T*.
template <class T> class TRef final : public TRefBase {
public:
  // A held object without a holder: a weak pointer.
  TRef() : TRefBase(nullptr, nullptr, TRefLoss::Clears, TRefNil::Omitted, &T::ClassInfo) {}
  // A reference of Holder, stored under Key (nullptr: not stored).
  TRef(TShapeObj* Holder, const char* Key, TRefLoss Loss, TRefNil Nil = TRefNil::Omitted)
      : TRefBase(Holder, Key, Loss, Nil, &T::ClassInfo) {}
  ~TRef() override { Set(nullptr); }

  TRef& operator=(T* Obj) { Set(Obj); return *this; }
  TRef& operator=(const TRef& Other) { Set(Other.Target); return *this; }
  T* get() const { return Target; }
  operator T*() const { return Target; }
  T* operator->() const { return Target; }
  T& operator*() const { return *Target; }
  // The object as class U when it is one (or of a subclass), else nullptr.
  template <class U> U* As() const
  {
    return Target && Target->InheritsFrom(&U::ClassInfo) ? static_cast<U*>(Target) : nullptr;
  }

  void Set(T* Obj)
  {
    Broken = false;
    if (Obj == Target)
      return;
    if (Linked)
      Unlink(Linked);
    Target = Obj;
    Linked = Obj;
    if (Linked)
      Link(Linked);
  }

  void Read() override { Set(static_cast<T*>(ReadOne())); }
  void Write() const override { WriteOne(Linked); }
  bool Holds() const override
  {
    return Linked ? InHolderPage(Linked) : !Broken && Loss() != TRefLoss::DeletesHolder;
  }
  void Clear() override { Set(nullptr); }

private:
  void Lost(TShapeObj*) override
  {
    Unlink(Linked);
    Target = nullptr;
    Linked = nullptr;
    Broken = Loss() != TRefLoss::Clears;
    TellHolder();
  }
  T* Target = nullptr;
  bool Broken = false;  // lost an object whose loss deletes the holder
  TShapeObj* Linked = nullptr;  // Target as an object of the base
};

// An ordered list of references stored as one key ("3-7-12-"). The loss of an object takes it out
// of the list; the holder decides how many it needs (its own ParentsExist).
template <class T> class TRefList final : public TRefBase {
public:
  TRefList() : TRefBase(nullptr, nullptr, TRefLoss::Clears, TRefNil::Omitted, &T::ClassInfo) {}
  TRefList(TShapeObj* Holder, const char* Key)
      : TRefBase(Holder, Key, TRefLoss::Clears, TRefNil::Omitted, &T::ClassInfo) {}
  ~TRefList() override { clear(); }

  TRefList& operator=(const QList<T*>& Objects)
  {
    clear();
    for (T* Obj : Objects)
      append(Obj);
    return *this;
  }
  TRefList& operator=(const TRefList& Other) { return *this = Other.Items; }
  friend bool operator==(const TRefList& A, const QList<T*>& B) { return A.Items == B; }

  const QList<T*>& list() const { return Items; }
  operator const QList<T*>&() const { return Items; }
  int size() const { return static_cast<int>(Items.size()); }
  bool isEmpty() const { return Items.isEmpty(); }
  T* at(int I) const { return Items.at(I); }
  T* operator[](int I) const { return Items.at(I); }
  bool contains(const TShapeObj* Obj) const { return Links.contains(const_cast<TShapeObj*>(Obj)); }
  typename QList<T*>::const_iterator begin() const { return Items.cbegin(); }
  typename QList<T*>::const_iterator end() const { return Items.cend(); }

  void append(T* Obj)
  {
    if (!Obj)
      return;
    Items.append(Obj);
    Links.append(Obj);
    Link(Obj);
  }
  void removeAt(int I)
  {
    Unlink(Links.at(I));
    Items.removeAt(I);
    Links.removeAt(I);
  }
  // Takes out every entry for which Pred (of a T*) answers true.
  template <class TPred> void removeIf(TPred Pred)
  {
    for (int I = size() - 1; I >= 0; --I)
      if (Pred(Items.at(I)))
        removeAt(I);
  }
  void clear()
  {
    while (!Items.isEmpty())
      removeAt(size() - 1);
  }
  void reverse()
  {
    std::reverse(Items.begin(), Items.end());
    std::reverse(Links.begin(), Links.end());
  }

  void Read() override
  {
    clear();
    for (TShapeObj* Obj : ReadMany())
      append(static_cast<T*>(Obj));
  }
  void Write() const override { WriteMany(Links); }
  bool Holds() const override
  {
    return std::all_of(Links.begin(), Links.end(), [this](const TShapeObj* Obj) { return InHolderPage(Obj); });
  }
  void Clear() override { clear(); }

private:
  void Lost(TShapeObj* Obj) override
  {
    for (int I = size() - 1; I >= 0; --I)
      if (Links.at(I) == Obj)
        removeAt(I);
    TellHolder();
  }
  QList<T*> Items;
  QList<TShapeObj*> Links;  // Items as objects of the base
};

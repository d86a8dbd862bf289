// The document page: the ordered list of every object of the open figure (list order is creation
// order and evaluation order) with the document's state, and the operations through which the
// main window, the dialogs and the kinds add, find, select, recalculate, refresh, copy and delete
// objects. One page is open at a time: CurrentPage.
//
// Kinds that live in other modules are tested by class name (TShapeClass::InheritsFrom) and
// reached through the queries of TShapeObj, so the page includes none of their headers.
//
// Names and captions are defined in Names.cpp, the default table and the conversions in
// DType.cpp; reading and writing whole documents belong to the document module.
#pragma once

#include "model/ShapeObj.h"
#include "model/Xml.h"
#include "scene/VectorGeometry.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QtCore/qnamespace.h>

#include <memory>
#include <vector>

class TGLDummyCube;
class TGLLines;
class TGLPolygon;
class TGLScene;
class TGLSceneViewer;
class TDMeasure;
enum class TMessageAnswer;

// The selection order: distinct Index values of the selected objects, in the order of selection.
class TDOrderList {
public:
  void AddIndex(int N);     // appended unless present
  void RemoveIndex(int N);  // nothing when absent
  void Clear() { Items.clear(); }
  int GetIndex(int K) const;  // position K from 0; -1 outside the list
  int Count() const { return static_cast<int>(Items.size()); }
  std::vector<int> Items;
};

// One sample of a curve in the page's work buffer.
struct TSampleRecord {
  double X = 0;
  double Y = 0;
  bool EndMark = false;
  bool Valid = false;
};

// Told when objects leave the page (deleted, cascaded, cleared, or the page reloaded): once per
// operation, after the objects were freed and before anything new is made. Removed holds their
// former addresses, for comparison only; an observer drops every reference it holds among them.
// The main window (current, hover and click-selected objects, tool points) and open dialogs
// implement it.
class TPageObserver {
public:
  virtual ~TPageObserver() = default;
  virtual void ObjectsRemoved(TPage& Page, const QSet<const TShapeObj*>& Removed) = 0;
};

// How a document load ended.
struct TDocumentLoad {
  enum TStop {
    None,
    TooManyElements,  // more elements than a document may hold; nothing was read
    BadRootValue,     // a root key that must be a number is not (Key, Value); nothing was read
    BadValue,         // an object's key that must be a number is not (Key, Value)
  };
  TStop Stop = None;
  QString Key;
  QString Value;
  int UnknownElements = 0;  // skipped, each with a message
  int DroppedObjects = 0;   // freed after the load: something they refer to is missing
  explicit operator bool() const { return Stop == None; }
};

// What the page needs of the undo history; the history sets UndoLink to itself.
class TUndoLink {
public:
  virtual ~TUndoLink() = default;
  virtual bool IsRecording() const = 0;  // snapshots may be taken
  virtual void ClearSnapshots() = 0;
  // The history starts again from the page as it is now (after an open or the first save), so
  // that undo returns to that document and never empties it.
  virtual void Restart() { ClearSnapshots(); }
};
extern TUndoLink* UndoLink;

class TPage {
public:
  // Takes the scene and the viewer of MainForm when there is one.
  TPage();
  // Frees the page's own parts; the objects are freed by ClearAll before.
  ~TPage();
  TPage(const TPage&) = delete;
  TPage& operator=(const TPage&) = delete;

  // Fields, in their order of declaration.
  TDType TypeHelper{this};
  TDOrderList SelectionOrder;
  bool Opened = true;
  int IndexBase = 0;  // added to every reference read from a document (merging)
  TRef<TShapeObj> MarkedCenter;
  int D2D3 = 2;  // 2 plane mode, 3 space mode
  std::vector<TSampleRecord> SampleBuffer;
  QString FileName;
  bool Loading = false;  // AddObject only appends and starts no undo timer
  TRef<TShapeObj> MarkedAxis;
  bool Modified = false;
  // Every measurement, variable and calculated value (each InheritsFrom("TDMeasure")), in the
  // order they were added; MeasureAt gives an entry as the measure kind where it is known.
  QList<TShapeObj*> MeasureList;
  template <class TMeasure = TDMeasure> TMeasure* MeasureAt(int I) const { return static_cast<TMeasure*>(MeasureList.at(I)); }
  QString Title;  // "Vexlor " and the program's version
  TGLScene* Scene = nullptr;
  TGLSceneViewer* Viewer = nullptr;
  TXmlDocument MergeXml;  // root "Vexlor"
  TXmlDocument OpenXml;   // root "Vexlor"
  TVector4f XyzView = {-10, -6, -10, 0};
  // While a document loads: entry i is the object made from the i-th element of the document
  // (nullptr for an element that made none). When it is not empty, stored references resolve
  // through it instead of IndexBase + i, so a skipped element shifts no later reference.
  QList<TShapeObj*> LoadedElements;
  // While a load makes its objects: the elements carry the names, so NewName and NewMeasureName
  // answer '' instead of searching the page for every object made.
  bool NamingFromDocument = false;

  // The list.
  int Count() const { return static_cast<int>(Items.size()); }
  TShapeObj* Item(int I) const { return I >= 0 && I < Items.size() ? Items.at(I) : nullptr; }
  const QList<TShapeObj*>& Objects() const { return Items; }

  // Lifecycle.
  void NewDocument();  // Opened, no file, not Modified, undo history cleared, caption
  void Close();        // not Opened, ClearAll, not Modified, caption
  // Yes at once when not Modified; otherwise asks "是否保存当前项目？" (Yes, No, Cancel): Yes saves
  // and answers Cancel when the save did not happen.
  TMessageAnswer AskSave();
  // Saves the document (to FileName, or through the save dialog); false when nothing was saved.
  bool Save();

  // Objects.
  // Places Obj by the ordering rules (controllers at the front, animations and variables after
  // their controller, everything else appended; only appended while Loading), sets Index,
  // renumbers, sets Modified and (outside a load) arms the undo timer. Answers Obj.
  TShapeObj* AddObject(TShapeObj* Obj);
  // A change the user made: Modified, and (outside a load, while the history records) the undo
  // timer armed unless it runs already, so the changes of its half second make one snapshot.
  void NoteChange();
  // Frees every object whose ParentsExist answers false, until none is left.
  void DeleteOrphans();
  void DeleteSelected();  // the selected objects and their dependants
  void ClearAll();        // every object
  // Removes every entry that is not in the page, keeping the order of the rest.
  void PurgeList(QList<TShapeObj*>& List) const;
  void Renumber();  // Index := list position

  void AddObserver(TPageObserver* Observer);
  void RemoveObserver(TPageObserver* Observer);

  // Passes.
  void RecalcAll();  // the three-view projection when shown, then Recalc in list order
  void RecalcClass(const TShapeClass* C);  // Recalc on every object of class C or a subclass
  void RefreshAll();  // UpdateAppearance in list order
  // Refreshes the calculations of MeasureList in list order, pass after pass, until no value
  // changes (a calculation that uses a later one lags a pass behind); at most one pass per
  // calculation. True when some value changed.
  bool SettleCalculations();
  // The three-view projection: emptied, then (in space mode) every visible object's
  // AddToProjections. Nothing while GLDummyPrj is hidden.
  void UpdateProjections();
  // A line's part: its two end points flattened onto the three projection planes.
  void AddLineProjection(const TVector4f& P1, const TVector4f& P2);
  // Three flattened copies of a curve's first main piece under GLDummyPrjTrace.
  void AddTraceProjection(const TGLLines& FirstPiece, float PenWidth);

  // Lookups (list order; nullptr, -1 or 0 when nothing matches). C nullptr matches no class.
  TShapeObj* FindNthOfClass(const TShapeClass* C, int N) const;  // N from 1, subclasses included
  TShapeObj* FindByClassAndName(const TShapeClass* C, const QString& Name) const;  // exactly C
  TShapeObj* Contains(const TShapeObj* Obj) const;
  bool Has(const TShapeObj* Obj) const { return Obj && Members.contains(Obj); }
  int CountOfClass(const TShapeClass* C) const;
  TShapeObj* LastOfClass(const TShapeClass* C) const;  // exactly C, searched from the end
  TShapeObj* PanelAt(int X, int Y);  // the first TDPanel whose HitTest answers an object
  // An existing image of P in Mirror: Mirror itself for P = Mirror; for a mirror line, P when it
  // is one of the line's points; else the first TDPointReflect of P in Mirror of this mode.
  TShapeObj* FindReflection(TShapeObj* P, TShapeObj* Mirror) const;
  QString GetTitleText() const;  // the first TDText's text, '' when there is none

  // Selection. C nullptr means every object.
  void SelectAll(const TShapeClass* C);
  void DeselectAll();
  int SelectedCount(const TShapeClass* C) const;
  // The N-th (from 1) object of class C or a subclass in the order of selection.
  TShapeObj* SelectedOfClass(const TShapeClass* C, int N) const;
  TShapeObj* SelectedByClassName(const QString& Name, int N) const;  // exact class name
  // Every object whose HitTestRect answers one goes to the main window's ClickSelect with Shift.
  void SelectInRect(int X1, int Y1, int X2, int Y2, Qt::KeyboardModifiers Shift);

  // Copies (the copy, translate and rotate commands; the kinds do their part, TShapeObj::CopyInPage).
  TShapeObj* CopyShape(TShapeObj* Obj, bool LinkLine, float DX, float DY, float DZ);
  TShapeObj* TranslateShape(TShapeObj* Obj, bool LinkLine, float DX, float DY, float DZ, TShapeObj* Vector1,
                            TShapeObj* Vector2);
  void ClearCopyLinks();  // CopyLink := nullptr on every TDPoint

  // Modes and scene access.
  bool Is2D() const { return D2D3 == 2; }
  bool Is3D() const { return D2D3 == 3; }
  TGLDummyCube* Root3D() const;   // GLDummy3D, parent of the objects' scene nodes
  TGLDummyCube* RootJin() const;  // GLDummyJin, parent of the curves' line containers
  // A polygon under Root3D, blended by transparency, no face culled.
  TGLPolygon* NewPolygon() const;
  // R := Pos + Factor * normalise(Pos - C), C the camera's position in SceneObj's frame.
  void OffsetAwayFromCamera(const TAffineVector& Pos, const TGLBaseSceneObject* SceneObj, float Factor,
                            TAffineVector& R) const;
  // The same for x, y, z of Pos with Factor 0.1 (R.w := Pos.w).
  void OffsetAwayFromCameraDefault(const TVector4f& Pos, const TGLBaseSceneObject* SceneObj, TVector4f& R) const;

  // Attribute support (DType.cpp and Page.cpp).
  QString GetDefault(const QString& Name, const TShapeObj* Obj) { return TypeHelper.GetDefault(Name, Obj); }
  // The object a stored index names (LoadedElements or IndexBase + I); nullptr outside the page.
  TShapeObj* RefTarget(long long I) const;
  // Index of every entry still in the page, each followed by Sep ("3-7-12-").
  QString ListToIndexText(const QList<TShapeObj*>& List, const QString& Sep) const;
  // Reads "3-7-12-": each part before a "-" names an object (RefTarget); objects outside the page
  // are skipped, text after the last "-" is ignored; Names joins the objects' Text. A part that is
  // not a whole number throws EDocumentError.
  void IndexTextToList(const QString& S, QList<TShapeObj*>& List, QString& Names) const;
  // The same, keeping only objects of class T (or a subclass).
  template <class T> void IndexTextToListAs(const QString& S, QList<T*>& List, QString& Names) const
  {
    QList<TShapeObj*> All;
    IndexTextToList(S, All, Names);
    List.clear();
    Names.clear();
    for (TShapeObj* Obj : All)
      if (Obj->InheritsFrom(&T::ClassInfo)) {
        List.append(static_cast<T*>(Obj));
        Names += Obj->Text;
      }
  }

  // Names and captions (Names.cpp).
  int IndexOfName(const QString& Name) const;  // by Text, or by a TDTextOnTrace's label
  int IndexOfMeasureName(const QString& Name) const;  // position in MeasureList, by VarName
  bool MeasureNameExists(const QString& Name) const;
  // The first free object name of Style ("ABC" when empty; "abc", "A1A2A3", "A/").
  QString NewName(const QString& Base, const QString& Style) const;
  // The first free measurement name of Style ("abc" when empty; "角", "a1a2a3").
  QString NewMeasureName(const QString& Base, const QString& Style) const;
  void UpdateCaption() const;
  void RefreshCaption() const;

  // Documents (Document.cpp). The objects a load makes belong to CurrentPage, which is therefore
  // the page that loads.
  // A new document holding the page, made by SaveToXml; the caller owns it.
  std::unique_ptr<TXmlDocument> BuildXml();
  // Xml := root "Vexlor" with the view settings as attributes, then one element per object in
  // list order, named by its class.
  void SaveToXml(TXmlDocument& Xml);
  // The two-pass loader. Replace: the page has been cleared by the caller and takes the view
  // settings of the root; merge: the objects are appended and the root attributes ignored.
  // Nothing changes when the document has too many elements or (Replace) a root value that is
  // not a number. A key that stops the load later leaves the objects read so far (Replace; those
  // that lack what they refer to are freed) or frees every object the merge added.
  TDocumentLoad LoadFromXml(TXmlDocument& Xml, bool Replace);
  // The object an element name makes, nullptr when no kind of that name is registered and for
  // "TDOrderList".
  TShapeObj* CreateObjectByClassName(const QString& Name) const;
  // The packed document into FileName through a temporary file, then the recent files, not
  // Modified, the caption. False, with a message and nothing else changed, when it could not be
  // written (the old file stays whole).
  bool SaveToFile(const QString& FileName);
  // The save dialog with FileName (or "未命名"); false when cancelled or not saved.
  bool SaveAs();
  // Opens (Replace) or merges a document file. The file is read, unpacked and parsed first; when
  // that fails a message says why and nothing changes. Replace closes the open document itself
  // once the file is read (callers do not close it first). False when the file was refused or
  // the load stopped (with a message; the file name is then cleared).
  bool LoadFromFile(const QString& FileName, bool Replace);
  // Loads a document held in memory (S packed text when Packed; the marker line is not removed).
  // The file name, Modified, the caption and the undo history stay. False, with a message, when S
  // does not unpack or parse (nothing changes) or the load stopped.
  bool LoadFromString(const QByteArray& S, bool Replace, bool Packed);
  // Root vectors: Name + "_x", "_y", "_z", "_a" (the last defaults to 0). Reading throws
  // EDocumentError for a component that is not a number; NaN and the infinities read as the
  // default. Writing leaves out components that are 0 or not finite.
  static void ReadRootVector(const TXmlDocument& Xml, const QString& Name, TVector4f& V, float DefX, float DefY,
                             float DefZ);
  static void WriteRootVector(TXmlDocument& Xml, const QString& Name, const TVector4f& V);
  // A message box with OK, captioned with Title (nothing without a main window).
  void ShowMessage(const QString& Text) const;

private:
  QList<TShapeObj*> Items;
  QSet<const TShapeObj*> Members;  // the objects of Items, for Has
  QList<TPageObserver*> Observers;

  // One removal operation: the objects of the selection order before it, the freed addresses.
  struct TRemoval {
    QList<const TShapeObj*> SelectedObjects;
    QSet<const TShapeObj*> Removed;
  };
  TRemoval BeginRemoval() const;
  void FreeObject(TShapeObj* Obj, TRemoval& Removal);
  void FreeOrphans(TRemoval& Removal);
  void EndRemoval(const TRemoval& Removal);
  void InsertAt(int Position, TShapeObj* Obj);
  int CountInheriting(QStringView ClassName) const;
  void FreeFrom(int Position);  // every object from Position to the end, with one notice
};

// The open document (nullptr until the main window makes it).
extern TPage* CurrentPage;

/*
 * Keeps the ordered list of a figure's objects and what depends on an object's place in it:
 * insertion, removal, selection order, recalculation, projections and stored references. Items
 * holds the order, Members answers Has by address, and Index repeats each object's position, so
 * Renumber has to follow when places shift. A removal runs from BeginRemoval through FreeObject
 * and FreeOrphans to EndRemoval, which repairs the selection order and tells the observers once.
 * The main window is reached through MainForm, which is tested first because a page can exist
 * without one.
 */
#include "model/Page.h"

#include "model/NumText.h"
#include "model/Services.h"

#include <QtGlobal>

#include <algorithm>

TPage* CurrentPage = nullptr;
TUndoLink* UndoLink = nullptr;

// ---- TDOrderList

void TDOrderList::AddIndex(int N)
{
  // An index already present keeps its first place, so selecting an object again does not move it
  // in the order.
  if (std::find(Items.begin(), Items.end(), N) == Items.end())
    Items.push_back(N);
}

void TDOrderList::RemoveIndex(int N)
{
  const auto Found = std::find(Items.begin(), Items.end(), N);
  if (Found != Items.end())
    Items.erase(Found);
}

int TDOrderList::GetIndex(int K) const
{
  // The -1 can go straight to TPage::Item, which answers nullptr for it; SelectedOfClass and
  // SelectedByClassName rely on that.
  return K >= 0 && K < Count() ? Items[static_cast<std::size_t>(K)] : -1;
}

// ---- Lifecycle

TPage::TPage()
{
  MergeXml.CreateRoot(QStringLiteral("Vexlor"));
  OpenXml.CreateRoot(QStringLiteral("Vexlor"));
  if (MainForm) {
    Scene = &MainForm->GLScene1;
    Viewer = &MainForm->GLSceneViewer1;
  }
  Title = QStringLiteral("Vexlor ") + TMainServices::GetExeVersion();
}

// The objects are the caller's to clear first; any left are freed without a notice.
TPage::~TPage()
{
  for (int I = Count() - 1; I >= 0; --I)
    delete Items.at(I);
}

void TPage::NewDocument()
{
  // Only the document's state is reset here. Objects still in the list stay, so the page has to be
  // emptied beforehand.
  Opened = true;
  FileName.clear();
  Modified = false;
  if (UndoLink)
    UndoLink->ClearSnapshots();
  UpdateCaption();
}

// The file name goes with the document: a later open that fails must not leave the old name
// behind for the next Save to overwrite.
void TPage::Close()
{
  Opened = false;
  ClearAll();
  FileName.clear();
  // ClearAll has just set Modified, so this has to come after it.
  Modified = false;
  Renumber();
  UpdateCaption();
}

TMessageAnswer TPage::AskSave()
{
  // Yes and No both let the caller go on; Cancel means stop. An unmodified page needs no question,
  // and a modified one without a main window answers Cancel, since nobody can be asked.
  if (!Modified)
    return TMessageAnswer::Yes;
  const TMessageAnswer Answer = MainForm ? MainForm->MessageBox(QStringLiteral("是否保存当前项目？"), QStringLiteral("保存项目"),
                                                                TMessageButtons::YesNoCancel)
                                         : TMessageAnswer::Cancel;
  switch (Answer) {
  // A save that failed or was cancelled becomes Cancel, so the caller does not go on to discard
  // unsaved work.
  case TMessageAnswer::Yes: return Save() ? TMessageAnswer::Yes : TMessageAnswer::Cancel;
  case TMessageAnswer::No: return TMessageAnswer::No;
  default: return TMessageAnswer::Cancel;
  }
}

// ---- Objects

namespace {
const char16_t* const AnimationsAfterController[] = {u"TDAminateRotate", u"TDAminateRotateCube", u"TDAminateTrace",
                                                     u"TDAminateMove", u"TDVar"};
// Counted to place a new controller (TDAminateMove, TDAminateVisible and TDAminateColor are not).
const char16_t* const FrontKinds[] = {u"TDAminateCtrl", u"TDAminateTrace", u"TDAminateRotateCube", u"TDAminateRotate"};

template <std::size_t N> bool InheritsFromAny(const TShapeObj* Obj, const char16_t* const (&Names)[N])
{
  for (const char16_t* Name : Names)
    if (Obj->InheritsFrom(QStringView(Name)))
      return true;
  return false;
}

// Matches the class name itself and so leaves out subclasses, unlike InheritsFrom.
bool IsExactly(const TShapeObj* Obj, QStringView ClassName)
{
  return QLatin1StringView(Obj->ClassType()->Name) == ClassName;
}
}  // namespace

int TPage::CountInheriting(QStringView ClassName) const
{
  int N = 0;
  for (const TShapeObj* Obj : Items)
    if (Obj->InheritsFrom(ClassName))
      ++N;
  return N;
}

// Inserting before selected objects moves their Index; the selection order moves with them.
void TPage::InsertAt(int Position, TShapeObj* Obj)
{
  // The entries are Index values, so those at or after the insertion point move up by one: with 2
  // and 5 selected, an insertion at 3 turns them into 2 and 6. The other objects' Index fields are
  // stale until Renumber runs.
  for (int& Entry : SelectionOrder.Items)
    if (Entry >= Position)
      ++Entry;
  Items.insert(Position, Obj);
  Members.insert(Obj);
}

TShapeObj* TPage::AddObject(TShapeObj* Obj)
{
  // A null or an object already in the page comes back unchanged, without a second entry and
  // without setting Modified.
  if (!Obj || Has(Obj))
    return Obj;
  Q_ASSERT_X(Obj->ConstructedAs() == Obj->ClassType(), "TPage::AddObject",
             "a kind's constructor did not hand its class to its parent");
  int Position = Count();
  if (!Loading) {
    // The place is counted from the controller's Index: a controller at 4 with an OrderItemCount
    // of 2 gives 4 + 2 + 1 = 7. When the controller is missing or not in the page, the object goes
    // to the end.
    if (InheritsFromAny(Obj, AnimationsAfterController)) {
      const TShapeObj* Controller = Obj->OrderController();
      if (Controller && Has(Controller))
        Position = Controller->Index + Controller->OrderItemCount() + 1;
    } else if (Obj->InheritsFrom(u"TDAminateCtrl")) {
      // A new controller goes behind as many places as there are objects of the front kinds. An
      // object that inherits from two of the names counts twice, which is one reason for the bound
      // applied below.
      Position = 0;
      for (const char16_t* Name : FrontKinds)
        Position += CountInheriting(QStringView(Name));
    }
    Position = qBound(0, Position, Count());
  }
  InsertAt(Position, Obj);
  // This list grows in the order of adding, which can differ from page order, because the
  // insertion above may have placed the object earlier.
  if (Obj->InheritsFrom(u"TDMeasure"))
    MeasureList.append(Obj);
  Obj->Index = Position;
  if (!Loading)
    Renumber();  // a load only appends: the others keep their places (the loader renumbers once)
  NoteChange();
  return Obj;
}

void TPage::NoteChange()
{
  Modified = true;
  // A timer that already runs is not started again, so a steady stream of changes cannot keep
  // postponing the snapshot.
  if (!Loading && MainForm && MainForm->BackupTimer && !MainForm->BackupTimer->Enabled() && UndoLink &&
      UndoLink->IsRecording())
    MainForm->BackupTimer->SetEnabled(true);
}

void TPage::Renumber()
{
  for (int I = 0; I < Count(); ++I)
    Items.at(I)->Index = I;
}

void TPage::PurgeList(QList<TShapeObj*>& List) const
{
  // Has compares addresses and does not read the object, so the list may hold pointers to freed
  // objects. Purge before new objects are made, since one of them could receive a freed address.
  List.removeIf([this](const TShapeObj* Obj) { return !Has(Obj); });
}

void TPage::AddObserver(TPageObserver* Observer)
{
  if (Observer && !Observers.contains(Observer))
    Observers.append(Observer);
}

void TPage::RemoveObserver(TPageObserver* Observer)
{
  Observers.removeAll(Observer);
}

void TPage::FreeObject(TShapeObj* Obj, TRemoval& Removal)
{
  // The object leaves both containers before it is deleted, so Has already answers false for it
  // while its destructor runs. Index values and MeasureList are left stale here; EndRemoval puts
  // them right.
  Items.removeOne(Obj);
  Members.remove(Obj);
  Removal.Removed.insert(Obj);
  delete Obj;
}

// Scans from the end; after every free it starts again from the end, since an object after the
// freed one may have depended on it.
void TPage::FreeOrphans(TRemoval& Removal)
{
  // The loop ends only after a full scan from the end has found no orphan. Each restart follows a
  // free, so there are at most as many restarts as objects.
  int I = Count() - 1;
  while (I >= 0) {
    TShapeObj* Obj = Items.at(I);
    if (Obj->ParentsExist()) {
      --I;
      continue;
    }
    FreeObject(Obj, Removal);
    I = Count() - 1;
  }
}

TPage::TRemoval TPage::BeginRemoval() const
{
  TRemoval Removal;
  // Positions are turned into objects now, while they still match the list; after the first free
  // they would point at the wrong ones.
  for (int Entry : SelectionOrder.Items)
    Removal.SelectedObjects.append(Item(Entry));
  return Removal;
}

// Renumbers, keeps the selection order on the objects that stay, drops freed measurements and
// sends the one notice. (References to the freed objects were cleared as each was freed.)
void TPage::EndRemoval(const TRemoval& Removal)
{
  // Has to come before the selection order is rebuilt, which reads the new Index values. If the
  // objects at 5, 2 and 7 were selected and only 2 is freed, the order becomes 4, 6.
  Renumber();
  if (Removal.Removed.isEmpty())
    return;
  SelectionOrder.Clear();
  // Removed is checked before Index is read, because a freed object's address may be compared but
  // not followed.
  for (const TShapeObj* Obj : Removal.SelectedObjects)
    if (Obj && !Removal.Removed.contains(Obj))
      SelectionOrder.AddIndex(Obj->Index);
  PurgeList(MeasureList);
  // Looping over a copy lets an observer add or remove observers during the notice; the change
  // counts from the next notice on.
  for (TPageObserver* Observer : QList<TPageObserver*>(Observers))
    Observer->ObjectsRemoved(*this, Removal.Removed);
}

void TPage::DeleteOrphans()
{
  TRemoval Removal = BeginRemoval();
  FreeOrphans(Removal);
  EndRemoval(Removal);
}

void TPage::DeleteSelected()
{
  TRemoval Removal = BeginRemoval();
  // Going backwards, a free shifts only places already visited, so no selected object is skipped.
  for (int I = Count() - 1; I >= 0; --I)
    if (Items.at(I)->Selected)
      FreeObject(Items.at(I), Removal);
  FreeOrphans(Removal);
  EndRemoval(Removal);
  // EndRemoval keeps entries of surviving objects, including any whose Selected flag was off; none
  // should outlast this command.
  SelectionOrder.Clear();
  Modified = true;
}

void TPage::ClearAll()
{
  TRemoval Removal = BeginRemoval();
  for (int I = Count() - 1; I >= 0; --I)
    FreeObject(Items.at(I), Removal);
  EndRemoval(Removal);
  // Done here as well because EndRemoval sends no notice when the page was already empty.
  if (MainForm)
    MainForm->SelectedByClick.clear();
  SelectionOrder.Clear();
  Modified = true;
}

// ---- Passes

void TPage::RecalcAll()
{
  UpdateProjections();
  for (int I = 0; I < Count(); ++I)
    Items.at(I)->Recalc();
}

void TPage::RecalcClass(const TShapeClass* C)
{
  for (int I = 0; I < Count(); ++I)
    if (Items.at(I)->InheritsFrom(C))
      Items.at(I)->Recalc();
}

void TPage::RefreshAll()
{
  for (int I = 0; I < Count(); ++I)
    Items.at(I)->UpdateAppearance();
}

bool TPage::SettleCalculations()
{
  QList<TShapeObj*> Calculations;
  for (TShapeObj* Obj : MeasureList)
    if (Obj->InheritsFrom(u"TDCaculate"))
      Calculations.append(Obj);
  bool Changed = false;
  // With A using B and B using C, listed in that order, a change in C reaches B in the second pass
  // and A in the third. The limit of one pass per calculation also ends a circle of calculations
  // that would never settle.
  for (qsizetype Pass = 0; Pass < Calculations.size(); ++Pass) {
    bool PassChanged = false;
    // SettleValue stands left of the || so that it runs for every calculation; on the right it
    // would be skipped after the first change.
    for (TShapeObj* Obj : Calculations)
      PassChanged = Obj->SettleValue() || PassChanged;
    if (!PassChanged)
      break;
    Changed = true;
  }
  return Changed;
}

void TPage::UpdateProjections()
{
  if (!MainForm || !MainForm->GLDummyPrj || !MainForm->GLDummyPrj->Visible)
    return;
  // Emptied before the mode test, so plane mode leaves no old projection lines behind.
  for (TGLLines* Lines : {MainForm->ProjectLinesX, MainForm->ProjectLinesY, MainForm->ProjectLinesZ})
    if (Lines)
      Lines->ClearNodes();
  if (Is2D())
    return;
  if (MainForm->GLDummyPrjTrace)
    MainForm->GLDummyPrjTrace->DeleteChildren();
  for (int I = 0; I < Count(); ++I)
    if (Items.at(I)->Visible)
      Items.at(I)->AddToProjections();
}

void TPage::AddLineProjection(const TVector4f& P1, const TVector4f& P2)
{
  if (!MainForm)
    return;
  // With XyzView at -10, -6, -10, the point 1, 2, 3 gives -10, 2, 3 on the first plane, 1, -6, 3
  // on the second and 1, 2, -10 on the third.
  for (const TVector4f& P : {P1, P2}) {
    if (MainForm->ProjectLinesX)
      MainForm->ProjectLinesX->AddNode(XyzView.X, P.Y, P.Z);
    if (MainForm->ProjectLinesY)
      MainForm->ProjectLinesY->AddNode(P.X, XyzView.Y, P.Z);
    if (MainForm->ProjectLinesZ)
      MainForm->ProjectLinesZ->AddNode(P.X, P.Y, XyzView.Z);
  }
}

void TPage::AddTraceProjection(const TGLLines& FirstPiece, float PenWidth)
{
  if (!MainForm || !MainForm->GLDummyPrjTrace)
    return;
  // One copy per projection plane, flattened onto it: x, y and z; red, green and blue.
  const TColor Colors[3] = {0x0000FF, 0x008000, 0xFF0000};
  for (int Axis = 0; Axis < 3; ++Axis) {
    TGLLines* Copy = MainForm->GLDummyPrjTrace->AddNewChild<TGLLines>();
    Copy->AntiAliased = FirstPiece.AntiAliased;
    Copy->UseNodeColorForLines = FirstPiece.UseNodeColorForLines;
    Copy->Material.PolygonMode = FirstPiece.Material.PolygonMode;
    Copy->AssignNodes(FirstPiece);
    Copy->SplineMode = FirstPiece.SplineMode;  // an implicit curve's separate segments stay apart
    Copy->LineWidth = PenWidth;
    Copy->NodesAspect = TLineNodesAspect::lnaInvisible;
    Copy->NodeSize = 0.2f;
    Copy->Pickable = false;
    // Windows colour values keep red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
    Copy->LineColor = ColorFromWin(static_cast<unsigned>(Colors[Axis]));
    // Flattening replaces one coordinate and keeps the others. It edits the copy's own nodes, so
    // AssignNodes has to come first.
    for (int I = 0; I < Copy->NodeCount(); ++I) {
      TAffineVector P = Copy->Node(I).AsAffineVector();
      P[Axis] = XyzView[Axis];
      Copy->SetNode(I, P);
    }
  }
}

// ---- Lookups

TShapeObj* TPage::FindNthOfClass(const TShapeClass* C, int N) const
{
  // N drops only on a match, so N = 2 skips one match and returns the next. An N of 0 or less
  // finds nothing.
  for (TShapeObj* Obj : Items)
    if (Obj->InheritsFrom(C) && --N == 0)
      return Obj;
  return nullptr;
}

TShapeObj* TPage::FindByClassAndName(const TShapeClass* C, const QString& Name) const
{
  for (TShapeObj* Obj : Items)
    if (Obj->IsClass(C) && Obj->Text == Name)
      return Obj;
  return nullptr;
}

TShapeObj* TPage::Contains(const TShapeObj* Obj) const
{
  // Only the address is looked up, so a pointer whose object may have been freed can be passed
  // here.
  return Has(Obj) ? const_cast<TShapeObj*>(Obj) : nullptr;
}

int TPage::CountOfClass(const TShapeClass* C) const
{
  int N = 0;
  for (const TShapeObj* Obj : Items)
    if (Obj->InheritsFrom(C))
      ++N;
  return N;
}

TShapeObj* TPage::LastOfClass(const TShapeClass* C) const
{
  for (int I = Count() - 1; I >= 0; --I)
    if (Items.at(I)->IsClass(C))
      return Items.at(I);
  return nullptr;
}

TShapeObj* TPage::PanelAt(int X, int Y)
{
  for (int I = 0; I < Count(); ++I)
    if (Items.at(I)->InheritsFrom(u"TDPanel"))
      if (TShapeObj* Hit = Items.at(I)->HitTest(X, Y))
        return Hit;
  return nullptr;
}

TShapeObj* TPage::FindReflection(TShapeObj* P, TShapeObj* Mirror) const
{
  if (P == Mirror)
    return Mirror;
  // A point that defines the mirror line lies on it and is its own image, so no separate
  // reflection object is looked for.
  if (Mirror && Mirror->InheritsFrom(u"TDLine2P"))
    if (TShapeObj* Defining = Mirror->IsDefinedBy(P))
      return Defining;
  for (TShapeObj* Obj : Items)
    if (Obj->Dimension == D2D3 && Obj->InheritsFrom(u"TDPointReflect") && Obj->IsReflectionOf(P, Mirror))
      return Obj;
  return nullptr;
}

QString TPage::GetTitleText() const
{
  for (const TShapeObj* Obj : Items)
    if (IsExactly(Obj, u"TDText"))
      return Obj->LabelText();
  return {};
}

// ---- Selection

namespace {
bool OfClassOrAll(const TShapeObj* Obj, const TShapeClass* C)
{
  return !C || Obj->InheritsFrom(C);
}
}  // namespace

void TPage::SelectAll(const TShapeClass* C)
{
  for (int I = Count() - 1; I >= 0; --I)
    if (OfClassOrAll(Items.at(I), C))
      Items.at(I)->SetSelected(true);
}

void TPage::DeselectAll()
{
  for (int I = 0; I < Count(); ++I)
    Items.at(I)->SetSelected(false);
  SelectionOrder.Clear();
}

int TPage::SelectedCount(const TShapeClass* C) const
{
  int N = 0;
  for (const TShapeObj* Obj : Items)
    if (Obj->Selected && OfClassOrAll(Obj, C))
      ++N;
  return N;
}

TShapeObj* TPage::SelectedOfClass(const TShapeClass* C, int N) const
{
  for (int K = 0; K < SelectionOrder.Count(); ++K) {
    TShapeObj* Obj = Item(SelectionOrder.GetIndex(K));
    if (Obj && OfClassOrAll(Obj, C) && --N == 0)
      return Obj;
  }
  return nullptr;
}

TShapeObj* TPage::SelectedByClassName(const QString& Name, int N) const
{
  // The walk is held to the smaller of two counts, flagged objects and recorded entries: with
  // three entries but two flagged objects, only the first two entries are looked at.
  const int Walk = qMin(SelectedCount(nullptr), SelectionOrder.Count());
  for (int K = 0; K < Walk; ++K) {
    TShapeObj* Obj = Item(SelectionOrder.GetIndex(K));
    if (Obj && IsExactly(Obj, Name) && --N == 0)
      return Obj;
  }
  return nullptr;
}

void TPage::SelectInRect(int X1, int Y1, int X2, int Y2, Qt::KeyboardModifiers Shift)
{
  for (int I = 0; I < Count(); ++I)
    if (TShapeObj* Hit = Items.at(I)->HitTestRect(X1, Y1, X2, Y2))
      if (MainForm)
        MainForm->ClickSelect(Hit, Shift);
}

// ---- Copies

TShapeObj* TPage::CopyShape(TShapeObj* Obj, bool LinkLine, float DX, float DY, float DZ)
{
  return Obj ? Obj->CopyInPage(LinkLine, DX, DY, DZ) : nullptr;
}

TShapeObj* TPage::TranslateShape(TShapeObj* Obj, bool LinkLine, float DX, float DY, float DZ, TShapeObj* Vector1,
                                 TShapeObj* Vector2)
{
  return Obj ? Obj->TranslateInPage(LinkLine, DX, DY, DZ, Vector1, Vector2) : nullptr;
}

void TPage::ClearCopyLinks()
{
  for (TShapeObj* Obj : Items)
    if (Obj->InheritsFrom(u"TDPoint"))
      Obj->CopyLink = nullptr;
}

// ---- Modes and scene access

TGLDummyCube* TPage::Root3D() const
{
  return MainForm ? MainForm->GLDummy3D : nullptr;
}

TGLDummyCube* TPage::RootJin() const
{
  return MainForm ? MainForm->GLDummyJin : nullptr;
}

TGLPolygon* TPage::NewPolygon() const
{
  // Without a main window there is no root and the answer is nullptr, so callers have to test it.
  TGLDummyCube* Root = Root3D();
  if (!Root)
    return nullptr;
  TGLPolygon* Polygon = Root->AddNewChild<TGLPolygon>();
  Polygon->Material.BlendingMode = TBlendingMode::bmTransparency;
  Polygon->Material.FaceCulling = TFaceCulling::fcNoCull;
  return Polygon;
}

void TPage::OffsetAwayFromCamera(const TAffineVector& Pos, const TGLBaseSceneObject* SceneObj, float Factor,
                                 TAffineVector& R) const
{
  const TGLCamera* Camera = Viewer ? Viewer->Camera() : nullptr;
  if (!Camera || !SceneObj) {
    R = Pos;
    return;
  }
  // The camera position is brought into the object's own frame, because Pos is given there and the
  // two are subtracted.
  const TAffineVector C = SceneObj->AbsoluteToLocal(Camera->AbsolutePosition()).Affine();
  // With the camera at 0, 0, 10, Pos at the origin and Factor 0.1, the result is 0, 0, -0.1, a
  // shift of fixed length however far the camera is.
  R = Pos + Factor * VectorNormalize(Pos - C);
}

void TPage::OffsetAwayFromCameraDefault(const TVector4f& Pos, const TGLBaseSceneObject* SceneObj, TVector4f& R) const
{
  TAffineVector Moved;
  OffsetAwayFromCamera(Pos.Affine(), SceneObj, 0.1f, Moved);
  R = VectorMake(Moved, Pos.W);
}

// ---- References in documents

TShapeObj* TPage::RefTarget(long long I) const
{
  if (!LoadedElements.isEmpty())
    return I >= 0 && I < LoadedElements.size() ? LoadedElements.at(static_cast<qsizetype>(I)) : nullptr;
  // The sum is made in 64 bits, so a large stored index cannot wrap round before the range test.
  // With IndexBase 10, reference 3 means position 13.
  const long long Position = I + IndexBase;
  return Position >= 0 && Position < Count() ? Items.at(static_cast<qsizetype>(Position)) : nullptr;
}

QString TPage::ListToIndexText(const QList<TShapeObj*>& List, const QString& Sep) const
{
  QString S;
  // Has comes before Index is read, so entries already freed are skipped without being touched.
  // The text is right only while the page is renumbered.
  for (const TShapeObj* Obj : List)
    if (Has(Obj))
      S += FormatD(Obj->Index) + Sep;
  return S;
}

void TPage::IndexTextToList(const QString& S, QList<TShapeObj*>& List, QString& Names) const
{
  List.clear();
  Names.clear();
  QString Part;
  // A part counts once its "-" arrives: "3-7-" gives two references, "3-7" only the first. Since
  // "-" always separates, a negative number cannot be written.
  for (const QChar Ch : S) {
    if (Ch != u'-') {
      Part += Ch;
      continue;
    }
    int I = 0;
    // When this throws, List and Names keep what was read before the bad part.
    if (!StrToInt(Part, I))
      throw EDocumentError(QString(), S);
    Part.clear();
    if (TShapeObj* Obj = RefTarget(I)) {
      List.append(Obj);
      Names += Obj->Text;
    }
  }
}

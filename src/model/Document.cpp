#include "model/Document.h"

#include "model/NumText.h"
#include "model/PackedForms.h"
#include "model/Page.h"
#include "model/Services.h"

#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

// ---- Element names

namespace {
// Tried in this order by the loader; names compare exactly.
const char* const ElementNameList[] = {
    "TDTrace", "TDLine", "TDCaculate", "TDPointCaculate", "TD2LineZhun", "TDPointCircleQie", "TDText",
    "TDMeasure", "TDOrderList", "TD2Trace", "TDTraceBezier", "T3DObj", "TDExp", "TDPoint", "TDPointLinePlane",
    "TDTriAngFun", "TDLine2P", "TDSin", "TDTan", "TDCtg", "TDCos", "TDYuanZhuiCurve", "TD2PointCircleLine",
    "TD2PointCircleCircle", "TDPointLineLine", "TDPointRotate", "TDTuoYuan", "TDShuangQiLine", "TDPaoWuLine",
    "TDAxe", "TDCircle1P", "TDCircle2P", "TDInEqu", "TDPlaneLineLine", "TDPlanePointLine", "TDPlaneNPoint",
    "TDPlanePointChuiLine", "TDPlaneJiFen", "TDPlaneCurve", "TDPanel", "TDCircle3P", "TD3Y", "TD3X", "TD3Z",
    "TDLinePenFen", "TDLogLine", "TDExpLine", "TDPointFocus", "TDSpring", "TDMiExpLine", "TDPointMiddle",
    "TDPointOnTrace", "TDTextOnTrace", "TDPointOnLine", "TD2LineK", "TDAng", "TDAng2L", "TDAng2F", "TDAngFL",
    "TDAngLab", "TDBall", "TDMeasureLine", "TDd", "TDK", "TDMeasureCircle", "TDxyz", "TDPointReflect",
    "TDPointChuiZuToLine", "TDPointChuiZuOnLine", "TDPointChuiZuToFace", "TDPointLineTrace", "TDPoint2Trace",
    "TDPointTranslate", "TDCircleM", "TDCircleRotate", "TDAminateCtrl", "TDButton", "TDButtonValue",
    "TDButtonVisible", "TDAminateRotate", "TDAminateVisible", "TDAminateColor", "TDAminateTrace",
    "TDAminateMove", "TDAminateRotateCube", "TDRotateCubeByPoints", "TDRotateCubeByTrace", "TDParabola",
    "TDTraceReflect", "TDLinePingXing", "TD2Curve", "TD2Edge", "TDPanelFormu", "TD2CurvePanel", "TDFunFx",
    "TDImg", "TDVar", "TDPointZhongXing", "TDCube", "TDAnnulus", "TDCylinder", "TDSphere", "TDLengZhui",
    "TDFace12", "TDFace20",
};

// Element names whose object is of another class.
const struct {
  const char* Element;
  const char* Class;
} OlderNames[] = {{"TDButton", "TDButtonValue"}, {"TD2CurvePanel", "TDPanelFormu"}};

const QString OrderListElement = QStringLiteral("TDOrderList");

// Element name to class name, '' for TDOrderList.
const QHash<QString, QString>& ClassTable()
{
  static const QHash<QString, QString> Table = [] {
    QHash<QString, QString> T;
    for (const char* Name : ElementNameList)
      T.insert(QString::fromLatin1(Name), QString::fromLatin1(Name));
    for (const auto& Row : OlderNames)
      T.insert(QString::fromLatin1(Row.Element), QString::fromLatin1(Row.Class));
    T.insert(OrderListElement, QString());
    return T;
  }();
  return Table;
}
}  // namespace

const QStringList& Documents::ElementNames()
{
  static const QStringList Names = [] {
    QStringList L;
    for (const char* Name : ElementNameList)
      L.append(QString::fromLatin1(Name));
    return L;
  }();
  return Names;
}

// A registered kind outside the table is read by its own name.
QString Documents::ClassOfElement(const QString& Element)
{
  const auto Row = ClassTable().constFind(Element);
  if (Row != ClassTable().constEnd())
    return *Row;
  const TShapeClass* Kind = ShapeClasses::Find(Element);
  return Kind && Kind->Element ? Kind->ClassName() : QString();
}

TShapeObj* TPage::CreateObjectByClassName(const QString& Name) const
{
  const QString Class = Documents::ClassOfElement(Name);
  if (Class.isEmpty())
    return nullptr;
  const TShapeClass* Info = ShapeClasses::Find(Class);
  return Info ? Info->Create() : nullptr;
}

// ---- Suggested file name

QString Documents::SuggestedFileName(const QString& Title)
{
  static const QString Forbidden = QStringLiteral("/\\<>:\"|?*");
  QString Name;
  for (const QChar C : Title)
    Name += C.unicode() < 0x20 || C.unicode() == 0x7F || Forbidden.contains(C) ? u'_' : C;
  auto Trimmable = [](QChar C) { return C == u'.' || C.isSpace(); };
  while (!Name.isEmpty() && Trimmable(Name.front()))
    Name.remove(0, 1);
  if (Name.size() > MaxSuggestedLength)
    Name.truncate(Name.at(MaxSuggestedLength - 1).isHighSurrogate() ? MaxSuggestedLength - 1 : MaxSuggestedLength);
  while (!Name.isEmpty() && Trimmable(Name.back()))
    Name.chop(1);
  return Name.isEmpty() ? UntitledName : Name;
}

// ---- Messages

namespace {
QString Source(const QString& FileName)
{
  return FileName.isEmpty() ? QStringLiteral("文档") : QStringLiteral("文件:\"") + FileName + u'"';
}

// Why a load was refused or stopped.
QString StopMessage(const TDocumentLoad& Load, const QString& FileName, bool Replace)
{
  switch (Load.Stop) {
  case TDocumentLoad::None: break;
  case TDocumentLoad::TooManyElements: return Source(FileName) + QStringLiteral("包含的对象太多，无法打开");
  case TDocumentLoad::BadRootValue: return Source(FileName) + QStringLiteral("已损坏，无法打开");
  case TDocumentLoad::BadValue:
    return Source(FileName) + (Replace ? QStringLiteral("已损坏，只读入了一部分对象") : QStringLiteral("已损坏，没有插入任何对象"));
  }
  return {};
}

// The message a load ends with, if any.
void ReportLoad(const TPage& Page, const TDocumentLoad& Load, const QString& FileName, bool Replace)
{
  if (!Load)
    Page.ShowMessage(StopMessage(Load, FileName, Replace));
  else if (Load.DroppedObjects > 0)
    Page.ShowMessage(QStringLiteral("文档中有") + FormatD(Load.DroppedObjects) +
                     QStringLiteral("个对象所依赖的对象不存在或类型不符，这些对象未能读入"));
}
}  // namespace

void TPage::ShowMessage(const QString& Text) const
{
  if (MainForm)
    MainForm->MessageBox(Text, Title, TMessageButtons::OK);
}

// ---- Root attributes

namespace {
const QString RootName = QStringLiteral("Vexlor");
constexpr int SpaceMode = 3;
constexpr float DefaultFocalLength = 500;

// A number written out as digits that is too large for a single: an infinity.
bool IsOverflowingNumber(const QString& S)
{
  static const QRegularExpression Number(QStringLiteral("^ *[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)? *$"));
  return Number.match(S).hasMatch();
}

bool IsNanOrInfinityText(const QString& S)
{
  const QString T = S.trimmed().toUpper();
  return T.contains(QLatin1String("NAN")) || T.contains(QLatin1String("INF"));
}

// A root number: empty, NaN and the infinities give Default; any other text that is no number
// throws EDocumentError.
float RootFloat(TXmlNode Root, const QString& Name, float Default)
{
  const QString S = Root.AttributeByName(Name);
  if (S.isEmpty())
    return Default;
  double V = 0;
  if (!StrToFloat(S, V)) {
    if (IsNanOrInfinityText(S) || IsOverflowingNumber(S))
      return Default;
    throw EDocumentError(Name, S);
  }
  const float Single = static_cast<float>(V);
  return std::isfinite(Single) ? Single : Default;
}

int RootInteger(TXmlNode Root, const QString& Name, int Default)
{
  const QString S = Root.AttributeByName(Name);
  if (S.isEmpty())
    return Default;
  int V = 0;
  if (!StrToInt(S, V))
    throw EDocumentError(Name, S);
  return V;
}

void ReadVector(TXmlNode Root, const QString& Name, TVector4f& V, float DefX, float DefY, float DefZ)
{
  V.X = RootFloat(Root, Name + QLatin1String("_x"), DefX);
  V.Y = RootFloat(Root, Name + QLatin1String("_y"), DefY);
  V.Z = RootFloat(Root, Name + QLatin1String("_z"), DefZ);
  V.W = RootFloat(Root, Name + QLatin1String("_a"), 0);
}

void WriteNumber(TXmlNode Root, const QString& Name, float V)
{
  if (V != 0 && std::isfinite(V))
    Root.SetAttribute(Name, FloatToStr(V));
}

// The view settings a document's root carries, read completely before any is applied.
struct TViewSettings {
  int D2D3 = SpaceMode;
  TVector4f JinDirection, JinUp, WeiDirection, WeiUp;
  bool AxisVisible = false;
  TVector4f XyzView;
  float FocalLength = DefaultFocalLength;

  // Throws EDocumentError for a value that is not a number.
  void Read(TXmlNode Root)
  {
    D2D3 = RootInteger(Root, QStringLiteral("D2D3"), SpaceMode);
    if (D2D3 != 2)
      D2D3 = SpaceMode;  // only the two modes exist
    ReadVector(Root, QStringLiteral("Jin_Direction"), JinDirection, 0, 0, 0);
    ReadVector(Root, QStringLiteral("Jin_Up"), JinUp, 0, 0, 0);
    ReadVector(Root, QStringLiteral("Wei_Direction"), WeiDirection, 0, 0, 0);
    ReadVector(Root, QStringLiteral("Wei_Up"), WeiUp, 0, 0, 0);
    AxisVisible = RootInteger(Root, QStringLiteral("AxisVisible"), 0) == 1;
    ReadVector(Root, QStringLiteral("xyzView"), XyzView, -10, -6, -10);
    FocalLength = RootFloat(Root, QStringLiteral("FocalLength"), DefaultFocalLength);
    if (!(FocalLength > 0))
      FocalLength = DefaultFocalLength;  // the view cannot project through a focal length of 0 or less
  }

  // In the order the view takes them; a zero direction or up vector is made the node's default
  // by the node itself.
  void Apply(TPage& Page) const
  {
    Page.D2D3 = D2D3;
    if (MainForm && MainForm->GLDummyJin && MainForm->GLDummyWei) {
      MainForm->GLDummyJin->SetDirection(JinDirection);
      MainForm->GLDummyJin->SetUp(JinUp);
      MainForm->GLDummyWei->SetDirection(WeiDirection);
      MainForm->GLDummyWei->SetUp(WeiUp);
    }
    if (MainForm && MainForm->GLDummyXYZ)
      MainForm->GLDummyXYZ->Visible = AxisVisible;
    Page.XyzView = XyzView;
    if (MainForm && MainForm->GLCamera1)
      MainForm->GLCamera1->FocalLength = FocalLength;
    if (MainForm && MainForm->GLXYZGrid1)
      MainForm->GLXYZGrid1->Parts = D2D3 == SpaceMode ? (gpX | gpZ) : (gpX | gpY);
  }
};

// A root element without a name and without content counts as none.
bool HasRoot(const TXmlDocument& Xml)
{
  const TXmlNode Root = Xml.Root();
  return Root && !(Root.Name().isEmpty() && Root.AttributeCount() == 0 && !Root.FirstChild() && Root.Text().isEmpty());
}

// What can refuse a document before anything is changed: too many elements, a root value that is
// not a number (Replace; Settings then holds the values read).
TDocumentLoad CheckDocument(const TXmlDocument& Xml, bool Replace, TViewSettings& Settings)
{
  TDocumentLoad Check;
  if (!HasRoot(Xml))
    return Check;
  if (Xml.Root().ChildCount() > Documents::MaxElements) {
    Check.Stop = TDocumentLoad::TooManyElements;
    return Check;
  }
  if (Replace) {
    try {
      Settings.Read(Xml.Root());
    } catch (const EDocumentError& E) {
      Check.Stop = TDocumentLoad::BadRootValue;
      Check.Key = E.Key;
      Check.Value = E.Value;
    }
  }
  return Check;
}
}  // namespace

void TPage::ReadRootVector(const TXmlDocument& Xml, const QString& Name, TVector4f& V, float DefX, float DefY,
                           float DefZ)
{
  ReadVector(Xml.Root(), Name, V, DefX, DefY, DefZ);
}

void TPage::WriteRootVector(TXmlDocument& Xml, const QString& Name, const TVector4f& V)
{
  TXmlNode Root = Xml.Root();
  WriteNumber(Root, Name + QLatin1String("_x"), V.X);
  WriteNumber(Root, Name + QLatin1String("_y"), V.Y);
  WriteNumber(Root, Name + QLatin1String("_z"), V.Z);
  WriteNumber(Root, Name + QLatin1String("_a"), V.W);
}

// ---- Writing

std::unique_ptr<TXmlDocument> TPage::BuildXml()
{
  auto Xml = std::make_unique<TXmlDocument>();
  SaveToXml(*Xml);
  return Xml;
}

void TPage::SaveToXml(TXmlDocument& Xml)
{
  TXmlNode Root = Xml.CreateRoot(RootName);
  if (D2D3 != SpaceMode)
    Root.SetAttribute(QStringLiteral("D2D3"), FormatD(D2D3));
  if (MainForm && MainForm->GLCamera1 && MainForm->GLCamera1->FocalLength != DefaultFocalLength)
    WriteNumber(Root, QStringLiteral("FocalLength"), MainForm->GLCamera1->FocalLength);
  if (MainForm && MainForm->GLDummyJin && MainForm->GLDummyWei) {
    WriteRootVector(Xml, QStringLiteral("Jin_Direction"), MainForm->GLDummyJin->Direction());
    WriteRootVector(Xml, QStringLiteral("Jin_Up"), MainForm->GLDummyJin->Up());
    WriteRootVector(Xml, QStringLiteral("Wei_Direction"), MainForm->GLDummyWei->Direction());
    WriteRootVector(Xml, QStringLiteral("Wei_Up"), MainForm->GLDummyWei->Up());
  }
  // The planes read -10, -6, -10 when absent, so a plane at 0 is written too.
  for (const auto& [Suffix, V] : {std::pair{"_x", XyzView.X}, std::pair{"_y", XyzView.Y}, std::pair{"_z", XyzView.Z}})
    if (std::isfinite(V))
      Root.SetAttribute(QStringLiteral("xyzView") + QLatin1String(Suffix), FloatToStr(V));
  WriteNumber(Root, QStringLiteral("xyzView_a"), XyzView.W);
  if (MainForm && MainForm->GLDummyXYZ && MainForm->GLDummyXYZ->Visible)
    Root.SetAttribute(QStringLiteral("AxisVisible"), QStringLiteral("1"));
  Renumber();
  for (TShapeObj* Obj : Items)
    Obj->SaveToXml(Xml);
  // The elements belong to Xml, which may go before the objects do.
  for (TShapeObj* Obj : Items)
    Obj->XmlNode = TXmlNode();
}

// ---- Reading

void TPage::FreeFrom(int Position)
{
  TRemoval Removal = BeginRemoval();
  for (int I = Count() - 1; I >= Position; --I)
    FreeObject(Items.at(I), Removal);
  EndRemoval(Removal);
}

namespace {
// An object whose keys stopped a load holds some of the document's values and skipped the
// reading steps after the bad key. It reads back what it would save, so that it holds what saving
// and reopening the page would give.
void ReadBackWhole(TShapeObj& Obj)
{
  TXmlDocument Whole;
  Whole.CreateRoot(RootName);
  Obj.SaveToXml(Whole);
  try {
    Obj.LoadFromXml(Whole);
  } catch (const EDocumentError&) {
    // Every key it writes is well formed.
  }
  Obj.XmlNode = TXmlNode();
}
}  // namespace

TDocumentLoad TPage::LoadFromXml(TXmlDocument& Xml, bool Replace)
{
  TViewSettings Settings;
  TDocumentLoad Load = CheckDocument(Xml, Replace, Settings);
  if (!Load || !HasRoot(Xml))
    return Load;

  Loading = true;
  const int First = Count();  // objects before the load are never read again
  IndexBase = Replace ? 0 : First;
  if (Replace)
    Settings.Apply(*this);

  // First pass: every object is made, so that a reference may name one after it. A skipped
  // element keeps its place in LoadedElements, so later references are not shifted.
  LoadedElements.clear();
  NamingFromDocument = true;
  for (TXmlNode Element = Xml.Root().FirstChild(); Element; Element = Element.NextSibling()) {
    const QString Name = Element.Name();
    TShapeObj* Obj = CreateObjectByClassName(Name);
    LoadedElements.append(Obj);
    if (!Obj) {
      if (Name != OrderListElement) {
        ++Load.UnknownElements;
        ShowMessage(Documents::UnknownElementMessage);
      }
      continue;
    }
    Obj->XmlNode = Element;
    AddObject(Obj);
  }
  NamingFromDocument = false;
  Renumber();

  // Second pass, to the end of the list as it grows.
  TShapeObj* Broken = nullptr;  // the object whose keys stopped the load, read only in part
  int Reading = First;
  try {
    for (; Reading < Count(); ++Reading)
      Items.at(Reading)->LoadFromXml(Xml);
  } catch (const EDocumentError& E) {
    Load.Stop = TDocumentLoad::BadValue;
    Load.Key = E.Key;
    Load.Value = E.Value;
    Broken = Items.at(Reading);
  }

  for (int I = First; I < Count(); ++I)
    Items.at(I)->XmlNode = TXmlNode();
  LoadedElements.clear();
  if (!Load && !Replace) {
    FreeFrom(First);  // a merge that stopped adds nothing
  } else {
    if (Broken)
      ReadBackWhole(*Broken);
    // An object whose reference read as nil (out of range, of the wrong class, or not read
    // because the load stopped) cannot stand.
    const int Before = Count();
    if (std::any_of(Items.begin() + First, Items.end(), [](const TShapeObj* Obj) { return !Obj->ParentsExist(); }))
      DeleteOrphans();
    Load.DroppedObjects = Before - Count();
    RefreshAll();
    if (SettleCalculations())
      RefreshAll();  // what uses the calculations sees their settled values
  }
  Loading = false;
  IndexBase = 0;
  return Load;
}

bool TPage::LoadFromFile(const QString& FileName, bool Replace)
{
  TXmlDocument& Xml = Replace ? OpenXml : MergeXml;
  const TFormReadResult Read = ReadDocumentFile(FileName, Xml);
  if (!Read) {
    ShowMessage(FormFailureMessage(Read.Failure, FileName));
    Xml.CreateRoot(RootName);
    return false;
  }
  TViewSettings Settings;
  if (const TDocumentLoad Check = CheckDocument(Xml, Replace, Settings); !Check) {
    ShowMessage(StopMessage(Check, FileName, Replace));
    Xml.CreateRoot(RootName);
    return false;
  }

  if (Replace)
    Close();
  const TDocumentLoad Load = LoadFromXml(Xml, Replace);
  Xml.CreateRoot(RootName);  // the content is in the page now
  if (Load || Replace) {
    if (Load && Replace)
      this->FileName = FileName;
    Renumber();
    Modified = !Load || !Replace;  // merged objects are unsaved edits
    UpdateCaption();
    Opened = true;
    RefreshAll();
    RecalcAll();
    if (UndoLink)
      UndoLink->Restart();
  }
  ReportLoad(*this, Load, FileName, Replace);
  return static_cast<bool>(Load);
}

bool TPage::LoadFromString(const QByteArray& S, bool Replace, bool Packed)
{
  TXmlDocument Xml;
  QByteArray Text;
  const bool Read = Packed ? DecompressString(S, Text) == TUnpackStatus::Ok && Xml.LoadFromBytes(Text)
                           : static_cast<bool>(Xml.LoadFromBytes(S));
  if (!Read) {
    ShowMessage(QStringLiteral("文档已损坏，无法读取"));
    return false;
  }
  const TDocumentLoad Load = LoadFromXml(Xml, Replace);
  if (Load.Stop != TDocumentLoad::TooManyElements && Load.Stop != TDocumentLoad::BadRootValue) {
    RefreshAll();
    RecalcAll();
  }
  ReportLoad(*this, Load, QString(), Replace);
  return static_cast<bool>(Load);
}

// ---- Saving

bool TPage::SaveToFile(const QString& FileName)
{
  QByteArray Packed = CompressString(BuildXml()->SaveToBytes());
  if (!Packed.endsWith("\r\n"))
    Packed += "\r\n";
  QSaveFile File(FileName);
  const bool Written = Packed.size() > 2 && File.open(QIODevice::WriteOnly) && File.write(Packed) == Packed.size() &&
                       File.commit();
  if (!Written) {
    ShowMessage(Source(FileName) + QStringLiteral("无法保存"));
    return false;
  }
  if (MainForm)
    MainForm->AddRecentFile(FileName);
  Modified = false;
  UpdateCaption();
  return true;
}

bool TPage::Save()
{
  bool Saved = false;
  if (!FileName.isEmpty()) {
    Saved = SaveToFile(FileName);
  } else if (MainForm) {
    const QString Chosen = MainForm->ExecuteSaveDialog(Documents::SuggestedFileName(GetTitleText()));
    if (!Chosen.isEmpty()) {
      FileName = Chosen;
      Saved = SaveToFile(FileName);
      if (!Saved)
        FileName.clear();  // nothing was written there
      else if (UndoLink)
        UndoLink->Restart();
    }
  }
  UpdateCaption();
  return Saved;
}

bool TPage::SaveAs()
{
  if (!MainForm)
    return false;
  const QString Chosen = MainForm->ExecuteSaveDialog(FileName.isEmpty() ? Documents::UntitledName : FileName);
  if (Chosen.isEmpty())
    return false;
  const QString Previous = FileName;
  FileName = Chosen;
  if (SaveToFile(FileName))
    return true;
  FileName = Previous;
  return false;
}

/*
 * Translates booleans, pen styles and brush styles to and from the texts documents store, and
 * looks up the text a key has by default. The converters are static and keep no state, and a text
 * they do not know ends in a fallback value instead of an error. Only GetDefault touches the
 * object, leaving its latest answer in LastDefault.
 */
#include "model/DType.h"

#include "model/NumText.h"
#include "model/ShapeObj.h"

// Both texts go into one arg call, so a "%2" inside Key stays as it is instead of being replaced
// by Value.
EDocumentError::EDocumentError(const QString& Key, const QString& Value)
    : std::runtime_error(QStringLiteral("key \"%1\" holds \"%2\", not a whole number").arg(Key, Value).toStdString()),
      Key(Key),
      Value(Value)
{
}

QString TDType::BoolToText(bool B)
{
  return B ? QStringLiteral("是") : QStringLiteral("否");
}

bool TDType::TextToBool(const QString& S, bool Default)
{
  if (S.isEmpty())
    return Default;
  // The comparison is exact, so "False" and "0" both read as true.
  return S != QLatin1String("false") && S != QStringLiteral("否");
}

QString TDType::PenStyleToText(TPenStyle Style)
{
  switch (Style) {
  case psSolid: return QStringLiteral("psSolid");
  case psDash: return QStringLiteral("psDash");
  case psDot: return QStringLiteral("psDot");
  }
  // A style outside the enum, such as 7, lands here; TextToPenStyle reads this text back as
  // psSolid, so the number does not survive the trip through text.
  return QStringLiteral("实线");
}

TPenStyle TDType::TextToPenStyle(const QString& S)
{
  if (S == QStringLiteral("虚线") || S == QLatin1String("psDot"))
    return psDot;
  if (S == QLatin1String("psDash"))
    return psDash;
  return psSolid;
}

QString TDType::BrushStyleToText(TBrushStyle Style)
{
  switch (Style) {
  case bsNone: return QStringLiteral("无填充");
  case bsHatched: return QStringLiteral("斜线");
  case bsGrid: return QStringLiteral("网格");
  case bsFilled: break;
  }
  return QStringLiteral("充满");
}

TBrushStyle TDType::TextToBrushStyle(const QString& S)
{
  if (S == QStringLiteral("网格"))
    return bsGrid;
  if (S == QStringLiteral("斜线"))
    return bsHatched;
  if (S == QStringLiteral("无填充"))
    return bsNone;
  return bsFilled;
}

namespace {
struct TDefaultRow {
  const char16_t* Name;
  const char16_t* Value;
};

// Every key with a default other than ''; the first row of a name wins.
const TDefaultRow DefaultTable[] = {
    {u"D2D3", u"2"},
    {u"AutoSize", u"是"},
    {u"PointSize", u"2"},
    {u"PenColor", u"0"},
    {u"BrushStyle", u"充满"},
    {u"FontColor", u"0"},
    {u"FontSize", u"24"},
    {u"PenStyle", u"psSolid"},
    {u"PenWidth", u"2"},
    {u"FontName", u"Times New Roman"},
    {u"Visible", u"是"},
    {u"ShowText", u"是"},
    {u"ShowTrace", u"是"},
    {u"LineType", u"线段"},
    {u"ImageIndex", u"-1"},
    {u"DrawCross", u"无"},
    {u"CenterAng", u"360"},
    {u"Shape", u"弓形"},
    {u"StarAng", u"0"},
    {u"ShowPic", u"否"},
    {u"ShowSelectedMark", u"是"},
    {u"JiaoDianPosition", u"在x轴"},
    {u"GridXY", u"是"},
    {u"GridXZ", u"否"},
    {u"GridYZ", u"否"},
};

// White for panels, axes and lines (subclasses included), grey for everything else.
QString BrushColorDefault(const TShapeObj* Obj)
{
  // The null test comes first, so a call without an object gets the grey, 8421504.
  const bool White = Obj && (Obj->InheritsFrom(u"TDPanel") || Obj->InheritsFrom(u"TDAxe") || Obj->InheritsFrom(u"TDLine"));
  return FormatD(White ? clWhite : clGray);
}
}  // namespace

QString TDType::GetDefault(const QString& Name, const TShapeObj* Obj)
{
  if (Name == QLatin1String("BrushColor")) {
    LastDefault = BrushColorDefault(Obj);
    return LastDefault;
  }
  // Cleared first, so that a name the table lacks returns '' and not the answer to the previous
  // call.
  LastDefault.clear();
  for (const TDefaultRow& Row : DefaultTable)
    if (Name == QStringView(Row.Name)) {
      LastDefault = QString::fromUtf16(Row.Value);
      break;
    }
  return LastDefault;
}

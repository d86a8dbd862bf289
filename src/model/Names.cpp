/*
 * Picks names that are still free on the page for new objects and measurements, and builds the
 * main window's caption. Both generators wrap a page lookup in a predicate and pass it to the
 * shared numbering and lettering helpers. Nothing is reserved: a name counts as taken only once
 * something on the page carries it, so a caller must add the object before asking for the next
 * name.
 */
#include "model/Names.h"

#include "model/NumText.h"
#include "model/Page.h"
#include "model/Services.h"

#include <QFileInfo>

#include <functional>

using namespace Names;

int TPage::IndexOfName(const QString& Name) const
{
  // A text on a trace is matched by its label as well as its Text, so either one blocks a new
  // name.
  for (int I = 0; I < Count(); ++I) {
    const TShapeObj* Obj = Items.at(I);
    if (Obj->Text == Name || (Obj->InheritsFrom(u"TDTextOnTrace") && Obj->LabelText() == Name))
      return I;
  }
  return -1;
}

int TPage::IndexOfMeasureName(const QString& Name) const
{
  for (int I = 0; I < MeasureList.size(); ++I)
    if (MeasureList.at(I)->MeasureVarName() == Name)
      return I;
  return -1;
}

// Searches the page's Items, whereas IndexOfMeasureName searches MeasureList.
bool TPage::MeasureNameExists(const QString& Name) const
{
  for (const TShapeObj* Obj : Items)
    if (Obj->InheritsFrom(u"TDMeasure") && Obj->MeasureVarName() == Name)
      return true;
  return false;
}

namespace {
using TIsFree = std::function<bool(const QString&)>;

// Base followed by the smallest k >= 1 that is free; Base itself first when BaseFirst.
QString Numbered(const QString& Base, bool BaseFirst, const TIsFree& IsFree)
{
  if (BaseFirst && IsFree(Base))
    return Base;
  // Gaps are refilled: with A1 and A3 taken, Base "A" gives A2.
  for (long long K = 1;; ++K) {
    const QString Name = Base + FormatD(K);
    if (IsFree(Name))
      return Name;
  }
}

// The first free letter of Alphabet from Base up to its end, else the numbered form of Base.
// A Base that is not one letter of Alphabet goes straight to the numbered form.
QString Lettered(const QString& Alphabet, const QString& Base, bool BaseFirstWhenNumbered, const TIsFree& IsFree)
{
  const int Start = Base.size() == 1 ? Alphabet.indexOf(Base) : -1;
  // The search does not wrap to the start: with Y and Z taken, Base "Y" gives Y1 even if A is
  // free.
  if (Start >= 0)
    for (int P = Start; P < Alphabet.size(); ++P)
      if (IsFree(Alphabet.at(P)))
        return Alphabet.at(P);
  return Numbered(Base, BaseFirstWhenNumbered, IsFree);
}
}  // namespace

QString TPage::NewName(const QString& Base, const QString& Style) const
{
  // An empty name is the answer while NamingFromDocument is set, whatever the style.
  if (NamingFromDocument)
    return {};
  const TIsFree IsFree = [this](const QString& Name) { return IndexOfName(Name) == -1; };
  const QString S = Style.isEmpty() ? StyleCapitals : Style;
  if (S == StylePrimed) {
    QString Name = Base;
    while (!IsFree(Name))
      Name += u'\'';
    return Name;
  }
  // With false here, a Base of several letters always gets a number: "AB" gives AB1 even when AB
  // is free.
  if (S == StyleCapitals)
    return Lettered(Capitals, Base, false, IsFree);
  if (S == StyleSmalls)
    return Lettered(Smalls, Base, false, IsFree);
  if (S == StyleNumbered)
    return Numbered(Base, false, IsFree);
  return {};
}

QString TPage::NewMeasureName(const QString& Base, const QString& Style) const
{
  if (NamingFromDocument)
    return {};
  const TIsFree IsFree = [this](const QString& Name) { return IndexOfMeasureName(Name) == -1; };
  const QString S = Style.isEmpty() ? StyleSmalls : Style;
  // Unlike in NewName, a Base of several letters is returned bare when it is free.
  if (S == StyleSmalls)
    return Lettered(Smalls, Base, true, IsFree);
  if (S == StyleAngle) {
    // Only the first five letters are given; ω never is.
    const QString Start = Base.isEmpty() ? Greek.left(1) : Base;
    const int From = Start.size() == 1 ? Greek.indexOf(Start) : -1;
    if (From >= 0)
      for (int P = From; P < Greek.size(); ++P)
        if (IsFree(Greek.at(P))) {
          if (P < Greek.size() - 1)
            return Greek.at(P);
          // Reaching the last letter ends the search: from α, with α to φ taken, the result is α1.
          break;
        }
    return Numbered(Start, true, IsFree);
  }
  if (S == StyleMeasureNumbered)
    return Numbered(Base, true, IsFree);
  // An unknown style gives an empty name.
  return {};
}

namespace {
QString FilePart(const QString& FileName, const QString& Untitled)
{
  return FileName.isEmpty() ? Untitled : QFileInfo(FileName).fileName();
}

QString ModeText(const TPage& Page)
{
  return Page.Is2D() ? QStringLiteral("二维") : QStringLiteral("三维");
}
}  // namespace

void TPage::UpdateCaption() const
{
  if (!MainForm)
    return;
  if (!Opened)
    MainForm->SetCaption(Title);
  else
    MainForm->SetCaption(Title + u'[' + ModeText(*this) + QStringLiteral("]-") + FilePart(FileName, UntitledCaptionFile));
}

// Unlike UpdateCaption, this ignores Opened, so mode and file part are always shown.
void TPage::RefreshCaption() const
{
  if (MainForm)
    MainForm->SetCaption(Title + u'[' + ModeText(*this) + QStringLiteral("]-") + FilePart(FileName, UntitledRefreshFile));
}

/*
 * Ties each reference to its holder and to the objects it names, and stores it on the holder's XML
 * element as object indices. Construction and destruction keep the holder's Refs, while Link and
 * Unlink keep the Referrers of the named objects. The read and write helpers use Owner unchecked,
 * so they need a reference that was made with a holder.
 */
#include "model/Ref.h"

#include "model/NumText.h"
#include "model/Page.h"
#include "model/ShapeObj.h"

TRefBase::TRefBase(TShapeObj* Holder, const char* Key, TRefLoss Loss, TRefNil Nil, const TShapeClass* TargetClass)
    : Owner(Holder), StoredKey(Key), OnLoss(Loss), NilForm(Nil), Class(TargetClass)
{
  if (Owner)
    Owner->Refs.push_back(this);
}

TRefBase::~TRefBase()
{
  if (Owner)
    std::erase(Owner->Refs, this);
}

void TRefBase::Link(TShapeObj* Obj)
{
  Obj->Referrers.push_back(this);
}

// One link at a time: a list naming an object twice holds two.
void TRefBase::Unlink(TShapeObj* Obj)
{
  auto& Links = Obj->Referrers;
  const auto At = std::find(Links.rbegin(), Links.rend(), this);
  // base() of a reverse iterator lies one past its element, so it is advanced first to erase the
  // newest matching link itself.
  if (At != Links.rend())
    Links.erase(std::next(At).base());
}

bool TRefBase::InHolderPage(const TShapeObj* Obj) const
{
  return Owner ? Owner->IsInPage(Obj) : Obj != nullptr;
}

void TRefBase::TellHolder()
{
  if (Owner)
    Owner->ReferenceLost(*this);
}

TShapeObj* TRefBase::ReadOne() const
{
  TShapeObj* Obj = Owner->ReadRef(QString::fromLatin1(StoredKey));
  return Obj && Obj->InheritsFrom(Class) ? Obj : nullptr;
}

void TRefBase::WriteOne(const TShapeObj* Obj) const
{
  // An object outside the page is stored like nil, since its index would mean nothing there.
  if (Obj && Owner->IsInPage(Obj))
    Owner->XmlNode.SetAttribute(QString::fromLatin1(StoredKey), FormatD(Obj->Index));
  else if (NilForm == TRefNil::WrittenAsMinusOne)
    Owner->XmlNode.SetAttribute(QString::fromLatin1(StoredKey), QStringLiteral("-1"));
}

QList<TShapeObj*> TRefBase::ReadMany() const
{
  QList<TShapeObj*> Found;
  if (!Owner->Page)
    return Found;
  QString Names;
  Owner->Page->IndexTextToList(Owner->ReadText(QString::fromLatin1(StoredKey)), Found, Names);
  Found.removeIf([this](const TShapeObj* Obj) { return !Obj->InheritsFrom(Class); });
  return Found;
}

void TRefBase::WriteMany(const QList<TShapeObj*>& Objects) const
{
  if (Owner->Page)
    Owner->WriteText(QString::fromLatin1(StoredKey), Owner->Page->ListToIndexText(Objects, QStringLiteral("-")));
}

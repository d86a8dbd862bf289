/*
 * Tests ancestry by following Parent links, and keeps the by-name table of descriptors that static
 * registration objects fill at start-up and Find reads.
 */
#include "model/ClassRegistry.h"

#include <QHash>

bool TShapeClass::InheritsFrom(const TShapeClass* Other) const
{
  for (const TShapeClass* C = this; C; C = C->Parent)
    if (C == Other)
      return true;
  return false;
}

bool TShapeClass::InheritsFrom(QStringView ClassName) const
{
  for (const TShapeClass* C = this; C; C = C->Parent)
    if (QLatin1StringView(C->Name) == ClassName)
      return true;
  return false;
}

namespace {
// Filled while the program starts, from the registrations of every linked kind.
QHash<QString, const TShapeClass*>& Registry()
{
  // Built on the first call, so registrations in different source files can run in any order
  // during static initialisation.
  static QHash<QString, const TShapeClass*> Classes;
  return Classes;
}
}  // namespace

const TShapeClass* ShapeClasses::Find(QStringView Name)
{
  return Registry().value(Name.toString(), nullptr);
}

bool ShapeClasses::Register(const TShapeClass& Info)
{
  QHash<QString, const TShapeClass*>& Classes = Registry();
  const QString Name = Info.ClassName();
  // Checked first because insert would replace the earlier class's entry.
  if (Classes.contains(Name))
    return false;
  // Only the address is stored, so Info must outlive its use through the table.
  Classes.insert(Name, &Info);
  return true;
}

TShapeClassRegistration::TShapeClassRegistration(const TShapeClass& Info)
{
  // Two kinds of one name would make documents ambiguous.
  if (!ShapeClasses::Register(Info))
    qFatal("two shape classes are named %s", Info.Name);
}

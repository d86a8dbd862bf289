// The example documents: the entries of the built-in library (tab, name, document), the packed
// text of each document as the program's resources hold it, and the one way both library windows
// open a document in place of the open one.
//
// The documents are readable XML files of resources/examples, packed at build time into the
// resources under ":/examples/<file>.vxl". The example database beside the program is generated
// at build time from the same documents (src/tools/ExampleDatabase.cpp); the windows themselves
// are ExampleForm.h and ExampleForm2.h.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <span>

class TMainForm;

struct TExampleEntry {
  const char* Tab;   // the tab of the built-in library
  const char* Name;  // the entry's name there, also the title in the database
  const char* File;  // the document: resources/examples/<File>.xml
};

namespace Examples {
// The tabs of the built-in library in order, the last one "组件" (components).
std::span<const char* const> Tabs();
inline const QString ComponentTab = QStringLiteral("组件");
// Every entry in tab order.
std::span<const TExampleEntry> Entries();
// The packed document of File; empty when the resources hold no such document.
QByteArray Document(const QString& File);

// Opens the packed document Packed in place of the open one, as a new unsaved document that
// undo cannot leave: the save question first (false when cancelled), then the page cleared and
// the document loaded in the view of its mode.
bool OpenInPlace(TMainForm& Window, const QByteArray& Packed);

// The address the "升级课件库" button opens (a setting, "ExampleLibrary/Address").
QString LibraryAddress();
}  // namespace Examples

// Whole documents: the element names objects are stored under, the limits a document read from
// outside must keep, and the texts the document commands show. The page operations that read and
// write documents are declared in Page.h and defined in Document.cpp.
#pragma once

#include <QString>
#include <QStringList>

namespace Documents {
// Every element name the loader knows, in the order it tries them.
const QStringList& ElementNames();
// The class whose object an element name makes: the name itself except for the older names
// ("TDButton" makes a TDButtonValue, "TD2CurvePanel" a TDPanelFormu), also for a registered kind
// the list does not name; '' for a name the loader does not know and for "TDOrderList", which
// names no document object.
QString ClassOfElement(const QString& Element);

// The most elements (objects) one document may hold.
inline constexpr int MaxElements = 200000;

// The file name the save dialog offers for a document whose first text is Title: one bare file
// name (no folder part, no character a file name cannot hold, at most MaxSuggestedLength
// characters), or "未命名" when nothing is left.
QString SuggestedFileName(const QString& Title);
inline constexpr int MaxSuggestedLength = 80;
inline const QString UntitledName = QStringLiteral("未命名");

// The message of each unrecognised element a load skips.
inline const QString UnknownElementMessage =
    QStringLiteral("文件中包含不可识别的元素，可能是由更高版本的软件创建的，建议升级到最新版");
}  // namespace Documents

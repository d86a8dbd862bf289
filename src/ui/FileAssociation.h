// The association of documents (*.vxl) with the program, for the current user: a desktop entry
// that opens a document with the program, a MIME type with the *.vxl glob, and the program made
// the type's default through xdg-mime. Files go under $XDG_DATA_HOME; xdg-mime writes the default
// into $XDG_CONFIG_HOME/mimeapps.list.
#pragma once

#include <QString>

inline constexpr const char* DocumentMimeType = "application/x-vexlor";
inline constexpr const char* DesktopFileName = "vexlor.desktop";

// ProgramPath as one argument of a desktop entry's Exec line: always in double quotes, with '"',
// '`', '$' and '\' escaped by a backslash, '%' doubled, and the backslashes escaped once more as
// the entry's string values require.
QString QuotedExecArgument(const QString& ProgramPath);
// The Exec line that opens a document with ProgramPath.
QString ExecLine(const QString& ProgramPath);

// The desktop entry's path under the user's data folder.
QString DesktopFilePath();
// True when our desktop entry has ProgramPath's Exec line and xdg-mime names it the default of
// the document type.
bool IsFileTypeRegistered(const QString& ProgramPath);
// Writes the MIME type and the desktop entry, updates the user's MIME database when the tool is
// there, and makes the entry the type's default. False when a file could not be written or
// xdg-mime failed.
bool RegisterFileType(const QString& ProgramPath);

// Default names of objects and measurements, and the window caption (the generators and lookups
// are members of TPage, defined in Names.cpp).
#pragma once

#include <QString>

namespace Names {
// Alphabets of the lettered styles.
inline const QString Capitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
inline const QString Smalls = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
inline const QString Greek = QStringLiteral("αβγθφω");

// Styles of TPage::NewName.
inline const QString StyleCapitals = QStringLiteral("ABC");    // Base, the next letters to Z
inline const QString StyleSmalls = QStringLiteral("abc");      // the same in small letters
inline const QString StyleNumbered = QStringLiteral("A1A2A3");  // Base followed by 1, 2, ...
inline const QString StylePrimed = QStringLiteral("A/");       // Base, Base', Base'' ...
// Styles of TPage::NewMeasureName (also StyleSmalls).
inline const QString StyleAngle = QStringLiteral("角");            // α β γ θ φ
inline const QString StyleMeasureNumbered = QStringLiteral("a1a2a3");  // Base, then Base1, Base2, ...

// File parts the captions show for a document without a file.
inline const QString UntitledCaptionFile = QStringLiteral("画板文件1.vxl");
inline const QString UntitledRefreshFile = QStringLiteral("文件1.vxl");
}  // namespace Names

// The texts of Qt's own standard dialogs and buttons (open, save, colour, message boxes) in
// Chinese, as the rest of the interface is.
#pragma once

class QCoreApplication;

// Installs Qt's Chinese translations into App (once; later calls change nothing). False when
// the translation files are not on this machine: the standard dialogs then stay in English.
bool InstallQtTranslations(QCoreApplication& App);

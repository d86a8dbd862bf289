/*
 * Loads Qt's Chinese texts into a translator owned by the application, whose object name is the
 * mark by which a later call finds it and returns at once.
 */
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtTranslations(QCoreApplication& App)
{
  // The interface is Chinese whatever the system's language: zh_CN always.
  auto* QtBase = App.findChild<QTranslator*>(QStringLiteral("QtChineseTranslations"));
  if (QtBase)
    return true;
  QtBase = new QTranslator(&App);
  QtBase->setObjectName(QStringLiteral("QtChineseTranslations"));
  if (!QtBase->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Deleted so that a later call does not find it by name and take it for installed.
    delete QtBase;
    return false;
  }
  QCoreApplication::installTranslator(QtBase);
  return true;
}

// Shared set-up of the main window tests: a window whose message boxes and save dialog answer
// from a script, and a fixture that keeps the INI settings in a folder of its own.
#pragma once

#include "ui/MainForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QQueue>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& Text, std::ostream* Out) { *Out << '"' << Text.toStdString() << '"'; }

class TScriptedMainForm : public TMainForm {
public:
  using TMainForm::TMainForm;

  struct TAsked {
    QString Text;
    QString Caption;
    TMessageButtons Buttons;
  };
  QList<TAsked> Asked;
  QQueue<TMessageAnswer> Answers;  // empty: Cancel (or No, or OK)
  TMessageAnswer MessageBox(const QString& Text, const QString& Caption, TMessageButtons Buttons) override
  {
    Asked.append({Text, Caption, Buttons});
    if (!Answers.isEmpty())
      return Answers.dequeue();
    return TMainServices::MessageBox(Text, Caption, Buttons);
  }

  QQueue<QString> SaveFileNames;  // empty: the dialog is cancelled
  QString ExecuteSaveDialog(const QString&) override
  {
    return SaveFileNames.isEmpty() ? QString() : SaveFileNames.dequeue();
  }
};

class MainWindowTest : public testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Settings.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Settings.path());
  }
  void TearDown() override { Window.reset(); }

  // A window shown (FormShow has run); Params as on the command line.
  TScriptedMainForm& Open(const QStringList& Params = {})
  {
    Window = std::make_unique<TScriptedMainForm>(Params);
    Window->resize(1024, 768);
    Window->show();
    QApplication::processEvents();
    return *Window;
  }

  QTemporaryDir Settings;
  std::unique_ptr<TScriptedMainForm> Window;
};

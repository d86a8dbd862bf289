// Shared set-up of the main window tests: a window whose message boxes and save dialog answer
// from a script, and a fixture that keeps the INI settings in a folder of its own.
#pragma once

#include "ui/MainForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QQueue>
#include <QToolButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& Text, std::ostream* Out) { *Out << '"' << Text.toStdString() << '"'; }

// A left click at At of Target, as the window system delivers it (a disabled widget ignores it).
inline void ClickWidget(QWidget* Target, QPoint At)
{
  const QPointF Global = Target->mapToGlobal(QPointF(At));
  QMouseEvent Press(QEvent::MouseButtonPress, QPointF(At), Global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Target, &Press);
  QMouseEvent Release(QEvent::MouseButtonRelease, QPointF(At), Global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Target, &Release);
  QApplication::processEvents();
}

// A click on the button's own part (left of a drop-down arrow).
inline void ClickToolButton(QToolButton* Button)
{
  ASSERT_NE(Button, nullptr);
  ClickWidget(Button, QPoint(Button->width() / 3, Button->height() / 2));
}

// Puts the window's check button Name down or up as a user does: a click on its tool button when
// it stands in a tool bar, else the action chosen (only while it is enabled). Nothing happens when
// the button already stands so; a disabled button stays as it was and fails the test.
inline void SetButtonDown(TMainForm& Window, const char* Name, bool Down = true)
{
  const QString Key = QString::fromLatin1(Name);
  QAction* Item = Window.Action(Key);
  ASSERT_NE(Item, nullptr) << Name;
  if (Item->isChecked() == Down)
    return;
  ASSERT_TRUE(Item->isEnabled()) << Name << " is disabled";
  if (QToolButton* Button = Window.ToolButton(Key))
    ClickToolButton(Button);
  else
    Item->trigger();
  EXPECT_EQ(Item->isChecked(), Down) << Name;
}

// The menu bar's menu of Menu opened by a click on its title, then Item clicked in it. False when
// the item was not shown there.
inline bool ChooseMenuItem(QMainWindow& Window, QMenu* Menu, QAction* Item)
{
  QMenuBar* Bar = Window.menuBar();
  ClickWidget(Bar, Bar->actionGeometry(Menu->menuAction()).center());
  if (!Menu->isVisible())
    return false;
  const QRect Place = Menu->actionGeometry(Item);
  if (Place.isEmpty())
    return false;
  ClickWidget(Menu, Place.center());
  Menu->hide();
  return true;
}

// Runs Answer on the modal dialog as soon as it is open.
inline void WhenModal(std::function<void(QWidget*)> Answer)
{
  auto Poll = std::make_shared<std::function<void()>>();
  *Poll = [Answer, Poll] {
    if (QWidget* Modal = QApplication::activeModalWidget())
      Answer(Modal);
    else
      QTimer::singleShot(10, *Poll);
  };
  QTimer::singleShot(0, *Poll);
}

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

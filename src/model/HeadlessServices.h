// Main window services without a window, for model tests, fuzzers and benchmarks: a fixed
// 800 x 600 viewport, a manual clock, a message box that answers from a script and records what it
// was asked, and a save dialog that answers from a script.
#pragma once

#include "model/Services.h"

#include <QList>
#include <QQueue>

class THeadlessServices : public TMainServices {
public:
  // Sets MainForm to this instance (and back to nullptr when it goes, if it is still this one).
  THeadlessServices();
  ~THeadlessServices() override;

  static constexpr int ViewportWidth = 800;
  static constexpr int ViewportHeight = 600;

  TManualClock& ManualClock() const { return *Manual; }

  struct TAskedMessage {
    QString Text;
    QString Caption;
    TMessageButtons Buttons;
  };
  // Questions asked, in order.
  QList<TAskedMessage> AskedMessages;
  // Answers given in order; when it is empty the default answer of TMainServices is given.
  QQueue<TMessageAnswer> ScriptedAnswers;
  TMessageAnswer MessageBox(const QString& text, const QString& caption, TMessageButtons buttons) override;

  // File names the save dialog answers in order (empty when the queue is empty: cancelled);
  // the initial names it was opened with.
  QQueue<QString> ScriptedSaveFileNames;
  QList<QString> SaveDialogRequests;
  QString ExecuteSaveDialog(const QString& initialFileName) override;

private:
  TManualClock* Manual;
};

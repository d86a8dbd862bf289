/*
 * Stands in for the main window: each question is recorded first, then answered from the front of
 * a queue, with a fallback once that queue is empty.
 */
#include "model/HeadlessServices.h"

// The base is built first and takes the clock, so Manual can point to it without owning it.
THeadlessServices::THeadlessServices()
    : TMainServices(std::make_unique<TManualClock>()), Manual(static_cast<TManualClock*>(&Clock()))
{
  GLSceneViewer1.SetSize(ViewportWidth, ViewportHeight);
  MainForm = this;
}

THeadlessServices::~THeadlessServices() = default;

TMessageAnswer THeadlessServices::MessageBox(const QString& text, const QString& caption, TMessageButtons buttons)
{
  AskedMessages.append({text, caption, buttons});
  if (!ScriptedAnswers.isEmpty())
    return ScriptedAnswers.dequeue();
  return TMainServices::MessageBox(text, caption, buttons);
}

QString THeadlessServices::ExecuteSaveDialog(const QString& initialFileName)
{
  SaveDialogRequests.append(initialFileName);
  return ScriptedSaveFileNames.isEmpty() ? QString() : ScriptedSaveFileNames.dequeue();
}

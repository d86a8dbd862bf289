/*
 * Keeps undo and redo as a list of whole documents in saved form, with Position as the index of
 * the current one. Edits are caught when the backup timer fires or, if it is still running, at the
 * start of a step, which then empties the page and loads the chosen snapshot. Restart begins a new
 * list from the current page.
 */
#include "model/History.h"

#include "model/Services.h"
#include "scene/Timers.h"

#include <QtGlobal>

THistory* UndoHistory = nullptr;

THistory::THistory()
{
  UndoHistory = this;
  UndoLink = this;
  if (MainForm && MainForm->BackupTimer) {
    Timer = MainForm->BackupTimer;
    Timer->OnTimer = [this] { BackupTimerTimer(); };
  }
}

THistory::~THistory()
{
  // The handler captures this, so it must be detached before the object goes.
  if (MainForm && MainForm->BackupTimer == Timer && Timer)
    Timer->OnTimer = nullptr;
  if (UndoHistory == this)
    UndoHistory = nullptr;
  if (UndoLink == this)
    UndoLink = nullptr;
}

namespace {
void SetUndoEnabled(bool Enabled)
{
  if (MainForm)
    MainForm->SetUndoEnabled(Enabled);
}

void SetRedoEnabled(bool Enabled)
{
  if (MainForm)
    MainForm->SetRedoEnabled(Enabled);
}
}  // namespace

void THistory::Snapshot()
{
  if (!CurrentPage)
    return;
  const QByteArray Document = CurrentPage->BuildXml()->SaveToBytes();
  if (Position < Count() - 1) {
    Snapshots.insert(Position + 1, Document);
    ++Position;
  } else {
    Snapshots.append(Document);
    Position = Count() - 1;
  }
  SetUndoEnabled(true);
}

// Takes a waiting snapshot at once, so that a step starts from the latest edit.
void THistory::Settle()
{
  if (!Timer || !Timer->Enabled() || !Recording)
    return;
  Timer->SetEnabled(false);
  Snapshot();
}

bool THistory::Step(int Delta)
{
  Settle();
  // An empty history has nothing to go back to: the page stays as it is.
  if (Snapshots.isEmpty() || !CurrentPage)
    return true;
  // With three snapshots, Position 2 and Delta -1 give 1; at Position 0 with Lowest 0, another -1
  // stays at 0.
  Position = qBound(Lowest, Position + Delta, Count() - 1);
  Recording = false;
  SetRedoEnabled(Position < Count() - 1);
  SetUndoEnabled(Position > 0);
  CurrentPage->ClearAll();
  bool Loaded = true;
  if (Position >= 0) {
    TXmlDocument Document;
    Loaded = Document.LoadFromBytes(Snapshots.at(Position)) && CurrentPage->LoadFromXml(Document, true);
  }
  CurrentPage->RefreshAll();
  CurrentPage->RecalcAll();
  Recording = true;
  return Loaded;
}

void THistory::Clear()
{
  Snapshots.clear();
  Lowest = -1;
  SetUndoEnabled(false);
  SetRedoEnabled(false);
}

void THistory::Restart()
{
  Clear();
  if (MainForm && MainForm->BackupTimer)
    MainForm->BackupTimer->SetEnabled(false);
  Position = 0;
  Snapshot();
  // Stepping back now stops at this first snapshot; the -1 from Clear would let it reach an empty
  // page.
  if (!Snapshots.isEmpty())
    Lowest = 0;
  SetUndoEnabled(false);
}

void THistory::BackupTimerTimer()
{
  Snapshot();
  if (CurrentPage)
    CurrentPage->RefreshAll();
  if (MainForm && MainForm->BackupTimer)
    MainForm->BackupTimer->SetEnabled(false);
}

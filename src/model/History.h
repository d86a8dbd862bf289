// The undo history: whole documents of the page, oldest first, and the position of the one the
// page shows. Undo and redo clear the page and load the document at the new position.
#pragma once

#include "model/Page.h"

#include <QByteArray>
#include <QList>

class TTimer;

class THistory : public TUndoLink {
public:
  // Recording, Position 0, no snapshots. The new history becomes UndoHistory and UndoLink and
  // handles the main window's BackupTimer.
  THistory();
  ~THistory() override;
  THistory(const THistory&) = delete;
  THistory& operator=(const THistory&) = delete;

  bool Recording = true;  // snapshots may be taken; False only while Step reloads the page
  int Position = 0;       // the snapshot the page shows; -1 before the first

  int Count() const { return static_cast<int>(Snapshots.size()); }
  // The document of snapshot I as stored (code page 936 XML bytes).
  const QByteArray& At(int I) const { return Snapshots.at(I); }

  // Records the document of CurrentPage after Position (the later snapshots stay after it) and
  // enables undo.
  void Snapshot();
  // The snapshot the undo timer still owes, taken now (the timer stopped); nothing when it is not
  // running. A command that changes the page and snapshots directly settles first, so that the
  // objects added just before it reach a snapshot of their own.
  void Settle();
  // Settles, then moves Position by Delta (-1 undo, +1 redo) within the snapshots, clears CurrentPage and loads
  // the snapshot there (the view settings too). Nothing happens while there are no snapshots.
  // False when the snapshot stopped loading (the page keeps what was read).
  bool Step(int Delta);
  // Frees every snapshot and disables undo and redo; Position stays.
  void Clear();
  // The BackupTimer handler: Snapshot, RefreshAll on CurrentPage, the timer off.
  void BackupTimerTimer();

  bool IsRecording() const override { return Recording; }
  void ClearSnapshots() override { Clear(); }
  // Clear, then a first snapshot of the page as it is now at Position 0, below which undo does
  // not go; undo disabled, a pending timer snapshot dropped.
  void Restart() override;

private:
  QList<QByteArray> Snapshots;
  int Lowest = -1;  // the lowest Position: 0 once the history starts from a document
  TTimer* Timer = nullptr;  // the BackupTimer this history handles
};

// The one history (made by the main window when it is created; nullptr before).
extern THistory* UndoHistory;

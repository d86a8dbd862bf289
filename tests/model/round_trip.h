// A page saved, read back and restored by undo, for the tests of the kinds under a controller.
#pragma once

#include "model/HeadlessServices.h"
#include "model/History.h"
#include "model/NumText.h"
#include "model/Page.h"

#include <gtest/gtest.h>

// The documents of a page laid out as the window shows it (Saved), of the page read back from
// it (Reloaded) and of the page that undo restores after it was cleared (Undone). History must
// have recorded since before the objects were added.
struct TRoundTrip {
  QString Saved, Reloaded, Undone;
};

inline TRoundTrip SaveReloadAndUndo(TPage& Page, THeadlessServices& Services, THistory& History)
{
  TRoundTrip Texts;
  Page.RefreshAll();
  Page.RecalcAll();
  const QByteArray Saved = Page.BuildXml()->SaveToBytes();
  Texts.Saved = FromCP936(Saved);
  Page.ClearAll();
  EXPECT_TRUE(Page.LoadFromString(Saved, true, false));
  Page.RecalcAll();
  Texts.Reloaded = FromCP936(Page.BuildXml()->SaveToBytes());
  Services.ManualClock().Advance(1);  // the snapshot after the load
  EXPECT_GE(History.Count(), 1);
  Page.ClearAll();
  History.Snapshot();
  EXPECT_TRUE(History.Step(-1));
  Texts.Undone = FromCP936(Page.BuildXml()->SaveToBytes());
  return Texts;
}

// The splash window, which is also the about box: our own picture, the program's version and two
// lines about the program. A click on the picture or a text, or a double click, closes it; it
// frees itself when closed.
#pragma once

#include "ui/ToolWindow.h"

class QLabel;
class TPreloadForm;

// The open splash or about window; nullptr when none is open.
extern TPreloadForm* PreloadForm;

class TPreloadForm : public TToolWindow<TPreloadForm, PreloadForm> {
  Q_OBJECT

public:
  explicit TPreloadForm(QWidget* Parent = nullptr);

  QLabel* SplashPicture = nullptr;
  QLabel* LogoPicture = nullptr;  // 80 x 80 at (8, 216)
  QLabel* VersionLabel = nullptr;
  QLabel* DescriptionLabel = nullptr;
  QLabel* CreditLabel = nullptr;

  // Shows it at once (painted before the caller goes on), centred on Centre's window or the screen.
  void ShowNow(QWidget* Centre = nullptr);

protected:
  void showEvent(QShowEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// The three-view settings window (see XyzViewSetForm.h).
#include "ui/XyzViewSetForm.h"

#include "model/Page.h"

#include <QFormLayout>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

TxyzViewSetForm::TxyzViewSetForm(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
{
  setWindowTitle(QStringLiteral("三视图显示调整"));
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(new QLabel(QStringLiteral("三视图投影位置设置："), this));
  auto* Boxes = new QFormLayout;
  Layout->addLayout(Boxes);
  // The pairs hold the addresses of the members, so the loop can store each new box in its own
  // field.
  for (auto [Box, Caption] : {std::pair{&SpinEdit1, "主视图："}, std::pair{&SpinEdit2, "俯视图："},
                              std::pair{&SpinEdit3, "左视图："}}) {
    *Box = new QSpinBox(this);
    (*Box)->setRange(INT_MIN, INT_MAX);
    Boxes->addRow(QString::fromUtf8(Caption), *Box);
    connect(*Box, &QSpinBox::textChanged, this, &TxyzViewSetForm::SpinEditChange);
  }
}

void TxyzViewSetForm::showEvent(QShowEvent* Event)
{
  QDialog::showEvent(Event);
  // Comes after QDialog::showEvent, which may place the dialog itself; in the other order this
  // position could be lost.
  move(screen()->availableGeometry().center() - rect().center());
  if (!CurrentPage)
    return;
  // setValue emits textChanged, which calls SpinEditChange. Without the flag, filling the first
  // box would write the old values of the other two into the page before they are read.
  Filling = true;
  SpinEdit1->setValue(static_cast<int>(std::nearbyint(CurrentPage->XyzView.Z)));
  SpinEdit2->setValue(static_cast<int>(std::nearbyint(CurrentPage->XyzView.Y)));
  SpinEdit3->setValue(static_cast<int>(std::nearbyint(CurrentPage->XyzView.X)));
  Filling = false;
}

void TxyzViewSetForm::SpinEditChange()
{
  if (Filling || !CurrentPage)
    return;
  // A box is empty for a moment while a number is retyped; the page then keeps its last positions.
  for (QSpinBox* Box : {SpinEdit1, SpinEdit2, SpinEdit3})
    if (Box->cleanText().isEmpty())
      return;
  // All three are written whichever box changed, then the projections are updated once.
  CurrentPage->XyzView.Z = SpinEdit1->value();
  CurrentPage->XyzView.Y = SpinEdit2->value();
  CurrentPage->XyzView.X = SpinEdit3->value();
  CurrentPage->UpdateProjections();
}

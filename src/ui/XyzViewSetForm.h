// The three-view settings window: the positions of the three projection planes of the page
// (XyzView z, y, x), applied at every change once all three boxes hold a value.
#pragma once

#include <QDialog>

class QSpinBox;

class TxyzViewSetForm : public QDialog {
  Q_OBJECT

public:
  explicit TxyzViewSetForm(QWidget* Parent = nullptr);

  QSpinBox* SpinEdit1 = nullptr;  // 主视图: XyzView z
  QSpinBox* SpinEdit2 = nullptr;  // 俯视图: XyzView y
  QSpinBox* SpinEdit3 = nullptr;  // 左视图: XyzView x

protected:
  void showEvent(QShowEvent* Event) override;

private:
  bool Filling = false;
  void SpinEditChange();
};

// The keyboard-shortcut list (see ShortCuthelpForm.h).
#include "ui/ShortCuthelpForm.h"

#include <QListWidget>
#include <QPushButton>

TShortCuthelpForm* ShortCuthelpForm = nullptr;

namespace {

constexpr int ClientWidth = 203;
constexpr int ClientHeight = 235;
// Eleven lines of 16 pixels take 176, which fits the list's height of 235 - 50 = 185; a twelfth
// would need 192 and make the list scroll.
constexpr int LineHeight = 16;

const char* const ShortcutLines[] = {
    "向左转：←", "向右转：→", "向上转：↑", "向下转：↓",  "放大：PageUp", "缩小：PageDown",
    "复原：End", "加速：+",   "减速：-",   "停止：回车", "全屏/视窗切换: Esc或F11",
};

}  // namespace

TShortCuthelpForm::TShortCuthelpForm(QWidget* Parent)
    : TToolWindow(Parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
  setWindowTitle(QStringLiteral("快捷方式"));
  setFixedSize(ClientWidth, ClientHeight);

  ListBox1 = new QListWidget(this);
  ListBox1->setGeometry(8, 8, ClientWidth - 16, ClientHeight - 50);
  ListBox1->setFrameShape(QFrame::NoFrame);
  ListBox1->setSelectionMode(QAbstractItemView::NoSelection);
  // Without the focus here the keys go to the button, so Enter closes the window.
  ListBox1->setFocusPolicy(Qt::NoFocus);
  ListBox1->setStyleSheet(QStringLiteral("QListWidget { background: palette(window); }"));
  for (const QString& Line : Lines()) {
    auto* Item = new QListWidgetItem(Line, ListBox1);
    // Fixes the row height, which would otherwise follow the font; the width of 0 asks for
    // nothing.
    Item->setSizeHint(QSize(0, LineHeight));
  }

  Button1 = new QPushButton(QStringLiteral("确定"), this);
  // Centred at x = (203 - 75) / 2 = 64; its top at 199 leaves 6 pixels under the list, which ends
  // at 193.
  Button1->setGeometry((ClientWidth - 75) / 2, ClientHeight - 36, 75, 26);
  Button1->setDefault(true);
  // Escape rejects the dialog; both close it.
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

QStringList TShortCuthelpForm::Lines()
{
  QStringList Texts;
  // The literals are read as UTF-8, so the source must be compiled with that encoding for its
  // strings.
  for (const char* Line : ShortcutLines)
    Texts.append(QString::fromUtf8(Line));
  return Texts;
}

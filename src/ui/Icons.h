// The images of the tool bars (ImageList32), drawn at run time.
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

// The 32 x 32 image of an index of TImageIndex (an empty image for an unknown index).
QPixmap ToolImage(int index);
// Every image of TImageIndex, in index order.
QList<QIcon> BuildImageList32();

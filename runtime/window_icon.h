// The window's icon for task bars and window lists: a picture shrunk into small squares.
#pragma once

#include <QIcon>
#include <QImage>

namespace quenwick::runtime {

// `picture` whole, shrunk to fit squares of 64 and 32 pixels and centred on transparency.
QIcon IconFromPicture(const QImage& picture);

}  // namespace quenwick::runtime

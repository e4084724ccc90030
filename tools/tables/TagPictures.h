#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The small pictures of the picture tags, drawn by code: 16 × 16 with alpha.
namespace TagPictures {

// The names of the drawings.
QStringList names();
// The drawing of that name; a null image for an unknown name.
QImage draw(const QString &name);

} // namespace TagPictures

#pragma once

#include <QImage>
#include <QMap>
#include <QString>

// The program's pictures, drawn by code and stored as PNG files under the
// names by which the program loads them. Icons carry alpha; the separate
// masks are opaque black where the picture is and transparent white elsewhere.
namespace Pictures {

using Set = QMap<QString, QImage>;

// Toolbar icons and their masks, navigator and phrase-list icons.
void addIcons(Set &set);
// "m01" to "m30": the moon on each day of the old-calendar month.
void addMoons(Set &set);
// The help balloons "Fuki0" and "Fuki1" and the title picture "titlePict".
void addPanels(Set &set);

// A transparent picture of that size, ready to draw on.
QImage canvas(int width, int height);
// The mask of a picture: black where it is not transparent.
QImage maskOf(const QImage &picture);

} // namespace Pictures

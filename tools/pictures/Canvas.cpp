/*
 * Gives pictures a fully transparent ARGB starting canvas and turns a picture into a mask: opaque
 * black where alpha is above zero, transparent elsewhere.
 */
#include "pictures/Pictures.h"

namespace Pictures {

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(255, 255, 255, 0));
    return image;
}

QImage maskOf(const QImage &picture)
{
    QImage mask = canvas(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Even faint antialiased edge pixels count as covered.
            if (qAlpha(picture.pixel(x, y)) > 0)
                mask.setPixel(x, y, qRgba(0, 0, 0, 255));
        }
    }
    return mask;
}

} // namespace Pictures

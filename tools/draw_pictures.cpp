// Draws the program's pictures into a folder as PNG files, one per picture
// name (run by the "pictures" target, which refreshes resources/pictures/).
// Usage: draw_pictures <output folder>

#include "common/OutputFiles.h"
#include "pictures/Pictures.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the title picture needs fonts
    if (argc != 2)
        return OutputFiles::fail(QStringLiteral("usage: draw_pictures <output>"));
    const QDir out(QString::fromLocal8Bit(argv[1]));
    Pictures::Set set;
    Pictures::addIcons(set);
    Pictures::addMoons(set);
    Pictures::addPanels(set);
    for (auto it = set.cbegin(); it != set.cend(); ++it) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!it.value().save(&buffer, "PNG") || !OutputFiles::write(out.filePath(it.key() + ".png"), png))
            return 1;
    }
    return 0;
}

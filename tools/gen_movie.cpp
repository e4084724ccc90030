// Writes the birthday movie "bday", an animated GIF that plays once.
// Usage: gen_movie <output folder>

#include "common/OutputFiles.h"
#include "movie/BirthdayMovie.h"
#include "movie/GifWriter.h"

#include <QDir>
#include <QGuiApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the greeting needs fonts
    if (argc != 2)
        return OutputFiles::fail(QStringLiteral("usage: gen_movie <output>"));
    GifWriter gif(BirthdayMovie::kWidth, BirthdayMovie::kHeight);
    for (int i = 0; i < BirthdayMovie::kFrames; ++i)
        gif.addFrame(BirthdayMovie::frame(i), i + 1 == BirthdayMovie::kFrames ? 200 : 25);
    return OutputFiles::write(QDir(QString::fromLocal8Bit(argv[1])).filePath("bday"), gif.finish()) ? 0 : 1;
}

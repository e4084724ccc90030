#pragma once

#include <QByteArray>
#include <QImage>

// A minimal GIF89a writer for the birthday movie: one palette of 6 × 6 × 6
// levels for every frame, LZW-coded pixels, no loop: the movie plays once.
class GifWriter
{
public:
    GifWriter(int width, int height);

    // Appends a frame of the writer's size shown for delay hundredths of a second.
    void addFrame(const QImage &frame, int delay);
    QByteArray finish();

private:
    static quint8 paletteIndex(QRgb colour);
    void writeU16(int value);
    void writeImageData(const QImage &frame);

    int m_width;
    int m_height;
    QByteArray m_data;
};
